#pragma once

// Compiled files brought back to the two descriptions that compile to them:
// the line description and the train description, in the layout of the
// built-in ones, whose compile gives the same files byte for byte. Values
// that the files do not keep (a position within its 50 m cell, the speeds of
// a board's two groups beyond their sum) take the value a careful author
// would write: the cell's own position, a round split.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_compilati/lettura_file_compilati.h"

namespace scenario {

// The compiled files as their bytes; a file without a name is not given (the
// track plan may be left out: the line then has no curves).
struct compilati_da_decompilare {
  file_letti nomi;
  std::string_view planimetria;
  std::string_view elementi;
  std::string_view celle;
};

struct descrizioni_ricostruite {
  std::string linea;  // route name and train number, from the element table
  std::string treno;
  // The two descriptions, Windows-1252 with CR LF, as their files hold them.
  std::string testo_linea;
  std::string testo_treno;
  // What the descriptions could not bring back, each "<where>: <why>"; the
  // descriptions are then the closest ones found. Empty: their compile gives
  // the files given, byte for byte.
  std::vector<std::string> non_ricostruiti;
  // What the caller should know although nothing was lost (no track plan).
  std::vector<std::string> avvisi;
};

// Reads the files, refuses them as file_compilato_non_valido when one is not
// valid, when they disagree or when their check codes and reserved values do
// not match their content, and reconstructs the descriptions; the element
// table and the cell grid are required. The candidate descriptions are
// compiled in memory and compared with the files given.
descrizioni_ricostruite decompila(const compilati_da_decompilare& compilati);

}  // namespace scenario
