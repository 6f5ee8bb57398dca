/*
 * Implements the formatta subcommand. aggiungi_comando_formatta registers it with CLI11, refuses
 * in the callback any name that tells no description format, and stores the run in c.azione.
 * formatta reads every file first, then formats each text. It either rewrites the changed files
 * through one gruppo_sostituzioni or, with --controlla, prints differenze_formattazione for each
 * changed file and counts them. differenze_formattazione splits both texts with righe_con_fine and
 * shows each changed pair through mostrata.
 */
#include "comandi/comando_formatta.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/errore_file.h"
#include "base/file_vicino.h"
#include "base/gruppo_sostituzioni.h"
#include "base/scrittore_file.h"
#include "base/stato_uscita.h"
#include "base/testo_visibile.h"
#include "base/testo_windows_1252.h"
#include "comandi/valori_opzioni.h"
#include "compilazione/formattazione.h"
#include "compilazione/grammatica.h"
#include "compilazione/lettore_campi.h"
#include "generazione/nomi_file.h"

namespace scenario {

namespace {

// Filled by CLI11 from the FILE arguments and the --controlla flag. It is held through a
// shared_ptr so both callbacks still reach it after aggiungi_comando_formatta returns.
struct opzioni_formatta {
  std::vector<std::string> file;
  bool controlla = false;
};

// The format that the name of a description says, as compila reads names.
std::optional<grammatica::formato> formato_dal_nome(const std::string& percorso) {
  // Only the last path component is read, so a directory name never decides the format. A name
  // that leggi_nome_descrizione rejects gives nullopt.
  const auto nome = leggi_nome_descrizione(std::filesystem::path(percorso).filename().string());
  if (!nome) return std::nullopt;
  return nome->formato;
}

struct descrizione_letta {
  std::string nome;
  grammatica::formato formato;
  std::string testo;
};

std::string leggi(const std::string& file) {
  try {
    return leggi_descrizione(file);
  } catch (errore_file& e) {
    // The suggestion is added to the caught exception itself, and the bare throw passes that same
    // object on, so the caller reports the error with the hint.
    e.suggerisci(file_vicino(file));
    throw;
  }
}

// A line with its line end, as the reader counts lines.
std::vector<std::string_view> righe_con_fine(std::string_view testo) {
  // A CRLF pair ends one line, and so does a lone CR or LF. Text after the last line end becomes a
  // last line without one. For "a\r\nb\rc" the result is "a\r\n", "b\r", "c".
  std::vector<std::string_view> righe;
  size_t inizio = 0;
  for (size_t i = 0; i < testo.size(); ++i) {
    if (testo[i] != '\r' && testo[i] != '\n') continue;
    // Stepping over the LF keeps CRLF from producing an empty line between the CR and the LF.
    if (testo[i] == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
    righe.push_back(testo.substr(inizio, i + 1 - inizio));
    inizio = i + 1;
  }
  if (inizio < testo.size()) righe.push_back(testo.substr(inizio));
  return righe;
}

std::string mostrata(std::string_view riga) {
  std::string uscita;
  for (char c : da_windows_1252(riga)) {
    if (c == '\t') {
      uscita += "\xE2\x90\x89";
    } else if (c == '\r') {
      uscita += "\xE2\x90\x8D";
    } else if (c == '\n') {
      uscita += "\xE2\x90\x8A";
    } else {
      uscita += c;
    }
  }
  return testo_visibile(uscita);
}

int formatta(const opzioni_formatta& o, contesto_comando& c) {
  // Every file is read before any is written: one that cannot be read leaves
  // all as they were.
  std::vector<descrizione_letta> letti;
  for (const std::string& file : o.file) {
    // The callback has already refused any name without a format, so the optional holds a value
    // here.
    letti.push_back({file, *formato_dal_nome(file), leggi(file)});
  }
  size_t da_formattare = 0;
  gruppo_sostituzioni scritti;
  for (const descrizione_letta& d : letti) {
    const std::string formattato = formatta_descrizione(d.testo, d.formato);
    // A text already in layout is neither counted nor written.
    if (formattato == d.testo) continue;
    ++da_formattare;
    if (o.controlla) {
      c.uscita << differenze_formattazione(d.nome, d.testo, formattato);
    } else {
      sostituisci_file(d.nome, formattato, &scritti);
    }
  }
  scritti.concludi();
  // Rewriting in place ends in success, and so does a check that found nothing. Only a check with
  // changes adds a count: 3 gives "3 files not formatted".
  if (!o.controlla || da_formattare == 0) return stato_uscita::successo;
  c.uscita << da_formattare << (da_formattare == 1 ? " file" : " files") << " not formatted"
           << std::endl;
  return stato_uscita::da_formattare;
}

}  // namespace

// Lines are paired by index, not aligned, so one inserted line makes every later line differ and
// be listed. A side that has run out is an empty view and prints as a bare "-" or "+".
std::string differenze_formattazione(const std::string& nome, std::string_view vecchio,
                                     std::string_view nuovo) {
  const std::vector<std::string_view> prima = righe_con_fine(vecchio);
  const std::vector<std::string_view> dopo = righe_con_fine(nuovo);
  std::string uscita;
  for (size_t i = 0; i < std::max(prima.size(), dopo.size()); ++i) {
    const std::string_view a = i < prima.size() ? prima[i] : std::string_view();
    const std::string_view b = i < dopo.size() ? dopo[i] : std::string_view();
    if (a == b) continue;
    // Numbers start at 1: a change in the third line of a_linea.txt is headed "a_linea.txt:3:".
    uscita += testo_visibile(nome) + ":" + std::to_string(i + 1) + ":\n";
    uscita += "-" + mostrata(a) + "\n";
    uscita += "+" + mostrata(b) + "\n";
  }
  return uscita;
}

void aggiungi_comando_formatta(CLI::App& app, contesto_comando& c) {
  CLI::App* comando = app.add_subcommand(
      "formatta", "Rewrite descriptions in the layout of the built-in ones, changing no value");
  auto o = std::make_shared<opzioni_formatta>();
  valore_file(comando->add_option("FILE", o->file,
                                   "Descriptions to rewrite in place: <route>_linea.txt or "
                                   "<route>_<train>-.txt"))
      ->required();
  comando->add_flag("--controlla", o->controlla,
                    "Write nothing: list the lines that would change, and end with status 1 "
                    "when there are any");
  // This runs at parse time, so a badly named file becomes a CLI11 usage error before any file is
  // read.
  comando->callback([o, &c] {
    for (const std::string& file : o->file) {
      if (!formato_dal_nome(file)) {
        throw CLI::ValidationError("'" + testo_visibile(file) +
                                   "' is named as no description: a line description is "
                                   "<route>_linea.txt, a train description <route>_<train>-.txt");
      }
    }
    c.azione = [o, &c] { return formatta(*o, c); };
  });
}

}  // namespace scenario
