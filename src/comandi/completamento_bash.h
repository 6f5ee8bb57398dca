#pragma once

// The bash completion of the program, written from its command line: the
// commands, each command's options, the names that an option of choices
// takes, file names for a file and directory names for a directory.

#include <string>

#include "comandi/struttura_riga_di_comando.h"

namespace scenario {

// A script to source, or to install as share/bash-completion/completions/<name>:
// it defines _<name> and binds it to the command <name> (and so to any path
// that ends in /<name>).
std::string completamento_bash(const voce_comando& programma);

}  // namespace scenario
