/*
 * Formats the cells, rules and lines of the ruled text tables and writes a finished document. The
 * padding helpers never cut text, so a cell wider than its column pushes the rest of its row to
 * the right. The three line builders take the same list of column widths, which is what makes the
 * top, the rules and each row line up. scrivi_documento is the last step: it puts the lines in a
 * fixed-size list closed by an end marker and passes that list to scrivi_righe.
 */
#include "documenti/tabella_documento.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>

#include "descrizioni_incorporate/scrivi_righe.h"

namespace scenario {

std::string a_sinistra(std::string_view testo, size_t larghezza) {
  std::string cella(testo);
  if (cella.size() < larghezza) cella.append(larghezza - cella.size(), ' ');
  return cella;
}

std::string a_destra(std::string_view testo, size_t larghezza) {
  std::string cella;
  if (testo.size() < larghezza) cella.assign(larghezza - testo.size(), ' ');
  cella.append(testo);
  return cella;
}

std::string centrato(std::string_view testo, size_t larghezza) {
  // Integer halving puts any odd space after the text: "---" in 12 gets 4 spaces before and 5
  // after.
  size_t prima = testo.size() < larghezza ? (larghezza - testo.size()) / 2 : 0;
  return a_sinistra(std::string(prima, ' ').append(testo), larghezza);
}

std::string con_decimali(int32_t valore, int decimali) {
  // The magnitude is taken in 64 bits so that the lowest int32_t can be negated without overflow;
  // the sign is added back at the end.
  std::string cifre = std::to_string(valore < 0 ? -static_cast<int64_t>(valore) : valore);
  size_t n = static_cast<size_t>(decimali);
  // Zero-pads to one digit more than the decimals so that a whole part always shows: 42 with three
  // decimals becomes "0042", then "0.042".
  if (cifre.size() <= n) cifre.insert(0, n + 1 - cifre.size(), '0');
  if (n > 0) cifre.insert(cifre.size() - n, 1, '.');
  return valore < 0 ? "-" + cifre : cifre;
}

std::string riga_tabella(std::span<const size_t> larghezze, std::span<const std::string> celle) {
  std::string riga = " |";
  for (size_t i = 0; i < larghezze.size(); ++i) {
    riga += a_sinistra(i < celle.size() ? std::string_view(celle[i]) : "", larghezze[i]);
    riga += '|';
  }
  return riga;
}

std::string riga_filetto(std::span<const size_t> larghezze) {
  std::string riga = " |";
  for (size_t larghezza : larghezze) riga.append(larghezza, '_').push_back('|');
  return riga;
}

std::string riga_copertura(std::span<const size_t> larghezze) {
  size_t interno = std::accumulate(larghezze.begin(), larghezze.end(), size_t{0});
  // The bars between columns count toward the width, one fewer than the columns, while the two
  // outer bars are not covered. The two leading spaces make the underscores start over the first
  // column, just after " |". Widths {3, 28} give 32 underscores.
  if (!larghezze.empty()) interno += larghezze.size() - 1;
  return "  " + std::string(interno, '_');
}

void scrivi_documento(const std::filesystem::path& percorso, std::span<const std::string> righe,
                      gruppo_sostituzioni* gruppo) {
  // One slot of the list is taken by the end marker, so the lines must be fewer than
  // posti_lista_righe.
  if (righe.size() >= posti_lista_righe) {
    throw std::length_error("a document holds at most 1000 lines: " + percorso.string());
  }
  // The list is some 32 KB of strings: kept off the stack.
  auto lista = std::make_unique<lista_righe>();
  // Only the first righe.size() slots and the marker slot are written; later slots stay as
  // make_unique value-initialised them.
  std::copy(righe.begin(), righe.end(), lista->begin());
  (*lista)[righe.size()] = marcatore_fine;
  scrivi_righe(percorso, *lista, gruppo);
}

}  // namespace scenario
