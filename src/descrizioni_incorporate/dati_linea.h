#pragma once

#include <filesystem>

namespace scenario {

class gruppo_sostituzioni;

// Writes the built-in line description, 178 lines, to `percorso`, replacing
// any file of that name.
void dati_linea(const std::filesystem::path& percorso, gruppo_sostituzioni* gruppo = nullptr);

}  // namespace scenario
