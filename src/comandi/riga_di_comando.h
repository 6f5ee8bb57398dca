#pragma once

#include "comandi/contesto_comando.h"
#include "comandi/struttura_riga_di_comando.h"

namespace CLI {
class App;
}

namespace scenario {

// The program's command line on `app`: its commands and their options. A
// parse of it sets c.azione. The man pages and the shell completion are made
// from the same, and so list what the program takes.
void prepara_riga_di_comando(CLI::App& app, contesto_comando& c);

// The same command line as plain values.
voce_comando struttura_del_programma();

// The program: without arguments the built-in run in the program's directory;
// otherwise one subcommand. Returns the exit status (generazione/errore.h): a command
// line that the program does not understand prints what is wrong and the
// usage on c.errori and returns stato_uscita::uso_errato, writing nothing.
int esegui_riga_di_comando(int argc, const char* const* argv, contesto_comando& c);

}  // namespace scenario
