/*
 * Splits one description line into its keyword and the byte spans of its values. The keyword is
 * matched against the grammar's row kinds of the given format, then that kind's fields are walked
 * left to right. A value is read as a whole number when it is one, ended by a blank, a comma or
 * the line's end; otherwise it is a text running to the next comma. The file also holds small
 * readers for section headers and whole numbers, and a test for fields that are places along the
 * route.
 */
#include "editor/righe_descrizione.h"

#include <charconv>

#include "base/testo_windows_1252.h"

namespace scenario::editor {

namespace {

bool spazio(char c) { return c == ' ' || c == '\t'; }
bool cifra(char c) { return c >= '0' && c <= '9'; }

size_t salta_spazi(std::string_view r, size_t i) {
  while (i < r.size() && spazio(r[i])) ++i;
  return i;
}

// The end of a text running to the next comma, its end blanks left out.
size_t fine_testo(std::string_view r, size_t inizio, size_t& dopo) {
  // `dopo` is set past the comma, or to the line's end when there is none, so the caller resumes
  // there; for example "ab  ,c" from 0 gives a comma at 4, `dopo` 5, and an end of 2.
  size_t virgola = r.find(',', inizio);
  if (virgola == std::string_view::npos) virgola = r.size();
  dopo = virgola < r.size() ? virgola + 1 : virgola;
  size_t fine = virgola;
  while (fine > inizio && spazio(r[fine - 1])) --fine;
  return fine;
}

}  // namespace

riga_analizzata analizza_riga(std::string_view r, grammatica::formato f) {
  riga_analizzata a;
  a.inizio_chiave = salta_spazi(r, 0);
  size_t i = 0;
  a.fine_chiave = fine_testo(r, a.inizio_chiave, i);
  const std::string_view chiave = r.substr(a.inizio_chiave, a.fine_chiave - a.inizio_chiave);
  // An empty key, or one opening with '[', yields no row kind and no values.
  if (chiave.empty() || chiave.front() == '[') return a;
  for (const grammatica::voce* v : grammatica::tutte) {
    if (v->formato_ == f && grammatica::corrisponde(*v, chiave)) {
      a.voce = v;
      break;
    }
  }
  if (a.voce == nullptr) return a;
  for (const grammatica::campo& c : a.voce->campi) {
    i = salta_spazi(r, i);
    // Fields missing at the line's end are left out, so `valori` may be shorter than the kind's
    // fields.
    if (i >= r.size()) break;
    campo_in_riga v{.inizio = i, .fine = i, .campo = &c};
    size_t j = i;
    // A leading minus is taken for numbers; a text field never takes the digit run, so for it `j`
    // stays at `i` or one past it.
    if (r[j] == '-') ++j;
    if (c.tipo != grammatica::larghezza::testo && j < r.size() && cifra(r[j])) {
      while (j < r.size() && cifra(r[j])) ++j;
    }
    // The value counts as a number only if the run ends at a blank, a comma or the line's end and
    // its last byte is a digit. "-" alone or "12a" fall through to text. For "120, x", `j` is 3,
    // the value spans [0,3) and the comma is skipped.
    if (j > i && (j == r.size() || spazio(r[j]) || r[j] == ',') && cifra(r[j - 1])) {
      v.fine = j;
      i = salta_spazi(r, j);
      if (i < r.size() && r[i] == ',') ++i;
    } else {
      v.fine = fine_testo(r, i, i);
    }
    a.valori.push_back(v);
  }
  return a;
}

std::optional<std::string> intestazione_di(std::string_view riga) {
  const size_t i = salta_spazi(riga, 0);
  if (i >= riga.size() || riga[i] != '[') return std::nullopt;
  const size_t chiusa = riga.find(']', i);
  if (chiusa == std::string_view::npos) return std::nullopt;
  // Both brackets are kept and lowered, and anything after ']' is ignored.
  return minuscolo(riga.substr(i, chiusa + 1 - i));
}

std::optional<int64_t> numero_di(std::string_view testo) {
  int64_t n = 0;
  const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), n);
  // Empty text, a trailing non-digit or an overflow of int64 give nothing; from_chars takes a
  // leading minus but neither a plus nor blanks.
  if (errore != std::errc{} || fine != testo.data() + testo.size() || testo.empty()) {
    return std::nullopt;
  }
  return n;
}

bool e_posizione(const grammatica::campo& c) {
  return c.unita == "m" && (c.nome == "posizione" || c.nome == "inizio" || c.nome == "fine");
}

}  // namespace scenario::editor
