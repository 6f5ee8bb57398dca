// Compiled files brought back to descriptions whose compile gives the same
// bytes: the scenarios of the tests, a seeded generator of valid pairs, and
// the command end to end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/stato_uscita.h"
#include "compilazione/grammatica.h"
#include "decompilazione/decompila.h"
#include "esegui_generatore.h"
#include "file_compilati/file_compilati.h"
#include "generazione/memorizza_percorso.h"
#include "generazione/nomi_file.h"
#include "scenari_disegnati.h"
#include "scenario_di_prova.h"

namespace scenario {
namespace {

// The bytes of the three compiled files; planimetria is empty when the model writes no track plan.
struct byte_compilati {
  std::string planimetria, elementi, celle;
};

// Encodes a compiled model into the bytes of the files. The plan is encoded only when
// scrivi_planimetria is set; otherwise it is an empty string, which matches the empty plan that a
// recompile without plan gives.
byte_compilati codifica(const modello& m) {
  return {m.scrivi_planimetria != 0 ? codifica_file_planimetria(m) : std::string(),
          codifica_file_elementi(m), codifica_file_celle(m)};
}

descrizioni_ricostruite decompila_byte(const byte_compilati& b, bool con_planimetria) {
  compilati_da_decompilare d;
  if (con_planimetria) d.nomi.planimetria = "P_linea.dat";
  d.nomi.elementi = "P_1.sim";
  d.nomi.celle = "P_1.dat";
  d.planimetria = b.planimetria;
  d.elementi = b.elementi;
  d.celle = b.celle;
  return decompila(d);
}

// The descriptions compiled again as compila does, to the bytes of the files.
std::optional<byte_compilati> ricompila(const descrizioni_ricostruite& r, bool con_planimetria) {
  auto m = std::make_unique<modello>();
  m->linea = r.linea;
  m->treno = r.treno;
  // The last argument selects whether the plan is written. It matches `con_planimetria`, so the
  // recompiled files can be compared with the originals one for one.
  const esito_percorso e = compila_percorso(
      *m, {nome_descrizione_linea(r.linea), r.testo_linea},
      {nome_descrizione_treno(r.linea, r.treno), r.testo_treno}, con_planimetria ? 1 : 0);
  // A compile that would write nothing, or that recorded an error, gives no bytes; ritorno reports
  // that as descriptions that do not compile.
  if (!e.da_scrivere || compilazione_fallita(*m)) return std::nullopt;
  return codifica(*m);
}

// What the decompile said it could not bring back, and what the compile of
// its descriptions gives otherwise than the files: both empty when the round
// trip holds, both not empty when the decompile is right about it failing.
struct esito_ritorno {
  std::string detto;
  std::string trovato;
  // Empty only when both parts are, which is how every test asks for a full round trip.
  std::string tutto() const { return detto + trovato; }
};

esito_ritorno ritorno(const byte_compilati& originale, bool con_planimetria) {
  const descrizioni_ricostruite r = decompila_byte(originale, con_planimetria);
  esito_ritorno e;
  for (const std::string& s : r.non_ricostruiti) e.detto += s + "\n";
  const std::optional<byte_compilati> rifatti = ricompila(r, con_planimetria);
  if (!rifatti) return {e.detto, "the descriptions do not compile\n"};
  if (rifatti->planimetria != originale.planimetria) e.trovato += "another track plan\n";
  if (rifatti->elementi != originale.elementi) e.trovato += "another element table\n";
  if (rifatti->celle != originale.celle) e.trovato += "another cell grid\n";
  return e;
}

TEST(Decompila, TheScenariosOfTheTestsComeBackByteForByte) {
  struct caso {
    const char* nome;
    std::unique_ptr<modello> m;
  };
  // Four scenarios, from the built-in one to a 1,000 km route, each checked with its plan.
  caso casi[] = {{"built-in", prova::scenario_predefinito()},
                 {"tiny", prova::scenario_minuscolo()},
                 {"branch line", prova::scenario_diramazione()},
                 {"1000 km", prova::scenario_mille_km()}};
  for (caso& c : casi) {
    ASSERT_EQ(c.m->n_errore, 0) << c.nome;
    const byte_compilati b = codifica(*c.m);
    // The plan is included, so all three files must come back identical and nothing may be named
    // as lost.
    EXPECT_EQ(ritorno(b, true).tutto(), "") << c.nome;
  }
}

TEST(Decompila, TheBuiltInDescriptionsComeBackInTheirLayout) {
  auto m = prova::scenario_predefinito();
  const descrizioni_ricostruite r = decompila_byte(codifica(*m), true);
  EXPECT_EQ(r.linea, linea_predefinita);
  EXPECT_EQ(r.treno, treno_predefinito);
  // Each fragment must appear whole in the rebuilt line text. This pins the layout: section order,
  // column padding, CRLF, and the empty fields of an indicatori_vmax row whose second group is
  // absent.
  for (const char* riga : {"[generale]\r\nlunghezza percorso,    103000\r\n"
                           "progressiva chilometrica uno,    3000,    9000,    1\r\n",
                           "\r\n[curve]\r\ncurvas6,  550,  350\r\ncurvad5,  900,  100\r\n",
                           "\r\n[pendenze]\r\npendenza,  0,   0\r\npendenza,  700,   -7\r\n",
                           "\r\n[montagne]\r\nmontagna,   600,  1750,  12\r\n[cartelli]\r\n"
                           "indicatori_vmax,  900,  100,  105,  105,  0,  100,  105,  105,  0\r\n",
                           "indicatori_vmax,  7900,  140,  145,  150,  0,  ,  ,  ,  0\r\n",
                           // The boards in the order of their texts' records, not of the line.
                           "cartello_indicatore,  57650,   (P.L.Km)(42+450)\r\n"
                           "cartello_indicatore,  56600,   (P.L.Km)(43+500)\r\n",
                           "cartello_indicatore,  99150,   (P.L.Km)( 0+950)\r\n[fine]\r\n"}) {
    EXPECT_NE(r.testo_linea.find(riga), std::string::npos) << riga;
  }
  // The same for the train text: padded columns, the clock's own spacing, and a station row ending
  // in its name.
  for (const char* riga :
       {"[generale]\r\nnumero vetture,    5\r\npercentuale massa frenata,    105\r\n"
        "sabbia,    50\r\norologio,    18              29            50 \r\n"
        "[aderenze]\r\naderenza,       0,   100\r\naderenza,    1750,    70\r\n",
        "velocita,       0,   105\r\nvelocita,    1950,    60\r\n",
        "stazione,   14250,  12,   300,   0, 0, 0,   1, 1, 0,   3, 1, 1,    55,    18, 51,   0, "
        "Castelvieri\r\n",
        "rallentamento,    9500,    40,  450, 1,  1,  40\r\n",
        "segnale,     850,   2, 5, 6,  1, 0,    0,  0,0,0, 0\r\n",
        "segnale,    7600,   2, 3, 0,  0, 0,    0,  0,0,0, 250\r\n",
        // The one code point of the built-in rows, none of the finishing pass.
        "[codici]\r\nabbattimento,   19000,   0\r\n[fine]\r\n"}) {
    EXPECT_NE(r.testo_treno.find(riga), std::string::npos) << riga;
  }
}

TEST(Decompila, WithoutTheTrackPlanTheLineHasNoCurves) {
  auto m = prova::scenario_minuscolo();
  byte_compilati b = codifica(*m);
  b.planimetria.clear();
  const descrizioni_ricostruite r = decompila_byte(b, false);
  EXPECT_EQ(r.testo_linea.find("curva"), std::string::npos);
  EXPECT_EQ(r.avvisi.size(), 1u);
  EXPECT_EQ(ritorno(b, false).tutto(), "");
}

TEST(Decompila, DamagedOrForeignFilesAreRefused) {
  auto m = prova::scenario_minuscolo();
  const byte_compilati buono = codifica(*m);
  struct caso {
    const char* nome;
    void (*guasta)(byte_compilati&);
  };
  const caso casi[] = {
      {"a cell's value changed", [](byte_compilati& b) { b.celle[15 * 40 + 2] ^= 1; }},
      {"the check code changed", [](byte_compilati& b) { b.celle[18] ^= 1; }},
      {"the grid cut short", [](byte_compilati& b) { b.celle.resize(b.celle.size() - 15); }},
      {"the element table cut", [](byte_compilati& b) { b.elementi.resize(100); }},
      {"the plan of another length", [](byte_compilati& b) { b.planimetria.resize(400); }},
  };
  for (const caso& c : casi) {
    byte_compilati b = buono;
    c.guasta(b);
    // A changed value that the check codes do not cover is no damage: it is
    // brought back or named.
    try {
      // Reaching here means the files were read, which only the changed cell may do. Its result
      // must be consistent: either fully brought back, or named as lost and found to differ.
      const esito_ritorno e = ritorno(b, true);
      EXPECT_STREQ(c.nome, "a cell's value changed");
      EXPECT_EQ(e.detto.empty(), e.trovato.empty()) << c.nome << e.tutto();
    } catch (const file_compilato_non_valido&) {
      // Any other case must be refused by the throw, never read.
      EXPECT_STRNE(c.nome, "a cell's value changed");
    }
  }
}

// Files that no compile wrote: the tiny scenario's grid and element table
// with one byte changed where no check code looks. Each is brought back, or
// the decompile says what it could not bring back; none is taken for
// brought back when it is not, and none fails the decompile.
TEST(Decompila, EditedFilesComeBackOrAreSaidNotTo) {
  auto m = prova::scenario_minuscolo();
  const byte_compilati buono = codifica(*m);
  // Fixed seed, so the 300 edits are the same on every run.
  std::mt19937_64 g(7);
  int riportati = 0, rifiutati = 0, non_riportati = 0;
  for (int i = 0; i < 300; ++i) {
    byte_compilati b = buono;
    // One edit in three goes to the element table, the other two to the grid.
    std::string& file = i % 3 == 0 ? b.elementi : b.celle;
    // Past cell 1, whose reserved values the check codes cover.
    const size_t da = &file == &b.celle ? 2 * lunghezza_record_cella : 0;
    // A uniform offset in [da, size). The new byte may equal the old one, in which case the files
    // are unchanged and simply come back.
    const size_t posto = da + g() % (file.size() - da);
    file[posto] = static_cast<char>(g() % 256);
    try {
      const esito_ritorno e = ritorno(b, true);
      EXPECT_EQ(e.detto.empty(), e.trovato.empty()) << i << ": byte " << posto << "\n" << e.tutto();
      ++(e.detto.empty() ? riportati : non_riportati);
    } catch (const file_compilato_non_valido&) {
      ++rifiutati;
    }
  }
  // The three counts are only printed; no assertion bounds them.
  std::printf("[ decompila ] edited files: %d brought back, %d said not to be, %d refused\n",
              riportati, non_riportati, rifiutati);
}

// Code points on every free cell of a 1,000 km route that a row can reach:
// each must be listed, and the rounds that find them stay few. One in the
// last cell, which no row reaches, is named.
TEST(Decompila, AGridFullOfCodePointsComesBack) {
  auto m = prova::scenario_mille_km();
  // Without the plan only table and grid are compared, so the code points need nothing from
  // curves.
  m->scrivi_planimetria = 0;
  // Every free cell from cell 2 to the third-to-last becomes a code point with value 180; cells 0
  // and 1 and the last two are left as they were.
  for (size_t k = 2; k + 2 < m->celle.size(); ++k) {
    if (cella_libera(m->celle[k])) {
      m->celle[k].tipo = tipo_cella::punto_codice;
      m->celle[k].val1 = 180;
    }
  }
  // All of them must be listed and come back, with nothing named.
  EXPECT_EQ(ritorno(codifica(*m), false).tutto(), "");
  // The last cell becomes a code point without code. It is named twice, once as out of reach and
  // once as lacking a code, with its distance at 50 m a cell: n_celle 20000 reads "cell 20000
  // (1000000 m)".
  m->celle.back().tipo = tipo_cella::punto_senza_codice;
  const esito_ritorno e = ritorno(codifica(*m), false);
  EXPECT_EQ(e.detto,
            "cell " + std::to_string(m->n_celle) + " (" + std::to_string(50 * int64_t{m->n_celle}) +
                " m): a code point too near the end of the grid for a row to reach\n"
                "cell " +
                std::to_string(m->n_celle) + " (" + std::to_string(50 * int64_t{m->n_celle}) +
                " m): a code point without code, the descriptions give nothing\n");
  // That cell cannot be rebuilt, so the recompiled grid differs too.
  EXPECT_NE(e.trovato, "");
}

// Valid description pairs made from the grammar table: every row kind, its
// fields drawn from their values, its positions kept apart as the compile
// asks. A pair that the compile still refuses is not counted.
class generatore_coppie {
 public:
  // `aspro`: items crowded together, tunnels overlapping, any tunnel type,
  // progressives sharing their start, the train's sections in any order and
  // stop marks written over whatever their cells hold.
  generatore_coppie(uint64_t seme, bool aspro) : g_(seme), aspro_(aspro) {}

