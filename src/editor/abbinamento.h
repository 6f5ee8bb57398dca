#pragma once

// Which descriptions compile together: a line `<route>_linea.txt` with the
// train descriptions `<route>_<train>-.txt` of its directory, and a train
// with the line of its route. Paths are UTF-8 with forward slashes.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compilazione/grammatica.h"

namespace scenario::editor {

struct nome_descrizione {
  grammatica::formato formato = grammatica::formato::linea;
  std::string cartella;  // with its final "/", or empty
  std::string linea;     // the route
  std::string treno;     // empty for a line
};

std::optional<nome_descrizione> analizza_nome(std::string_view percorso);

// The path of the line description of `n`'s route.
std::string percorso_linea(const nome_descrizione& n);

// The train descriptions of `n`'s route in its directory on disk, sorted; at
// most `massimo` entries of the directory are looked at.
std::vector<std::string> treni_su_disco(const nome_descrizione& n, size_t massimo = 10000);

// The file system's path of a UTF-8 path.
std::filesystem::path percorso_fs(std::string_view utf8);

// The text of the description at `percorso`, converted to UTF-8; nothing when
// it cannot be read (missing, not a regular file, past the size of any
// description).
std::optional<std::string> leggi_da_disco(std::string_view percorso);

}  // namespace scenario::editor
