#pragma once

// The outline of a description: its stations, signals, slow-downs, tunnels,
// curves and boards, in order of position.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compilazione/grammatica.h"
#include "editor/posizioni.h"

namespace scenario::editor {

enum class genere_simbolo { stazione, segnale, rallentamento, galleria, curva, cartello };

struct simbolo {
  std::string nome;
  std::string dettaglio;
  genere_simbolo genere = genere_simbolo::stazione;
  intervallo riga;
  intervallo chiave;
  int64_t posizione = 0;
};

std::vector<simbolo> simboli_di(std::string_view testo, grammatica::formato f);

}  // namespace scenario::editor
