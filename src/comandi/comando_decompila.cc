#include "comandi/comando_decompila.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <ostream>

#include "base/blocco_cartella.h"
#include "base/cartella_uscita.h"
#include "base/gruppo_sostituzioni.h"
#include "base/lettura_file.h"
#include "base/scrittore_file.h"
#include "base/stato_uscita.h"
#include "base/testo_visibile.h"
#include "comandi/valori_opzioni.h"
#include "decompilazione/decompila.h"
#include "file_compilati/file_compilati.h"
#include "generazione/nomi_file.h"
#include "ispezione/tipo_file.h"

namespace scenario {

namespace {

std::string leggi(const std::optional<std::string>& percorso, uint64_t massimo) {
  if (!percorso) return {};
  return leggi_file_intero(*percorso, massimo, "a compiled file");
}

// What is wrong with the files named, or "": each names its kind, one of a
// kind, the three or the two of --senza-planimetria. `nomi` gets their paths.
// The paths are as given: the caller makes them fit for a terminal.
std::string difetto_file(const opzioni_decompila& o, file_letti& nomi) {
  // The first fault met, in the order the files were given, is the one reported. posto_di gives
  // the slot of `nomi` for the kind, so a second file of a kind finds it filled: a.sim then b.sim
  // is refused, naming a.sim.
  for (const std::string& percorso : o.file) {
    std::optional<tipo_file_compilato> tipo = tipo_da_nome(percorso);
    if (!tipo) {
      return percorso +
             ": the name tells no kind of compiled file (expected _linea.dat, .sim or .dat)";
    }
    std::optional<std::string>& posto = posto_di(nomi, *tipo);
    if (posto) {
      return percorso + ": only one file of a kind: " + *posto + " is " +
             descrizione_tipo_file(*tipo) + " too";
    }
    posto = percorso;
  }
  // The table and the grid are always needed; the plan is needed without --senza-planimetria and
  // refused with it, so three files with the flag, or two without, fail here.
  if (!nomi.elementi || !nomi.celle || (!nomi.planimetria && !o.senza_planimetria) ||
      (nomi.planimetria && o.senza_planimetria)) {
    return "decompila takes the element table (.sim), the cell grid (.dat) and the track plan "
           "(_linea.dat), or the first two with --senza-planimetria";
  }
  return "";
}

}  // namespace

int decompila_file(const opzioni_decompila& o, std::ostream& errori) {
  file_letti nomi;
  if (std::string difetto = difetto_file(o, nomi); !difetto.empty()) {
    errori << "generatore: " << testo_visibile(difetto) << std::endl;
    return stato_uscita::uso_errato;
  }

  const std::string planimetria = leggi(nomi.planimetria, massimo_byte_planimetria);
  const std::string elementi = leggi(nomi.elementi, massimo_byte_elementi);
  const std::string celle = leggi(nomi.celle, massimo_byte_celle);
  descrizioni_ricostruite r;
  // A refused file ends the command before the output directory is created, so nothing is written.
  try {
    r = decompila({nomi, planimetria, elementi, celle});
  } catch (const file_compilato_non_valido& e) {
    errori << "generatore: " << testo_visibile(e.what()) << std::endl;
    return stato_uscita::errore_registrato;
  }

  // The names come from the element table: data, checked before they name a file.
  const std::vector<std::string> scritti{nome_descrizione_linea(r.linea),
                                         nome_descrizione_treno(r.linea, r.treno)};
  // Route first, then train, then the two file names together: only the first fault is told.
  std::string difetto = difetto_nome(r.linea);
  if (difetto.empty()) difetto = difetto_nome(r.treno);
  if (difetto.empty()) difetto = difetto_nomi_file(scritti);
  if (!difetto.empty()) {
    errori << "generatore: the route name '" << testo_visibile(r.linea)
           << "' and the train number '" << testo_visibile(r.treno) << "' of "
           << testo_visibile(*nomi.elementi)
           << " do not make good file names: " << testo_visibile(difetto) << std::endl;
    return stato_uscita::errore_registrato;
  }

  crea_cartella_uscita(o.cartella);
  {
    blocco_cartella blocco(o.cartella, errori);
    rimuovi_temporanei_rimasti(o.cartella, scritti);
    const percorsi_scenario percorsi = percorsi_in(o.cartella, r.linea, r.treno);
    gruppo_sostituzioni gruppo;
    sostituisci_file(percorsi.descrizione_linea, r.testo_linea, &gruppo);
    sostituisci_file(percorsi.descrizione_treno, r.testo_treno, &gruppo);
    gruppo.concludi();
  }
  for (const std::string& a : r.avvisi) {
    errori << "generatore: warning: " << testo_visibile(a) << std::endl;
  }
  // The descriptions stay written either way: items not rebuilt exactly only turn the status into
  // errore_registrato, after each one is listed.
  if (r.non_ricostruiti.empty()) return stato_uscita::successo;
  for (const std::string& s : r.non_ricostruiti) {
    errori << "generatore: not brought back exactly: " << testo_visibile(s) << std::endl;
  }
  errori << "generatore: warning: the descriptions written are the closest found; their compile "
            "differs from the files given"
         << std::endl;
  return stato_uscita::errore_registrato;
}

void aggiungi_comando_decompila(CLI::App& app, contesto_comando& c) {
  CLI::App* comando = app.add_subcommand(
      "decompila",
      "Write the line and train descriptions that compile to the compiled files given");
  auto o = std::make_shared<opzioni_decompila>();
  valore_file(comando->add_option("FILE", o->file,
                                   "The compiled files of one scenario, their kind told by the "
                                   "name: <route>_linea.dat the track plan, .sim the element "
                                   "table, any other .dat the cell grid"))
      ->required();
  valore_cartella(comando->add_option("-o,--cartella", o->cartella,
                                      "Directory to write the descriptions into, created when "
                                      "missing (default: the current one)"));
  comando->add_flag("--senza-planimetria", o->senza_planimetria,
                    "No track plan given: the line description gets no curves (a warning says so)");
  comando->callback([o, &c] {
    file_letti nomi;
    if (std::string difetto = difetto_file(*o, nomi); !difetto.empty()) {
      throw CLI::ValidationError(difetto);
    }
    c.azione = [o, &c] { return decompila_file(*o, c.errori); };
  });
}

}  // namespace scenario