  // Each pair starts with no occupied cells. The fourth power of t skews routes toward short ones:
  // t = 0.5 gives 500 + 0.0625 × 999500 = 62968 m, and t = 1 gives 1,000,000 m.
  std::pair<std::string, std::string> coppia() {
    occupate_.clear();
    const double t = uniforme(0, 1);
    lunghezza_ = static_cast<int32_t>(500 + t * t * t * t * 999500);
    // ultima_ is the last cell an item may take, two before the end of route plus tail. massimo_
    // keeps every position 100 m short of that cell's start.
    ultima_ = (lunghezza_ + coda_percorso) / metri_per_cella - 2;
    massimo_ = ultima_ * metri_per_cella - 100;
    return {linea(), treno()};
  }

 private:
  using voce = grammatica::voce;

  // Both bounds inclusive, as std::uniform_int_distribution draws.
  int64_t intero(int64_t a, int64_t b) { return std::uniform_int_distribution<int64_t>(a, b)(g_); }
  double uniforme(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g_); }
  // True with probability `p`, one half by default.
  bool moneta(double p = 0.5) { return uniforme(0, 1) < p; }

  // A value of field `c` from its range, kept small where the range is the
  // whole width.
  int64_t valore(const grammatica::campo& c) {
    const grammatica::intervallo v = grammatica::valori_di(c);
    // The field's range clamped to -300..300. A 0..255 field keeps its range, while a field
    // spanning the whole integer width draws only from -300..300.
    return intero(std::max<int64_t>(v.minimo, -300), std::min<int64_t>(v.massimo, 300));
  }

