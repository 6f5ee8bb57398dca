#pragma once

#include <filesystem>

namespace scenario {

class gruppo_sostituzioni;

// Writes the slow-down order form to `percorso`. Its content is fixed.
void dati_rallentamenti(const std::filesystem::path& percorso, gruppo_sostituzioni* gruppo = nullptr);

}  // namespace scenario
