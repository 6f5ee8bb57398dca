/*
 * Builds the hover text and completion proposals that an editor shows for a description, from the
 * grammar table's entries in grammatica::tutte and the format's section lists. informazione_in
 * splits the text with righe_utf8 and checks whether the place is on a section header, on a row's
 * keyword or on one of its values, as analizza_riga finds them. It returns markdown together with
 * the range that the text covers. proposte_in offers every section header of the format and, for
 * the section that sezione_alla_riga finds above the line, one snippet per row kind with numbered
 * placeholders.
 */
#include "editor/aiuti.h"

#include <algorithm>
#include <cstdio>

#include "compilazione/riferimento_grammatica.h"
#include "editor/righe_descrizione.h"

namespace scenario::editor {

namespace {

// Only the line format takes the line sections; any other format gets the train's list.
std::span<const std::string_view> sezioni_di(grammatica::formato f) {
  if (f == grammatica::formato::linea) return grammatica::sezioni_linea;
  return grammatica::sezioni_treno;
}

const char* nome_formato(grammatica::formato f) {
  return f == grammatica::formato::linea ? "line" : "train";
}

// The whole table is filtered in order, so hovers and proposals list rows in the table's order. A
// section with no entries gives an empty vector.
std::vector<const grammatica::voce*> voci_della_sezione(grammatica::formato f,
                                                        std::string_view sezione) {
  std::vector<const grammatica::voce*> voci;
  for (const grammatica::voce* v : grammatica::tutte) {
    if (v->formato_ == f && v->sezione == sezione) voci.push_back(v);
  }
  return voci;
}

std::string testo_sezione(grammatica::formato f, std::string_view sezione) {
  std::string t =
      "**`" + std::string(sezione) + "`**: a section of the " + nome_formato(f) + " description.";
  const auto voci = voci_della_sezione(f, sezione);
  if (voci.empty()) return t + " It holds no rows of its own.";
  t += " Its rows:\n";
  for (const grammatica::voce* v : voci) {
    t += "\n- `" + std::string(v->nome) + "`";
    if (!v->nota.empty()) t += ": " + std::string(v->nota);
  }
  return t;
}

std::string testo_campo(const grammatica::voce& v, const grammatica::campo& c,
                        std::string_view valore, const progressive_percorso& progressive) {
  std::string t = "**`" + std::string(c.nome) + "`** of `" + std::string(v.nome) + "`: ";
  if (!c.unita.empty()) t += std::string(c.unita) + ", ";
  t += std::string(grammatica::nome_larghezza(c.tipo));
  // Text fields have no numeric range, so only the others show their minimum and maximum.
  if (c.tipo != grammatica::larghezza::testo) {
    const grammatica::intervallo i = grammatica::valori_di(c);
    t += ", " + std::to_string(i.minimo) + " to " + std::to_string(i.massimo);
  }
  if (!c.significato.empty()) t += "\n\n" + std::string(c.significato);
  const std::optional<int64_t> n = numero_di(valore);
  if (n && e_posizione(c)) {
    // This is floor division, so negative metres fall in the cell below. With 50 m cells, 120
    // gives cell 2 (100 to 149 m) and -1 gives -((1+49)/50) = -1 (-50 to -1 m), where plain
    // division would give 0.
    const int64_t cella =
        *n >= 0 ? *n / metri_per_cella : -((-*n + metri_per_cella - 1) / metri_per_cella);
    t += "\n\n" + std::to_string(*n) + " m is in cell " + std::to_string(cella) + " (" +
         std::to_string(cella * metri_per_cella) + " to " +
         std::to_string(cella * metri_per_cella + metri_per_cella - 1) + " m)";
    if (progressive) t += ", at " + testo_chilometrica(chilometrica(*progressive, *n));
    t += ".";
  }
  return t;
}

// The snippet's escapes for a placeholder's text.
std::string segnaposto(std::string_view s) {
  std::string t;
  for (char c : s) {
    // These three characters are the ones the snippet syntax reads, so each gets a backslash
    // before it. For example, a$b becomes a\$b and reads literally inside a ${n:...} placeholder.
    if (c == '$' || c == '}' || c == '\\') t += '\\';
    t += c;
  }
  return t;
}

}  // namespace

std::string testo_chilometrica(int64_t metri) {
  // The sign is written apart from the kilometres because -150 has 0 whole kilometres. %03d pads
  // the metres, so 12005 reads "km 12+005".
  const int64_t assoluti = metri < 0 ? -metri : metri;
  char metri_resto[8];
  std::snprintf(metri_resto, sizeof metri_resto, "%03d", static_cast<int>(assoluti % 1000));
  return std::string("km ") + (metri < 0 ? "-" : "") + std::to_string(assoluti / 1000) + "+" +
         metri_resto;
}

std::optional<std::string> sezione_alla_riga(const righe_utf8& righe, int32_t riga) {
  // The start is clamped to the last line, so any line past the end looks from the bottom up. A
  // negative riga skips the loop and gives nothing.
  for (int32_t r = std::min<int32_t>(riga, static_cast<int32_t>(righe.quante()) - 1); r >= 0; --r) {
    if (auto s = intestazione_di(righe.riga(r))) return s;
  }
  return std::nullopt;
}

std::optional<informazione> informazione_in(std::string_view testo, grammatica::formato f,
                                            posizione p, const progressive_percorso& progressive) {
  const righe_utf8 righe(testo);
  // A line outside the text gives no hover. Checking first keeps riga() and offset() from clamping
  // to some other place.
  if (p.riga < 0 || static_cast<size_t>(p.riga) >= righe.quante()) return std::nullopt;
  const std::string_view r = righe.riga(p.riga);
  const size_t inizio_riga = righe.offset({p.riga, 0});
  // Past the end of its line a place is on no field.
  if (righe.posizione_di(inizio_riga + r.size()).carattere < p.carattere) return std::nullopt;
  // b is the place's byte offset within its line; the fields' starts and ends below are compared
  // against it.
  const size_t b = righe.offset(p) - inizio_riga;
  const auto intervallo_di = [&](size_t da, size_t a) {
    return intervallo{righe.posizione_di(inizio_riga + da), righe.posizione_di(inizio_riga + a)};
  };
  if (auto s = intestazione_di(r)) {
    const auto proprie = sezioni_di(f);
    // A header naming a section of the other format, or none at all, gets no hover.
    if (std::find(proprie.begin(), proprie.end(), *s) == proprie.end()) return std::nullopt;
    const size_t da = r.find('[');
    // The range runs from the first '[' to just past the first ']'.
    return informazione{testo_sezione(f, *s), intervallo_di(da, r.find(']') + 1)};
  }
  const riga_analizzata a = analizza_riga(r, f);
  if (a.voce == nullptr) return std::nullopt;
  // Both ends are inclusive, so a cursor just after the keyword's last character still shows the
  // keyword. The keyword is tested before the values, so it wins where the two touch.
  if (b >= a.inizio_chiave && b <= a.fine_chiave) {
    return informazione{grammatica::riferimento_voce(*a.voce),
                        intervallo_di(a.inizio_chiave, a.fine_chiave)};
  }
  for (const campo_in_riga& c : a.valori) {
    if (b < c.inizio || b > c.fine) continue;
    return informazione{
        testo_campo(*a.voce, *c.campo, r.substr(c.inizio, c.fine - c.inizio), progressive),
        intervallo_di(c.inizio, c.fine)};
  }
  return std::nullopt;
}

std::vector<proposta> proposte_in(std::string_view testo, grammatica::formato f, posizione p) {
  const righe_utf8 righe(testo);
  const std::string_view r = righe.riga(p.riga);
  const size_t inizio_riga = righe.offset({p.riga, 0});
  const size_t b = righe.offset(p) - inizio_riga;
  // Proposals are only for the first field: any comma before the cursor means it is already past
  // the keyword.
  if (r.substr(0, b).find(',') != std::string_view::npos) return {};
  size_t da = 0;
  while (da < b && (r[da] == ' ' || r[da] == '\t')) ++da;
  // The text replaced runs from the first non-blank character up to the cursor, so indentation is
  // kept.
  const intervallo dove{righe.posizione_di(inizio_riga + da), p};

  std::vector<proposta> proposte;
  for (std::string_view s : sezioni_di(f)) {
    proposte.push_back(
        {.etichetta = std::string(s),
         .genere = genere_proposta::sezione,
         .dettaglio = std::string("section of the ") + nome_formato(f) + " description",
         .documentazione = testo_sezione(f, s),
         .inserimento = segnaposto(s),
         .dove = dove});
  }
  // The search starts from the line above, so a header on the cursor's own line, perhaps half
  // typed, does not choose the section. Before any header only the section names are offered.
  const std::optional<std::string> sezione = sezione_alla_riga(righe, p.riga - 1);
  if (!sezione) return proposte;
  for (const grammatica::voce* v : voci_della_sezione(f, *sezione)) {
    // The keyword as the table's example row writes it ("curvas6").
    const std::string_view chiave = v->esempio.substr(0, v->esempio.find(','));
    std::string s = segnaposto(chiave);
    int n = 0;
    for (const grammatica::campo& c : v->campi) {
      // The first value follows the comma after two spaces and later ones after one. For a keyword
      // k with fields a and b, this gives "k,  ${1:a}, ${2:b}".
      s += n == 0 ? ",  " : ", ";
      ++n;
      s += "${" + std::to_string(n) + ":" + segnaposto(c.nome) + "}";
    }
    proposte.push_back({.etichetta = std::string(chiave),
                        .genere = genere_proposta::riga,
                        .dettaglio = std::string("row of ") + std::string(v->sezione),
                        .documentazione = grammatica::riferimento_voce(*v),
                        .inserimento = s,
                        .dove = dove});
  }
  return proposte;
}

}  // namespace scenario::editor
