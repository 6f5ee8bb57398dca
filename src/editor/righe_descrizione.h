#pragma once

// A description's line read the way the field reader reads it, enough for an
// editor: which row kind its keyword holds and where each of its values
// stands. Only the values on the row's own line are found: a row continued
// on the next line is rare, and the compiler warns of it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compilazione/grammatica.h"

namespace scenario::editor {

struct campo_in_riga {
  size_t inizio = 0;  // bytes of the line
  size_t fine = 0;
  const grammatica::campo* campo = nullptr;
};

struct riga_analizzata {
  // The row kind its keyword holds (the first in the table's order), or null.
  const grammatica::voce* voce = nullptr;
  size_t inizio_chiave = 0;
  size_t fine_chiave = 0;
  std::vector<campo_in_riga> valori;
};

// `riga` is one line, UTF-8, without its end.
riga_analizzata analizza_riga(std::string_view riga, grammatica::formato f);

// The section header that `riga` is, lower case and with its brackets
// ("[stazioni]"), when the line is one.
std::optional<std::string> intestazione_di(std::string_view riga);

// The value of a number field, when its text is one whole number.
std::optional<int64_t> numero_di(std::string_view testo);

// Whether field `c` is a place along the route (a position, a start or an
// end in metres), as opposed to a length or any other value.
bool e_posizione(const grammatica::campo& c);

}  // namespace scenario::editor
