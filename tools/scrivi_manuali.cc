// Run by the build: writes the program's man pages and its bash completion,
// made from the command line that the program itself parses, into a
// directory.
//   scrivi_manuali DIR   ->  DIR/man1/generatore.1, DIR/man1/generatore-<command>.1, ...
//                            DIR/completamento/generatore

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "comandi/completamento_bash.h"
#include "comandi/pagine_manuale.h"
#include "comandi/riga_di_comando.h"

namespace {

bool scrivi(const std::filesystem::path& percorso, const std::string& testo) {
  std::ofstream file(percorso, std::ios::binary | std::ios::trunc);
  file << testo;
  file.close();
  if (file) return true;
  std::cerr << "scrivi_manuali: cannot write " << percorso.string() << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: scrivi_manuali DIR\n";
    return 64;
  }
  const scenario::voce_comando programma = scenario::struttura_del_programma();

  const std::filesystem::path cartella = argv[1];
  std::error_code errore;
  std::filesystem::create_directories(cartella / "man1", errore);
  std::filesystem::create_directories(cartella / "completamento", errore);
  bool scritti = true;
  for (const scenario::pagina_manuale& pagina :
       scenario::pagine_manuale(programma, "generatore " VERSIONE_GENERATORE)) {
    scritti = scrivi(cartella / "man1" / pagina.nome_file, pagina.testo) && scritti;
  }
  scritti = scrivi(cartella / "completamento" / programma.nome,
                   scenario::completamento_bash(programma)) &&
            scritti;
  return scritti ? 0 : 1;
}
