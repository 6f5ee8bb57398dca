/*
 * Names cell kinds for messages, records errors and warnings in the model, and sizes or empties
 * the cell grid. registra_errore updates n_errore and pos_errore, then hands the entry to the
 * register built by registro_di. Fatal errors and warnings go to the same register and leave those
 * two fields alone. Failure is judged from n_errore and from the count of kept and left-out
 * errors, so azzera_errori resets all three. dimensiona and svuota_griglia always change the grid
 * and both plan coordinates together.
 */
#include "modello/modello.h"

#include "modello/arrotonda.h"
#include "modello/numeri_errore.h"

namespace scenario {

std::string descrivi_tipo_cella(uint8_t tipo) {
  switch (tipo) {
    case tipo_cella::vuota:
      return "nothing";
    case tipo_cella::segnale:
      return "a signal";
    case tipo_cella::fine_rallentamento:
      return "a slow-down end";
    case tipo_cella::inizio_rallentamento:
      return "a slow-down start";
    case tipo_cella::avviso_rallentamento:
      return "a slow-down warning point";
    case tipo_cella::tabella_distanziometrica:
      return "a slow-down distance board";
    case tipo_cella::indicatore_v_max:
      return "a speed board";
    case tipo_cella::fermata:
      return "a station stop mark";
    case tipo_cella::marca_galleria:
      return "a tunnel marker";
    case tipo_cella::punto_codice:
      return "a code point";
    case tipo_cella::punto_senza_codice:
      return "a code point without code";
    case tipo_cella::cartello:
      return "a sign board";
    default:
      // A number without a name, such as 7, reads "an item of kind 7", so a message can still be
      // built for any byte.
      return "an item of kind " + std::to_string(tipo);
  }
}

void inizializza_elementi(modello& m) {
  // Each record is replaced by a value-initialised elemento: numbers become 0 and texts empty, and
  // the array keeps its 87 records.
  for (elemento& e : m.elementi) e = elemento{};
}

void registra_errore(modello& m, int32_t numero, std::optional<int32_t> posizione,
                     luogo_sorgente luogo, std::string motivo) {
  registra_errore(m, nuova_diagnostica(numero, gravita::errore, posizione, std::move(luogo),
                                       std::move(motivo)));
}

void registra_errore(modello& m, diagnostica d) {
  // The level is forced to error whatever the step built, so conta_errori counts this entry even
  // if the caller passed a warning.
  d.livello = gravita::errore;
  // n_errore takes the latest number even when the register leaves the entry out past the limit;
  // pos_errore changes only when a position was given.
  m.n_errore = d.numero;
  if (d.posizione) m.pos_errore = *d.posizione;
  registro_di(m).registra(std::move(d));
}

void registra_errore_fatale(modello& m, int32_t numero, luogo_sorgente luogo, std::string motivo) {
  // The true argument lets the entry join the list past the limit; n_errore is not set, so
  // compilazione_fallita sees this failure only through conta_errori.
  registro_di(m).registra(
      nuova_diagnostica(numero, gravita::errore, std::nullopt, std::move(luogo), std::move(motivo)),
      true);
}

void registra_avviso(modello& m, int32_t codice, luogo_sorgente luogo, std::string motivo,
                     std::optional<int32_t> posizione) {
  registro_di(m).registra(
      nuova_diagnostica(codice, gravita::avviso, posizione, std::move(luogo), std::move(motivo)));
}

size_t conta_errori(const modello& m) {
  // Errors left out past the limit count too, so the total does not depend on limite_diagnostiche.
  size_t n = m.tralasciate.errori;
  // The comparison adds 0 or 1, so only error-level entries are counted and warnings are skipped.
  for (const diagnostica& d : m.diagnostiche) n += d.livello == gravita::errore;
  return n;
}

bool compilazione_fallita(const modello& m) {
  // Both tests are needed: a fatal error leaves n_errore unchanged, while n_errore alone would
  // miss nothing only if every error went through registra_errore.
  return m.n_errore != numero_errore::nessuno || conta_errori(m) > 0;
}

void azzera_errori(modello& m) {
  m.n_errore = 0;
  m.diagnostiche.clear();
  m.tralasciate = {};
}

void svuota_griglia(modello& m) {
  m.celle.clear();
  // Both coordinates go to size 0, so nothing measured by an earlier compile is left to read.
  for (auto& coordinata : m.planimetria) coordinata.dimensiona(0);
  m.n_celle = 0;
  m.metri_totali = 0;
}

void dimensiona(modello& m, int32_t lunghezza) {
  // For example, a route of 13,000 m gives metri_totali 20,000 and 20,000 / 50 = 400 cells.
  m.metri_totali = lunghezza + coda_percorso;
  m.n_celle = arrotonda_a<int32_t>(static_cast<double>(m.metri_totali) / metri_per_cella);
  // One cell more than n_celle, so indices 0 to n_celle inclusive exist (401 for the example);
  // assign drops whatever the grid held.
  m.celle.assign(static_cast<size_t>(m.n_celle) + 1, cella{});
  // One plan entry for each metre from 0 to metri_totali, or none when scrivi_planimetria is 0, so
  // a compile without a plan allocates nothing for it.
  size_t metri = m.scrivi_planimetria != 0 ? static_cast<size_t>(m.metri_totali) + 1 : 0;
  for (auto& coordinata : m.planimetria) coordinata.dimensiona(metri);
}

}  // namespace scenario
