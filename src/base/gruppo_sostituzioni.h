#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/errore_file.h"
#include "base/interruzione.h"
#include "base/sistema_file.h"

namespace scenario {

// Whether the files of a group must survive a power loss.
enum class sincronizzazione { durevole, nessuna };

// A written temporary file, still open, on its way to its destination.
struct file_da_sostituire {
  maniglia_file file;
  std::filesystem::path temporaneo;
  std::filesystem::path destinazione;
  cancella_se_interrotto registrazione;
};

// The files that one run replaces, replaced together for the price of few
// waits. Each file, once written whole, is synced by a background thread while
// the run computes and writes the next (several at once: a file system commits
// concurrent syncs together), renamed over its destination only once its own
// content is on the disk and the files handed over before it are in place, and
// each directory is synced once, after its last rename, by concludi(). So
// after a power loss each destination holds its old file or its new one,
// whole, and once concludi() has returned every new file is on the disk. The
// old file that a rename replaces is held across it and let go once the next
// file's turn has come (sistema_file::trattieni), so that freeing it holds up
// no rename after it. A group `sincronizzazione::nessuna` renames each file at
// once and syncs nothing: for files that the run itself deletes.
//
// The first failure is kept: no file handed over after it is renamed (each is
// deleted), the next affida() and concludi() throw it. A group destroyed
// without concludi() (the run is failing) still finishes the files handed
// over, but syncs no directory.
class gruppo_sostituzioni {
 public:
  explicit gruppo_sostituzioni(sincronizzazione modo = sincronizzazione::durevole,
                               sistema_file& sistema = sistema_file_corrente());
  ~gruppo_sostituzioni();
  gruppo_sostituzioni(const gruppo_sostituzioni&) = delete;
  gruppo_sostituzioni& operator=(const gruppo_sostituzioni&) = delete;

  // Takes over a temporary file whose bytes are all written (scrittore_file).
  // After a failure, deletes it and throws the failure.
  void affida(file_da_sostituire f);

  // Returns once every file handed over is in place and on the disk, with
  // its directory; throws errore_file for the first failure.
  void concludi();

  sistema_file& sistema() const { return sistema_; }

 private:
  struct in_coda {
    file_da_sostituire file;
    size_t numero;
  };

  void lavora();
  void sostituisci(in_coda& f);
  void scarta(file_da_sostituire& f);
  void sostituisci_senza_sincronizzare(file_da_sostituire& f);
  void attendi_lavoratori();

  sincronizzazione modo_;
  sistema_file& sistema_;
  std::mutex mutex_;
  std::condition_variable lavoro_;
  // Wakes the threads waiting for their file's turn to be renamed.
  std::condition_variable turno_;
  // Every file handed over since the group began or last concluded, in
  // order; the threads take them from prossimo_da_prendere_ on. A deque
  // keeps their places while it grows.
  std::deque<in_coda> coda_;
  size_t prossimo_da_prendere_ = 0;
  size_t affidati_ = 0;
  size_t prossimo_da_rinominare_ = 0;
  std::vector<std::thread> lavoratori_;
  int liberi_ = 0;
  bool chiuso_ = false;
  std::optional<errore_file> errore_;
  // Per directory, the file handed over for it last.
  std::vector<std::filesystem::path> ultimi_affidati_;
};

}  // namespace scenario
