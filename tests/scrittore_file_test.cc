/*
 * Checks that the file writer replaces a file through a temporary: the new content lands whole, a
 * writer destroyed without chiudi leaves the old file, and no temporary is ever left in the
 * directory. Failures must raise errore_file carrying the path and a message about it. The last
 * test puts a recording file system under the writer. It checks that a large file's bytes are
 * handed to the disk in contiguous ranges while it is being written.
 */
#include "base/scrittore_file.h"

#include <gtest/gtest.h>

#include "cartella_temporanea.h"
#include "sistema_file_prova.h"

namespace scenario {
namespace {

using prova::cartella_temporanea;
using prova::leggi_file;
using prova::scrivi_file;

TEST(ScrittoreFile, ReplacesALongerFileWithExactlyTheNewContent) {
  cartella_temporanea cartella;
  // The old file is far longer than the new content, so any leftover tail would show in the
  // read-back.
  scrivi_file(cartella / "f.dat", std::string(100000, 'x'));
  sostituisci_file(cartella / "f.dat", "abc");
  EXPECT_EQ(leggi_file(cartella / "f.dat"), "abc");
  // The listing holds only the target, so no temporary file survived the replace.
  EXPECT_EQ(cartella.contenuto(), std::vector<std::string>{"f.dat"});
}

TEST(ScrittoreFile, ContentLargerThanTheBufferArrivesWhole) {
  cartella_temporanea cartella;
  std::string grande;
  // Because 7 is odd, the bytes run through all 256 values, so a chunk that is lost, repeated or
  // moved changes the result.
  for (int i = 0; i < 300000; ++i) grande.push_back(static_cast<char>(i * 7));
  scrittore_file file(cartella / "g.dat");
  // 300 calls of 1000 bytes each; at i = 299000 the last substr still yields a full 1000 bytes.
  for (size_t i = 0; i < grande.size(); i += 1000) file.scrivi(grande.substr(i, 1000));
  file.chiudi();
  EXPECT_EQ(leggi_file(cartella / "g.dat"), grande);
}

TEST(ScrittoreFile, AWriterDroppedBeforeClosingKeepsTheOldFileAndLeavesNoTemporary) {
  cartella_temporanea cartella;
  scrivi_file(cartella / "f.dat", "vecchio");
  {
    scrittore_file file(cartella / "f.dat");
    file.scrivi(std::string(200000, 'n'));
  }
  // The destructor ran without chiudi, yet the old content is intact and the temporary is gone.
  EXPECT_EQ(leggi_file(cartella / "f.dat"), "vecchio");
  EXPECT_EQ(cartella.contenuto(), std::vector<std::string>{"f.dat"});
}

TEST(ScrittoreFile, FailuresNameTheFileAndTheReason) {
  cartella_temporanea cartella;
  // A directory at the target's name makes the replace fail.
  std::filesystem::create_directory(cartella / "cartella.dat");
  try {
    sostituisci_file(cartella / "cartella.dat", "x");
    FAIL() << "a directory cannot be replaced by a file";
  } catch (const errore_file& e) {
    EXPECT_EQ(e.percorso(), cartella / "cartella.dat");
    EXPECT_TRUE(prova::messaggio_su_cartella(e.what(), cartella / "cartella.dat")) << e.what();
  }
  // The failed attempt left nothing beside the directory.
  EXPECT_EQ(cartella.contenuto(), std::vector<std::string>{"cartella.dat"});
  EXPECT_THROW(sostituisci_file(cartella / "manca" / "f.dat", "x"), errore_file);
}

// The ranges whose writing to the disk the writer started, in order.
class sistema_avvii_registrati : public prova::sistema_file_prova {
 public:
  // Records the range and then forwards it, so the file is still written.
  void avvia_scrittura(maniglia_file f, uint64_t inizio, uint64_t n) override {
    avvii.emplace_back(inizio, n);
    sistema_file_prova::avvia_scrittura(f, inizio, n);
  }
  // Each entry is (start, length), in the order of the calls.
  std::vector<std::pair<uint64_t, uint64_t>> avvii;
};

// Of a large file the disk is given each block as it is written, in order and
// with no gap, the last part left to the sync; the file arrives whole
// whichever way its bytes came.
TEST(ScrittoreFile, ALargeFileIsHandedToTheDiskBlockByBlockAsItIsWritten) {
  struct caso {
    const char* nome;
    size_t dimensione;
    size_t pezzo;  // 0: in one block
  };
  // 9 × 2^20 + 100 = 9437284 bytes, written once or in 7000-byte pieces; 300000 bytes is the small
  // case.
  const caso casi[] = {{"in one block", 9 * (size_t{1} << 20) + 100, 0},
                       {"in small pieces", 9 * (size_t{1} << 20) + 100, 7000},
                       {"small", 300000, 0}};
  for (const caso& c : casi) {
    SCOPED_TRACE(c.nome);
    cartella_temporanea cartella;
    sistema_avvii_registrati sistema;
    std::string contenuto;
    contenuto.reserve(c.dimensione);
    for (size_t i = 0; i < c.dimensione; ++i)
      contenuto.push_back(static_cast<char>(i * 13 + i / 4099));
    {
      scrittore_file file(cartella / "p.dat", sistema);
      const size_t pezzo = c.pezzo == 0 ? contenuto.size() : c.pezzo;
      for (size_t i = 0; i < contenuto.size(); i += pezzo) {
        // The last piece is clamped by substr; with 7000-byte pieces it is 9437284 − 1348 × 7000 =
        // 1284 bytes.
        file.scrivi(std::string_view(contenuto).substr(i, pezzo));
      }
      file.chiudi();
    }
    // A plain bool is asserted so that a failure does not print megabytes of content.
    EXPECT_TRUE(leggi_file(cartella / "p.dat") == contenuto);
    uint64_t avviati = 0;
    for (const auto& [inizio, n] : sistema.avvii) {
      // Each range starts where the previous one ended, the first at 0.
      EXPECT_EQ(inizio, avviati);
      EXPECT_GE(n, blocco_avvio_scrittura);
      avviati += n;
    }
    // What was never started is less than one block, left for the sync.
    EXPECT_LT(c.dimensione - avviati, blocco_avvio_scrittura);
    // No range is started exactly when the whole file is smaller than one block.
    EXPECT_EQ(sistema.avvii.empty(), c.dimensione < blocco_avvio_scrittura);
  }
}

}  // namespace
}  // namespace scenario
