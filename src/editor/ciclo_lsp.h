#pragma once

// The server's loop: a thread reads the frames off the input, the loop
// handles each as it comes and, between them, runs the compiles whose pause
// has passed. Standard input has no wait with a deadline that works on both
// Linux and Windows pipes; a queue between a reading thread and the loop
// has.

#include <iosfwd>

#include "editor/server_lsp.h"

namespace scenario::editor {

// Serves `in` to `out` until `exit` or the end of the input. Returns 0 after
// `shutdown`, 1 without. With `attendi_lettore` the reading thread is
// joined before returning (an input that ends: a test's); otherwise it is
// left blocked on its read, to end with the process.
int esegui_server(std::istream& in, std::ostream& out, opzioni_server opzioni,
                  bool attendi_lettore);

}  // namespace scenario::editor
