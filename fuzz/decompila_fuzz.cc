// Compiled files brought back to descriptions compile to the same bytes. The
// input is a pair as for the compile target: the line description, a line
// "%%", and the train description. A pair that compiles without error is
// compiled, its files decompiled, and the descriptions found compiled again:
// the files must be the same, or the decompile must say what it could not
// bring back. A decompile of files made by the compile never fails.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "coppia_fuzz.h"
#include "decompilazione/decompila.h"
#include "file_compilati/file_compilati.h"
#include "generazione/memorizza_percorso.h"
#include "generazione/nomi_file.h"

namespace {

using namespace scenario;

struct byte_compilati {
  std::string planimetria, elementi, celle;
  bool operator==(const byte_compilati&) const = default;
};

std::optional<byte_compilati> compila(const std::string& linea, const std::string& treno,
                                      const std::string& nome_linea, const std::string& nome_treno,
                                      int32_t j) {
  auto m = std::make_unique<modello>();
  m->linea = nome_linea;
  m->treno = nome_treno;
  const esito_percorso e =
      compila_percorso(*m, {nome_descrizione_linea(nome_linea), linea},
                       {nome_descrizione_treno(nome_linea, nome_treno), treno}, j);
  if (!e.da_scrivere || compilazione_fallita(*m)) return std::nullopt;
  return byte_compilati{j != 0 ? codifica_file_planimetria(*m) : std::string(),
                        codifica_file_elementi(*m), codifica_file_celle(*m)};
}

[[noreturn]] void segnala(const char* cosa, const std::string& linea, const std::string& treno) {
  std::fprintf(stderr, "%s\n--- line:\n%s\n--- train:\n%s\n", cosa, linea.c_str(), treno.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
  if (dimensione > (1 << 14)) return 0;
  const scenario::fuzz::coppia coppia = scenario::fuzz::dividi_coppia(dati, dimensione);
  std::string linea(coppia.linea);
  std::string treno(coppia.treno);
  // One input in four builds the track plan; a long route's plan, compiled
  // twice and searched for its curves, would slow the fuzzer too much.
  const int32_t j = dimensione % 4 == 1 ? 1 : 0;
  const std::optional<byte_compilati> originale = compila(linea, treno, "Prova", "1", j);
  if (!originale || originale->planimetria.size() > (1 << 20)) return 0;

  compilati_da_decompilare d;
  if (j != 0) d.nomi.planimetria = "Prova_linea.dat";
  d.nomi.elementi = "Prova_1.sim";
  d.nomi.celle = "Prova_1.dat";
  d.planimetria = originale->planimetria;
  d.elementi = originale->elementi;
  d.celle = originale->celle;
  descrizioni_ricostruite r;
  try {
    r = decompila(d);
  } catch (const file_compilato_non_valido& e) {
    segnala(e.what(), linea, treno);
  }
  const std::optional<byte_compilati> rifatto =
      compila(r.testo_linea, r.testo_treno, r.linea, r.treno, j);
  const bool uguale = rifatto && *rifatto == *originale;
  if (uguale != r.non_ricostruiti.empty()) {
    segnala(uguale ? "brought back, but said not to be" : "not brought back, and not said", linea,
            treno);
  }
  return 0;
}
