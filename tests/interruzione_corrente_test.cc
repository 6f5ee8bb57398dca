// A power loss at any moment of a run, on a disk that keeps only what was
// synced: each output comes back whole, old or new; once the run has ended
// with status 0, every output comes back new.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/sistema_file.h"
#include "cartella_temporanea.h"
#include "disco_simulato.h"
#include "generazione/errore.h"
#include "generazione/finestra.h"
#include "generazione/generazione.h"
#include "generazione/nomi_file.h"

namespace scenario {
namespace {

using prova::cartella_temporanea;
using prova::disco_simulato;

const std::string l = linea_predefinita, t = treno_predefinito;

std::vector<std::string> uscite_in(const cartella_temporanea& cartella) {
  std::vector<std::string> percorsi;
  for (const std::string& nome : {nome_celle(l, t), nome_elementi(l, t), nome_note(l, t),
                                  nome_rallentamenti(l, t), nome_scheda_treno(l, t),
                                  nome_planimetria(l)}) {
    percorsi.push_back((cartella / nome).string());
  }
  return percorsi;
}

int esegui_su(disco_simulato& disco, const cartella_temporanea& cartella) {
  for (const std::string& uscita : uscite_in(cartella)) disco.metti(uscita, "vecchio " + uscita);
  sostituzione_sistema_file sostituzione(disco);
  std::ostringstream scarto;
  finestra_console f(scarto, scarto);
  const int stato = esegui_generazione(cartella.percorso(), f, scarto);
  if (stato != 0) ADD_FAILURE() << scarto.str();
  return stato;
}

TEST(InterruzioneCorrente, AfterStatusZeroEveryOutputIsOnTheDisk) {
  cartella_temporanea cartella;
  disco_simulato disco;
  ASSERT_EQ(esegui_su(disco, cartella), stato_uscita::successo);
  const disco_simulato::contenuto_disco dopo = disco.dopo_perdita_corrente();
  for (const std::string& uscita : uscite_in(cartella)) {
    ASSERT_TRUE(dopo.contains(uscita)) << uscita;
    EXPECT_NE(dopo.at(uscita), "vecchio " + uscita) << uscita;
    EXPECT_FALSE(dopo.at(uscita).empty()) << uscita;
  }
}

TEST(InterruzioneCorrente, ALossBeforeAnyCallLeavesEachOutputOldOrNewAndWhole) {
  cartella_temporanea cartella;
  disco_simulato completo;
  ASSERT_EQ(esegui_su(completo, cartella), stato_uscita::successo);
  const disco_simulato::contenuto_disco nuovo = completo.dopo_perdita_corrente();
  // The calls of a run vary a little from one to the next (the syncs run on
  // other threads): a loss before each call of the complete run, and one
  // beyond the last.
  for (int chiamata = 1; chiamata <= completo.chiamate() + 1; ++chiamata) {
    disco_simulato disco;
    disco.perdita_corrente_prima_della_chiamata(chiamata);
    ASSERT_EQ(esegui_su(disco, cartella), stato_uscita::successo);
    const disco_simulato::contenuto_disco perdita =
        disco.stato_alla_perdita().value_or(disco.dopo_perdita_corrente());
    for (const std::string& uscita : uscite_in(cartella)) {
      ASSERT_TRUE(perdita.contains(uscita)) << uscita << " lost before call " << chiamata;
      const std::string& contenuto = perdita.at(uscita);
      EXPECT_TRUE(contenuto == "vecchio " + uscita || contenuto == nuovo.at(uscita))
          << uscita << " neither old nor new, whole, after a loss before call " << chiamata;
    }
  }
}

}  // namespace
}  // namespace scenario