  int64_t conta(int64_t per_km, int64_t massimo) {
    // Up to one item plus per_km tenths per whole kilometre, capped at `massimo`. For a 62,968 m
    // route with per_km 3 this is 1 + 62 × 3 / 10 = 19 in integer arithmetic.
    return intero(0, std::min<int64_t>(massimo, 1 + lunghezza_ / 1000 * per_km / 10));
  }

  // Increasing positions, each at least `passo` after the last, from `da`.
  std::vector<int64_t> posizioni(int64_t quante, int64_t passo, int64_t da = 0) {
    std::vector<int64_t> p;
    int64_t x = da;
    // Normally the spread is massimo_ / quante, so the positions reach along the route. In crowded
    // mode it is only four steps half the time, which bunches items together.
    const int64_t largo = aspro_ && moneta() ? 4 * passo : massimo_ / std::max<int64_t>(1, quante);
    for (int64_t i = 0; i < quante; ++i) {
      // Each gap is at least `passo` (half of it when crowded) plus a random extra up to `largo`.
      // A position past massimo_ ends the list, so fewer than `quante` may come back.
      x += (aspro_ ? passo / 2 : passo) + intero(0, std::max<int64_t>(1, largo));
      if (x > massimo_) break;
      p.push_back(x);
    }
    return p;
  }

