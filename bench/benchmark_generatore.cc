// How much a run costs beyond writing its bytes. Four measurements in one
// process: the built-in run and the plain durable writing of its six outputs
// (its floor), and a synthetic route compiled and written against the same
// writing of its three compiled files; then the ratios between them, and the
// syncs that each made.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/gruppo_sostituzioni.h"
#include "base/scrittore_file.h"
#include "base/sistema_file.h"
#include "cartella_banco.h"
#include "descrizione_sintetica.h"
#include "generazione/finestra.h"
#include "generazione/generazione.h"
#include "generazione/memorizza_percorso.h"
#include "generazione/nomi_file.h"

namespace scenario::banco {

namespace {

std::string leggi(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void scrivi(const std::filesystem::path& p, const std::string& contenuto) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(contenuto.data(), static_cast<std::streamsize>(contenuto.size()));
}

// Every file a run leaves, by name, with its bytes.
using file_prodotti = std::map<std::string, std::string>;

file_prodotti raccogli(const std::filesystem::path& cartella) {
  file_prodotti file;
  for (const auto& voce : std::filesystem::directory_iterator(cartella)) {
    file[voce.path().filename().string()] = leggi(voce.path());
  }
  return file;
}

// The platform's file layer with its syncs counted. Atomic: the writing may
// sync from a thread of its own.
class sistema_file_contato : public sistema_file {
 public:
  std::error_code crea_unico(const std::string& prefisso, std::string& percorso,
                             maniglia_file& f) override {
    return base_.crea_unico(prefisso, percorso, f);
  }
  std::error_code scrivi(maniglia_file f, const char* dati, size_t n) override {
    return base_.scrivi(f, dati, n);
  }
  std::error_code sincronizza(maniglia_file f) override {
    ++sincronizzazioni_;
    return base_.sincronizza(f);
  }
  void avvia_scrittura(maniglia_file f, uint64_t inizio, uint64_t n) override {
    base_.avvia_scrittura(f, inizio, n);
  }
  std::error_code chiudi(maniglia_file f) override { return base_.chiudi(f); }
  std::error_code apri_lettura(const std::filesystem::path& percorso, maniglia_file& f) override {
    return base_.apri_lettura(percorso, f);
  }
  std::error_code esamina(maniglia_file f, tipo_file& tipo, uint64_t& dimensione) override {
    return base_.esamina(f, tipo, dimensione);
  }
  std::error_code leggi(maniglia_file f, char* dati, size_t n, size_t& letti) override {
    return base_.leggi(f, dati, n, letti);
  }
  std::error_code rinomina(const std::filesystem::path& da,
                           const std::filesystem::path& a) override {
    return base_.rinomina(da, a);
  }
  maniglia_file trattieni(const std::filesystem::path& percorso) override {
    return base_.trattieni(percorso);
  }
  void lascia(maniglia_file f) override { base_.lascia(f); }
  std::error_code sincronizza_cartella(const std::filesystem::path& cartella) override {
    ++sincronizzazioni_;
    return base_.sincronizza_cartella(cartella);
  }
  std::error_code cancella(const std::filesystem::path& percorso) override {
    return base_.cancella(percorso);
  }
  std::error_code apri_blocco(const std::filesystem::path& cartella, maniglia_file& f) override {
    return base_.apri_blocco(cartella, f);
  }
  std::error_code blocca(maniglia_file f, bool attendi) override {
    return base_.blocca(f, attendi);
  }
  std::error_code rilascia_blocco(maniglia_file f) override { return base_.rilascia_blocco(f); }

  uint64_t sincronizzazioni() const { return sincronizzazioni_; }

 private:
  sistema_file& base_ = sistema_file_di_piattaforma();
  std::atomic<uint64_t> sincronizzazioni_{0};
};

// From its construction, after a benchmark's set-up, to the end of the
// benchmark: the syncs of the measured iterations, reported per iteration.
class conta_sincronizzazioni {
 public:
  explicit conta_sincronizzazioni(benchmark::State& stato) : stato_(stato) {}
  ~conta_sincronizzazioni() {
    stato_.counters["sincronizzazioni"] = benchmark::Counter(
        static_cast<double>(sistema_.sincronizzazioni()), benchmark::Counter::kAvgIterations);
  }
  conta_sincronizzazioni(const conta_sincronizzazioni&) = delete;
  conta_sincronizzazioni& operator=(const conta_sincronizzazioni&) = delete;

