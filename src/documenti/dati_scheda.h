#pragma once

#include <filesystem>

namespace scenario {

class gruppo_sostituzioni;

// Writes the driver's timetable sheet to `percorso`. Its content is fixed.
void dati_scheda(const std::filesystem::path& percorso, gruppo_sostituzioni* gruppo = nullptr);

}  // namespace scenario
