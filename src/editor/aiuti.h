#pragma once

// What an editor shows of the grammar table at a place of a description:
// the hover text of a field, keyword or section header, and the proposals
// for completing a row's keyword.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compilazione/grammatica.h"
#include "editor/diagnostiche_editor.h"
#include "editor/posizioni.h"

namespace scenario::editor {

struct informazione {
  std::string markdown;
  intervallo dove;
};

// The hover at `p` of `testo` (UTF-8): a field's name, unit, values and
// meaning, and for a position its 50 m cell and, with `progressive`, its
// kilometre; a keyword's row kind; a section header's rows.
std::optional<informazione> informazione_in(std::string_view testo, grammatica::formato f,
                                            posizione p, const progressive_percorso& progressive);

enum class genere_proposta { sezione, riga };

struct proposta {
  std::string etichetta;
  genere_proposta genere = genere_proposta::riga;
  std::string dettaglio;
  std::string documentazione;
  // A snippet: the row's keyword and a placeholder for each of its values.
  std::string inserimento;
  // What the proposal replaces: the line's first field up to `p`.
  intervallo dove;
};

// At `p`, in a line's first field: the section headers of the format, and
// the row kinds of the section that `p` is in.
std::vector<proposta> proposte_in(std::string_view testo, grammatica::formato f, posizione p);

// The section that line `riga` (from 0) of `testo` is in: the last header
// above it, or nothing before the first.
std::optional<std::string> sezione_alla_riga(const righe_utf8& righe, int32_t riga);

// "km 12+350" for a chainage of 12350 m; "km -0+150" for -150.
std::string testo_chilometrica(int64_t metri);

}  // namespace scenario::editor
