#include "base/interruzione.h"

#include <atomic>
#include <cstring>

namespace scenario {

namespace {

// A handler may not allocate nor take a lock, so the paths that it deletes
// live in fixed global storage. A place is taken by one thread at a time
// (libero -> in_scrittura), its path written, and only then shown to the
// handler (pronto). The files that a run may have open at once (the two
// descriptions, the outputs being synced in the background, the one being
// written) fit with room to spare.
constexpr size_t lunghezza_massima = 4096;
enum stato_posto : int { libero, in_scrittura, pronto };

std::filesystem::path::value_type percorsi[posti_interruzione][lunghezza_massima];
std::atomic<int> stato[posti_interruzione];
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

}  // namespace

const std::filesystem::path::value_type* percorso_da_cancellare(int posto) {
  return stato[posto].load(std::memory_order_acquire) == pronto ? percorsi[posto] : nullptr;
}

void cancella_se_interrotto::registra(const std::filesystem::path& percorso) {
  dimentica();
  const auto& testo = percorso.native();
  if (testo.size() >= lunghezza_massima) return;
  for (int i = 0; i < posti_interruzione; ++i) {
    int atteso = libero;
    if (!stato[i].compare_exchange_strong(atteso, in_scrittura, std::memory_order_acquire)) {
      continue;
    }
    std::memcpy(percorsi[i], testo.c_str(), (testo.size() + 1) * sizeof(testo[0]));
    stato[i].store(pronto, std::memory_order_release);
    posto_ = i;
    return;
  }
}

void cancella_se_interrotto::dimentica() {
  if (posto_ < 0) return;
  stato[posto_].store(libero, std::memory_order_release);
  posto_ = -1;
}

}  // namespace scenario
