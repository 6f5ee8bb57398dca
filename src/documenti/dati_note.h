#pragma once

#include <filesystem>

namespace scenario {

class gruppo_sostituzioni;

// Writes the scenario's notes to `percorso`. Their content is fixed.
void dati_note(const std::filesystem::path& percorso, gruppo_sostituzioni* gruppo = nullptr);

}  // namespace scenario
