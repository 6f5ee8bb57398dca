#pragma once

// Quick fixes of a compile's diagnostics, and the formatting of a whole
// description, as edits of an editor's UTF-8 text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compilazione/grammatica.h"
#include "editor/diagnostiche_editor.h"
#include "editor/posizioni.h"

namespace scenario::editor {

struct correzione {
  std::string titolo;
  intervallo dove;
  std::string testo;
  // The diagnostic that the fix mends, by its index in the list given.
  size_t diagnostica = 0;
};

// For each of `diagnostiche` that touches `richiesto`: the word probably
// meant in place of the misspelt one, and a position that must be a multiple
// of 50 rounded to the nearest one (halves up).
std::vector<correzione> correzioni_per(const std::vector<diagnostica_editor>& diagnostiche,
                                       std::string_view testo, intervallo richiesto);

// Formats a description's bytes, Windows-1252, as the format's layout asks.
using formattatore = std::function<std::string(std::string_view testo_1252, grammatica::formato)>;

// `testo` (UTF-8) formatted, with its own line ends kept; nothing when a
// character of it has no place in Windows-1252 and would be lost.
std::optional<std::string> formatta_per_editor(std::string_view testo, grammatica::formato f,
                                               const formattatore& formatta);

}  // namespace scenario::editor
