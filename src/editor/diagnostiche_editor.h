#pragma once

// The compile of a line and a train description as an editor shows it: the
// diagnostics of each file with their ranges in the editor's terms.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/posizioni.h"
#include "modello/modello.h"

namespace scenario::editor {

// A description to compile: its path (the name its diagnostics carry) and
// its text, UTF-8.
struct sorgente {
  std::string percorso;
  std::string testo;
};

enum class gravita_editor { errore = 1, avviso = 2, informazione = 3 };

struct nota_editor {
  std::string percorso;
  intervallo dove;
  std::string testo;
};

struct diagnostica_editor {
  intervallo dove;
  gravita_editor gravita = gravita_editor::errore;
  // The error number or warning code; 0 for what the editor itself says.
  int32_t numero = 0;
  std::string messaggio;
  std::vector<nota_editor> note;
  // The word probably meant, for a word the grammar lacks.
  std::string suggerimento;
  // The position in metres, for an entry that has one.
  std::optional<int32_t> posizione;
};

// The kilometric progressives of a route, as records 81 to 83 hold them
// after a compile; none when the route has none.
using progressive_percorso = std::optional<std::array<elemento, 3>>;

struct esito_editor {
  // By path: every file of the compile has its list, empty when clean.
  std::map<std::string, std::vector<diagnostica_editor>> per_file;
  progressive_percorso progressive;
};

// Most entries kept of one compile; the rest are counted in one more entry.
inline constexpr size_t massimo_diagnostiche_editor = 500;

// Compiles `linea` with `treno` (or alone, when there is none) without the
// track plan. Entries of no file go to the line, at its first line.
esito_editor compila_per_editor(const sorgente& linea, const std::optional<sorgente>& treno);

// The range of the field that begins at the compiler's `riga` and `colonna`
// of `testo` (UTF-8): to the end of the number or of the text up to the next
// comma. Line 0 is the file's first line, whole.
intervallo intervallo_campo(const righe_utf8& righe, int32_t riga, int32_t colonna);

// The chainage in metres of metre `p`, by the progressives, as the profile
// of the drawings counts it.
int64_t chilometrica(const std::array<elemento, 3>& progressive, int64_t p);

}  // namespace scenario::editor
