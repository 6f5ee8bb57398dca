/*
 * Compiles a line and a train description for an editor and maps the compiler's diagnostics to
 * ranges in the UTF-8 text. compila_per_editor converts both texts to Windows-1252 and runs
 * compila_percorso with a cap on diagnostics. It then maps each entry's file, line and column to a
 * field's range through intervallo_campo over righe_utf8 of the original text. Entries of files
 * outside the compile are dropped, and those past the cap are counted in one extra entry.
 * chilometrica reads a chainage through the drawings' profile function, on a model holding only
 * the three progressive records.
 */
#include "editor/diagnostiche_editor.h"

#include <cmath>

#include "base/testo_windows_1252.h"
#include "disegno/profilo.h"
#include "generazione/memorizza_percorso.h"

namespace scenario::editor {

namespace {

// The partner of a line compiled alone: a train with no rows, whose name is
// no path, so that none of its entries is shown.
constexpr std::string_view nome_senza_treno = "<no train>";
// This train has only the general and end sections, so a line can compile without any train rows.
constexpr std::string_view treno_vuoto = "[generale]\r\n[fine]\r\n";

bool spazio(char c) { return c == ' ' || c == '\t'; }

}  // namespace

intervallo intervallo_campo(const righe_utf8& righe, int32_t riga, int32_t colonna) {
  if (riga <= 0) {
    // Place 0 covers the whole first line, since an entry without a line has no field to point at.
    return {{0, 0}, righe.posizione_di(righe.offset({0, 0}) + righe.riga(0).size())};
  }
  const posizione inizio = righe.da_compilatore(riga, colonna);
  const std::string_view r = righe.riga(inizio.riga);
  const size_t offset_riga = righe.offset({inizio.riga, 0});
  const size_t b = righe.offset(inizio) - offset_riga;
  size_t e = b;
  if (e < r.size() && r[e] == '-') ++e;
  const size_t cifre = e;
  while (e < r.size() && r[e] >= '0' && r[e] <= '9') ++e;
  // A field counts as a number when an optional '-' and at least one digit end at the line's end,
  // a blank or a comma. "-120, x" thus gives "-120". "12a" is not a number, so its range runs to
  // the next comma with trailing blanks trimmed.
  const bool numero = e > cifre && (e == r.size() || spazio(r[e]) || r[e] == ',');
  if (!numero) {
    e = r.find(',', b);
    if (e == std::string_view::npos) e = r.size();
    while (e > b && spazio(r[e - 1])) --e;
  }
  return {inizio, righe.posizione_di(offset_riga + e)};
}

int64_t chilometrica(const std::array<elemento, 3>& progressive, int64_t p) {
  modello m;
  // Index 0 of the array holds record tre and index 2 holds record uno, the same order
  // compila_per_editor uses when it fills progressive.
  m.elementi[elemento_progressiva_tre] = progressive[0];
  m.elementi[elemento_progressiva_due] = progressive[1];
  m.elementi[elemento_progressiva_uno] = progressive[2];
  return static_cast<int64_t>(std::llround(progressiva_di(m, static_cast<double>(p))));
}

esito_editor compila_per_editor(const sorgente& linea, const std::optional<sorgente>& treno) {
  modello m;
  m.limite_diagnostiche = massimo_diagnostiche_editor;
  const descrizione d_linea{linea.percorso, a_windows_1252(linea.testo)};
  // Without a train, the name given is nome_senza_treno. righe gets no entry for it, so dove()
  // drops anything reported there.
  const descrizione d_treno =
      treno ? descrizione{treno->percorso, a_windows_1252(treno->testo)}
            : descrizione{std::string(nome_senza_treno), std::string(treno_vuoto)};
  compila_percorso(m, d_linea, d_treno, 0);

  esito_editor esito;
  std::map<std::string, righe_utf8> righe;
  righe.emplace(linea.percorso, righe_utf8(linea.testo));
  // operator[] creates an empty list, so every file of the compile appears in per_file even when
  // it has no diagnostics.
  esito.per_file[linea.percorso];
  if (treno) {
    righe.emplace(treno->percorso, righe_utf8(treno->testo));
    esito.per_file[treno->percorso];
  }
  const auto dove =
      [&](const luogo_sorgente& l) -> std::optional<std::pair<std::string, intervallo>> {
    const std::string& file = l.vuoto() ? linea.percorso : l.file;
    auto r = righe.find(file);
    if (r == righe.end()) return std::nullopt;
    return std::pair{file, intervallo_campo(r->second, l.vuoto() ? 0 : l.riga, l.colonna)};
  };
  for (const diagnostica& d : m.diagnostiche) {
    auto luogo = dove(d.luogo);
    if (!luogo) continue;
    diagnostica_editor e;
    e.dove = luogo->second;
    e.gravita = d.livello == gravita::errore ? gravita_editor::errore : gravita_editor::avviso;
    e.numero = d.numero;
    e.messaggio = messaggio_diagnostica(d);
    e.suggerimento = d.suggerimento;
    e.posizione = d.posizione;
    for (const nota_diagnostica& n : d.note) {
      // A note in a file outside the compile is dropped, but its diagnostic is kept.
      if (auto l = dove(n.luogo)) e.note.push_back({l->first, l->second, n.testo});
    }
    esito.per_file[luogo->first].push_back(std::move(e));
  }
  // tralasciate counts the entries past limite_diagnostiche; they are shown as one informational
  // entry on the line's first line.
  if (const size_t altre = m.tralasciate.totale(); altre > 0) {
    diagnostica_editor e;
    e.gravita = gravita_editor::informazione;
    e.dove = intervallo_campo(righe.at(linea.percorso), 0, 0);
    e.messaggio = std::to_string(altre) + " more diagnostics not shown";
    esito.per_file[linea.percorso].push_back(std::move(e));
  }
  std::array<elemento, 3> p = {m.elementi[elemento_progressiva_tre],
                               m.elementi[elemento_progressiva_due],
                               m.elementi[elemento_progressiva_uno]};
  for (const elemento& e : p) {
    // The progressives are reported when any of the three records has a nonzero start or end.
    if (e.inizio != 0 || e.fine != 0) esito.progressive = p;
  }
  return esito;
}

}  // namespace scenario::editor
