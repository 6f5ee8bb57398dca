/*
 * Drives the LSP server in process: sessione feeds JSON-RPC text to server_lsp::ricevi with a
 * chosen arrival time and keeps every message the server sends. Calling scadi moves time on, so
 * compiles waiting out their pause run and publish diagnostics. The editor tests copy the example
 * line and train into a temporary directory and open edited versions of the train. They then check
 * diagnostic ranges in UTF-16 units, versions, notes, code actions, hover, completion, symbols and
 * formatting. CicloSuFlussi runs esegui_server over string streams of framed messages to check
 * error replies and exit statuses. UriFile checks conversion between paths and file URIs in both
 * directions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/testo_windows_1252.h"
#include "cartella_temporanea.h"
#include "editor/ciclo_lsp.h"
#include "editor/server_lsp.h"
#include "editor/uri_file.h"
#include "protocollo/quadro.h"

namespace scenario::editor {
namespace {

using nlohmann::json;
using prova::cartella_temporanea;
using namespace std::chrono_literals;

const std::string esempi = std::string(CARTELLA_PROGETTO) + "/docs/esempi/";
const std::string nome_linea = "Cervolano-Sassolvento_linea.txt";
const std::string nome_treno = "Cervolano-Sassolvento_6731-.txt";

// The example's train, UTF-8, with row `riga` (from 1) replaced.
std::string treno_con(int riga, const std::string& nuova) {
  // The example is stored in Windows-1252 and converted to UTF-8, the encoding the editor sends.
  std::istringstream in(da_windows_1252(prova::leggi_file(esempi + nome_treno)));
  std::string testo, r;
  // getline drops the "\n" and keeps the "\r" of CRLF ends, so the replacement gets its own "\r";
  // riga 0 matches no row and returns the file unchanged.
  for (int n = 1; std::getline(in, r); ++n) testo += (n == riga ? nuova + "\r" : r) + "\n";
  return testo;
}

// A server driven by hand: messages in, the time of each given, what it
// sends kept.
struct sessione {
  std::vector<json> inviati;
  // The callback captures this, so a sessione must not be copied or moved once built.
  server_lsp server{[this](const json& m) { inviati.push_back(m); }, {}};
  // All times are offsets from t0, one hour past the clock's epoch.
  orologio::time_point t0 = orologio::time_point{} + 1h;
  int id = 0;

  explicit sessione(bool inizializza = true) {
    // Sends initialize first by default; sessione(false) leaves the server uninitialised.
    if (inizializza) richiesta("initialize", {{"capabilities", json::object()}});
  }
  void notifica(const std::string& metodo, json p, std::chrono::milliseconds a = 0ms) {
    // Notifications carry no id; `a` sets when the message arrives relative to t0.
    server.ricevi(json{{"jsonrpc", "2.0"}, {"method", metodo}, {"params", p}}.dump(), t0 + a);
  }
  json richiesta(const std::string& metodo, json p) {
    // Requests always arrive at t0, and each gets a fresh id.
    server.ricevi(json{{"jsonrpc", "2.0"}, {"id", ++id}, {"method", metodo}, {"params", p}}.dump(),
                  t0);
    // The reply is taken to be the last message sent while ricevi ran.
    return inviati.back();
  }
  void apri(const std::string& uri, const std::string& testo, int versione = 1) {
    notifica(
        "textDocument/didOpen",
        {{"textDocument",
          {{"uri", uri}, {"languageId", "scenario"}, {"version", versione}, {"text", testo}}}});
  }
  void cambia(const std::string& uri, int versione, json modifiche,
              std::chrono::milliseconds a = 0ms) {
    notifica(
        "textDocument/didChange",
        {{"textDocument", {{"uri", uri}, {"version", versione}}}, {"contentChanges", modifiche}},
        a);
  }
  // The offset is from t0, not from the previous call: a(199ms) followed by a(200ms) moves time by
  // 1 ms.
  void a(std::chrono::milliseconds dopo) { server.scadi(t0 + dopo); }
  // The diagnostics published for `uri`, each publication in order.
  std::vector<json> pubblicate(const std::string& uri) const {
    std::vector<json> p;
    for (const json& m : inviati) {
      // value() with a default skips replies, which have no method.
      if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri) {
        p.push_back(m["params"]);
      }
    }
    return p;
  }
  json posizione(const std::string& uri, int riga, int carattere) {
    return {{"textDocument", {{"uri", uri}}},
            {"position", {{"line", riga}, {"character", carattere}}}};
  }
};

struct coppia_su_disco {
  cartella_temporanea cartella;
  std::string uri_linea, uri_treno;
  explicit coppia_su_disco(bool con_linea = true, bool con_treno = true) {
    if (con_linea) {
      prova::scrivi_file(cartella / nome_linea, prova::leggi_file(esempi + nome_linea));
    }
    if (con_treno) {
      prova::scrivi_file(cartella / nome_treno, prova::leggi_file(esempi + nome_treno));
    }
    // generic_u8string gives forward slashes; its bytes are copied unchanged into a std::string.
    const std::u8string c = cartella.percorso().generic_u8string();
    const std::string base(c.begin(), c.end());
    uri_linea = uri_da_percorso(base + "/" + nome_linea);
    uri_treno = uri_da_percorso(base + "/" + nome_treno);
  }
};

// Renders a range as "line:char-line:char" so that it can be compared as a string.
std::string intervallo_di(const json& d) {
  const json& r = d["range"];
  return std::to_string(r["start"]["line"].get<int>()) + ":" +
         std::to_string(r["start"]["character"].get<int>()) + "-" +
         std::to_string(r["end"]["line"].get<int>()) + ":" +
         std::to_string(r["end"]["character"].get<int>());
}

// The compiler counts a character of Windows-1252 as one column, a tab as
// one; the editor counts UTF-16 units: a letter with an accent is one, a
// character beyond the BMP two (and the compiler's one "?").
TEST(ServerLsp, DiagnosticheConIntervalliInUnitaUtf16) {
  // Position 3910 is not a multiple of 50 and is flagged at its digits. "stazione," plus four
  // spaces is 13 units, giving 13-17. With tabs, "stazione\t,\t" is 11 units, giving 11-15.
  // "stazione Verzù," plus four spaces is 19 units, because ù is one unit. The train emoji counts
  // two units, so the range is 16-20.
  struct caso {
    std::string riga;
    std::string intervallo;
  } casi[] = {
      {"stazione,    3910,  12,   300,   0, 0, 0,   1, 1, 0,   3, 1, 1,    30,     7, 20,   0, L",
       "23:13-23:17"},
      {"stazione\t,\t3910,  12,   300,   0, 0, 0,   1, 1, 0,   3, 1, 1,    30,     7, 20,   0, L",
       "23:11-23:15"},
      {"stazione Verzù,    3910,  12,   300,   0, 0, 0,   1, 1, 0,   3, 1, 1,    30,     7, 20,   "
       "0, Verzù",
       "23:19-23:23"},
      {"stazione \U0001F682,    3910,  12,   300,   0, 0, 0,   1, 1, 0,   3, 1, 1,    30,     7, "
       "20,   0, L",
       "23:16-23:20"},
  };
  for (const caso& c : casi) {
    coppia_su_disco coppia;
    sessione s;
    s.apri(coppia.uri_treno, treno_con(24, c.riga), 7);
    s.a(199ms);
    EXPECT_TRUE(s.pubblicate(coppia.uri_treno).empty()) << "before the pause";
    // Nothing is published at 199 ms and one publication appears by 200 ms after opening.
    s.a(200ms);
    const auto treno = s.pubblicate(coppia.uri_treno);
    ASSERT_EQ(treno.size(), 1u) << c.riga;
    EXPECT_EQ(treno[0]["version"], 7);
    ASSERT_EQ(treno[0]["diagnostics"].size(), 1u) << treno[0].dump();
    const json& d = treno[0]["diagnostics"][0];
    EXPECT_EQ(intervallo_di(d), c.intervallo) << c.riga;
    EXPECT_EQ(d["severity"], 1);
    EXPECT_EQ(d["code"], 8);
    EXPECT_EQ(d["message"], "station position not a multiple of 50") << d.dump();
    // The line, closed, is published from the disk, clean.
    const auto linea = s.pubblicate(coppia.uri_linea);
    ASSERT_EQ(linea.size(), 1u);
    EXPECT_EQ(linea[0]["diagnostics"], json::array());
    EXPECT_FALSE(linea[0].contains("version"));
  }
}

// Changes put the compile off to the pause after the last; a change of an
// older version than the one held is dropped; a change in a range mends.
TEST(ServerLsp, PausaVersioniEModificheIncrementali) {
  coppia_su_disco coppia;
  sessione s;
  const std::string errata = treno_con(24,
                                       "stazione,    3910,  12,   300,   0, 0, 0,   1, 1, 0,  "
                                       " 3, 1, 1,    30,     7, 20,   0, Lamaverde");
  s.apri(coppia.uri_treno, treno_con(0, ""), 1);
  // Version 3 arrives at 150 ms with the faulty row. Version 2, older, arrives at 160 ms and is
  // dropped.
  s.cambia(coppia.uri_treno, 3, json::array({{{"text", errata}}}), 150ms);
  s.cambia(coppia.uri_treno, 2, json::array({{{"text", treno_con(0, "")}}}), 160ms);
  s.a(300ms);
  EXPECT_TRUE(s.pubblicate(coppia.uri_treno).empty());
  // Nothing appears at 300 ms but a publication appears by 350 ms, i.e. 200 ms after version 3.
  // The dropped change did not restart the pause, or the publication would wait until 360 ms.
  s.a(350ms);
  auto p = s.pubblicate(coppia.uri_treno);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0]["version"], 3);
  ASSERT_EQ(p[0]["diagnostics"].size(), 1u);

  // Characters 15-16 hold the "1" of 3910; replacing it with "0" gives 3900, a multiple of 50, so
  // version 4 is clean.
  s.cambia(coppia.uri_treno, 4,
           json::array({{{"range",
                          {{"start", {{"line", 23}, {"character", 15}}},
                           {"end", {{"line", 23}, {"character", 16}}}}},
                         {"text", "0"}}}));
  s.a(200ms);
  p = s.pubblicate(coppia.uri_treno);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1]["version"], 4);
  EXPECT_EQ(p[1]["diagnostics"], json::array()) << p[1].dump();
}

// The open line's text, not its file, is what the open train compiles with;
// a collision's note is the related information, at the other row.
TEST(ServerLsp, TestiApertiENote) {
  coppia_su_disco coppia;
  sessione s;
  s.apri(coppia.uri_treno, treno_con(33, "segnale,     960,   2, 3, 1,  0, 0,    0,  0,0,0, 0"));
  s.a(200ms);
  const auto p = s.pubblicate(coppia.uri_treno);
  ASSERT_EQ(p.size(), 1u);
  std::vector<std::string> visti;
  for (const json& d : p[0]["diagnostics"]) {
    std::string v = d["code"].dump() + " " + intervallo_di(d);
    for (const json& n : d.value("relatedInformation", json::array())) {
      // A note located in any other document is labelled "?".
      v += " note " + std::string(n["location"]["uri"] == coppia.uri_treno ? "train " : "? ") +
           intervallo_di(n["location"]);
    }
    visti.push_back(v);
  }
  ASSERT_FALSE(visti.empty());
  EXPECT_EQ(visti[0], "16 32:13-32:16 note train 31:13-31:16") << p[0].dump(1);

  sessione accorciata;
  accorciata.apri(coppia.uri_treno, treno_con(0, ""));
  std::string linea = da_windows_1252(prova::leggi_file(esempi + nome_linea));
  // Changes only the first occurrence of 17200. The line file on disk is unchanged, so the code 15
  // diagnostic can come only from the open text.
  linea.replace(linea.find("17200"), 5, "5000");
  accorciata.apri(coppia.uri_linea, linea);
  accorciata.a(200ms);
  const auto q = accorciata.pubblicate(coppia.uri_treno);
  ASSERT_EQ(q.size(), 1u);
  ASSERT_FALSE(q[0]["diagnostics"].empty());
  EXPECT_EQ(q[0]["diagnostics"][0]["code"], 15) << q[0].dump(1);
}

TEST(ServerLsp, SenzaCompagno) {
  {
    coppia_su_disco solo_treno(false, true);
    sessione s;
    s.apri(solo_treno.uri_treno, treno_con(0, ""));
    s.a(200ms);
    const auto p = s.pubblicate(solo_treno.uri_treno);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0]["diagnostics"].size(), 1u);
    // Severity 2 is an LSP warning; the missing line file is reported but not as an error.
    EXPECT_EQ(p[0]["diagnostics"][0]["severity"], 2);
    EXPECT_NE(p[0]["diagnostics"][0]["message"].get<std::string>().find(
                  "no line description Cervolano-Sassolvento_linea.txt"),
              std::string::npos);
  }
  coppia_su_disco sola_linea(true, false);
  sessione s;
  std::string linea = da_windows_1252(prova::leggi_file(esempi + nome_linea));
  // The 10-character header becomes the 9-character "[pendenz]", which the diagnostic spans as
  // 27:0-27:9.
  linea.replace(linea.find("[pendenze]"), 10, "[pendenz]");
  s.apri(sola_linea.uri_linea, linea);
  s.a(200ms);
  const auto p = s.pubblicate(sola_linea.uri_linea);
  ASSERT_EQ(p.size(), 1u);
  ASSERT_EQ(p[0]["diagnostics"].size(), 1u) << p[0].dump();
  EXPECT_EQ(p[0]["diagnostics"][0]["severity"], 2);
  EXPECT_EQ(intervallo_di(p[0]["diagnostics"][0]), "27:0-27:9");
  // The misspelt header's quick fix.
  const json azioni = s.richiesta(
      "textDocument/codeAction",
      {{"textDocument", {{"uri", sola_linea.uri_linea}}},
       {"range",
        {{"start", {{"line", 27}, {"character", 2}}}, {"end", {{"line", 27}, {"character", 2}}}}},
       {"context", {{"diagnostics", json::array()}}}});
  ASSERT_EQ(azioni["result"].size(), 1u) << azioni.dump();
  EXPECT_EQ(azioni["result"][0]["title"], "Replace with '[pendenze]'");
  EXPECT_EQ(azioni["result"][0]["edit"]["changes"][sola_linea.uri_linea][0]["newText"],
            "[pendenze]");
}

TEST(ServerLsp, CorrezioneDellaPosizione) {
  coppia_su_disco coppia;
  sessione s;
  // 3930 lies 20 from 3950 and 30 from 3900; the single action proposes 3950 and replaces the
  // digits at 23:13-23:17.
  s.apri(coppia.uri_treno, treno_con(24,
                                     "stazione,    3930,  12,   300,   0, 0, 0,   1, 1, 0,  "
                                     " 3, 1, 1,    30,     7, 20,   0, Lamaverde"));
  s.a(200ms);
  const json azioni = s.richiesta(
      "textDocument/codeAction",
      {{"textDocument", {{"uri", coppia.uri_treno}}},
       {"range",
        {{"start", {{"line", 23}, {"character", 0}}}, {"end", {{"line", 23}, {"character", 80}}}}},
       {"context", {{"diagnostics", json::array()}}}});
  ASSERT_EQ(azioni["result"].size(), 1u) << azioni.dump();
  EXPECT_EQ(azioni["result"][0]["title"], "Round to 3950");
  EXPECT_EQ(intervallo_di(azioni["result"][0]["edit"]["changes"][coppia.uri_treno][0]),
            "23:13-23:17");
}

TEST(ServerLsp, Hover) {
  coppia_su_disco coppia;
  sessione s;
  s.apri(coppia.uri_treno, treno_con(0, ""));
  s.apri(coppia.uri_linea, da_windows_1252(prova::leggi_file(esempi + nome_linea)));
  s.a(200ms);
  // In the unchanged train, 23:13 is on 3900, and 3900 / 50 = 78 gives cell 78. 23:200 is past the
  // end of the row and expects a null result.
  struct caso {
    std::string uri;
    int riga, carattere;
    std::vector<std::string> contiene;  // empty: no hover
  } casi[] = {
      {coppia.uri_treno,
       23,
       13,
       {"**`posizione`** of `stazione`: m, 32-bit", "cell 78 (3900 to 3949 m), at km 3+900."}},
      {coppia.uri_treno, 24, 14, {"cell 172 (8600 to 8649 m), at km 8+950."}},
      {coppia.uri_treno, 23, 20, {"**`tipo`** of `stazione`: 8-bit, 0 to 255", "type of place"}},
      {coppia.uri_treno, 23, 3, {"### `stazione`", "| `posizione` | m | 32-bit |"}},
      {coppia.uri_treno,
       21,
       4,
       {"**`[stazioni]`**: a section of the train description", "- `stazione`"}},
      {coppia.uri_treno, 26, 90, {"**`nome`** of `stazione`: text"}},
      {coppia.uri_treno, 23, 200, {}},
      {coppia.uri_linea,
       1,
       24,
       {"**`lunghezza`** of `lunghezza percorso`: m, 32-bit, 0 to 1000000"}},
  };
  // A place that is no whole number is refused, not converted.
  json storta = s.posizione(coppia.uri_treno, 23, 0);
  // 1e300 is a number but no integer; -32602 is JSON-RPC's invalid-params code.
  storta["position"]["character"] = 1e300;
  EXPECT_EQ(s.richiesta("textDocument/hover", storta)["error"]["code"], -32602);
  for (const caso& c : casi) {
    const json r = s.richiesta("textDocument/hover", s.posizione(c.uri, c.riga, c.carattere));
    std::string testo =
        r["result"].is_null() ? "" : r["result"]["contents"]["value"].get<std::string>();
    if (c.contiene.empty()) {
      EXPECT_TRUE(r["result"].is_null()) << r.dump();
    }
    for (const std::string& atteso : c.contiene) {
      EXPECT_NE(testo.find(atteso), std::string::npos) << c.riga << ":" << c.carattere << "\n"
                                                       << testo;
    }
  }
}

TEST(ServerLsp, CompletamentoESimboli) {
  coppia_su_disco coppia;
  sessione s;
  // Row 34 becomes "seg", so 32:3 is just after the typed prefix.
  s.apri(coppia.uri_treno, treno_con(33, "seg"));
  struct caso {
    int riga, carattere;
    std::string etichetta;  // empty: no proposals
    std::string inserimento;
  } casi[] = {
      {32, 3, "segnale",
       "segnale,  ${1:posizione}, ${2:sx}, ${3:s1}, ${4:s2}, ${5:s3}, ${6:rapp}, ${7:dx}, "
       "${8:d1}, ${9:d2}, ${10:d3}, ${11:tempo}"},
      {32, 3, "[rallentamenti]", "[rallentamenti]"},
      {6, 0, "aderenza", "aderenza,  ${1:posizione}, ${2:aderenza}"},
      {0, 0, "[generale]", "[generale]"},
      {23, 12, "", ""},
  };
  for (const caso& c : casi) {
    const json r =
        s.richiesta("textDocument/completion", s.posizione(coppia.uri_treno, c.riga, c.carattere));
    if (c.etichetta.empty()) {
      EXPECT_EQ(r["result"], json::array());
      continue;
    }
    bool trovata = false;
    for (const json& p : r["result"]) {
      if (p["label"] != c.etichetta) continue;
      trovata = true;
      EXPECT_EQ(p["insertText"], c.inserimento);
      // insertTextFormat 2 marks the text as an LSP snippet with ${n:...} placeholders.
      EXPECT_EQ(p["insertTextFormat"], 2);
    }
    EXPECT_TRUE(trovata) << c.etichetta << " at " << c.riga << ":" << c.carattere;
  }
  // Under [segnali] nothing of another section.
  const json sotto_segnali =
      s.richiesta("textDocument/completion", s.posizione(coppia.uri_treno, 32, 3));
  // A completion at 32:3 must not offer `stazione`, a row of another section.
  for (const json& p : sotto_segnali["result"]) EXPECT_NE(p["label"], "stazione");

  const json simboli =
      s.richiesta("textDocument/documentSymbol", {{"textDocument", {{"uri", coppia.uri_treno}}}});
  std::vector<std::string> nomi;
  for (const json& x : simboli["result"]) nomi.push_back(x["name"]);
  ASSERT_GE(nomi.size(), 6u);
  // Stations are named by their name, other rows by kind and position, in document order.
  EXPECT_EQ(std::vector<std::string>(nomi.begin(), nomi.begin() + 6),
            (std::vector<std::string>{"Cervolano", "segnale 950 m", "rallentamento 2700 m",
                                      "Lamaverde", "segnale 8150 m", "Rocca Nevola"}));
}

TEST(ServerLsp, Formattazione) {
  struct caso {
    std::string testo;
    // The cases trim trailing blanks, align values, and keep CRLF or LF as found. Already
    // formatted text yields no edit. A character beyond the BMP gets -32803.
    std::string atteso;  // "=": no edit; "!": refused
  } casi[] = {
      {"[generale]  \r\nnumero vetture,  2 \t\r\n[fine]\r\n",
       "[generale]\r\nnumero vetture,    2\r\n[fine]\r\n"},
      // The buffer's own line ends are kept.
      {"[generale]  \nsabbia, 5 \n[fine]", "[generale]\nsabbia,    5\n[fine]"},
      {"[generale]\r\n[fine]\r\n", "="},
      {"[generale] \r\nstazione, 0, \U0001F682\r\n", "!"},
  };
  for (const caso& c : casi) {
    sessione s;
    // The URI points at no file on disk; only the opened text is formatted.
    s.apri("file:///x/R_1-.txt", c.testo);
    const json r = s.richiesta("textDocument/formatting",
                               {{"textDocument", {{"uri", "file:///x/R_1-.txt"}}},
                                {"options", {{"tabSize", 2}, {"insertSpaces", true}}}});
    if (c.atteso == "!") {
      EXPECT_EQ(r["error"]["code"], -32803) << r.dump();
    } else if (c.atteso == "=") {
      EXPECT_EQ(r["result"], json::array());
    } else {
      ASSERT_EQ(r["result"].size(), 1u) << r.dump();
      EXPECT_EQ(r["result"][0]["newText"], c.atteso);
      // A single edit that starts at 0:0 replaces the text.
      EXPECT_EQ(r["result"][0]["range"]["start"], (json{{"line", 0}, {"character", 0}}));
    }
  }
}

// Frames in, frames out, through the loop: a malformed frame answered with a
// ParseError and served on; the exit status by the life cycle.
TEST(ServerLsp, CicloSuFlussi) {
  // Wraps a message body in a Content-Length frame.
  const auto quadro = [](const json& m) { return protocollo::scrivi_quadro(m.dump()); };
  const json initialize = {
      {"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}};
  const json shutdown = {{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}};
  const json exit = {{"jsonrpc", "2.0"}, {"method", "exit"}};
  struct caso {
    std::string ingresso;
    int stato;
    // A non-numeric length and the body "{x}" each get a ParseError and reading goes on. After
    // exit, the second initialize is never answered and the status is 0. Exit without shutdown
    // gives 1, and input ending after shutdown gives 0. Input ending before shutdown, or empty
    // input, gives 1.
    std::vector<std::string> risposte;  // id, or the error code, of each frame out
  } casi[] = {
      {quadro(initialize) + "Content-Length: x\r\n\r\n" + "Content-Length: 3\r\n\r\n{x}" +
           quadro(shutdown) + quadro(exit) + quadro(initialize),
       0,
       {"1", "-32700", "-32700", "2"}},
      {quadro(initialize) + quadro(exit), 1, {"1"}},
      {quadro(initialize) + quadro(shutdown), 0, {"1", "2"}},
      {quadro(initialize), 1, {"1"}},
      {"", 1, {}},
  };
  for (const caso& c : casi) {
    std::istringstream in(c.ingresso);
    std::ostringstream out;
    EXPECT_EQ(esegui_server(in, out, {}, true), c.stato);
    std::istringstream uscita(out.str());
    std::vector<std::string> risposte;
    for (;;) {
      protocollo::quadro_letto q = protocollo::leggi_quadro(uscita);
      // Reading stops at the first outcome that is not a message, such as the end of the output.
      if (q.esito != protocollo::esito_quadro::messaggio) break;
      const json m = json::parse(q.corpo);
      // Error replies are listed by their code, the others by their id.
      risposte.push_back(m.contains("error") ? m["error"]["code"].dump() : m["id"].dump());
    }
    EXPECT_EQ(risposte, c.risposte) << c.ingresso.substr(0, 80);
  }
}

TEST(UriFile, AndataERitorno) {
  struct caso {
    std::string percorso, uri;
  } casi[] = {
      {"/tmp/a b/Verzù_linea.txt", "file:///tmp/a%20b/Verz%C3%B9_linea.txt"},
      {"C:/linee/x#1.txt", "file:///C:/linee/x%231.txt"},
  };
  for (const caso& c : casi) {
    EXPECT_EQ(uri_da_percorso(c.percorso), c.uri);
    EXPECT_EQ(percorso_da_uri(c.uri), c.percorso);
  }
  // An encoded colon is decoded and the drive letter keeps its case.
  EXPECT_EQ(percorso_da_uri("file:///c%3A/x.txt"), "c:/x.txt");
  // The scheme is matched case-insensitively, and the host localhost is accepted and dropped.
  EXPECT_EQ(percorso_da_uri("FILE://localhost/x"), "/x");
  // Another scheme, another host, an encoded NUL and an empty path all give nullopt.
  for (const char* rifiutato : {"untitled:1", "file://altra/x", "file:///a%00b", "file:"}) {
    EXPECT_EQ(percorso_da_uri(rifiutato), std::nullopt) << rifiutato;
  }
}

}  // namespace
}  // namespace scenario::editor