  // Takes the cells of an item when they are all free.
  bool prendi(std::vector<int64_t> celle) {
    for (int64_t k : celle) {
      // Every cell is checked before any is taken, so a refused item leaves occupate_ as it was.
      // Cells 0 and 1 and those past ultima_ are never given.
      if (k < 2 || k > ultima_ || occupate_.contains(k)) return false;
    }
    for (int64_t k : celle) occupate_.insert(k);
    return true;
  }
  static int64_t cella(int64_t p, double scarto) {
    // The cell of position `p`, shifted by `scarto` cells and rounded to the nearest.
    return std::llround(static_cast<double>(p) / metri_per_cella + scarto);
  }

  // Writes a row as the descriptions do: the grammar name, then each value after ", ", ended with
  // CRLF.
  std::string riga_t(const voce& v, const std::vector<std::string>& valori) {
    std::string r(v.nome);
    for (const std::string& x : valori) r += ", " + x;
    return r + "\r\n";
  }
  std::string riga(const voce& v, const std::vector<int64_t>& valori) {
    std::vector<std::string> t;
    for (int64_t x : valori) t.push_back(std::to_string(x));
    return riga_t(v, t);
  }

  std::string testo() {
    static const char caratteri[] = "ABCKMPLmt0123456789.+()/|_- ";
    std::string t = "(";
    // A length of 1 to 14 characters. The last index is sizeof minus 2, which leaves out the
    // array's terminating null.
    for (int64_t i = intero(1, 14); i > 0; --i) t += caratteri[intero(0, sizeof caratteri - 2)];
    // The space in the set becomes an underscore, so the text holds no blank.
    std::replace(t.begin(), t.end(), ' ', '_');
    return t + ")";
  }

  std::string linea() {
    namespace g = grammatica;
    std::string s = "[generale]\r\n" + riga(g::lunghezza_percorso, {int64_t{lunghezza_}});
    for (const voce* v : {&g::progressiva_uno, &g::progressiva_due, &g::progressiva_tre}) {
      // Crowded mode puts all three progressives in the first 100 m, so they may share a start.
      // Otherwise a start falls anywhere on a 50 m step.
      const int64_t inizio = aspro_ ? 50 * intero(0, 2) : intero(0, lunghezza_ / 50) * 50;
      s += riga(*v, {inizio, intero(-2000, 4000) * 50, intero(0, 1)});
    }
    for (const voce* v : {&g::sfondo_uno, &g::sfondo_due, &g::sfondo_tre}) {
      s += riga(*v, {valore(v->campi[0])});
    }
    const int64_t zona = intero(0, lunghezza_ / 50) * 50;
    // Written by hand: 4 or 9 codes from a 50 m zone start. The end is 0 one time in five,
    // otherwise 50 to 5000 m after the start.
    s += std::string("ripetizione segnali ") + (moneta() ? "4" : "9") + " codici, " +
         std::to_string(zona) + ", " +
         std::to_string(moneta(0.2) ? 0 : zona + 50 * intero(1, 100)) + "\r\n";
    s += "[curve]\r\n";
    // Curve rows carry a direction letter, a digit from 1 to 6, a position and a length from 1 to
    // 1500.
    for (int64_t x : posizioni(conta(3, 200), 40)) {
      const int64_t l = intero(1, 1500);
      s += std::string("curva") + (moneta() ? "s" : "d") + std::to_string(intero(1, 6)) + ", " +
           std::to_string(x) + ", " + std::to_string(l) + "\r\n";
    }
    s += "[pendenze]\r\n";
    for (int64_t x : posizioni(conta(5, 400), 50))
      s += riga(g::pendenza, {x, valore(g::pendenza.campi[1])});
    s += "[montagne]\r\n";
    int64_t dopo = 0;
    for (int64_t x : posizioni(conta(1, 60), 100)) {
      // A tunnel starting before the previous one ended is skipped. In crowded mode half of them
      // are kept, so tunnels overlap.
      if (x < dopo && !(aspro_ && moneta())) continue;
      // Ends are capped at massimo_, and the next non-overlapping tunnel must start past this end.
      const int64_t fine = std::min<int64_t>(x + intero(30, 3000), massimo_);
      dopo = fine + 1;
      // Tunnel types are 0 to 25 normally and 0 to 265 when crowded.
      s += riga(g::montagna, {x, fine, aspro_ ? intero(0, 265) : intero(0, 25)});
    }
    s += "[cartelli]\r\n";
    for (int64_t x : posizioni(conta(3, 200), 50)) {
      // A speed board takes the cell after its position; a board whose cell is taken is left out.
      if (!prendi({cella(x, 1)})) continue;
      std::vector<std::string> v{std::to_string(x)};
      const bool destra = moneta();
      for (int gruppo = 0; gruppo < 2; ++gruppo) {
        for (int i = 0; i < 3; ++i) {
          // Speeds in steps of 5 from 0 to 200. When `destra` is false the second group's three
          // speeds are left empty, but its last field is always written.
          v.push_back(gruppo == 1 && !destra ? "" : std::to_string(5 * intero(0, 40)));
        }
        v.push_back(std::to_string(intero(0, 2)));
      }
      s += riga_t(g::indicatori_v_max, v);
    }
    s += "[indicazioni]\r\n";
    // Counts the boards placed; the train caps its stations at 78 less this count.
    cartelli_ = 0;
    for (int64_t x : posizioni(conta(3, 40), 50)) {
      if (!prendi({cella(x, 1)})) continue;
      ++cartelli_;
      s += riga_t(g::cartello_indicatore, {std::to_string(x), testo()});
    }
    return s + "[fine]\r\n";
  }