 private:
  benchmark::State& stato_;
  sistema_file_contato sistema_;
  sostituzione_sistema_file sostituzione_{sistema_};
};

void controlla(std::error_code e, const std::filesystem::path& percorso) {
  if (!e) return;
  std::cerr << "the floor could not write " << percorso.string() << ": " << e.message()
            << std::endl;
  std::exit(1);
}

// The floor: each file replaced the plain durable way from a prepared buffer,
// written with one call into a new file beside the old one, synced, closed and
// renamed over it; the directory synced once, after the last rename.
void scrivi_pavimento(const std::filesystem::path& cartella, const file_prodotti& file) {
  sistema_file& s = sistema_file_corrente();
  for (const auto& [nome, contenuto] : file) {
    const std::filesystem::path destinazione = cartella / nome;
    std::string temporaneo;
    maniglia_file f = -1;
    controlla(
        s.crea_unico(destinazione.string() + std::string(marcatore_temporaneo), temporaneo, f),
        destinazione);
    controlla(s.scrivi(f, contenuto.data(), contenuto.size()), temporaneo);
    controlla(s.sincronizza(f), temporaneo);
    controlla(s.chiudi(f), temporaneo);
    controlla(s.rinomina(temporaneo, destinazione), destinazione);
  }
  controlla(s.sincronizza_cartella(cartella), cartella);
}

std::ostringstream scarto;
finestra_console finestra_muta(scarto, scarto);

void genera_predefinito(const std::filesystem::path& cartella) {
  if (esegui_generazione(cartella, finestra_muta, scarto) != 0) {
    std::cerr << "the built-in run failed" << std::endl;
    std::exit(1);
  }
}

void BM_GenerazionePredefinita(benchmark::State& stato) {
  cartella_banco cartella;
  conta_sincronizzazioni conta(stato);
  for (auto _ : stato) genera_predefinito(cartella.percorso);
}

// The six outputs alone: the two description files are read back and
// deleted, and need not outlive a power loss.
void BM_PavimentoPredefinito(benchmark::State& stato) {
  cartella_banco prima, cartella;
  genera_predefinito(prima.percorso);
  const file_prodotti file = raccogli(prima.percorso);
  conta_sincronizzazioni conta(stato);
  for (auto _ : stato) scrivi_pavimento(cartella.percorso, file);
}

// Compiles and writes a synthetic route whose descriptions lie ready in the
// directory; rewriting them is set-up, not measured.
void compila_sintetico(const std::filesystem::path& cartella, const descrizione_sintetica& d) {
  modello m;
  m.linea = "Sintetica";
  m.treno = "1";
  scrivi(cartella / nome_descrizione_linea(m.linea), d.linea);
  scrivi(cartella / nome_descrizione_treno(m.linea, m.treno), d.treno);
  int32_t j = 1;
  memorizza_percorso(m, percorsi_in(cartella, m.linea, m.treno), j);
  if (compilazione_fallita(m)) {
    std::cerr << "the synthetic route records error " << m.n_errore << " at " << m.pos_errore
              << std::endl;
    std::exit(1);
  }
}

void BM_PercorsoSintetico(benchmark::State& stato) {
  cartella_banco cartella;
  descrizione_sintetica d = crea_descrizione(static_cast<int32_t>(stato.range(0)));
  conta_sincronizzazioni conta(stato);
  for (auto _ : stato) {
    stato.PauseTiming();
    modello m;
    m.linea = "Sintetica";
    m.treno = "1";
    scrivi(cartella.percorso / nome_descrizione_linea(m.linea), d.linea);
    scrivi(cartella.percorso / nome_descrizione_treno(m.linea, m.treno), d.treno);
    stato.ResumeTiming();
    int32_t j = 1;
    // As compila writes its files: together, the directory synced once.
    gruppo_sostituzioni compilati;
    memorizza_percorso(m, percorsi_in(cartella.percorso, m.linea, m.treno), j, &compilati);
    compilati.concludi();
    if (compilazione_fallita(m)) stato.SkipWithError("the synthetic route records an error");
  }
}

void BM_PavimentoSintetico(benchmark::State& stato) {
  cartella_banco prima, cartella;
  compila_sintetico(prima.percorso, crea_descrizione(static_cast<int32_t>(stato.range(0))));
  const file_prodotti file = raccogli(prima.percorso);
  conta_sincronizzazioni conta(stato);
  for (auto _ : stato) scrivi_pavimento(cartella.percorso, file);
}

BENCHMARK(BM_GenerazionePredefinita)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PavimentoPredefinito)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PercorsoSintetico)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PavimentoSintetico)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Peak memory of compiling and writing the 1000000 m route, against the
// memory its model holds. Measured in a child process forked before any
// benchmark has run, so that nothing the benchmarks held counts.
struct memoria_percorso {
  double picco_mib = 0;
  double modello_mib = 0;
};

size_t byte_del_modello(const modello& m) {
  size_t byte = sizeof(modello) + m.celle.capacity() * sizeof(cella);
  for (const coordinata_planimetria& c : m.planimetria) byte += c.memoria();
  for (const elemento& e : m.elementi) byte += e.testo.capacity();
  return byte;
}

