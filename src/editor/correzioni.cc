/*
 * Turns compile diagnostics into quick fixes and formats a whole buffer through a caller's
 * formatter. correzioni_per takes the diagnostics that touch the requested range and offers the
 * compiler's suggested word where there is one; otherwise it rounds a number that must be a
 * multiple of 50. formatta_per_editor converts the text to Windows-1252, formats it, converts it
 * back and keeps the buffer's line ends.
 */
#include "editor/correzioni.h"

#include "base/testo_windows_1252.h"
#include "editor/righe_descrizione.h"
#include "modello/numeri_errore.h"

namespace scenario::editor {

namespace {

bool si_toccano(const intervallo& a, const intervallo& b) {
  // Ranges touch unless one ends before the other starts. Ends count, so an empty request at a
  // diagnostic's edge still matches.
  return !(a.fine < b.inizio) && !(b.fine < a.inizio);
}

int64_t multiplo_vicino(int64_t n) {
  const int64_t passo = 50;
  int64_t q = (n + passo / 2) / passo;
  // C++ division truncates toward zero, so negative sums step down once to round halves up. For
  // -124: -99/50 = -1, minus one gives -2, so the result is -100. For -125: -100 divides exactly,
  // giving -100. For 125: 150/50 = 3, giving 150.
  if (n + passo / 2 < 0 && (n + passo / 2) % passo != 0) --q;
  return q * passo;
}

// The errors of a value that must be a multiple of 50.
bool deve_essere_multiplo_di_50(const diagnostica_editor& d) {
  if (d.gravita != gravita_editor::errore) return false;
  switch (d.numero) {
    case numero_errore::progressiva_non_multipla:
    case numero_errore::ripetizione_inizio_non_multiplo:
    case numero_errore::ripetizione_fine_non_multipla:
    case numero_errore::stazione_non_multipla:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<correzione> correzioni_per(const std::vector<diagnostica_editor>& diagnostiche,
                                       std::string_view testo, intervallo richiesto) {
  const righe_utf8 righe(testo);
  std::vector<correzione> correzioni;
  for (size_t i = 0; i < diagnostiche.size(); ++i) {
    const diagnostica_editor& d = diagnostiche[i];
    if (!si_toccano(d.dove, richiesto)) continue;
    if (!d.suggerimento.empty()) {
      // The diagnostic's index i is kept, so the editor can tie the fix to the entry it mends.
      correzioni.push_back({"Replace with '" + d.suggerimento + "'", d.dove, d.suggerimento, i});
      continue;
    }
    if (!deve_essere_multiplo_di_50(d)) continue;
    const size_t da = righe.offset(d.dove.inizio);
    const size_t a = righe.offset(d.dove.fine);
    // An empty or inverted range has no value to read.
    if (a <= da) continue;
    const std::optional<int64_t> n = numero_di(testo.substr(da, a - da));
    // A value that is no number, or is already a multiple of 50, gets no rounding fix.
    if (!n || *n % 50 == 0) continue;
    const std::string arrotondato = std::to_string(multiplo_vicino(*n));
    correzioni.push_back({"Round to " + arrotondato, d.dove, arrotondato, i});
  }
  return correzioni;
}

std::optional<std::string> formatta_per_editor(std::string_view testo, grammatica::formato f,
                                               const formattatore& formatta) {
  const std::string byte = a_windows_1252(testo);
  // A character that Windows-1252 lacks would not survive the round trip, so the text is left
  // unformatted rather than changed.
  if (da_windows_1252(byte) != testo) return std::nullopt;
  const std::string formattato = da_windows_1252(formatta(byte, f));
  // The editor's own line ends: a formatter that writes CR LF must not leave
  // a CR in each line of a buffer that ends its lines with LF.
  if (testo.find('\r') != std::string_view::npos) return formattato;
  std::string senza_cr;
  senza_cr.reserve(formattato.size());
  for (size_t i = 0; i < formattato.size(); ++i) {
    if (formattato[i] == '\r') {
      // CR LF becomes a single LF and a lone CR becomes LF, matching a buffer that holds no CR.
      if (i + 1 < formattato.size() && formattato[i + 1] == '\n') continue;
      senza_cr += '\n';
      continue;
    }
    senza_cr += formattato[i];
  }
  return senza_cr;
}

}  // namespace scenario::editor
