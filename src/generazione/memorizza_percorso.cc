/*
 * Takes a route's compile through to its three compiled files, either from the description files
 * on disk or from two descriptions held in memory. Both entry points first reset the element
 * table, store `j` in m.scrivi_planimetria and clear the recorded errors, then compile.
 * rifinisci_percorso then runs the finishing pass and fills the check codes, and only a result
 * with da_scrivere set leads to scrivi_percorso. The origini_celle filled by the compile is handed
 * on to the finishing pass, so its errors can carry notes on the items in their way.
 */
#include "generazione/memorizza_percorso.h"

#include "modello/numeri_errore.h"
#include "compilazione/codici_controllo.h"
#include "file_compilati/file_compilati.h"
#include "compilazione/passata_finale.h"

namespace scenario {

namespace {

void prepara_compilazione(modello& m, int32_t j) {
  inizializza_elementi(m);
  // scrivi_percorso reads this back: zero skips the track plan file, and the other two files are
  // written regardless.
  m.scrivi_planimetria = j;
  azzera_errori(m);
}

}  // namespace

esito_percorso memorizza_percorso(modello& m, const percorsi_scenario& percorsi, int32_t& j,
                                  gruppo_sostituzioni* gruppo) {
  prepara_compilazione(m, j);
  origini_celle origini;
  memorizza_dati(m, percorsi.descrizione_linea, percorsi.descrizione_treno, {}, &origini);
  return completa_percorso(m, percorsi, &origini, gruppo);
}

esito_percorso compila_percorso(modello& m, const descrizione& linea, const descrizione& treno,
                                int32_t j) {
  prepara_compilazione(m, j);
  opzioni_compilazione opzioni;
  // The descriptions live in memory, so there is no file to delete after the compile.
  opzioni.cancella_descrizioni = false;
  opzioni.rifiuta_non_descrizioni = true;
  origini_celle origini;
  compila_descrizioni(m, linea, treno, opzioni, &origini);
  return rifinisci_percorso(m, linea.nome, &origini);
}

esito_percorso completa_percorso(modello& m, const percorsi_scenario& percorsi,
                                 origini_celle* origini, gruppo_sostituzioni* gruppo) {
  const esito_percorso esito = rifinisci_percorso(m, percorsi.descrizione_linea.string(), origini);
  if (esito.da_scrivere) scrivi_percorso(m, percorsi, gruppo);
  return esito;
}

esito_percorso rifinisci_percorso(modello& m, const std::string& file_linea,
                                  origini_celle* origini) {
  // Without a route length there is nothing to finish, and a cell grid file
  // of no cells would load as a route without track.
  if (!m.griglia_dimensionata()) {
    // Record the missing grid only when the compile recorded nothing, so an earlier error, which
    // is likely its cause, stays in n_errore.
    if (m.n_errore == numero_errore::nessuno) {
      registra_errore(m, numero_errore::griglia_mancante, std::nullopt, luogo_sorgente{file_linea});
    }
    // Both fields are at their defaults: nothing is to be written, and there is no fatal error
    // either, so the caller reports the failure through n_errore.
    return {};
  }
  passata_finale(m, origini);
  // A non-zero result is the number of an error in which a check code found its place already
  // filled, and it ends the run with nothing written.
  const int32_t occupati = codici_controllo(m);
  if (occupati != numero_errore::nessuno) return {.errore_fatale = occupati};
  return {.da_scrivere = true};
}

void scrivi_percorso(const modello& m, const percorsi_scenario& percorsi,
                     gruppo_sostituzioni* gruppo) {
  // The track plan, by far the largest, first: its sync overlaps the writing
  // of the other two.
  if (m.scrivi_planimetria != 0) scrivi_file_planimetria(percorsi.planimetria, m, gruppo);
  // The element table and the cell grid are always written, whatever m.scrivi_planimetria holds.
  scrivi_file_elementi(percorsi.elementi, m, gruppo);
  scrivi_file_celle(percorsi.celle, m, gruppo);
}

}  // namespace scenario
