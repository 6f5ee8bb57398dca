/*
 * Builds the outline of a description. Each line is read with `analizza_riga`, and a row is kept
 * when its kind maps to a symbol kind and its first value is a whole number, the position. The
 * name is the keyword, position and "m"; stations and sign boards take their last text value
 * instead. Byte offsets are turned into editor positions through `righe_utf8`, and a stable sort
 * by position keeps file order among equal positions.
 */
#include "editor/simboli.h"

#include <algorithm>
#include <optional>

#include "editor/righe_descrizione.h"

namespace scenario::editor {

namespace {

// Rows are matched by the address of their entry in the grammar table; `montagna` is shown as a
// tunnel.
std::optional<genere_simbolo> genere_di(const grammatica::voce* v) {
  if (v == &grammatica::stazione) return genere_simbolo::stazione;
  if (v == &grammatica::segnale) return genere_simbolo::segnale;
  if (v == &grammatica::rallentamento) return genere_simbolo::rallentamento;
  if (v == &grammatica::montagna) return genere_simbolo::galleria;
  if (v == &grammatica::curva) return genere_simbolo::curva;
  if (v == &grammatica::cartello_indicatore || v == &grammatica::indicatori_v_max) {
    return genere_simbolo::cartello;
  }
  return std::nullopt;
}

}  // namespace

std::vector<simbolo> simboli_di(std::string_view testo, grammatica::formato f) {
  const righe_utf8 righe(testo);
  std::vector<simbolo> simboli;
  for (int32_t r = 0; static_cast<size_t>(r) < righe.quante(); ++r) {
    const std::string_view riga = righe.riga(r);
    const riga_analizzata a = analizza_riga(riga, f);
    const std::optional<genere_simbolo> g = genere_di(a.voce);
    // Sections, unknown rows and rows without values are skipped.
    if (!g || a.valori.empty()) continue;
    const campo_in_riga& primo = a.valori.front();
    const std::string_view valore = riga.substr(primo.inizio, primo.fine - primo.inizio);
    const std::optional<int64_t> posizione = numero_di(valore);
    // A row whose first value is not a whole number has no place in the outline.
    if (!posizione) continue;
    const std::string_view chiave = riga.substr(a.inizio_chiave, a.fine_chiave - a.inizio_chiave);
    simbolo s;
    s.genere = *g;
    s.posizione = *posizione;
    // For example, a keyword K with value "1200" is named "K 1200 m".
    s.nome = std::string(chiave) + " " + std::string(valore) + " m";
    // A station and a sign board are known by their text, the row's last value.
    const campo_in_riga& ultimo = a.valori.back();
    // Only a text field that is last and not empty gives the name; otherwise the default name
    // stays.
    if ((*g == genere_simbolo::stazione || a.voce == &grammatica::cartello_indicatore) &&
        ultimo.campo->tipo == grammatica::larghezza::testo && ultimo.fine > ultimo.inizio) {
      s.nome = std::string(riga.substr(ultimo.inizio, ultimo.fine - ultimo.inizio));
      s.dettaglio = std::string(chiave) + ", " + std::string(valore) + " m";
    }
    const size_t inizio = righe.offset({r, 0});
    // The symbol's range is the whole line; its selection is the keyword alone.
    s.riga = {{r, 0}, righe.posizione_di(inizio + riga.size())};
    s.chiave = {righe.posizione_di(inizio + a.inizio_chiave),
                righe.posizione_di(inizio + a.fine_chiave)};
    simboli.push_back(std::move(s));
  }
  // A stable sort, so rows at the same position keep their order in the file.
  std::stable_sort(simboli.begin(), simboli.end(),
                   [](const simbolo& a, const simbolo& b) { return a.posizione < b.posizione; });
  return simboli;
}

}  // namespace scenario::editor
