#pragma once

#include "comandi/contesto_comando.h"

namespace CLI {
class App;
}

namespace scenario {

// `lsp`: the language server of the descriptions, on standard input and
// output, for an editor to start.
void aggiungi_comando_lsp(CLI::App& app, contesto_comando& c);

}  // namespace scenario
