// A file held by trattieni() outlives a rename over it until it is let go,
// and holding never opens, follows or creates anything.

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/sistema_file.h"
#include "cartella_temporanea.h"

namespace scenario {
namespace {

using prova::cartella_temporanea;

TEST(FileTrattenuto, AHeldFileStaysTheOldOneAcrossARenameOverIt) {
  cartella_temporanea cartella;
  prova::scrivi_file(cartella / "vecchio.dat", std::string(1000, 'v'));
  prova::scrivi_file(cartella / "nuovo.dat", "nuovo");
  sistema_file& sistema = sistema_file_di_piattaforma();

  const maniglia_file tenuto = sistema.trattieni(cartella / "vecchio.dat");
#ifdef _WIN32
  // Windows frees a replaced file in its own way: nothing is held there.
  EXPECT_EQ(tenuto, nessuna_maniglia);
#else
  ASSERT_NE(tenuto, nessuna_maniglia);
#endif
  ASSERT_FALSE(sistema.rinomina(cartella / "nuovo.dat", cartella / "vecchio.dat"));
  EXPECT_EQ(prova::leggi_file(cartella / "vecchio.dat"), "nuovo");
#ifndef _WIN32
  struct stat stato {};
  ASSERT_EQ(fstat(static_cast<int>(tenuto), &stato), 0);
  EXPECT_EQ(stato.st_size, 1000) << "the held file is the old one";
  EXPECT_EQ(stato.st_nlink, 0u) << "the old file has no name left";
#endif
  sistema.lascia(tenuto);
  EXPECT_EQ(cartella.contenuto(), std::vector<std::string>{"vecchio.dat"});
}

TEST(FileTrattenuto, NothingToHoldIsNoFailure) {
  cartella_temporanea cartella;
  sistema_file& sistema = sistema_file_di_piattaforma();
  EXPECT_EQ(sistema.trattieni(cartella / "manca.dat"), nessuna_maniglia);
  sistema.lascia(nessuna_maniglia);
#ifndef _WIN32
  // A link is held as the link: what it points to is neither opened nor made.
  std::filesystem::create_symlink(cartella / "bersaglio.dat", cartella / "collegamento.dat");
  const maniglia_file collegamento = sistema.trattieni(cartella / "collegamento.dat");
  EXPECT_NE(collegamento, nessuna_maniglia);
  sistema.lascia(collegamento);
  EXPECT_FALSE(std::filesystem::exists(cartella / "bersaglio.dat"));
  // A FIFO without a writer is held at once, not waited on.
  ASSERT_EQ(mkfifo((cartella / "fifo.dat").c_str(), 0600), 0);
  const maniglia_file fifo = sistema.trattieni(cartella / "fifo.dat");
  EXPECT_NE(fifo, nessuna_maniglia);
  sistema.lascia(fifo);
#endif
}

}  // namespace
}  // namespace scenario
