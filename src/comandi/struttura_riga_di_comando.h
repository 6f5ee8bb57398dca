#pragma once

// The program's command line as plain values, read off the CLI11 app that
// parses it: what the man pages and the shell completion are written from.

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace scenario {

// What an option or an argument takes after it.
enum class tipo_valore {
  nessuno,   // a flag
  testo,     // a value of the user's own, which nothing can suggest
  file,      // marked by valore_file()
  cartella,  // marked by valore_cartella()
  scelta,    // one of `scelte` (scelta_tra())
};

struct voce_opzione {
  // "-o", "--cartella", short ones first; empty for an argument.
  std::vector<std::string> nomi;
  // An argument's name: "LINEA".
  std::string argomento;
  // How the help names the value: "DIR", "testo|json", "N"; empty for a flag.
  std::string segnaposto;
  std::string descrizione;
  tipo_valore valore = tipo_valore::nessuno;
  std::vector<std::string> scelte;
  bool richiesta = false;
  // Taken more than once: "FILE...".
  bool ripetuta = false;
  // --help or --version, which every command has and which stand alone.
  bool aiuto_o_versione = false;
};

struct voce_comando {
  std::string nome;
  std::string descrizione;
  // The options in the order of the help, then the arguments in their order.
  std::vector<voce_opzione> opzioni;
  std::vector<voce_opzione> argomenti;
  std::vector<voce_comando> comandi;
};

voce_comando struttura_di(const CLI::App& app);

// The long name of an option where it has one, the first otherwise.
const std::string& nome_principale(const voce_opzione& o);

}  // namespace scenario
