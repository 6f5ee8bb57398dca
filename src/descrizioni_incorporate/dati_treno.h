#pragma once

#include <filesystem>

namespace scenario {

class gruppo_sostituzioni;

// Writes the built-in train description, 103 lines, to `percorso`, replacing
// any file of that name.
void dati_treno(const std::filesystem::path& percorso, gruppo_sostituzioni* gruppo = nullptr);

}  // namespace scenario
