#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "comandi/contesto_comando.h"

namespace CLI {
class App;
}

namespace scenario {

// `decompila FILE... [-o DIR] [--senza-planimetria]`: the line and train
// descriptions that compile to the compiled files given, written into DIR.
void aggiungi_comando_decompila(CLI::App& app, contesto_comando& c);

struct opzioni_decompila {
  std::vector<std::string> file;
  std::string cartella = ".";
  bool senza_planimetria = false;
};

// The command once its options are read. Returns the status
// (base/stato_uscita.h): errore_file for a file that cannot be read or
// written, uso_errato for files that are not the three (two without the
// track plan) compiled files of one scenario, errore_registrato for a file
// refused as damaged or foreign, or descriptions that do not bring every item
// back (written all the same, the closest found).
int decompila_file(const opzioni_decompila& opzioni, std::ostream& errori);

}  // namespace scenario
