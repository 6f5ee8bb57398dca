/*
 * Reads a CLI11 app, and its grouped subcommands recursively, into voce_comando values. Each
 * grouped option becomes a voce_opzione with its names, placeholder and kind of value, the kind
 * recovered from the type name set by valore_file, valore_cartella or scelta_tra.
 */
#include "comandi/struttura_riga_di_comando.h"

#include <CLI/CLI.hpp>

#include "comandi/valori_opzioni.h"

namespace scenario {

namespace {

voce_opzione voce_di(const CLI::Option& opzione) {
  voce_opzione v;
  for (const std::string& nome : opzione.get_snames()) v.nomi.push_back("-" + nome);
  for (const std::string& nome : opzione.get_lnames()) v.nomi.push_back("--" + nome);
  // An option with neither short nor long names is a positional argument, known by its name alone.
  if (v.nomi.empty()) v.argomento = opzione.get_name();
  v.descrizione = opzione.get_description();
  v.richiesta = opzione.get_required();
  v.ripetuta = opzione.get_items_expected_max() > 1;
  // Taking no value: a flag, left with no placeholder and tipo_valore::nessuno.
  if (opzione.get_items_expected_max() == 0) return v;

  // The help adds the checks' descriptions after a ':'; the type is before.
  const std::string tipo = opzione.get_type_name();
  v.segnaposto = tipo.substr(0, tipo.find(':'));
  if (v.segnaposto == tipo_file) {
    v.valore = tipo_valore::file;
  } else if (v.segnaposto == tipo_cartella) {
    v.valore = tipo_valore::cartella;
  } else if (v.segnaposto.find('|') != std::string::npos) {
    // scelta_tra() names the choices so, and only it.
    v.valore = tipo_valore::scelta;
    // "testo|csv|json" gives three choices. The loop stops after the piece that follows the last
    // '|'.
    for (size_t inizio = 0;;) {
      const size_t fine = v.segnaposto.find('|', inizio);
      v.scelte.push_back(v.segnaposto.substr(inizio, fine - inizio));
      if (fine == std::string::npos) break;
      inizio = fine + 1;
    }
  } else {
    v.valore = tipo_valore::testo;
  }
  return v;
}

}  // namespace

voce_comando struttura_di(const CLI::App& app) {
  voce_comando c{app.get_name(), app.get_description(), {}, {}, {}};
  // CLI11 hides what is in no group: so do the pages and the completion.
  for (const CLI::Option* opzione : app.get_options()) {
    if (opzione->get_group().empty()) continue;
    voce_opzione v = voce_di(*opzione);
    // Told apart by pointer identity with the app's own help and version options.
    v.aiuto_o_versione = opzione == app.get_help_ptr() || opzione == app.get_version_ptr();
    (v.nomi.empty() ? c.argomenti : c.opzioni).push_back(std::move(v));
  }
  for (const CLI::App* comando : app.get_subcommands({})) {
    // Subcommands in no group are hidden, as options are.
    if (!comando->get_group().empty()) c.comandi.push_back(struttura_di(*comando));
  }
  return c;
}

const std::string& nome_principale(const voce_opzione& o) {
  if (o.nomi.empty()) return o.argomento;
  for (const std::string& nome : o.nomi) {
    if (nome.starts_with("--")) return nome;
  }
  return o.nomi.front();
}

}  // namespace scenario
