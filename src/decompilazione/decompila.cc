#include "decompilazione/decompila.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "base/testo_windows_1252.h"
#include "compilazione/marche_griglia.h"
#include "compilazione/passata_finale.h"
#include "compilazione/progressive.h"
#include "file_compilati/file_compilati.h"
#include "generazione/memorizza_percorso.h"
#include "generazione/nomi_file.h"
#include "ispezione/curve_ritrovate.h"
#include "ispezione/tabella_elementi.h"
#include "ispezione/verifica.h"
#include "modello/arrotonda.h"
#include "modello/modello.h"

namespace scenario {

namespace {

// Lists beyond this many differences would bury the first, which says most.
constexpr size_t massimo_differenze = 20;
// How a difference says that the descriptions found do not compile at all.
constexpr std::string_view non_compilano = "the descriptions found do not compile";
// Rounds of the finishing pass that list one missing code point each.
constexpr int64_t giri_uno_per_volta = 64;
// The code that the finishing pass gives the points it adds.
constexpr int16_t codice_passata = 180;

std::string a_destra(int64_t valore, size_t larghezza) {
  std::string testo = std::to_string(valore);
  return std::string(larghezza > testo.size() ? larghezza - testo.size() : 0, ' ') + testo;
}

std::string n(int64_t v) { return std::to_string(v); }

int64_t metro_di(int64_t cella) { return cella * metri_per_cella; }

std::string luogo_cella(int64_t k) { return "cell " + n(k) + " (" + n(metro_di(k)) + " m)"; }

// A text value as the reader gives it back: plain when it can stand so, in
// double quotes when it has blanks at its ends or a comma; nothing otherwise.
std::optional<std::string> valore_testo(const std::string& t) {
  if (t.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  const bool bordi =
      !t.empty() && (t.front() == ' ' || t.front() == '\t' || t.back() == ' ' || t.back() == '\t');
  if (!bordi && t.find(',') == std::string::npos && (t.empty() || t.front() != '"')) return t;
  if (t.find('"') != std::string::npos) return std::nullopt;
  return "\"" + t + "\"";
}

struct costruzione {
  const modello& m;
  std::vector<std::string> righe_linea;
  std::vector<std::string> righe_treno;
  std::vector<std::string> non_ricostruiti;

  void manca(std::string cosa) { non_ricostruiti.push_back(std::move(cosa)); }
  int32_t n_celle() const { return m.n_celle; }

  // Whether a row at position p passes the compile's check that its item
  // lies within the grid, `margine` metres of it included; the item in cell
  // k is named when it does not.
  bool raggiunge(int64_t p, int32_t k, const char* cosa, int64_t margine = 100) {
    if (p + margine <= static_cast<int64_t>(metri_per_cella) * n_celle()) return true;
    manca(luogo_cella(k) + ": " + cosa + " too near the end of the grid for a row to reach");
    return false;
  }
};

// A profile kept one byte per cell (gradient, speed limit, adhesion): a row
// at cell 0, one where the byte changes, and one at the cell after the last
// that the tail fills when that cell holds a value. Each row is (cell, byte).
std::vector<std::pair<int32_t, int>> profilo(costruzione& c, uint8_t cella::*campo,
                                             const char* nome) {
  const auto& celle = c.m.celle;
  const int32_t ultima_piena = c.n_celle() - 3;
  std::vector<std::pair<int32_t, int>> righe;
  righe.push_back({0, celle[0].*campo});
  for (int32_t k = 1; k <= ultima_piena; ++k) {
    if (celle[static_cast<size_t>(k)].*campo != celle[static_cast<size_t>(k - 1)].*campo) {
      righe.push_back({k, celle[static_cast<size_t>(k)].*campo});
    }
  }
  for (int32_t k = std::max(ultima_piena + 1, 1); k <= c.n_celle(); ++k) {
    const int v = celle[static_cast<size_t>(k)].*campo;
    if (v == 0) continue;
    if (k == ultima_piena + 1) {
      righe.push_back({k, v});
    } else {
      c.manca(luogo_cella(k) + ": " + nome + " " + n(v) + " past the cells that the rows can fill");
    }
  }
  return righe;
}

void progressive(costruzione& c) {
  // The sort and the flag's 100 m undone: the rows in the order that, sorted
  // again, gives the records read; the first order that does.
  std::array<elemento, 3> letti;
  for (int i = 0; i < 3; ++i) {
    letti[static_cast<size_t>(i)] = c.m.elementi[static_cast<size_t>(elemento_progressiva_tre + i)];
    if (letti[static_cast<size_t>(i)].posizione == 1) letti[static_cast<size_t>(i)].fine -= 100;
  }
  std::array<int, 3> ordine = {0, 1, 2};  // the record given to tre, due, uno
  std::optional<std::array<int, 3>> trovato;
  auto prova = std::make_unique<modello>();
  do {
    for (int i = 0; i < 3; ++i) {
      elemento& e = prova->elementi[static_cast<size_t>(elemento_progressiva_tre + i)];
      const elemento& da = letti[static_cast<size_t>(ordine[static_cast<size_t>(i)])];
      e.inizio = da.inizio;
      e.fine = da.fine;
      e.posizione = da.posizione;
    }
    progressive_ordina(*prova);
    bool uguali = true;
    for (int i = 0; i < 3; ++i) {
      const elemento& a = prova->elementi[static_cast<size_t>(elemento_progressiva_tre + i)];
      const elemento& b = c.m.elementi[static_cast<size_t>(elemento_progressiva_tre + i)];
      uguali = uguali && a.inizio == b.inizio && a.fine == b.fine && a.posizione == b.posizione;
    }
    if (uguali) trovato = ordine;
  } while (!trovato && std::next_permutation(ordine.begin(), ordine.end()));
  if (!trovato) {
    c.manca("records 81 to 83: no three progressive rows sort into them");
    trovato = std::array<int, 3>{0, 1, 2};
  }
  const char* nomi[] = {"tre", "due", "uno"};
  std::array<std::string, 3> righe;
  for (int i = 0; i < 3; ++i) {
    const elemento& e = letti[static_cast<size_t>((*trovato)[static_cast<size_t>(i)])];
    righe[static_cast<size_t>(i)] = std::string("progressiva chilometrica ") + nomi[i] + ",    " +
                                    n(e.inizio) + ",    " + n(e.fine) + ",    " + n(e.posizione);
  }
  for (int i = 2; i >= 0; --i) c.righe_linea.push_back(righe[static_cast<size_t>(i)]);
}

void generale_linea(costruzione& c) {
  const auto& el = c.m.elementi;
  c.righe_linea.push_back("[generale]");
  c.righe_linea.push_back("lunghezza percorso,    " + n(el[elemento_linea].fine));
  progressive(c);
  const elemento& testata = el[elemento_testata_percorso];
  c.righe_linea.push_back("sfondo uno,    " + n(testata.inizio));
  c.righe_linea.push_back("sfondo due,    " + n(testata.posizione));
  c.righe_linea.push_back("sfondo tre,    " + n(testata.fine));
  const elemento& treno = el[elemento_testata_treno];
  const bool codici_validi =
      treno.fine == 0 ? treno.posizione == 0 : (treno.posizione == 4 || treno.posizione == 9);
  if (!codici_validi) {
    c.manca("record 86: code count " + n(treno.posizione) + " with a zone ending at " +
            n(treno.fine) + " m (a zone has 4 or 9 codes, none when it ends at 0)");
  }
  c.righe_linea.push_back(std::string("ripetizione segnali ") + (treno.posizione == 9 ? "9" : "4") +
                          " codici,    " + n(treno.inizio) + ",    " + n(treno.fine));
}

void curve(costruzione& c, bool con_planimetria) {
  c.righe_linea.push_back("[curve]");
  if (!con_planimetria) return;
  for (const curva_ritrovata& k : curve_ritrovate(c.m)) {
    if (k.classe == 0) {
      c.manca("track plan, metre " + n(k.inizio + 1) + ": a turn of no curve class (" +
              std::to_string(k.k) + " per metre)");
      continue;
    }
    c.righe_linea.push_back(std::string("curva") + k.lato + n(k.classe) + ",  " + n(k.inizio) +
                            ",  " + n(k.lunghezza));
  }
}

void pendenze(costruzione& c) {
  c.righe_linea.push_back("[pendenze]");
  for (const auto& [k, byte] : profilo(c, &cella::pendenza, "gradient byte")) {
    c.righe_linea.push_back("pendenza,  " + n(metro_di(k)) + ",   " + n(byte - 100));
  }
}

// The tunnels in route order, as far as they lie over each other in the
// ways these rows give back; returns what they do not give back.
std::vector<std::string> montagne(costruzione& c) {
  struct galleria {
    int32_t prima, ultima;
    int tipo;
    bool marche;
  };
  std::vector<galleria> gallerie;
  const auto& celle = c.m.celle;
  for (int32_t k = 0; k <= c.n_celle(); ++k) {
    const uint8_t g = celle[static_cast<size_t>(k)].galleria;
    if (g == 0) continue;
    if (!gallerie.empty() && gallerie.back().ultima == k - 1 && gallerie.back().tipo == g) {
      gallerie.back().ultima = k;
    } else {
      gallerie.push_back({k, k, g, false});
    }
    if (celle[static_cast<size_t>(k)].tipo == tipo_cella::marca_galleria) {
      gallerie.back().marche = true;
    }
  }
  // A run of type 3 as tunnels of type 3, which may lie over each other: one
  // with markers for each phase of the markers that the tunnel beneath (when
  // it has markers) does not explain, as far as the cells in that phase hold
  // a marker or an item written over one; one without markers for the rest.
  const auto pezzi_3 = [&](const galleria& run, const galleria* sotto) {
    const auto spiegato = [&](int32_t x) {
      return sotto != nullptr && sotto->marche && (x - sotto->prima + 1) % 4 == 0;
    };
    std::vector<galleria> pezzi;
    std::set<int32_t> coperti;
    for (int32_t m = run.prima; m <= run.ultima; ++m) {
      if (celle[static_cast<size_t>(m)].tipo != tipo_cella::marca_galleria || spiegato(m) ||
          coperti.contains(m) || m - 3 < run.prima) {
        continue;
      }
      int32_t e = m;
      while (e + 4 <= run.ultima && celle[static_cast<size_t>(e + 4)].tipo != tipo_cella::vuota) {
        e += 4;
        coperti.insert(e);
      }
      e = std::min(run.ultima, e + 3);
      pezzi.push_back({m - 3, e, 3, true});
    }
    if (pezzi.empty()) return std::vector<galleria>{{run.prima, run.ultima, 3, run.marche}};
    // Cells that no piece with markers covers, without markers.
    std::vector<galleria> tutti;
    int32_t da = run.prima;
    for (const galleria& g : pezzi) {
      if (g.prima > da) tutti.push_back({da, g.prima - 1, 3, false});
      da = std::max(da, g.ultima + 1);
    }
    if (da <= run.ultima) tutti.push_back({da, run.ultima, 3, false});
    tutti.insert(tutti.end(), pezzi.begin(), pezzi.end());
    std::stable_sort(tutti.begin(), tutti.end(),
                     [](const galleria& a, const galleria& b) { return a.prima < b.prima; });
    return tutti;
  };
  // A tunnel written over part of an earlier one starts before that one ends,
  // so it takes type 3: runs of one type around runs of type 3 are one tunnel
  // beneath them, its rows first.
  std::vector<galleria> righe;
  // The run after the runs of type 3 that follow run i without a gap, when
  // it has run i's type.
  const auto stessa_dopo = [&](size_t i) -> std::optional<size_t> {
    size_t j = i + 1;
    while (j < gallerie.size() && gallerie[j].tipo == 3 && gallerie[i].tipo != 3 &&
           gallerie[j].prima == gallerie[j - 1].ultima + 1) {
      ++j;
    }
    if (j > i + 1 && j < gallerie.size() && gallerie[j].tipo == gallerie[i].tipo &&
        gallerie[j].prima == gallerie[j - 1].ultima + 1) {
      return j;
    }
    return std::nullopt;
  };
  for (size_t i = 0; i < gallerie.size(); ++i) {
    if (gallerie[i].tipo == 3) {
      for (const galleria& g : pezzi_3(gallerie[i], nullptr)) righe.push_back(g);
      continue;
    }
    galleria intera = gallerie[i];
    size_t ultima = i;
    for (std::optional<size_t> j = stessa_dopo(i); j; j = stessa_dopo(*j)) {
      ultima = *j;
      intera.ultima = gallerie[ultima].ultima;
      intera.marche = intera.marche || gallerie[ultima].marche;
    }
    // The runs of type 3 right after it: the tunnel reaches under them as far
    // as markers in its phase show, each cell of that phase before holding a
    // marker or an item, and not so far that the next tunnel would begin
    // within 150 m of its end.
    size_t dopo = ultima + 1;
    while (dopo < gallerie.size() && gallerie[dopo].tipo == 3 &&
           gallerie[dopo].prima == gallerie[dopo - 1].ultima + 1) {
      ++dopo;
    }
    int32_t fino = dopo > ultima + 1 ? gallerie[dopo - 1].ultima : intera.ultima;
    if (dopo < gallerie.size()) fino = std::min(fino, gallerie[dopo].prima - 5);
    for (int32_t x = intera.ultima + 1; x <= fino; ++x) {
      if ((x - intera.prima + 1) % 4 != 0) continue;
      const uint8_t tipo = celle[static_cast<size_t>(x)].tipo;
      if (tipo == tipo_cella::vuota) break;
      if (tipo == tipo_cella::marca_galleria) {
        intera.ultima = x;
        intera.marche = true;
      }
    }
    righe.push_back(intera);
    for (size_t k = i + 1; k < dopo; ++k) {
      if (gallerie[k].tipo != 3) continue;
      for (const galleria& g : pezzi_3(gallerie[k], &intera)) righe.push_back(g);
    }
    i = dopo - 1;
  }
  gallerie = std::move(righe);
  if (gallerie.size() > static_cast<size_t>(massimo_gallerie)) {
    c.manca("cell grid: " + n(static_cast<int64_t>(gallerie.size())) +
            " tunnels, more than a description holds (" + n(massimo_gallerie) + ")");
  }
  // A tunnel that begins at most 150 m after the row before it ends takes
  // type 3: the end before it moved back within its cell, when that is
  // enough. The tunnels that the rows in route order would turn to type 3
  // are named.
  const auto fini = [&](const std::vector<galleria>& ordine, std::vector<std::string>* vicine) {
    std::vector<int64_t> fine(ordine.size());
    for (size_t i = 0; i < ordine.size(); ++i) fine[i] = metro_di(ordine[i].ultima + 1);
    for (size_t i = 1; i < ordine.size(); ++i) {
      const galleria& g = ordine[i];
      const int64_t inizio = metro_di(g.prima);
      if (g.tipo == 3 || inizio - fine[i - 1] > 150) continue;
      const int64_t piu_presto = metro_di(ordine[i - 1].ultima) + 26;
      if (inizio - piu_presto > 150) {
        fine[i - 1] = piu_presto;
      } else if (vicine != nullptr) {
        vicine->push_back(luogo_cella(g.prima) + ": a tunnel of type " + n(g.tipo) +
                          " so close after another that it would take type 3");
      }
    }
    return fine;
  };
  std::vector<std::string> vicine;
  std::vector<int64_t> fine = fini(gallerie, &vicine);
  if (!vicine.empty()) {
    // Tunnels of type 3 keep their type in any place: rows after the others,
    // they leave these further apart.
    std::stable_partition(gallerie.begin(), gallerie.end(),
                          [](const galleria& g) { return g.tipo != 3; });
    vicine.clear();
    fine = fini(gallerie, &vicine);
  }
  for (size_t i = 0; i < gallerie.size(); ++i) {
    const galleria& g = gallerie[i];
    const bool marche = g.marche || g.tipo > 10;
    c.righe_linea.push_back("montagna,   " + n(metro_di(g.prima)) + ",  " + n(fine[i]) + ",  " +
                            n(g.tipo + (marche ? 10 : 0)));
  }
  return vicine;
}

// The tunnels as layers, for grids whose tunnels lie over each other in ways
// that the rows in route order do not give back: first a tunnel of type 3
// with markers for each marker that the rest does not explain, then one row
// for each run of one type of the grid, over them. A row of a type other
// than 3 follows one that ends more than 150 m before it begins; rows of
// type 3 stand between where none does. Nothing when the grid asks for more
// rows than a description holds.
std::optional<std::vector<std::string>> gallerie_a_strati(const costruzione& c) {
  const auto& celle = c.m.celle;
  const int32_t ultima_cella = c.n_celle();
  const auto tipo_di = [&](int64_t k) { return celle[static_cast<size_t>(k)].tipo; };
  const auto galleria_di = [&](int64_t k) { return celle[static_cast<size_t>(k)].galleria; };
  // A marker may lie in a cell that an item took afterwards.
  const auto puo_marca = [&](int64_t k) { return tipo_di(k) != tipo_cella::vuota; };
  struct strato {
    int64_t prima, ultima;
    int tipo;  // as the grid keeps it
    bool marche;
    int64_t sotto = -1;  // the last cell it reaches under the runs after it
    bool utili = false;  // whether its markers show in it, or its type needs them
  };
  std::vector<bool> spiegato(static_cast<size_t>(ultima_cella) + 1, false);
  std::vector<strato> tratti;
  for (int64_t k = 0; k <= ultima_cella; ++k) {
    const int g = galleria_di(k);
    if (g == 0) continue;
    if (!tratti.empty() && tratti.back().ultima == k - 1 && tratti.back().tipo == g) {
      tratti.back().ultima = k;
    } else {
      tratti.push_back({k, k, g, false});
    }
  }
  // Runs of one row lie around runs of others: a grid of more runs than
  // twice the rows a description holds has no layers to find.
  if (tratti.size() > 2 * static_cast<size_t>(massimo_gallerie) + 1) return std::nullopt;
  for (strato& t : tratti) {
    bool possibili = t.tipo != 0, utili = false;
    for (int64_t x = t.prima + 3; x <= t.ultima; x += 4) {
      possibili = possibili && puo_marca(x);
      utili = utili || tipo_di(x) == tipo_cella::marca_galleria;
    }
    // Markers where they may fall, in a run of another type than 3 even when
    // none shows in it: its rhythm may explain those of the runs after it.
    t.utili = utili || t.tipo > 10;
    t.marche = possibili && (t.utili || t.tipo != 3);
  }
  // A run of another type than 3 reaches on under the runs after it, drawn
  // after it: as far as the next run of its own type, which it then takes
  // in, or as far as markers in its rhythm show. Its markers fall where the
  // grid holds one or an item.
  for (size_t i = 0; i < tratti.size(); ++i) {
    strato& t = tratti[i];
    if (t.tipo == 3 || t.tipo < 0) continue;
    int64_t x = t.ultima + 1;
    size_t j = i + 1;
    while (x <= ultima_cella && galleria_di(x) != 0) {
      const bool ritmo = (x - t.prima + 1) % 4 == 0;
      if (t.marche && ritmo && !puo_marca(x)) break;
      while (j < tratti.size() && tratti[j].ultima < x) ++j;
      // Not under a run that an earlier row took in: that one is drawn first.
      if (j >= tratti.size() || tratti[j].tipo < 0) break;
      if (galleria_di(x) == t.tipo) {
        // The next run of its type, whole.
        if (tratti[j].prima != x) break;
        bool possibili = true;
        for (int64_t y = x; y <= tratti[j].ultima; ++y) {
          possibili = possibili && (!t.marche || (y - t.prima + 1) % 4 != 0 || puo_marca(y));
        }
        if (!possibili || (!t.marche && tratti[j].utili)) break;
        t.ultima = tratti[j].ultima;
        t.sotto = -1;
        tratti[j].tipo = -1;
        x = t.ultima + 1;
        continue;
      }
      if (t.marche && ritmo && tipo_di(x) == tipo_cella::marca_galleria) t.sotto = x;
      ++x;
    }
    bool spiega = false;
    for (int64_t y = t.prima + 3; t.marche && y <= std::max(t.ultima, t.sotto); y += 4) {
      spiega = spiega || tipo_di(y) == tipo_cella::marca_galleria;
    }
    if (!spiega && t.tipo <= 10) t.marche = false;
  }
  std::erase_if(tratti, [](const strato& t) { return t.tipo < 0; });
  // The markers in the rhythm of the rows of the runs, as far as they reach.
  for (const strato& t : tratti) {
    for (int64_t y = t.prima + 3; t.marche && y <= std::max(t.ultima, t.sotto); y += 4) {
      spiegato[static_cast<size_t>(y)] = true;
    }
  }
  // The markers left, each with the next ones of its rhythm while their
  // cells are of type 3: such rows may stand anywhere among the others.
  std::vector<strato> marche;
  for (int64_t x = 0; x <= ultima_cella; ++x) {
    if (tipo_di(x) != tipo_cella::marca_galleria || spiegato[static_cast<size_t>(x)]) continue;
    strato s{x - 3, x, 3, true};
    spiegato[static_cast<size_t>(x)] = true;
    while (s.ultima + 4 <= ultima_cella && puo_marca(s.ultima + 4)) {
      bool di_tipo_3 = true;
      for (int64_t y = s.ultima + 1; y <= s.ultima + 4; ++y) {
        di_tipo_3 = di_tipo_3 && galleria_di(y) == 3;
      }
      if (!di_tipo_3) break;
      s.ultima += 4;
      spiegato[static_cast<size_t>(s.ultima)] = true;
    }
    marche.push_back(s);
    if (marche.size() > static_cast<size_t>(massimo_gallerie)) return std::nullopt;
  }
  // Cells of no tunnel under a marker's row: a row of type 0 over them.
  std::vector<bool> sotto_marche(static_cast<size_t>(ultima_cella) + 1, false);
  for (const strato& s : marche) {
    for (int64_t y = std::max<int64_t>(s.prima, 0); y <= s.ultima; ++y) {
      sotto_marche[static_cast<size_t>(y)] = true;
    }
  }
  for (int64_t k = 0; k <= ultima_cella; ++k) {
    if (!sotto_marche[static_cast<size_t>(k)] || galleria_di(k) != 0) continue;
    if (!tratti.empty() && tratti.back().tipo == 0 && tratti.back().ultima == k - 1) {
      tratti.back().ultima = k;
    } else {
      tratti.push_back({k, k, 0, false});
    }
  }
  std::stable_sort(tratti.begin(), tratti.end(),
                   [](const strato& a, const strato& b) { return a.prima < b.prima; });
  // The marker rows over runs of type 3 alone may stand anywhere; the others
  // come right before the first row of another type whose own cells they lie
  // under.
  std::vector<strato> vincolate, libere;
  for (const strato& s : marche) {
    bool solo_3 = true;
    for (int64_t y = std::max<int64_t>(s.prima, 0); y <= s.ultima; ++y) {
      solo_3 = solo_3 && galleria_di(y) == 3;
    }
    (solo_3 ? libere : vincolate).push_back(s);
  }
  for (const strato& t : tratti) {
    if (t.tipo == 3) libere.push_back(t);
  }
  const auto lontana = [](const strato& prima, const strato& dopo) {
    return std::max(prima.ultima, prima.sotto) + 4 <= dopo.prima;
  };
  std::vector<strato> righe;
  std::vector<bool> usata(libere.size(), false), posta(vincolate.size(), false);
  for (const strato& t : tratti) {
    if (t.tipo == 3) continue;
    for (size_t i = 0; i < vincolate.size(); ++i) {
      bool sotto = false;
      for (int64_t y = std::max(vincolate[i].prima, t.prima);
           y <= std::min(vincolate[i].ultima, t.ultima); ++y) {
        sotto = sotto || galleria_di(y) == t.tipo;
      }
      if (!posta[i] && sotto) {
        posta[i] = true;
        righe.push_back(vincolate[i]);
      }
    }
    // The first row never takes type 3.
    if (!righe.empty() && !lontana(righe.back(), t)) {
      std::optional<size_t> spazio;
      for (size_t i = 0; i < libere.size(); ++i) {
        if (!usata[i] && lontana(libere[i], t) &&
            (!spazio || libere[i].ultima > libere[*spazio].ultima)) {
          spazio = i;
        }
      }
      if (spazio) {
        usata[*spazio] = true;
        righe.push_back(libere[*spazio]);
      } else {
        // Else the part of a run of type 3 that ends far enough before it, a
        // row of its own; else a row that ends where it begins, 200 m
        // before, and draws nothing.
        std::optional<strato> parte;
        for (const strato& r : tratti) {
          if (r.tipo == 3 && r.prima + 4 <= t.prima) {
            parte = strato{r.prima, std::min(r.ultima, t.prima - 4), 3, false};
          }
        }
        if (!parte && t.prima >= 4) parte = strato{t.prima - 4, t.prima - 5, 3, false};
        if (!parte) return std::nullopt;
        righe.push_back(*parte);
      }
    }
    righe.push_back(t);
  }
  for (size_t i = 0; i < vincolate.size(); ++i) {
    if (!posta[i]) righe.insert(righe.begin(), vincolate[i]);
  }
  for (size_t i = 0; i < libere.size(); ++i) {
    if (!usata[i]) righe.push_back(libere[i]);
  }
  if (righe.size() > static_cast<size_t>(massimo_gallerie)) return std::nullopt;
  std::vector<std::string> testo;
  std::vector<int64_t> inizio(righe.size()), fine(righe.size());
  for (size_t i = 0; i < righe.size(); ++i) {
    inizio[i] = metro_di(righe[i].prima);
    fine[i] = metro_di(std::max(righe[i].ultima, righe[i].sotto) + 1);
    // Within their cells, the start later and the end before earlier.
    if (i > 0 && righe[i].tipo != 3 && inizio[i] - fine[i - 1] <= 150) {
      inizio[i] += 24;
      fine[i - 1] -= 24;
    }
  }
  for (size_t i = 0; i < righe.size(); ++i) {
    const strato& s = righe[i];
    const int64_t tipo = s.marche ? s.tipo + 10 : s.tipo > 10 ? s.tipo - 256 : s.tipo;
    testo.push_back("montagna,   " + n(inizio[i]) + ",  " + n(fine[i]) + ",  " + n(tipo));
  }
  return testo;
}

// Whether some station puts `avviso` in cell j as one of its approach marks:
// a signal whose codes make its marks 81 to 84 leaves the same values.
bool marca_di_una_stazione(const costruzione& c, int64_t j, uint8_t avviso) {
  if (avviso < marca_stazione(1) || avviso > marca_stazione(4)) return false;
  const int32_t n_stazioni = dividi_tabella(c.m).n_stazioni;
  for (int32_t r = 1; r <= n_stazioni; ++r) {
    if (cella_marca_stazione(c.m.elementi[static_cast<size_t>(r)], avviso - 80) == j) return true;
  }
  return false;
}

// Whether a signal of the grid puts `avviso` in cell j as one of the marks
// that its row writes.
bool marca_di_un_segnale(const costruzione& c, int64_t j, uint8_t avviso) {
  for (int n = 1; n <= 4; ++n) {
    const int64_t k = j + 2 * n;
    if (k > c.n_celle()) break;
    const cella& x = c.m.celle[static_cast<size_t>(k)];
    if (x.tipo == tipo_cella::segnale && marca_segnale(x.val4 % 10, n) == avviso) return true;
  }
  return false;
}

// Whether the station's stop mark in cell k was written over a signal, whose
// values beyond the first it kept: the marks before it are the signal's, but
// for those that stations wrote over.
bool segnale_sotto_fermata(const costruzione& c, int32_t k) {
  const cella& x = c.m.celle[static_cast<size_t>(k)];
  if (x.tipo != tipo_cella::fermata || (x.val2 == 0 && x.val3 == 0 && x.val4 == 0)) return false;
  // Each mark is the one its row writes or another item's; one at least
  // that no other item explains is the signal's (a mark 0 stands in any
  // cell that nothing marked).
  bool propria = false;
  for (int n = 1; n <= 4 && k - 2 * n >= 0; ++n) {
    const int64_t j = k - 2 * n;
    const uint8_t avviso = c.m.celle[static_cast<size_t>(j)].avviso;
    const bool d_altri = marca_di_una_stazione(c, j, avviso) || marca_di_un_segnale(c, j, avviso);
    const bool sua = marca_segnale(x.val4 % 10, n) == avviso;
    if (!sua && !d_altri) return false;
    propria = propria || (sua && !d_altri && avviso != 0);
  }
  return propria;
}

// Whether the station's stop mark in cell k was written over a slow-down's
// warning point, which kept its d_v: the start stands 24 cells after it.
bool avviso_sotto_fermata(const costruzione& c, int32_t k) {
  const cella& x = c.m.celle[static_cast<size_t>(k)];
  if (x.tipo != tipo_cella::fermata || x.val3 != 0 || x.val4 != 0 || k + 24 > c.n_celle()) {
    return false;
  }
  const cella& inizio = c.m.celle[static_cast<size_t>(k + 24)];
  return inizio.tipo == tipo_cella::inizio_rallentamento && inizio.val2 == x.val2;
}

// The first end mark after the stop mark in cell s with the d_v and f_tt
// that it kept from a slow-down's start.
std::optional<int32_t> fine_dopo_fermata(const costruzione& c, int32_t s) {
  const cella& x = c.m.celle[static_cast<size_t>(s)];
  for (int32_t k = s + 1; k <= c.n_celle(); ++k) {
    const cella& y = c.m.celle[static_cast<size_t>(k)];
    if (y.tipo == tipo_cella::fine_rallentamento && y.val2 == x.val2 && y.val3 == x.val3) return k;
  }
  return std::nullopt;
}

// The warning point of a slow-down whose start the station's stop mark in
// cell s was written over: 24 cells before, with the d_v that the start
// kept; none when there is no such cell.
const cella* avviso_prima_di_fermata(const costruzione& c, int32_t s) {
  const cella& x = c.m.celle[static_cast<size_t>(s)];
  if (x.tipo != tipo_cella::fermata || s < 24) return nullptr;
  const cella& avviso = c.m.celle[static_cast<size_t>(s - 24)];
  if (avviso.tipo != tipo_cella::avviso_rallentamento || avviso.val2 != x.val2) return nullptr;
  return &avviso;
}

// Whether the station's stop mark in cell s was written over a slow-down's
// start.
bool rallentamento_sotto_fermata(const costruzione& c, int32_t s) {
  const cella& x = c.m.celle[static_cast<size_t>(s)];
  if (x.tipo != tipo_cella::fermata) return false;
  if (avviso_prima_di_fermata(c, s) != nullptr) return true;
  // One within the first 1500 m has no warning point: its end shows its d_v
  // and f_tt.
  return metro_di(s - 1) <= 1500 && x.val4 == 0 && (x.val2 != 0 || x.val3 != 0) &&
         !avviso_sotto_fermata(c, s) && fine_dopo_fermata(c, s).has_value();
}

// Whether the station's stop mark in cell k was written over a slow-down's
// distance board i, which kept its i in val2 when the slow-down has a d_v:
// the warning point stands i cells after it, the other boards before it.
bool tabella_sotto_fermata(const costruzione& c, int32_t k) {
  const cella& x = c.m.celle[static_cast<size_t>(k)];
  if (x.tipo != tipo_cella::fermata || x.val3 != 0 || x.val4 != 0) return false;
  for (int32_t i = 1; i <= 4; ++i) {
    const int32_t avviso = k + i;
    if (avviso > c.n_celle() || avviso - 4 < 0) continue;
    const cella& w = c.m.celle[static_cast<size_t>(avviso)];
    if (w.tipo != tipo_cella::avviso_rallentamento || x.val2 != (w.val2 != 0 ? i : 0)) continue;
    bool tabelle = true;
    for (int32_t j = 1; j <= 4; ++j) {
      const cella& t = c.m.celle[static_cast<size_t>(avviso - j)];
      tabelle = tabelle && (t.tipo == tipo_cella::fermata ||
                            (t.tipo == tipo_cella::tabella_distanziometrica && t.val1 == j));
    }
    if (tabelle) return true;
  }
  return false;
}

// A board's speed of one category: left × 20 + right / 5. The left speed a
// multiple of 5, the right one what is left over.
std::pair<int64_t, int64_t> velocita_indicatore(int16_t v) {
  int64_t sinistra = v / 100 * 5;
  if (v < 0 && v % 100 != 0) sinistra -= 5;
  return {sinistra, (v - sinistra * 20) * 5};
}

void cartelli(costruzione& c) {
  c.righe_linea.push_back("[cartelli]");
  for (int32_t k = 0; k <= c.n_celle(); ++k) {
    cella x = c.m.celle[static_cast<size_t>(k)];
    // A station's stop mark is written over whatever its cell holds: values
    // left under one are those of a speed board, its first one lost.
    if (x.tipo == tipo_cella::fermata && (x.val2 != 0 || x.val3 != 0 || x.val4 != 0) &&
        !segnale_sotto_fermata(c, k) && !rallentamento_sotto_fermata(c, k) &&
        !tabella_sotto_fermata(c, k) && !avviso_sotto_fermata(c, k)) {
      x.val1 = 0;
    } else if (x.tipo != tipo_cella::indicatore_v_max) {
      continue;
    }
    if (!c.raggiunge(metro_di(k - 1), k, "a speed board")) continue;
    const auto [as, ad] = velocita_indicatore(x.val1);
    const auto [bs, bd] = velocita_indicatore(x.val2);
    const auto [cs, cd] = velocita_indicatore(x.val3);
    const int64_t ss = x.val4 / 10;
    const int64_t sd = x.val4 % 10;
    std::string riga = "indicatori_vmax,  " + n(metro_di(k - 1)) + ",  " + n(as) + ",  " + n(bs) +
                       ",  " + n(cs) + ",  " + n(ss) + ",  ";
    if (ad == 0 && bd == 0 && cd == 0) {
      riga += ",  ,  ,  " + n(sd);
    } else {
      riga += n(ad) + ",  " + n(bd) + ",  " + n(cd) + ",  " + n(sd);
    }
    c.righe_linea.push_back(riga);
  }
}

void indicazioni(costruzione& c) {
  c.righe_linea.push_back("[indicazioni]");
  const parti_tabella parti = dividi_tabella(c.m);
  std::map<int32_t, int32_t> cella_di_testo;
  for (int32_t k = 0; k <= c.n_celle(); ++k) {
    const cella& x = c.m.celle[static_cast<size_t>(k)];
    if (x.tipo != tipo_cella::cartello) continue;
    if (x.val1 < parti.primo_testo || x.val1 > primo_elemento_testo) {
      c.manca(luogo_cella(k) + ": a sign board whose text record " + n(x.val1) +
              " holds no sign text");
    } else if (!cella_di_testo.emplace(x.val1, k).second) {
      c.manca(luogo_cella(k) + ": a second sign board with the text of record " + n(x.val1));
    }
  }
  // A text that no board shows stood on a cell where a station's stop mark
  // was written afterwards: any such cell gives the same files.
  // Those where a slow-down's cell shows under the stop mark come last.
  std::vector<int32_t> sotto_fermate, sotto_altro;
  for (int32_t k = c.n_celle(); k >= 0; --k) {
    const cella& x = c.m.celle[static_cast<size_t>(k)];
    if (x.tipo == tipo_cella::fermata && x.val2 == 0 && x.val3 == 0 && x.val4 == 0) {
      const bool altro = avviso_sotto_fermata(c, k) || tabella_sotto_fermata(c, k) ||
                         rallentamento_sotto_fermata(c, k);
      (altro ? sotto_altro : sotto_fermate).push_back(k);
    }
  }
  sotto_fermate.insert(sotto_fermate.begin(), sotto_altro.begin(), sotto_altro.end());
  for (int32_t r = parti.primo_testo; r <= primo_elemento_testo; ++r) {
    if (cella_di_testo.contains(r)) continue;
    if (sotto_fermate.empty()) {
      c.manca("record " + n(r) + ": a sign text that no board of the grid shows");
      continue;
    }
    cella_di_testo[r] = sotto_fermate.back();
    sotto_fermate.pop_back();
  }
  // The first board of the file takes record 80: the rows by record, not by
  // position.
  for (int32_t r = primo_elemento_testo; r >= parti.primo_testo; --r) {
    auto trovata = cella_di_testo.find(r);
    if (trovata == cella_di_testo.end()) continue;
    if (!c.raggiunge(metro_di(trovata->second - 1), trovata->second, "a sign board")) continue;
    const std::string& testo = c.m.elementi[static_cast<size_t>(r)].testo;
    std::optional<std::string> valore = valore_testo(testo);
    if (!valore) {
      c.manca("record " + n(r) +
              ": a sign text that no row can hold (a line end, or a double "
              "quote with a comma or blanks at its ends)");
      valore = "";
    }
    std::string riga =
        "cartello_indicatore,  " + n(metro_di(trovata->second - 1)) + ",   " + *valore;
    while (!riga.empty() && riga.back() == ' ') riga.pop_back();
    c.righe_linea.push_back(riga);
  }
}

void generale_treno(costruzione& c) {
  const auto& el = c.m.elementi;
  c.righe_treno.push_back("[generale]");
  c.righe_treno.push_back("numero vetture,    " + n(el[elemento_linea].posizione));
  c.righe_treno.push_back("percentuale massa frenata,    " + n(el[elemento_linea].inizio));
  const elemento& t = el[elemento_testata_treno];
  c.righe_treno.push_back("sabbia,    " + n(t.dato_d));
  c.righe_treno.push_back("orologio,    " + n(t.dato_g) + "              " + n(t.dato_h) +
                          "            " + n(t.dato_i) + " ");
}

void profili_treno(costruzione& c) {
  c.righe_treno.push_back("[aderenze]");
  for (const auto& [k, v] : profilo(c, &cella::aderenza, "adhesion")) {
    c.righe_treno.push_back("aderenza," + a_destra(metro_di(k), 8) + "," + a_destra(v, 6));
  }
  c.righe_treno.push_back("[vel_limite]");
  for (const auto& [k, v] : profilo(c, &cella::vel_max, "speed limit")) {
    c.righe_treno.push_back("velocita," + a_destra(metro_di(k), 8) + "," + a_destra(v * 5, 6));
  }
}

// Whether a station wrote its approach marks over one of the signal's in
// cell k: the station's row then comes after the signal's.
bool marche_sotto_stazione(const costruzione& c, int32_t k) {
  const cella& x = c.m.celle[static_cast<size_t>(k)];
  for (int n = 1; n <= 4; ++n) {
    const int64_t j = k - 2 * n;
    if (j < 0) break;
    const uint8_t avviso = c.m.celle[static_cast<size_t>(j)].avviso;
    if (avviso >= marca_stazione(1) && avviso <= marca_stazione(4) &&
        !marca_di_segnale(x.val4, n, avviso)) {
      return true;
    }
  }
  return false;
}

// The last station whose approach marks a signal in cell k wrote over with
// one of its own: the signal's row comes after that station's; 0 for none.
int32_t stazione_sotto_segnale(const costruzione& c, int32_t k) {
  const cella& x = c.m.celle[static_cast<size_t>(k)];
  const int32_t n_stazioni = dividi_tabella(c.m).n_stazioni;
  int32_t ultima = 0;
  for (int n = 1; n <= 4; ++n) {
    const int64_t j = k - 2 * n;
    if (j < 0) break;
    const uint8_t avviso = c.m.celle[static_cast<size_t>(j)].avviso;
    if (!marca_di_segnale(x.val4, n, avviso)) continue;
    // A station's mark of the same value may have come before or after.
    for (int32_t r = 1; r <= n_stazioni; ++r) {
      for (int m = 1; m <= 4; ++m) {
        if (cella_marca_stazione(c.m.elementi[static_cast<size_t>(r)], m) == j &&
            marca_stazione(m) != avviso) {
          ultima = r;
        }
      }
    }
  }
  return ultima;
}

// Whether the signal in cell k lies under a station's marks or stop mark.
bool segnale_sotto(const costruzione& c, int32_t k) {
  return segnale_sotto_fermata(c, k) ||
         (c.m.celle[static_cast<size_t>(k)].tipo == tipo_cella::segnale &&
          marche_sotto_stazione(c, k));
}

void riga_segnale(costruzione& c, int32_t k) {
  cella x = c.m.celle[static_cast<size_t>(k)];
  // A signal under a stop mark lost its first values to it.
  if (x.tipo == tipo_cella::fermata) x.val1 = 0;
  const int64_t rapp = x.val4 / 10;
  const int64_t codici = x.val4 % 10;
  const int64_t sx = codici / 3;
  const int64_t dx = codici % 3;
  if (!c.raggiunge(metro_di(k - 1), k, "a signal")) return;
  c.righe_treno.push_back("segnale," + a_destra(metro_di(k - 1), 8) + ",   " + n(sx) + ", " +
                          n(x.val1 / 10) + ", " + n(x.val2 / 10) + ",  " + n(x.val3 / 10) + ", " +
                          n(rapp) + ",    " + n(dx) + ",  " + n(x.val1 % 10) + "," +
                          n(x.val2 % 10) + "," + n(x.val3 % 10) + ", " + n(x.tempo));
}

enum class quali_segnali {
  sotto,  // under a station's marks, none of whose own marks lie over another's
  altri,  // not under a station's marks
  tutti,
};

void segnali(costruzione& c, quali_segnali quali) {
  c.righe_treno.push_back("[segnali]");
  for (int32_t k = 0; k <= c.n_celle(); ++k) {
    const bool sotto = segnale_sotto(c, k);
    if (!sotto && c.m.celle[static_cast<size_t>(k)].tipo != tipo_cella::segnale) continue;
    const bool preso =
        quali == quali_segnali::tutti || (quali == quali_segnali::altri && !sotto) ||
        (quali == quali_segnali::sotto && sotto && stazione_sotto_segnale(c, k) == 0);
    if (preso) riga_segnale(c, k);
  }
  if (c.righe_treno.back() == "[segnali]" && quali == quali_segnali::sotto) {
    c.righe_treno.pop_back();
  }
}

// The stations; with `segnali_tra`, after each the signals under some later
// station's marks that wrote their own over its marks.
void stazioni(costruzione& c, bool segnali_tra) {
  c.righe_treno.push_back("[stazioni]");
  const parti_tabella parti = dividi_tabella(c.m);
  std::map<int32_t, std::vector<int32_t>> segnali_dopo;
  for (int32_t k = 0; segnali_tra && k <= c.n_celle(); ++k) {
    if (!segnale_sotto(c, k)) continue;
    const int32_t r = stazione_sotto_segnale(c, k);
    if (r > 0) segnali_dopo[r].push_back(k);
  }
  for (int32_t r = 1; r <= parti.n_stazioni; ++r) {
    const elemento& e = c.m.elementi[static_cast<size_t>(r)];
    const int64_t p = e.posizione;
    int64_t lunghezza = 0;
    int64_t dato_c = e.dato_c;
    if (e.tipo >= 5 && e.tipo <= 8) {
      lunghezza = p - e.inizio;
    } else {
      lunghezza = 2 * (p - static_cast<int64_t>(e.inizio));
      // The first station's c is cleared after it lengthened the zone.
      if (e.fine == p + lunghezza / 2 + 50) dato_c = std::max<int64_t>(dato_c, 1);
    }
    const int64_t secondi = e.orario;
    const int64_t ore = secondi / 3600;
    const int64_t minuti = secondi % 3600 / 60;
    std::optional<std::string> nome = valore_testo(e.testo);
    if (!nome) {
      c.manca("record " + n(r) + ": a station name that no row can hold");
      nome = "";
    }
    c.raggiunge(p, r, "a station", 800);
    std::string riga = "stazione," + a_destra(p, 8) + "," + a_destra(e.tipo, 4) + "," +
                       a_destra(lunghezza, 6) + ",   " + n(e.dato_a) + ", " + n(e.dato_b) + ", " +
                       n(dato_c) + ",   " + n(e.dato_d) + ", " + n(e.dato_e) + ", " + n(e.dato_f) +
                       ",   " + n(e.dato_g) + ", " + n(e.dato_h) + ", " + n(e.dato_i) + "," +
                       a_destra(e.dato_l, 6) + "," + a_destra(ore, 6) + "," + a_destra(minuti, 3) +
                       "," + a_destra(secondi % 60, 4) + ", " + *nome;
    while (!riga.empty() && riga.back() == ' ') riga.pop_back();
    c.righe_treno.push_back(riga);
    for (int32_t k : segnali_dopo[r]) riga_segnale(c, k);
  }
}

void rallentamenti(costruzione& c) {
  c.righe_treno.push_back("[rallentamenti]");
  const auto& celle = c.m.celle;
  std::set<int32_t> fini_prese;
  for (int32_t s = 0; s <= c.n_celle(); ++s) {
    cella inizio = celle[static_cast<size_t>(s)];
    // A start under a station's stop mark shows in its warning point, which
    // holds its speed and d_v, or else in its end; its flag is the end's.
    const bool sotto_fermata = rallentamento_sotto_fermata(c, s);
    if (const cella* avviso = sotto_fermata ? avviso_prima_di_fermata(c, s) : nullptr) {
      inizio.val1 = avviso->val1;
      inizio.val2 = avviso->val2;
      inizio.val3 = 0;
    } else if (sotto_fermata) {
      inizio.val1 = celle[static_cast<size_t>(*fine_dopo_fermata(c, s))].val1;
      inizio.val3 = 0;
    } else if (inizio.tipo != tipo_cella::inizio_rallentamento) {
      continue;
    }
    // The end: the first end mark after the start with its values; none when
    // the end fell into the start's own cell.
    int32_t e = s;
    for (int32_t k = s + 1; k <= c.n_celle(); ++k) {
      const cella& x = celle[static_cast<size_t>(k)];
      if (x.tipo == tipo_cella::fine_rallentamento && x.val1 == inizio.val1 &&
          x.val2 == inizio.val2 && (sotto_fermata || x.val3 == inizio.val3) &&
          !fini_prese.contains(k)) {
        e = k;
        fini_prese.insert(k);
        if (sotto_fermata) inizio.val3 = x.val3;
        break;
      }
    }
    // The start at its cell's own position, unless the warning point or the
    // distance boards, whose cells round otherwise, show that it stood
    // elsewhere in the cell.
    const int32_t avviso = s - 24;
    // A station's stop mark written over the warning point keeps its d_v.
    const bool con_avviso =
        avviso >= 0 &&
        ((celle[static_cast<size_t>(avviso)].tipo == tipo_cella::avviso_rallentamento &&
          celle[static_cast<size_t>(avviso)].val1 == inizio.val1) ||
         (celle[static_cast<size_t>(avviso)].tipo == tipo_cella::fermata &&
          celle[static_cast<size_t>(avviso)].val2 == inizio.val2 &&
          celle[static_cast<size_t>(avviso)].val3 == 0 &&
          celle[static_cast<size_t>(avviso)].val4 == 0));
    const auto con_tabelle = [&](int64_t x) {
      const int64_t b =
          static_cast<int64_t>(arrotonda(static_cast<double>(x - 1200) / metri_per_cella));
      // A station's stop mark may have been written over some of them.
      bool una = false;
      for (int64_t i = 0; i < 4; ++i) {
        if (b - i < 0 || b - i > c.n_celle()) return false;
        const cella& t = celle[static_cast<size_t>(b - i)];
        const bool tabella = t.tipo == tipo_cella::tabella_distanziometrica && t.val1 == i + 1;
        if (!tabella && t.tipo != tipo_cella::fermata) return false;
        una = una || tabella;
      }
      return una;
    };
    const int64_t proprio = metro_di(s - 1);
    std::optional<int64_t> x;
    bool tabelle = false;
    for (int64_t candidato : {proprio, proprio + 10, proprio - 25, proprio + 25}) {
      if (arrotonda(static_cast<double>(candidato) / metri_per_cella + 1) != s) continue;
      if ((candidato > 1500) != con_avviso) continue;
      const bool t = candidato > 1500 && con_tabelle(candidato);
      if (!x || (t && !tabelle)) {
        x = candidato;
        tabelle = t;
      }
    }
    if (!x) x = proprio;
    if (!c.raggiunge(*x, s, "a slow-down")) continue;
    c.righe_treno.push_back("rallentamento," + a_destra(*x, 8) + "," + a_destra(inizio.val1, 6) +
                            "," + a_destra(metro_di(e - 1) - *x, 5) + ", " + n(inizio.val3) +
                            ",  " + (tabelle ? "1" : "0") + ",  " + n(inizio.val2));
  }
}

// The code points that the rows must list: those the finishing pass, run on
// the grid without them, would not place itself as they are.
std::vector<int32_t> punti_elencati(costruzione& c) {
  auto prova = std::make_unique<modello>();
  prova->n_celle = c.m.n_celle;
  std::vector<cella> senza = c.m.celle;
  for (cella& x : senza) {
    if (x.tipo == tipo_cella::punto_codice) {
      x.tipo = tipo_cella::vuota;
      x.val1 = 0;
    }
  }
  // A code other than the pass's own can only come from a row.
  std::set<int32_t> elencati;
  for (int32_t k = 0; k <= c.n_celle(); ++k) {
    const cella& x = c.m.celle[static_cast<size_t>(k)];
    if (x.tipo == tipo_cella::punto_codice && x.val1 != codice_passata) elencati.insert(k);
  }
  const int64_t punti = std::count_if(c.m.celle.begin(), c.m.celle.end(), [](const cella& x) {
    return x.tipo == tipo_cella::punto_codice;
  });
  for (int64_t giro = 0; giro <= punti; ++giro) {
    prova->celle = senza;
    for (int32_t k : elencati) {
      prova->celle[static_cast<size_t>(k)].tipo = tipo_cella::punto_codice;
      prova->celle[static_cast<size_t>(k)].val1 = c.m.celle[static_cast<size_t>(k)].val1;
    }
    passata_finale(*prova);
    // One point at a time, the first along the line: a point listed moves
    // the pass's own points after it, which the next round sees. Past a few
    // rounds (files that no compile wrote), every point missing at once, so
    // that the rounds stay few.
    const bool tutti = giro >= giri_uno_per_volta;
    bool aggiunto = false;
    for (int32_t k = 0; k <= c.n_celle() && (tutti || !aggiunto); ++k) {
      const cella& voluta = c.m.celle[static_cast<size_t>(k)];
      const cella& fatta = prova->celle[static_cast<size_t>(k)];
      if (voluta.tipo != tipo_cella::punto_codice) continue;
      if (fatta.tipo == voluta.tipo && fatta.val1 == voluta.val1) continue;
      aggiunto = elencati.insert(k).second || aggiunto;
    }
    if (!aggiunto) break;
  }
  return {elencati.begin(), elencati.end()};
}

void codici(costruzione& c) {
  c.righe_treno.push_back("[codici]");
  std::set<int32_t> punti;
  for (int32_t k : punti_elencati(c)) punti.insert(k);
  for (int32_t k = 0; k <= c.n_celle(); ++k) {
    if (c.m.celle[static_cast<size_t>(k)].tipo == tipo_cella::punto_senza_codice) punti.insert(k);
  }
  for (int32_t k : punti) {
    const cella& x = c.m.celle[static_cast<size_t>(k)];
    const int64_t codice = x.tipo == tipo_cella::punto_codice ? x.val1 : 0;
    if (x.tipo == tipo_cella::punto_codice && codice <= 0) {
      c.manca(luogo_cella(k) + ": a code point with code " + n(codice) +
              ", which a row would place without code");
    }
    if (!c.raggiunge(metro_di(k), k, "a code point")) continue;
    c.righe_treno.push_back("abbattimento," + a_destra(metro_di(k), 8) + ",   " + n(codice));
  }
}

std::string testo_file(const std::vector<std::string>& righe) {
  std::string testo;
  for (const std::string& riga : righe) {
    aggiungi_windows_1252(testo, riga);
    testo += "\r\n";
  }
  return testo;
}

// How the compile of candidate descriptions differs from the files given.
struct esito_confronto {
  // The item in the way and what differs; none when they give the same bytes.
  std::vector<std::string> righe;
  bool compilano = true;
  // Whether some cell's tunnel type or tunnel marker differs.
  bool gallerie = false;
};

esito_confronto confronta(const costruzione& c, const modello& rifatto, bool con_planimetria,
                          const compilati_da_decompilare& dati) {
  esito_confronto d;
  const auto aggiungi = [&](std::string s) {
    if (d.righe.size() < massimo_differenze) d.righe.push_back(std::move(s));
  };
  if (rifatto.celle.size() != c.m.celle.size()) {
    aggiungi("cell grid: the descriptions give " + n(static_cast<int64_t>(rifatto.celle.size())) +
             " cells, not " + n(static_cast<int64_t>(c.m.celle.size())));
  } else if (codifica_file_celle(rifatto) != dati.celle) {
    for (size_t k = 0; k < c.m.celle.size(); ++k) {
      const cella& a = c.m.celle[k];
      const cella& b = rifatto.celle[k];
      const int64_t i = static_cast<int64_t>(k);
      if (a.tipo != b.tipo) {
        d.gallerie = d.gallerie || a.tipo == tipo_cella::marca_galleria ||
                     b.tipo == tipo_cella::marca_galleria;
        aggiungi(luogo_cella(i) + ": " + descrivi_tipo_cella(a.tipo) + ", the descriptions give " +
                 descrivi_tipo_cella(b.tipo));
      } else if (a.val1 != b.val1 || a.val2 != b.val2 || a.val3 != b.val3 || a.val4 != b.val4 ||
                 a.tempo != b.tempo) {
        aggiungi(luogo_cella(i) + ": " + descrivi_tipo_cella(a.tipo) + " with other values");
      } else if (a.avviso != b.avviso) {
        aggiungi(luogo_cella(i) + ": approach mark " + n(a.avviso) + ", the descriptions give " +
                 n(b.avviso));
      } else if (a.galleria != b.galleria) {
        d.gallerie = true;
        aggiungi(luogo_cella(i) + ": tunnel type " + n(a.galleria) + ", the descriptions give " +
                 n(b.galleria));
      } else if (a.vel_max != b.vel_max || a.pendenza != b.pendenza || a.aderenza != b.aderenza) {
        aggiungi(luogo_cella(i) + ": another speed limit, gradient or adhesion");
      }
    }
  }
  if (codifica_file_elementi(rifatto) != dati.elementi) {
    for (size_t r = 0; r < rifatto.elementi.size(); ++r) {
      std::string a, b;
      codifica_elemento(a, c.m.elementi[r]);
      codifica_elemento(b, rifatto.elementi[r]);
      if (a != b) aggiungi("record " + n(static_cast<int64_t>(r)) + ": other values");
    }
  }
  if (con_planimetria && codifica_file_planimetria(rifatto) != dati.planimetria) {
    aggiungi("track plan: other points");
  }
  return d;
}

// The differences between the compile of the two descriptions and the files
// given.
esito_confronto differenze_ricompilando(const costruzione& c, const descrizioni_ricostruite& r,
                                        bool con_planimetria,
                                        const compilati_da_decompilare& dati) {
  auto rifatto = std::make_unique<modello>();
  rifatto->linea = r.linea;
  rifatto->treno = r.treno;
  const esito_percorso esito = compila_percorso(
      *rifatto, {nome_descrizione_linea(r.linea), r.testo_linea},
      {nome_descrizione_treno(r.linea, r.treno), r.testo_treno}, con_planimetria ? 1 : 0);
  if (!esito.da_scrivere || compilazione_fallita(*rifatto)) {
    return {.righe = {std::string(non_compilano) + ": error " + n(rifatto->n_errore) +
                      ", position " + n(rifatto->pos_errore) + " m"},
            .compilano = false};
  }
  return confronta(c, *rifatto, con_planimetria, dati);
}

}  // namespace

descrizioni_ricostruite decompila(const compilati_da_decompilare& dati) {
  if (!dati.nomi.elementi || !dati.nomi.celle) {
    throw std::logic_error("decompila needs the element table and the cell grid");
  }
  const bool con_planimetria = dati.nomi.planimetria.has_value();
  auto m = std::make_unique<modello>();
  if (con_planimetria) decodifica_file_planimetria(*m, dati.planimetria, *dati.nomi.planimetria);
  decodifica_file_elementi(*m, dati.elementi, *dati.nomi.elementi);
  decodifica_file_celle(*m, dati.celle, *dati.nomi.celle);
  std::vector<std::string> discordanze = dimensioni_discordanti(*m, dati.nomi);
  if (!discordanze.empty()) throw file_compilato_non_valido(discordanze.front());
  std::vector<std::string> danni = differenze(*m, dati.nomi);
  if (!danni.empty()) throw file_compilato_non_valido(danni.front() + " (damaged)");

  descrizioni_ricostruite r;
  r.linea = m->elementi[elemento_testata_percorso].testo;
  r.treno = m->elementi[elemento_testata_treno].testo;
  // The check codes and reserved values come out of the compile again.
  modello& letto = *m;
  costruzione c{letto, {}, {}, {}};
  const cella riservata = letto.celle[cella_riservata];
  const auto senza_riservati = [&] {
    letto.celle[cella_riservata].val1 = 0;
    letto.celle[cella_riservata].val2 = 0;
  };
  senza_riservati();

  generale_linea(c);
  curve(c, con_planimetria);
  pendenze(c);
  c.righe_linea.push_back("[montagne]");
  const size_t da_montagne = c.righe_linea.size();
  const size_t mancanti_prima_delle_gallerie = c.non_ricostruiti.size();
  std::vector<std::string> gallerie_vicine = montagne(c);
  const size_t a_montagne = c.righe_linea.size();
  cartelli(c);
  indicazioni(c);
  c.righe_linea.push_back("[fine]");
  // The tunnels in route order, else as layers.
  std::vector<std::string> linee{testo_file(c.righe_linea)};
  if (const auto strati = gallerie_a_strati(c)) {
    std::vector<std::string> righe(
        c.righe_linea.begin(), c.righe_linea.begin() + static_cast<std::ptrdiff_t>(da_montagne));
    righe.insert(righe.end(), strati->begin(), strati->end());
    righe.insert(righe.end(), c.righe_linea.begin() + static_cast<std::ptrdiff_t>(a_montagne),
                 c.righe_linea.end());
    linee.push_back(testo_file(righe));
  }
  // The train's rows in the order of their sections, each part of the order
  // tried in turn: signals whose marks lie under a station's before the
  // stations or among them, or all in their section; the stations' section
  // where it is, or after the slow-downs', the signals' or the code points'.
  const size_t mancanti = c.non_ricostruiti.size();
  std::vector<std::string> treni;
  for (int separati = 0; separati < 2; ++separati) {
    c.non_ricostruiti.resize(mancanti);
    senza_riservati();
    c.righe_treno.clear();
    generale_treno(c);
    profili_treno(c);
    // The bounds of the sections of the stations, the slow-downs, the
    // signals and the code points, in that order.
    std::array<size_t, 5> limiti{};
    if (separati == 0) segnali(c, quali_segnali::sotto);
    limiti[0] = c.righe_treno.size();
    stazioni(c, separati == 0);
    limiti[1] = c.righe_treno.size();
    rallentamenti(c);
    limiti[2] = c.righe_treno.size();
    segnali(c, separati == 0 ? quali_segnali::altri : quali_segnali::tutti);
    limiti[3] = c.righe_treno.size();
    codici(c);
    limiti[4] = c.righe_treno.size();
    c.righe_treno.push_back("[fine]");
    for (size_t dopo = 1; dopo <= 4; ++dopo) {
      const auto da = c.righe_treno.begin();
      std::vector<std::string> righe(da, da + static_cast<std::ptrdiff_t>(limiti[0]));
      righe.insert(righe.end(), da + static_cast<std::ptrdiff_t>(limiti[1]),
                   da + static_cast<std::ptrdiff_t>(limiti[dopo]));
      righe.insert(righe.end(), da + static_cast<std::ptrdiff_t>(limiti[0]),
                   da + static_cast<std::ptrdiff_t>(limiti[1]));
      righe.insert(righe.end(), da + static_cast<std::ptrdiff_t>(limiti[dopo]),
                   c.righe_treno.end());
      treni.push_back(testo_file(righe));
    }
  }
  letto.celle[cella_riservata] = riservata;
  // The first pair that gives the files back, else the one that comes
  // closest.
  std::optional<esito_confronto> d;
  size_t linea_scelta = 0;
  // The tunnels as layers only when those in route order are what differs.
  const auto per_gallerie = [&] {
    return !gallerie_vicine.empty() || !d->compilano || d->gallerie;
  };
  for (size_t l = 0; l < linee.size() && (!d || (!d->righe.empty() && per_gallerie())); ++l) {
    for (size_t t = 0; t < treni.size() && (!d || !d->righe.empty()); ++t) {
      descrizioni_ricostruite altra = r;
      altra.testo_linea = linee[l];
      altra.testo_treno = treni[t];
      esito_confronto da_altra = differenze_ricompilando(c, altra, con_planimetria, dati);
      if (!d || (da_altra.compilano && !d->compilano) ||
          (da_altra.compilano == d->compilano && da_altra.righe.size() < d->righe.size())) {
        r.testo_linea = std::move(altra.testo_linea);
        r.testo_treno = std::move(altra.testo_treno);
        d = std::move(da_altra);
        linea_scelta = l;
      }
    }
  }
  if (!con_planimetria) {
    r.avvisi.push_back(
        "no track plan given: the line description has no curves, and compiled "
        "with its track plan it draws a straight line");
  }
  if (linea_scelta == 0 && !d->righe.empty()) {
    c.non_ricostruiti.insert(
        c.non_ricostruiti.begin() + static_cast<std::ptrdiff_t>(mancanti_prima_delle_gallerie),
        gallerie_vicine.begin(), gallerie_vicine.end());
  }
  for (std::string& s : d->righe) c.manca(std::move(s));
  r.non_ricostruiti = std::move(c.non_ricostruiti);
  return r;
}

}  // namespace scenario