  std::string treno() {
    namespace g = grammatica;
    std::string s = "[generale]\r\n";
    for (const voce* v : {&g::vetture, &g::massa_frenata, &g::sabbia}) {
      s += riga(*v, {valore(v->campi[0])});
    }
    // Hours 0 to 23, minutes and seconds 0 to 59.
    s += riga(g::orologio, {intero(0, 23), intero(0, 59), intero(0, 59)});
    std::vector<std::string> sezioni;
    // Each section is built in its own string so crowded mode can shuffle whole sections.
    sezioni.emplace_back();
    sezioni.back() += "[aderenze]\r\n";
    for (int64_t x : posizioni(conta(2, 100), 50))
      sezioni.back() += riga(g::aderenza, {x, intero(0, 255)});
    sezioni.emplace_back();
    sezioni.back() += "[vel_limite]\r\n";
    for (int64_t x : posizioni(conta(3, 200), 50))
      sezioni.back() += riga(g::velocita, {x, intero(0, 250)});
    sezioni.emplace_back();
    sezioni.back() += "[stazioni]\r\n";
    constexpr int tipi[] = {2, 4, 5, 6, 7, 8, 12, 23, 24, 25, 26, 28};
    int64_t fine_prima = -1000000;
    int64_t stazioni = 0;
    // Stations and text boards together never exceed 78.
    const int64_t massimo_stazioni = 78 - cartelli_;
    // Candidates start from 600 m and lie at least 1200 m apart.
    for (int64_t x : posizioni(conta(2, 60), 1200, 600)) {
      // Stops at the cap, or when the station would run within 800 m of massimo_.
      if (stazioni >= massimo_stazioni || x + 800 > massimo_) break;
      const int tipo = tipi[intero(0, std::size(tipi) - 1)];
      // The position is rounded down to 50 m, with a length of 100 to 800 m. For x = 1234, l = 400
      // and c = 1 this gives p = 1200, inizio = 1000 and fine = 1450. Types 5 and 6 give 800 to
      // 1350, and types 7 and 8 give 800 to 1600.
      const int64_t p = x / 50 * 50, l = 100 * intero(1, 8), c = intero(0, 1);
      int64_t inizio = p - l / 2, fine = p + l / 2 + (c != 0 ? 50 : 0);
      if (tipo == 5 || tipo == 6) inizio = p - l, fine = p + 150;
      if (tipo == 7 || tipo == 8) inizio = p - l, fine = p + l;
      // A station beginning less than 350 m after the previous one's end, or ending at or before
      // 150 m, is skipped.
      if (inizio - 350 < fine_prima || fine <= 150) continue;
      // The stop mark is written over whatever its cell holds.
      if (tipo < 25 && !aspro_ && !prendi({cella(fine, -1)})) continue;
      fine_prima = fine;
      ++stazioni;
      std::vector<std::string> v{std::to_string(p), std::to_string(tipo), std::to_string(l)};
      for (size_t i = 3; i < 13; ++i) v.push_back(std::to_string(valore(g::stazione.campi[i])));
      // Four stations in five carry a time; the others write 0, 0, 0.
      const bool orario = moneta(0.8);
      v.push_back(std::to_string(orario ? intero(0, 23) : 0));
      v.push_back(std::to_string(orario ? intero(0, 59) : 0));
      v.push_back(std::to_string(orario ? intero(0, 59) : 0));
      v.push_back("Luogo " + std::to_string(stazioni));
      sezioni.back() += riga_t(g::stazione, v);
    }
    sezioni.emplace_back();
    sezioni.back() += "[rallentamenti]\r\n";
    for (int64_t x : posizioni(conta(1, 40), 600)) {
      const int64_t l = intero(0, 2000), f_ta = intero(0, 1);
      // A slow-down takes the cell after its start and the one after its end. Past 1500 m it also
      // takes the cell 1200 m before, and when f_ta is set four more cells counting down from
      // there.
      std::vector<int64_t> celle{cella(x, 1), cella(x + l, 1)};
      if (x > 1500) celle.push_back(cella(x - 1200, 1));
      if (x > 1500 && f_ta != 0) {
        for (int64_t i = 0; i < 4; ++i) celle.push_back(cella(x - 1200, 0) - i);
      }
      if (cella(x + l, 1) == cella(x, 1)) celle.pop_back();
      if (!prendi(celle)) continue;
      sezioni.back() += riga(g::rallentamento, {x, 5 * intero(2, 30), l, intero(0, 1), f_ta,
                                                moneta() ? 0 : intero(1, 100)});
    }
    sezioni.emplace_back();
    sezioni.back() += "[segnali]\r\n";
    // Signals start from 400 m and lie at least 300 m apart.
    for (int64_t x : posizioni(conta(4, 200), 300, 400)) {
      if (!prendi({cella(x, 1)})) continue;
      sezioni.back() += riga(g::segnale, {x, intero(1, 2), intero(0, 6), intero(0, 6), intero(0, 6),
                                          intero(0, 1), intero(0, 2), intero(0, 3), intero(0, 3),
                                          intero(0, 3), moneta() ? 0 : intero(0, 255)});
    }
    sezioni.emplace_back();
    sezioni.back() += "[codici]\r\n";
    for (int64_t x : posizioni(conta(1, 40), 100)) {
      if (!prendi({cella(x, 0)})) continue;
      // The code is "AC" three times in ten, otherwise a number from -5 to 400.
      sezioni.back() += riga_t(
          g::abbattimento,
          {std::to_string(x), moneta(0.3) ? std::string("AC") : std::to_string(intero(-5, 400))});
    }
    // Stations stay in the order of their positions, each section whole.
    if (aspro_) std::shuffle(sezioni.begin(), sezioni.end(), g_);
    for (const std::string& sezione : sezioni) s += sezione;
    return s + "[fine]\r\n";
  }

