// Formatting changes nothing that the compile makes of a pair. The input is
// a pair as for the compile target: the line description, a line "%%", and
// the train description. Each formatted description must format to itself,
// and the formatted pair must compile to the same three compiled files, the
// same error and the same diagnostics, apart from their columns.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "coppia_fuzz.h"
#include "../tests/varianti_descrizione.h"
#include "compilazione/formattazione.h"

namespace {

using scenario::formatta_descrizione;
using scenario::grammatica::formato;
using scenario::prova::compila_coppia;
using scenario::prova::compilato;

void segnala(const char* cosa, const std::string& linea, const std::string& treno) {
  std::fprintf(stderr, "the formatted pair gives another %s\n--- line:\n%s\n--- train:\n%s\n", cosa,
               linea.c_str(), treno.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  if (dimensione > (1 << 12)) return 0;
  const scenario::fuzz::coppia coppia = scenario::fuzz::dividi_coppia(dati, dimensione);
  std::string linea(coppia.linea);
  std::string treno(coppia.treno);

  const std::string fl = formatta_descrizione(linea, formato::linea);
  const std::string ft = formatta_descrizione(treno, formato::treno);
  if (formatta_descrizione(fl, formato::linea) != fl)
    segnala("layout when formatted again", fl, ft);
  if (formatta_descrizione(ft, formato::treno) != ft)
    segnala("layout when formatted again", fl, ft);
  if (fl == linea && ft == treno) return 0;

  // One input in four builds the track plan, as in the variants' target.
  int32_t j = dimensione % 4 == 1 ? 1 : 0;
  const compilato originale = compila_coppia(linea, treno, j);
  if (originale.planimetria.size() > (1 << 20)) return 0;
  const compilato formattato = compila_coppia(fl, ft, j);
  if (formattato.n_errore != originale.n_errore) segnala("error number", fl, ft);
  if (formattato.pos_errore != originale.pos_errore) segnala("error position", fl, ft);
  if (formattato.diagnostiche != originale.diagnostiche) segnala("list of diagnostics", fl, ft);
  if (formattato.planimetria != originale.planimetria) segnala("track plan", fl, ft);
  if (formattato.elementi != originale.elementi) segnala("element table", fl, ft);
  if (formattato.celle != originale.celle) segnala("cell grid", fl, ft);
  return 0;
}
