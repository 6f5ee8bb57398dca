#include "editor/ciclo_lsp.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

#include "protocollo/quadro.h"

namespace scenario::editor {

namespace {

// What the reading thread and the loop share; kept alive by both, since a
// thread left blocked on its read outlives the loop.
struct coda_quadri {
  std::mutex m;
  std::condition_variable cv;
  std::deque<protocollo::quadro_letto> quadri;
  std::atomic<bool> fermo{false};
};

// The reader stays at most this many frames ahead of the loop: a client that
// sends faster than the server answers waits, and memory stays bounded.
constexpr size_t massimo_in_coda = 64;

void leggi(std::istream& in, const std::shared_ptr<coda_quadri>& coda) {
  for (;;) {
    protocollo::quadro_letto q = protocollo::leggi_quadro(in);
    const bool fine = q.esito == protocollo::esito_quadro::fine;
    {
      std::unique_lock blocco(coda->m);
      coda->cv.wait(blocco, [&] { return coda->quadri.size() < massimo_in_coda || coda->fermo; });
      if (coda->fermo) return;
      coda->quadri.push_back(std::move(q));
    }
    coda->cv.notify_all();
    if (fine) return;
  }
}

}  // namespace

int esegui_server(std::istream& in, std::ostream& out, opzioni_server opzioni,
                  bool attendi_lettore) {
  server_lsp server(
      [&out](const protocollo::json& m) {
        out << protocollo::scrivi_quadro(protocollo::testo_messaggio(m)) << std::flush;
      },
      std::move(opzioni));
  auto coda = std::make_shared<coda_quadri>();
  std::thread lettore([&in, coda] { leggi(in, coda); });
  int stato = 1;
  for (;;) {
    std::optional<protocollo::quadro_letto> q;
    {
      std::unique_lock blocco(coda->m);
      const auto pronto = [&] { return !coda->quadri.empty(); };
      if (auto scadenza = server.scadenza()) {
        coda->cv.wait_until(blocco, *scadenza, pronto);
      } else {
        coda->cv.wait(blocco, pronto);
      }
      if (pronto()) {
        q = std::move(coda->quadri.front());
        coda->quadri.pop_front();
      }
    }
    coda->cv.notify_all();
    if (!q) {
      server.scadi(orologio::now());
      continue;
    }
    if (q->esito == protocollo::esito_quadro::fine) {
      stato = server.chiuso() ? 0 : 1;
      break;
    }
    if (q->esito == protocollo::esito_quadro::malformato) {
      server.ricevi_malformato(q->difetto);
      continue;
    }
    server.ricevi(q->corpo, orologio::now());
    if (auto s = server.stato_uscita()) {
      stato = *s;
      break;
    }
    // Compiles due while messages kept coming are not put off by them.
    server.scadi(orologio::now());
  }
  {
    std::lock_guard blocco(coda->m);
    coda->fermo = true;
  }
  coda->cv.notify_all();
  if (attendi_lettore) {
    lettore.join();
  } else {
    lettore.detach();
  }
  return stato;
}

}  // namespace scenario::editor
