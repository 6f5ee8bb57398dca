// Files replaced together: each synced before its rename, renamed in the order
// handed over, the directory synced once after the last; a failure keeps the
// files after it out.

#include "base/gruppo_sostituzioni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/scrittore_file.h"
#include "cartella_temporanea.h"
#include "sistema_file_prova.h"

namespace scenario {
namespace {

using prova::cartella_temporanea;
using prova::leggi_file;
using prova::passo_file;

const std::vector<std::string> nomi = {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"};

// Every step that the group takes, in order, from whichever thread.
struct registro_passi {
  std::mutex mutex;
  std::vector<std::pair<passo_file, std::string>> passi;

  void installa(prova::sistema_file_prova& s, passo_file guasto = passo_file::leggi,
                const std::string& nome_guasto = "") {
    s.intercetta = [this, guasto, nome_guasto](passo_file p, const std::string& nome) {
      std::lock_guard blocco(mutex);
      passi.emplace_back(p, nome);
      return p == guasto && nome == nome_guasto ? std::error_code(EIO, std::generic_category())
                                                : std::error_code{};
    };
  }
  size_t indice(passo_file p, const std::string& nome) const {
    auto i = std::find(passi.begin(), passi.end(), std::make_pair(p, nome));
    return static_cast<size_t>(i - passi.begin());
  }
  size_t quanti(passo_file p) const {
    return static_cast<size_t>(std::count_if(passi.begin(), passi.end(),
                                             [&](const auto& x) { return x.first == p; }));
  }
};

void prepara_vecchi(const cartella_temporanea& cartella) {
  for (const std::string& nome : nomi) prova::scrivi_file(cartella / nome, "vecchio " + nome);
}

TEST(GruppoSostituzioni, EachFileIsSyncedBeforeItsRenameAndTheDirectoryOnceAfterTheLast) {
  cartella_temporanea cartella;
  prepara_vecchi(cartella);
  prova::sistema_file_prova sistema;
  registro_passi registro;
  registro.installa(sistema);
  {
    gruppo_sostituzioni gruppo(sincronizzazione::durevole, sistema);
    for (const std::string& nome : nomi) sostituisci_file(cartella / nome, "nuovo " + nome, &gruppo);
    gruppo.concludi();
  }
  size_t rinomina_precedente = 0;
  for (const std::string& nome : nomi) {
    EXPECT_EQ(leggi_file(cartella / nome), "nuovo " + nome);
    const size_t rinomina = registro.indice(passo_file::rinomina, nome);
    ASSERT_LT(rinomina, registro.passi.size()) << nome;
    EXPECT_LT(registro.indice(passo_file::sincronizza, nome), rinomina) << nome;
    EXPECT_GE(rinomina, rinomina_precedente) << nome << " renamed out of order";
    rinomina_precedente = rinomina;
  }
  EXPECT_EQ(registro.quanti(passo_file::sincronizza_cartella), 1u);
  EXPECT_EQ(registro.passi.back().first, passo_file::sincronizza_cartella);
  EXPECT_EQ(cartella.contenuto(), nomi);
  EXPECT_EQ(sistema.trattenuti(), 0) << "a replaced file still held";
}

// Whatever step fails, the files before it are new, it and the files after it
// old, no temporary file is left, and the failure names its file, whether the
// next hand-over or concludi() reports it.
TEST(GruppoSostituzioni, AFailureKeepsTheFilesAfterItOutAndNamesItsFile) {
  for (passo_file guasto : {passo_file::sincronizza, passo_file::chiudi, passo_file::rinomina}) {
    cartella_temporanea cartella;
    prepara_vecchi(cartella);
    prova::sistema_file_prova sistema;
    registro_passi registro;
    registro.installa(sistema, guasto, nomi[2]);
    std::string errore;
    try {
      gruppo_sostituzioni gruppo(sincronizzazione::durevole, sistema);
      for (const std::string& nome : nomi) {
        sostituisci_file(cartella / nome, "nuovo " + nome, &gruppo);
      }
      gruppo.concludi();
    } catch (const errore_file& e) {
      errore = e.what();
    }
    const std::string caso = prova::nome_passo(guasto);
    EXPECT_EQ(errore, (cartella / nomi[2]).string() + ": Input/output error") << caso;
    for (size_t i = 0; i < nomi.size(); ++i) {
      EXPECT_EQ(leggi_file(cartella / nomi[i]), (i < 2 ? "nuovo " : "vecchio ") + nomi[i])
          << caso << ", " << nomi[i];
    }
    EXPECT_EQ(registro.quanti(passo_file::sincronizza_cartella), 0u) << caso;
    EXPECT_EQ(cartella.contenuto(), nomi) << caso;
    EXPECT_EQ(sistema.trattenuti(), 0) << caso << ": a replaced file still held";
  }
}

// A run failing elsewhere drops its group: the files handed over are finished
// all the same, and no directory is synced for them.
TEST(GruppoSostituzioni, AGroupDroppedWithoutConcludingFinishesItsFiles) {
  cartella_temporanea cartella;
  prepara_vecchi(cartella);
  prova::sistema_file_prova sistema;
  registro_passi registro;
  registro.installa(sistema);
  {
    gruppo_sostituzioni gruppo(sincronizzazione::durevole, sistema);
    for (const std::string& nome : nomi) sostituisci_file(cartella / nome, "nuovo " + nome, &gruppo);
  }
  for (const std::string& nome : nomi) EXPECT_EQ(leggi_file(cartella / nome), "nuovo " + nome);
  EXPECT_EQ(registro.quanti(passo_file::sincronizza_cartella), 0u);
  EXPECT_EQ(cartella.contenuto(), nomi);
}

// A rename may wait long for the file system's journal; the run goes on
// handing files over meanwhile, and is not held up until it ends.
TEST(GruppoSostituzioni, ARenameThatWaitsHoldsUpNoHandOver) {
  cartella_temporanea cartella;
  prova::sistema_file_prova sistema;
  std::promise<void> rinomina_iniziata;
  std::promise<void> tutti_affidati;
  std::shared_future<void> affidati = tutti_affidati.get_future().share();
  std::atomic<bool> attesa_vana = false;
  sistema.intercetta = [&](passo_file p, const std::string& nome) {
    if (p == passo_file::rinomina && nome == nomi[0]) {
      rinomina_iniziata.set_value();
      if (affidati.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        attesa_vana = true;
    }
    return std::error_code{};
  };
  gruppo_sostituzioni gruppo(sincronizzazione::durevole, sistema);
  sostituisci_file(cartella / nomi[0], "nuovo", &gruppo);
  ASSERT_EQ(rinomina_iniziata.get_future().wait_for(std::chrono::seconds(5)),
            std::future_status::ready);
  for (size_t i = 1; i < nomi.size(); ++i) sostituisci_file(cartella / nomi[i], "nuovo", &gruppo);
  tutti_affidati.set_value();
  gruppo.concludi();
  EXPECT_FALSE(attesa_vana) << "the hand-overs waited for the rename";
  EXPECT_EQ(cartella.contenuto(), nomi);
}

// For files that the run deletes itself: in place as soon as handed over,
// and nothing synced.
TEST(GruppoSostituzioni, WithoutSyncEachFileIsInPlaceAtOnceAndNothingIsSynced) {
  cartella_temporanea cartella;
  prova::sistema_file_prova sistema;
  registro_passi registro;
  registro.installa(sistema);
  gruppo_sostituzioni gruppo(sincronizzazione::nessuna, sistema);
  for (const std::string& nome : nomi) {
    sostituisci_file(cartella / nome, "nuovo " + nome, &gruppo);
    EXPECT_EQ(leggi_file(cartella / nome), "nuovo " + nome);
  }
  gruppo.concludi();
  EXPECT_EQ(registro.quanti(passo_file::sincronizza), 0u);
  EXPECT_EQ(registro.quanti(passo_file::sincronizza_cartella), 0u);
  EXPECT_EQ(cartella.contenuto(), nomi);
}

}  // namespace
}  // namespace scenario