  // One engine for every draw, so a seed fixes the whole sequence of pairs.
  std::mt19937_64 g_;
  bool aspro_ = false;
  int32_t lunghezza_ = 0;
  int64_t ultima_ = 0;
  int64_t massimo_ = 0;
  int64_t cartelli_ = 0;
  // Cells held by the items of the current pair; coppia clears it, and prendi fills it.
  std::set<int64_t> occupate_;
};

struct conteggio_coppie {
  int valide = 0;
  int rifiutate = 0;                   // by the compile
  std::map<std::string, int> fallite;  // by the first thing that went wrong
  int non_dette = 0;                   // not brought back, and not said so, or said wrongly
  // The first inconsistent pair with its message and both texts, shown when the test fails.
  std::string prima_non_detta;
};

// Compiles one pair; when it compiles without error, decompiles its files,
// compiles the descriptions again and counts the pair by what came back.
void prova_coppia(conteggio_coppie& n, const std::string& linea, const std::string& treno,
                  int numero) {
  auto m = std::make_unique<modello>();
  m->linea = "Generata";
  m->treno = std::to_string(numero);
  // The long routes' plans, tens of megabytes, only now and then.
  const int32_t j = linea.size() < 20000 || numero % 8 == 0 ? 1 : 0;
  const esito_percorso e = compila_percorso(*m, {"l.txt", linea}, {"t.txt", treno}, j);
  if (!e.da_scrivere || compilazione_fallita(*m)) {
    ++n.rifiutate;
    return;
  }
  ++n.valide;
  const esito_ritorno esito = ritorno(codifica(*m), j != 0);
  if (esito.tutto().empty()) return;
  const std::string tutto = esito.tutto();
  // Counted by the first line of the combined message, so the same kind of loss across pairs adds
  // up under one key.
  ++n.fallite[tutto.substr(0, tutto.find('\n'))];
  // The post-increment is 0 only the first time, so just the first inconsistent pair is kept.
  if (esito.detto.empty() != esito.trovato.empty() && n.non_dette++ == 0) {
    n.prima_non_detta = tutto + "--- line:\n" + linea + "--- train:\n" + treno;
  }
}

// Prints every kind of pair not brought back, and the count of those that were.
void stampa_conteggio(const conteggio_coppie& n, const char* nome) {
  int fallite = 0;
  // Sums every kind of loss to tell how many valid pairs came back whole.
  for (const auto& [motivo, quante] : n.fallite) {
    std::printf("[ decompila ] %s: %d not brought back: %s\n", nome, quante, motivo.c_str());
    fallite += quante;
  }
  std::printf(
      "[ decompila ] %s: %d of %d valid pairs came back byte for byte (%d refused by "
      "the compile)\n",
      nome, n.valide - fallite, n.valide, n.rifiutate);
}

// Compiles `coppie` valid pairs of `generatore`, decompiles their files and
// compiles the descriptions again; counts and prints every pair not brought
// back.
conteggio_coppie prova_coppie(generatore_coppie& generatore, int coppie, const char* nome) {
  conteggio_coppie n;
  // Stops after `coppie` valid pairs or 4 × `coppie` tries. A generator whose pairs the compile
  // mostly refuses ends with fewer valid pairs, and the tests catch that by checking the count.
  for (int i = 0; n.valide < coppie && i < 4 * coppie; ++i) {
    const auto [linea, treno] = generatore.coppia();
    prova_coppia(n, linea, treno, i);
  }
  stampa_conteggio(n, nome);
  return n;
}

TEST(Decompila, GeneratedPairsComeBackByteForByte) {
  // Fixed seeds, so both runs draw the same pairs every time.
  generatore_coppie generatore(20261212, false);
  const conteggio_coppie n = prova_coppie(generatore, 300, "generated");
  EXPECT_EQ(n.valide, 300);
  EXPECT_TRUE(n.fallite.empty());
  EXPECT_EQ(n.non_dette, 0) << n.prima_non_detta;
}

// Crowded pairs: items written over each other, tunnels over tunnels, the
// train's sections in any order. Some come back only with rows out of route
// order or tunnels as layers.
TEST(Decompila, CrowdedPairsComeBackByteForByte) {
  generatore_coppie generatore(20261213, true);
  const conteggio_coppie n = prova_coppie(generatore, 200, "crowded");
  EXPECT_EQ(n.valide, 200);
  EXPECT_TRUE(n.fallite.empty());
  EXPECT_EQ(n.non_dette, 0) << n.prima_non_detta;
}

// Items written over others, each in a way that the rows in their sections'
// order and route order do not give back.
TEST(Decompila, ItemsWrittenOverOthersComeBack) {
  // A flat 5,000 m line with no tunnels, for the cases that only overlay train items.
  const std::string linea_piana =
      "[generale]\r\nlunghezza percorso, 5000\r\n[pendenze]\r\npendenza, 0, 0\r\n[fine]\r\n";
  // One station at the start, for the cases that only test tunnels.
  const std::string treno_alfa =
      "[generale]\r\nvelocita, 0, 100\r\n[stazioni]\r\n"
      "stazione, 0, 8, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 30, 0, Alfa\r\n[fine]\r\n";
  struct caso {
    const char* nome;
    std::string linea, treno;
  };
  const caso casi[] = {
      {"a tunnel far enough after one that runs under it keeps its type",
       "[generale]\r\nlunghezza percorso, 5000\r\n[pendenze]\r\npendenza, 0, 0\r\n"
       "[montagne]\r\nmontagna, 112, 3104, 23\r\nmontagna, 1043, 1252, 143\r\n"
       "montagna, 1410, 1865, 196\r\n[fine]\r\n",
       treno_alfa},
      {"a stop mark over a slow-down's distance board", linea_piana,
       "[generale]\r\nvelocita, 0, 100\r\n[rallentamenti]\r\n"
       "rallentamento, 2450, 40, 100, 0, 1, 16\r\n[stazioni]\r\n"
       "stazione, 0, 8, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 30, 0, Alfa\r\n"
       "stazione, 1000, 12, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 34, 0, Beta\r\n[fine]\r\n"},
      {"a tunnel that keeps its type after a tunnel that draws nothing",
       "[generale]\r\nlunghezza percorso, 5000\r\n[pendenze]\r\npendenza, 0, 0\r\n"
       "[montagne]\r\nmontagna, 195, 2196, 234\r\nmontagna, 334, 373, 26\r\n"
       "montagna, 630, 1234, 111\r\n[fine]\r\n",
       treno_alfa},
      {"a stop mark over the start of a slow-down without warning point", linea_piana,
       "[generale]\r\nvelocita, 0, 100\r\n[rallentamenti]\r\n"
       "rallentamento, 1348, 110, 502, 0, 0, 16\r\n[stazioni]\r\n"
       "stazione, 0, 8, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 30, 0, Alfa\r\n"
       "stazione, 1250, 23, 300, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 8, 34, 0, Beta\r\n[fine]\r\n"},
      {"a stop mark over a signal whose marks are 81 to 84", linea_piana,
       "[generale]\r\nvelocita, 0, 100\r\n[segnali]\r\n"
       "segnale, 4000, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0\r\n[stazioni]\r\n"
       "stazione, 0, 8, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 30, 0, Alfa\r\n"
       "stazione, 3950, 5, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 34, 0, Beta\r\n[fine]\r\n"},
      {"a signal's marks over one station's and under the next one's", linea_piana,
       "[generale]\r\nvelocita, 0, 100\r\n[stazioni]\r\n"
       "stazione, 0, 8, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 30, 0, Alfa\r\n"
       "stazione, 2600, 12, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 34, 0, Beta\r\n"
       "segnale, 2750, 1, 5, 6, 1, 0, 0, 0, 0, 0, 0\r\n"
       "stazione, 3050, 7, -200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 36, 0, Gamma\r\n[fine]\r\n"},
  };
  for (const caso& c : casi) {
    auto m = prova::compila_scenario(c.linea, c.treno);
    ASSERT_FALSE(compilazione_fallita(*m)) << c.nome;
    EXPECT_EQ(ritorno(codifica(*m), true).tutto(), "") << c.nome;
  }
}

// The pairs of the fuzz corpora that compile without error: each comes back.
TEST(Decompila, TheFuzzCorporaComeBackByteForByte) {
  // The corpus lies under the project directory; a missing corpus directory is skipped.
  const std::filesystem::path radice = std::filesystem::path(CARTELLA_PROGETTO) / "fuzz/corpus";
  conteggio_coppie n;
  int numero = 0;
  for (const char* cartella : {"compilazione", "descrizioni_equivalenti", "formattazione",
                               "decompila"}) {
    if (!std::filesystem::is_directory(radice / cartella)) continue;
    std::vector<std::filesystem::path> file;
    for (const auto& voce : std::filesystem::directory_iterator(radice / cartella)) {
      if (voce.is_regular_file()) file.push_back(voce.path());
    }
    // Sorted so the numbering, and with it which pairs get their plan, stays the same from run to
    // run.
    std::sort(file.begin(), file.end());
    for (const std::filesystem::path& percorso : file) {
      const std::string ingresso = prova::leggi_file(percorso);
      // The line and train are split at "\n%%\n". Without the separator the whole file is the line
      // and the train is empty.
      const size_t separatore = ingresso.find("\n%%\n");
      const std::string linea = ingresso.substr(0, separatore);
      const std::string treno =
          separatore == std::string::npos ? std::string() : ingresso.substr(separatore + 4);
      // The number runs across all directories, so every eighth file overall is compiled with its
      // plan.
      prova_coppia(n, linea, treno, numero++);
    }
  }
  stampa_conteggio(n, "fuzz corpora");
  // At least one corpus file must compile, or the test would pass without checking anything.
  EXPECT_GT(n.valide, 0);
  EXPECT_TRUE(n.fallite.empty());
  EXPECT_EQ(n.non_dette, 0) << n.prima_non_detta;
}

#ifndef _WIN32

using prova::cartella_temporanea;
using prova::esegui_con_argomenti;
using prova::esito_processo;
using prova::leggi_file;

TEST(ComandoDecompila, WritesDescriptionsThatCompileToTheSameFiles) {
  cartella_temporanea cartella;
  auto m = prova::scenario_minuscolo();
  const percorsi_scenario p = prova::scrivi_compilati(*m, cartella);
  esito_processo e = esegui_con_argomenti(
      {"decompila", p.planimetria.string(), p.elementi.string(), p.celle.string(), "-o", "testi"},
      cartella.percorso());
  ASSERT_EQ(e.stato, stato_uscita::successo) << e.errori;
  EXPECT_EQ(e.errori, "");
  const std::string linea = (cartella / "testi" / nome_descrizione_linea("Prova")).string();
  const std::string treno = (cartella / "testi" / nome_descrizione_treno("Prova", "1")).string();
  e = esegui_con_argomenti({"compila", linea, treno, "-o", "di_nuovo"}, cartella.percorso());
  ASSERT_EQ(e.stato, stato_uscita::successo) << e.errori;
  // Each recompiled file, matched by name, must equal the file written by scrivi_compilati.
  for (const std::filesystem::path& f : {p.planimetria, p.elementi, p.celle}) {
    EXPECT_EQ(leggi_file(cartella / "di_nuovo" / f.filename()), leggi_file(f)) << f;
  }
}

TEST(ComandoDecompila, DamagedUnreadableAndMissingFiles) {
  cartella_temporanea cartella;
  auto m = prova::scenario_minuscolo();
  const percorsi_scenario p = prova::scrivi_compilati(*m, cartella);
  const std::string dat = p.celle.string(), sim = p.elementi.string(),
                    piano = p.planimetria.string();
  std::string guasto = leggi_file(p.celle);
  guasto[18] ^= 1;
  prova::scrivi_file(cartella / "Guasto_1.dat", guasto);
  struct caso {
    std::vector<std::string> argomenti;
    int stato;
    const char* errore;
  };
  std::vector<caso> casi = {
      {{"decompila", piano, sim, (cartella / "Guasto_1.dat").string()},
       stato_uscita::errore_registrato,
       "codice_gara_og"},
      {{"decompila", piano, sim, (cartella / "Manca_1.dat").string()},
       stato_uscita::errore_file,
       "No such file"},
      {{"decompila", sim, dat}, stato_uscita::uso_errato, "--senza-planimetria\nRun"},
      {{"decompila", sim, dat, "--senza-planimetria", "-o", "senza"},
       stato_uscita::successo,
       "warning: no track plan given"},
  };
  // A route name that leads out of the directory, check codes and all.
  auto fuori = prova::compila_scenario(prova::linea_minuscola, prova::treno_minuscolo, "../Fuori");
  prova::scrivi_file(cartella / "Fuori_1.sim", codifica_file_elementi(*fuori));
  prova::scrivi_file(cartella / "Fuori_1.dat", codifica_file_celle(*fuori));
  casi.push_back({{"decompila", "Fuori_1.sim", "Fuori_1.dat", "--senza-planimetria"},
                  stato_uscita::errore_registrato,
                  "do not make good file names"});
  // Each case is checked by its status and by a part of its error text.
  for (const caso& c : casi) {
    const esito_processo e = esegui_con_argomenti(c.argomenti, cartella.percorso());
    EXPECT_EQ(e.stato, c.stato) << c.argomenti.back() << e.errori;
    EXPECT_NE(e.errori.find(c.errore), std::string::npos) << e.errori;
  }
  // No failed run wrote descriptions into the working directory or into its parent.
  EXPECT_FALSE(std::filesystem::exists(cartella / nome_descrizione_linea("Prova")));
  EXPECT_FALSE(std::filesystem::exists(cartella.percorso().parent_path() / "Fuori_linea.txt"));
}

#endif

}  // namespace
}  // namespace scenario
