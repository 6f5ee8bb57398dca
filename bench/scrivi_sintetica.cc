// Writes the descriptions of a synthetic route of N metres, route "Sintetica"
// and train "1", under their usual names, so that `generatore compila` can be
// timed from outside on a route as long as one likes.

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "base/errore_file.h"
#include "base/scrittore_file.h"
#include "descrizione_sintetica.h"
#include "generazione/nomi_file.h"

int main(int argc, char** argv) {
  using namespace scenario;
  int32_t lunghezza = 0;
  const std::string n = argc == 3 ? argv[1] : "";
  const auto [fine, errore] = std::from_chars(n.data(), n.data() + n.size(), lunghezza);
  if (argc != 3 || errore != std::errc{} || fine != n.data() + n.size() || lunghezza <= 0 ||
      lunghezza % 10000 != 0) {
    std::cerr << "usage: scrivi_sintetica N CARTELLA (N: the route's metres, a positive "
                 "multiple of 10000)"
              << std::endl;
    return 64;
  }
  const std::filesystem::path cartella = argv[2];
  const std::string linea = "Sintetica";
  const std::string treno = "1";
  try {
    const banco::descrizione_sintetica d = banco::crea_descrizione(lunghezza);
    sostituisci_file(cartella / nome_descrizione_linea(linea), d.linea);
    sostituisci_file(cartella / nome_descrizione_treno(linea, treno), d.treno);
  } catch (const errore_file& e) {
    std::cerr << "scrivi_sintetica: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