std::optional<memoria_percorso> misura_memoria() {
  int tubo[2];
  if (pipe(tubo) != 0) return std::nullopt;
  pid_t figlio = fork();
  if (figlio < 0) return std::nullopt;
  if (figlio == 0) {
    close(tubo[0]);
    memoria_percorso misura;
    {
      cartella_banco cartella;
      modello m;
      m.linea = "Sintetica";
      m.treno = "1";
      {
        descrizione_sintetica d = crea_descrizione(1000000);
        scrivi(cartella.percorso / nome_descrizione_linea(m.linea), d.linea);
        scrivi(cartella.percorso / nome_descrizione_treno(m.linea, m.treno), d.treno);
      }
      int32_t j = 1;
      memorizza_percorso(m, percorsi_in(cartella.percorso, m.linea, m.treno), j);
      misura.modello_mib = static_cast<double>(byte_del_modello(m)) / (1 << 20);
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    misura.picco_mib = static_cast<double>(uso.ru_maxrss) / 1024;  // ru_maxrss is in KiB
    ssize_t scritti = write(tubo[1], &misura, sizeof misura);
    _exit(scritti == sizeof misura ? 0 : 1);
  }
  close(tubo[1]);
  memoria_percorso misura;
  ssize_t letti = read(tubo[0], &misura, sizeof misura);
  close(tubo[0]);
  int stato = 0;
  waitpid(figlio, &stato, 0);
  if (letti != sizeof misura || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0) return std::nullopt;
  return misura;
}

// What the ratios at the end need of a benchmark.
struct misura_banco {
  double tempo = 0;
  double sincronizzazioni = 0;
};

// Keeps the real time and the syncs of every benchmark, to print the ratios
// at the end: with repetitions the median of them, which a busy machine
// disturbs least.
class relatore_rapporti : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      misura_banco m{.tempo = r.GetAdjustedRealTime()};
      if (auto c = r.counters.find("sincronizzazioni"); c != r.counters.end()) {
        m.sincronizzazioni = c->second.value;
      }
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "median") mediane_[r.run_name.str()] = m;
      } else {
        singoli_[r.benchmark_name()] = m;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  std::optional<misura_banco> misura(const std::string& nome) const {
    if (auto i = mediane_.find(nome); i != mediane_.end()) return i->second;
    if (auto i = singoli_.find(nome); i != singoli_.end()) return i->second;
    return std::nullopt;
  }

 private:
  std::map<std::string, misura_banco> mediane_;
  std::map<std::string, misura_banco> singoli_;
};

void stampa_rapporto(const relatore_rapporti& r, const char* titolo, const std::string& a,
                     const std::string& b, double limite) {
  std::optional<misura_banco> ma = r.misura(a);
  std::optional<misura_banco> mb = r.misura(b);
  if (!ma || !mb) return;
  double rapporto = ma->tempo / mb->tempo;
  std::printf("%-48s %6.2f  (%g / %g syncs; target at most %.1f)%s\n", titolo, rapporto,
              ma->sincronizzazioni, mb->sincronizzazioni, limite,
              rapporto <= limite ? "" : "  OVER TARGET");
}

}  // namespace

}  // namespace scenario::banco

int main(int argc, char** argv) {
  using namespace scenario::banco;
  benchmark::Initialize(&argc, argv);
  std::optional<memoria_percorso> memoria = misura_memoria();
  relatore_rapporti relatore;
  benchmark::RunSpecifiedBenchmarks(&relatore);
  std::printf("\n");
  stampa_rapporto(relatore, "built-in run / its floor", "BM_GenerazionePredefinita",
                  "BM_PavimentoPredefinito", 1.0);
  stampa_rapporto(relatore, "1000000 m route / its floor", "BM_PercorsoSintetico/1000000",
                  "BM_PavimentoSintetico/1000000", 1.0);
  stampa_rapporto(relatore, "1000000 m route / 100000 m route", "BM_PercorsoSintetico/1000000",
                  "BM_PercorsoSintetico/100000", 12.0);
  if (memoria) {
    double rapporto = memoria->picco_mib / memoria->modello_mib;
    std::printf("%-48s %6.2f  (target at most 3.0)%s\n", "1000000 m route: peak memory / its model",
                rapporto, rapporto <= 3.0 ? "" : "  OVER TARGET");
    std::printf("  peak resident memory %.1f MiB, model %.1f MiB\n", memoria->picco_mib,
                memoria->modello_mib);
  } else {
    std::printf("the peak memory of the 1000000 m route could not be measured\n");
  }
  benchmark::Shutdown();
  return 0;
}
