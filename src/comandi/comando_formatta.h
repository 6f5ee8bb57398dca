#pragma once

#include <string>
#include <string_view>

#include "comandi/contesto_comando.h"

namespace CLI {
class App;
}

namespace scenario {

// `formatta FILE... [--controlla]`: rewrites each description in the
// canonical layout (compilazione/formattazione.h), the format told by its
// name; with --controlla writes nothing and lists the lines that would
// change, ending with status 1 when there are any.
void aggiungi_comando_formatta(CLI::App& app, contesto_comando& c);

// The lines of `vecchio` that formatting changed into those of `nuovo`, as
// --controlla lists them under the file's name `nome`; empty when there are
// none. Each changed line is given by its number, then the old and the new
// line, each with its line end shown (CR as ␍, LF as ␊) and a tab as ␉, so
// that every blank that changes shows.
std::string differenze_formattazione(const std::string& nome, std::string_view vecchio,
                                     std::string_view nuovo);

}  // namespace scenario
