/*
 * Builds the name of every file of a run from the route name and the train number, reads a
 * description file's name back into those two parts, and checks that the names will be accepted
 * side by side on Linux and on Windows. nomi_file_esecuzione lists the eight names in the same
 * order as the fields that percorsi_in fills, and difetto_nomi_file checks that list.
 */
#include "generazione/nomi_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "base/scrittore_file.h"

namespace scenario {

namespace {

// The path separators of both platforms, plus the characters that Windows refuses in a name.
constexpr std::string_view caratteri_vietati = "/\\:*?\"<>|";
// Counted together with marcatore_temporaneo as the bytes that a temporary file adds to a name.
constexpr size_t lunghezza_suffisso_temporaneo = 6;

std::string maiuscolo(std::string_view s) {
  std::string m(s);
  // Each byte goes through std::toupper as unsigned char, so a byte above 0x7F is never passed as
  // a negative value.
  for (char& c : m) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return m;
}

bool nome_di_dispositivo(std::string_view nome) {
  // Only the part before the first dot is compared, with trailing spaces removed: "Com1 .log"
  // gives "COM1 " and then "COM1", which is a device name; with no dot, the whole name is
  // compared.
  std::string radice = maiuscolo(nome.substr(0, nome.find('.')));
  while (!radice.empty() && radice.back() == ' ') radice.pop_back();
  for (std::string_view d : {"CON", "PRN", "AUX", "NUL"}) {
    if (radice == d) return true;
  }
  // Exactly one digit must follow: "LPT3" matches, "COM10" has five characters and does not.
  return radice.size() == 4 && (radice.starts_with("COM") || radice.starts_with("LPT")) &&
         std::isdigit(static_cast<unsigned char>(radice[3]));
}

std::string mostrato(unsigned char c) {
  // A printable byte is shown in quotes and any other byte as a hex escape: a tab becomes \x09,
  // and bytes from 0x80 up are quoted as they are.
  if (c >= 0x20 && c != 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  std::array<char, 8> testo{};
  std::snprintf(testo.data(), testo.size(), "\\x%02x", c);
  return testo.data();
}

}  // namespace

std::string difetto_nome(std::string_view nome) {
  // The first fault found is returned, checked in this order: empty, a dot name, a refused
  // character, a device name.
  if (nome.empty()) return "is empty";
  if (nome == "." || nome == "..") return "is '" + std::string(nome) + "'";
  for (char c : nome) {
    unsigned char b = static_cast<unsigned char>(c);
    // Bytes below 0x20 and 0x7F are the control characters.
    if (b < 0x20 || b == 0x7F || caratteri_vietati.find(c) != std::string_view::npos) {
      return "must not contain " + mostrato(b);
    }
  }
  if (nome_di_dispositivo(nome)) return "is a device name on Windows";
  return "";
}

std::string difetto_nomi_file(const std::vector<std::string>& nomi) {
  const size_t suffisso = marcatore_temporaneo.size() + lunghezza_suffisso_temporaneo;
  for (size_t i = 0; i < nomi.size(); ++i) {
    if (std::string d = difetto_nome(nomi[i]); !d.empty())
      return "the file name " + nomi[i] + " " + d;
    // Each name must leave room for the temporary suffix within 255 bytes, and the message gives
    // the largest length that is still accepted.
    if (nomi[i].size() + suffisso > lunghezza_massima_nome_file) {
      return "the file name " + nomi[i] + " is too long: " + std::to_string(nomi[i].size()) +
             " bytes, and a file name may have " +
             std::to_string(lunghezza_massima_nome_file - suffisso) + " at most";
    }
    for (size_t j = 0; j < i; ++j) {
      // Case is ignored, as on Windows: the train number "LINEA" turns the cell grid "R_LINEA.dat"
      // into the track plan "R_linea.dat".
      if (maiuscolo(nomi[i]) == maiuscolo(nomi[j])) {
        return "two files would have one name: " + nomi[j] + " and " + nomi[i];
      }
    }
  }
  return "";
}

std::string nome_descrizione_linea(const std::string& linea) { return linea + "_linea.txt"; }

std::string nome_descrizione_treno(const std::string& linea, const std::string& treno) {
  return linea + "_" + treno + "-.txt";
}

std::optional<nome_descrizione_letto> leggi_nome_descrizione(std::string_view nome_file) {
  constexpr std::string_view fine_linea = "_linea.txt";
  constexpr std::string_view fine_treno = "-.txt";
  // The strict length test keeps the route non-empty: "_linea.txt" on its own fails this test,
  // then also fails the train test below, so nothing comes back.
  if (nome_file.size() > fine_linea.size() && nome_file.ends_with(fine_linea)) {
    nome_file.remove_suffix(fine_linea.size());
    return nome_descrizione_letto{
        .formato = grammatica::formato::linea, .linea = std::string(nome_file), .treno = {}};
  }
  if (!nome_file.ends_with(fine_treno)) return std::nullopt;
  nome_file.remove_suffix(fine_treno.size());
  // The split is at the last '_', so "A_B_12-.txt" gives route "A_B" and train "12": a route name
  // may contain '_', a train number may not.
  const size_t separatore = nome_file.rfind('_');
  // A separator in first place leaves an empty route ("_12-.txt"), and one in last place leaves an
  // empty train ("R_-.txt"); both names are refused.
  if (separatore == std::string_view::npos || separatore == 0 ||
      separatore + 1 == nome_file.size()) {
    return std::nullopt;
  }
  return nome_descrizione_letto{.formato = grammatica::formato::treno,
                                .linea = std::string(nome_file.substr(0, separatore)),
                                .treno = std::string(nome_file.substr(separatore + 1))};
}

std::string nome_scheda_treno(const std::string& linea, const std::string& treno) {
  return linea + "_" + treno + "_" + "scheda_treno.txt";
}

std::string nome_rallentamenti(const std::string& linea, const std::string& treno) {
  return linea + "_" + treno + "_" + "rallentamenti.txt";
}

std::string nome_note(const std::string& linea, const std::string& treno) {
  return linea + "_" + treno + "_" + "note.txt";
}

std::string nome_planimetria(const std::string& linea) { return linea + "_linea.dat"; }

std::string nome_elementi(const std::string& linea, const std::string& treno) {
  return linea + "_" + treno + ".sim";
}

std::string nome_celle(const std::string& linea, const std::string& treno) {
  return linea + "_" + treno + ".dat";
}

std::vector<std::string> nomi_file_esecuzione(const std::string& linea, const std::string& treno) {
  // The same order as the fields of percorsi_scenario.
  return {nome_descrizione_linea(linea),   nome_descrizione_treno(linea, treno),
          nome_scheda_treno(linea, treno), nome_rallentamenti(linea, treno),
          nome_note(linea, treno),         nome_planimetria(linea),
          nome_elementi(linea, treno),     nome_celle(linea, treno)};
}

percorsi_scenario percorsi_in(const std::filesystem::path& cartella, const std::string& linea,
                              const std::string& treno) {
  return {
      cartella / nome_descrizione_linea(linea),   cartella / nome_descrizione_treno(linea, treno),
      cartella / nome_scheda_treno(linea, treno), cartella / nome_rallentamenti(linea, treno),
      cartella / nome_note(linea, treno),         cartella / nome_planimetria(linea),
      cartella / nome_elementi(linea, treno),     cartella / nome_celle(linea, treno)};
}

}  // namespace scenario
