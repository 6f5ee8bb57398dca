#include "comandi/comando_lsp.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "editor/ciclo_lsp.h"
#include "piattaforma/flussi_binari.h"

namespace scenario {

void aggiungi_comando_lsp(CLI::App& app, contesto_comando& c) {
  CLI::App* comando = app.add_subcommand(
      "lsp",
      "Serve an editor as a language server on standard input and output: diagnostics, hover, "
      "completion, outline, quick fixes and formatting of the description files");
  comando->callback([&c] {
    c.azione = [&c] {
      flussi_standard_binari();
      editor::opzioni_server opzioni;
      opzioni.versione = VERSIONE_GENERATORE;
      // The output carries the protocol alone. Standard input is read by a
      // thread that is left blocked on it at the end, to end with the process.
      return editor::esegui_server(std::cin, c.uscita, std::move(opzioni), false);
    };
  });
}

}  // namespace scenario
