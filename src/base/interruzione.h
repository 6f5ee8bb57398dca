#pragma once

// What an interrupted run leaves: SIGINT and SIGTERM delete the files
// registered here (the temporary file being written, the description files of
// the run), then end the process with status 128 + the signal's number. On
// Windows, Ctrl+C, Ctrl+Break and closing the console do the same, with 130.

#include <filesystem>
#include <utility>
#ifndef _WIN32
#include <signal.h>
#endif

namespace scenario {

// Installs the handler of SIGINT and SIGTERM; the entry point calls it once.
void installa_gestori_interruzione();

// While it lives, SIGINT and SIGTERM wait in the calling thread, and a thread
// started meanwhile never receives them: between creating a file and
// registering it, and for the threads that finish writing files, so that the
// handler always runs where it can see every registered file. Nothing on
// Windows, whose handler runs on a thread of its own.
class interruzioni_trattenute {
 public:
  interruzioni_trattenute();
  ~interruzioni_trattenute();
  interruzioni_trattenute(const interruzioni_trattenute&) = delete;
  interruzioni_trattenute& operator=(const interruzioni_trattenute&) = delete;

 private:
#ifndef _WIN32
  sigset_t precedente_;
#endif
};

// For the platform's handler: the path registered in place `posto` (0 to
// posti_interruzione - 1), or null. Safe to call in a signal handler.
inline constexpr int posti_interruzione = 16;
const std::filesystem::path::value_type* percorso_da_cancellare(int posto);

// Registers `percorso` to be deleted if the process is interrupted, while the
// object lives. A path longer than the handler's room, or one beyond its few
// places, is not registered: the next run removes temporary files by their
// name, and replaces description files. Any thread may register and forget.
class cancella_se_interrotto {
 public:
  cancella_se_interrotto() = default;
  explicit cancella_se_interrotto(const std::filesystem::path& percorso) { registra(percorso); }
  ~cancella_se_interrotto() { dimentica(); }
  cancella_se_interrotto(const cancella_se_interrotto&) = delete;
  cancella_se_interrotto& operator=(const cancella_se_interrotto&) = delete;
  cancella_se_interrotto(cancella_se_interrotto&& altro) noexcept
      : posto_(std::exchange(altro.posto_, -1)) {}
  cancella_se_interrotto& operator=(cancella_se_interrotto&& altro) noexcept {
    if (this != &altro) {
      dimentica();
      posto_ = std::exchange(altro.posto_, -1);
    }
    return *this;
  }

  void registra(const std::filesystem::path& percorso);
  // The file is no longer the run's to delete (it was renamed or deleted).
  void dimentica();

 private:
  int posto_ = -1;
};

}  // namespace scenario
