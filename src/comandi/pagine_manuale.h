#pragma once

// The man pages of the program and of each of its commands, in roff, written
// from the command line itself: a command or an option added to the program
// is in its page at the next build.

#include <string>
#include <string_view>
#include <vector>

#include "comandi/struttura_riga_di_comando.h"

namespace scenario {

struct pagina_manuale {
  // "generatore.1", "generatore-compila.1".
  std::string nome_file;
  std::string testo;
};

// generatore(1), then one page for each command, generatore-compila(1) and
// so on, in section 1. `versione` is the program's "generatore 1.0.0".
std::vector<pagina_manuale> pagine_manuale(const voce_comando& programma,
                                           const std::string& versione);

// `testo` as the text of a roff line: backslashes and the hyphens that begin
// a word (options) escaped, anything beyond ASCII named by its code point,
// control characters and invalid bytes as U+FFFD, a line break as a space.
// A line that begins with it never reads as a request.
std::string testo_roff(std::string_view testo);

}  // namespace scenario
