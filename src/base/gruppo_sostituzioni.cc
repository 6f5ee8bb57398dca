#include "base/gruppo_sostituzioni.h"

#include <algorithm>
#include <system_error>

namespace scenario {

namespace {

// A file system commits concurrent syncs together; beyond a few at once the
// waits overlap no further.
constexpr size_t massimo_lavoratori = 4;

}  // namespace

gruppo_sostituzioni::gruppo_sostituzioni(sincronizzazione modo, sistema_file& sistema)
    : modo_(modo), sistema_(sistema) {}

gruppo_sostituzioni::~gruppo_sostituzioni() { attendi_lavoratori(); }

void gruppo_sostituzioni::affida(file_da_sostituire f) {
  if (modo_ == sincronizzazione::nessuna) return sostituisci_senza_sincronizzare(f);
  std::unique_lock blocco(mutex_);
  if (errore_) {
    errore_file e = *errore_;
    blocco.unlock();
    scarta(f);
    throw e;
  }
  // Kept here, on the thread that hands files over, so that the threads that
  // sync allocate nothing: a first allocation on a thread costs it a new
  // arena. After a failure no directory is synced, so the last file handed
  // over to a directory is the last renamed there.
  std::filesystem::path cartella = f.destinazione.parent_path();
  auto gia = std::find_if(ultimi_affidati_.begin(), ultimi_affidati_.end(),
                          [&](const std::filesystem::path& p) { return p.parent_path() == cartella; });
  if (gia == ultimi_affidati_.end()) {
    ultimi_affidati_.push_back(f.destinazione);
  } else {
    *gia = f.destinazione;
  }
  coda_.push_back({std::move(f), affidati_++});
  if (coda_.size() - prossimo_da_prendere_ > static_cast<size_t>(liberi_) &&
      lavoratori_.size() < massimo_lavoratori) {
    // A thread inherits the signals held: they keep reaching the thread that
    // registers files, whose handler sees them all.
    interruzioni_trattenute trattenute;
    try {
      lavoratori_.emplace_back(&gruppo_sostituzioni::lavora, this);
    } catch (const std::system_error&) {
      // No thread to be had: the files wait for those running, or for concludi().
    }
  }
  lavoro_.notify_one();
}

void gruppo_sostituzioni::lavora() {
  std::unique_lock blocco(mutex_);
  for (;;) {
    if (prossimo_da_prendere_ == coda_.size()) {
      if (chiuso_) return;
      ++liberi_;
      lavoro_.wait(blocco, [this] { return chiuso_ || prossimo_da_prendere_ < coda_.size(); });
      --liberi_;
      continue;
    }
    // Taken by reference and left in the queue, which the thread handing
    // files over empties: a thread that frees memory first costs it a new
    // arena of its own.
    in_coda& f = coda_[prossimo_da_prendere_++];
    blocco.unlock();
    sostituisci(f);
    blocco.lock();
  }
}

void gruppo_sostituzioni::sostituisci(in_coda& da_sostituire) {
  file_da_sostituire& f = da_sostituire.file;
  // The slow calls are made without the lock: a rename can wait for the
  // journal's commit of another file's sync, and the thread handing files
  // over must not wait with it.
  std::error_code e;
  bool fallito;
  {
    std::lock_guard blocco(mutex_);
    fallito = errore_.has_value();
  }
  if (!fallito) e = sistema_.sincronizza(f.file);
  std::error_code chiusura = sistema_.chiudi(f.file);
  if (!e) e = chiusura;
  {
    // In the order handed over, so that a failure leaves in place the files
    // before it and none after it. Only the thread whose turn it is renames
    // or records a failure.
    std::unique_lock blocco(mutex_);
    turno_.wait(blocco, [&] { return prossimo_da_rinominare_ == da_sostituire.numero; });
    fallito = errore_.has_value();
  }
  // The file replaced is let go only once the next file's turn has come:
  // freeing it may wait for the disk, and the renames after this one need
  // not wait with it.
  maniglia_file sostituito = nessuna_maniglia;
  if (!fallito && !e) {
    sostituito = sistema_.trattieni(f.destinazione);
    e = sistema_.rinomina(f.temporaneo, f.destinazione);
  }
  if (fallito || e) sistema_.cancella(f.temporaneo);
  {
    std::lock_guard blocco(mutex_);
    if (e && !errore_) errore_.emplace(f.destinazione, e.message());
    if (!fallito && !e) f.registrazione.dimentica();
    ++prossimo_da_rinominare_;
    turno_.notify_all();
  }
  sistema_.lascia(sostituito);
}

void gruppo_sostituzioni::sostituisci_senza_sincronizzare(file_da_sostituire& f) {
  std::error_code e = sistema_.chiudi(f.file);
  if (!e) e = sistema_.rinomina(f.temporaneo, f.destinazione);
  if (e) {
    sistema_.cancella(f.temporaneo);
    throw errore_file(f.destinazione, e.message());
  }
  f.registrazione.dimentica();
}

void gruppo_sostituzioni::scarta(file_da_sostituire& f) {
  sistema_.chiudi(f.file);
  sistema_.cancella(f.temporaneo);
}

void gruppo_sostituzioni::attendi_lavoratori() {
  {
    std::lock_guard blocco(mutex_);
    chiuso_ = true;
  }
  lavoro_.notify_all();
  for (std::thread& t : lavoratori_) t.join();
  lavoratori_.clear();
  chiuso_ = false;
  // Left only when no thread could be started.
  while (prossimo_da_prendere_ < coda_.size()) sostituisci(coda_[prossimo_da_prendere_++]);
  coda_.clear();
  prossimo_da_prendere_ = 0;
}

void gruppo_sostituzioni::concludi() {
  attendi_lavoratori();
  std::vector<std::filesystem::path> ultimi = std::move(ultimi_affidati_);
  ultimi_affidati_.clear();
  if (errore_) {
    errore_file e = std::move(*errore_);
    errore_.reset();
    throw e;
  }
  // Each directory once, after its last rename; an error names the file
  // renamed last, whose place there is not yet on the disk.
  for (const std::filesystem::path& ultimo : ultimi) {
    if (std::error_code e = sistema_.sincronizza_cartella(ultimo.parent_path())) {
      throw errore_file(ultimo, e.message());
    }
  }
}

}  // namespace scenario
