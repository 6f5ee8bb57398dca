/*
 * Tests the language-server transport in the order data flows through it. leggi_quadro cuts a byte
 * stream into Content-Length frames, reporting a defect for a bad frame and then reading on;
 * interpreta_messaggio turns a body into a JSON-RPC message or a refusal carrying an error code
 * and an id; smistatore sends messages to the handlers registered on it and tracks initialize,
 * shutdown and exit. scrivi_quadro builds the well-formed frames used as inputs.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "protocollo/jsonrpc.h"
#include "protocollo/quadro.h"
#include "protocollo/smistatore.h"

namespace scenario::protocollo {
namespace {

// Every frame of `ingresso` as "body" or "!defect", up to the end.
std::vector<std::string> quadri(const std::string& ingresso, limiti_quadro limiti = {}) {
  std::istringstream in(ingresso);
  std::vector<std::string> letti;
  // The cap of 100 rounds turns a reader that never reports fine into a test failure instead of an
  // endless loop.
  for (int giri = 0; giri < 100; ++giri) {
    quadro_letto q = leggi_quadro(in, limiti);
    if (q.esito == esito_quadro::fine) return letti;
    // A defect gets a leading "!" so bodies and defects fit in one vector.
    letti.push_back(q.esito == esito_quadro::messaggio ? q.corpo : "!" + q.difetto);
  }
  ADD_FAILURE() << "no end";
  return letti;
}

TEST(Quadro, LeggeOgniQuadroERiprendeDopoUnoMalformato) {
  // Limits this small let the cases exceed them with a few bytes: 1000 "x" overflow the 40-byte
  // header line, 12 bytes the 10-byte body.
  limiti_quadro piccoli;
  piccoli.riga_intestazione = 40;
  piccoli.corpo = 10;
  struct caso {
    std::string ingresso;
    std::vector<std::string> attesi;
  } casi[] = {
      {scrivi_quadro("{}") + scrivi_quadro("[1]"), {"{}", "[1]"}},
      {"content-length:  3 \r\nContent-Type: x\r\n\r\nabc", {"abc"}},
      {"Content-Length: 2\n\nab", {"ab"}},
      {"\r\n\r\nContent-Length: 1\r\n\r\nx", {"x"}},
      {"Content-Length: 0\r\n\r\n", {""}},
      // A body cut short ends the input.
      {"Content-Length: 9\r\n\r\nabc", {}},
      {"Content-Length: 3", {}},
      {"Content-Type: x\r\n\r\n" + scrivi_quadro("ok"), {"!no Content-Length header", "ok"}},
      {"Content-Length: -1\r\n\r\n" + scrivi_quadro("ok"),
       {"!Content-Length is not a number", "ok"}},
      {"Content-Length: 99999999999999999999999\r\n\r\n" + scrivi_quadro("ok"),
       {"!Content-Length is not a number", "ok"}},
      {"garbage\r\n\r\n" + scrivi_quadro("ok"), {"!header line without a colon", "ok"}},
      {std::string(1000, 'x') + "\r\n\r\n" + scrivi_quadro("ok"), {"!header line too long", "ok"}},
      // Too long a body is skipped, not read into memory.
      {"Content-Length: 12\r\n\r\n123456789012" + scrivi_quadro("ok"),
       {"!message of 12 bytes, more than the 10 taken", "ok"}},
      {"Content-Length: 4000000000\r\n\r\nabc", {}},
  };
  // The cases show the header name matched without case and its value trimmed, a bare "\n" taken
  // as a line end, empty leading lines skipped, and a body cut short ending the input with no
  // defect; a body of 4000000000 bytes is over the limit and cannot be skipped past the end, so
  // nothing is returned.
  for (const caso& c : casi) {
    EXPECT_EQ(quadri(c.ingresso, piccoli), c.attesi) << c.ingresso.substr(0, 60);
  }
  std::string molte;
  // Forty header lines under the default limits give only the count defect, and the body "z" after
  // them is not returned as a message.
  for (int i = 0; i < 40; ++i) molte += "X-" + std::to_string(i) + ": 1\r\n";
  EXPECT_EQ(quadri(molte + "Content-Length: 1\r\n\r\nz"),
            std::vector<std::string>{"!too many header lines"});
}

TEST(Quadro, ScriveLaLunghezzaInByte) {
  // The quotes and "Verzù" make 7 characters, but ù takes two UTF-8 bytes, so the length is 8.
  EXPECT_EQ(scrivi_quadro("\"Verzù\""), "Content-Length: 8\r\n\r\n\"Verzù\"");
}

// Responses with result or error, and notifications without id, are accepted; a refusal keeps the
// request's id only when it is valid, so unparsable input, an array, an object id or no id give
// null.
TEST(JsonRpc, InterpretaORifiuta) {
  struct caso {
    std::string corpo;
    int32_t codice;  // 0: accepted
    std::string id;  // the id of the refusal, as JSON
  } casi[] = {
      {R"({"jsonrpc":"2.0","id":1,"method":"m","params":{}})", 0, ""},
      {R"({"jsonrpc":"2.0","method":"m"})", 0, ""},
      {R"({"jsonrpc":"2.0","id":"a","result":null})", 0, ""},
      {R"({"jsonrpc":"2.0","id":"a","error":{"code":1,"message":"x"}})", 0, ""},
      {R"({"jsonrpc":"2.0","id":1,"method":)", codice_errore::parse_error, "null"},
      {R"([1,2])", codice_errore::invalid_request, "null"},
      {R"({"id":3,"method":"m"})", codice_errore::invalid_request, "3"},
      {R"({"jsonrpc":"2.0","id":{},"method":"m"})", codice_errore::invalid_request, "null"},
      {R"({"jsonrpc":"2.0","id":4,"method":5})", codice_errore::invalid_request, "4"},
      {R"({"jsonrpc":"2.0","id":4,"method":"m","params":7})", codice_errore::invalid_request, "4"},
      {R"({"jsonrpc":"2.0","id":4})", codice_errore::invalid_request, "4"},
      {R"({"jsonrpc":"2.0"})", codice_errore::invalid_request, "null"},
  };
  for (const caso& c : casi) {
    auto esito = interpreta_messaggio(c.corpo);
    if (c.codice == 0) {
      EXPECT_TRUE(std::holds_alternative<messaggio>(esito)) << c.corpo;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<messaggio_rifiutato>(esito)) << c.corpo;
    EXPECT_EQ(std::get<messaggio_rifiutato>(esito).codice, c.codice) << c.corpo;
    EXPECT_EQ(std::get<messaggio_rifiutato>(esito).id.dump(), c.id) << c.corpo;
  }
}

// The dispatcher through a session: each line is a message in and the
// response out, or "-" for none.
TEST(Smistatore, CicloDiVitaEGestori) {
  // The constructor's callback builds the result of initialize.
  smistatore s([](const json&) { return json{{"capabilities", json::object()}}; });
  int notificate = 0;
  // at() throws on a missing "x", which the dispatcher reports as -32602.
  s.richiesta("eco", [](const json& p) { return p.at("x"); });
  s.richiesta("fallisce",
              [](const json&) -> json { throw errore_rpc(codice_errore::request_failed, "no"); });
  s.notifica("conta", [&](const json&) { ++notificate; });
  struct passo {
    std::string ingresso;
    std::string uscita;
  } passi[] = {
      {R"({"jsonrpc":"2.0","id":1,"method":"eco","params":{"x":1}})",
       R"({"error":{"code":-32002,"message":"the server is not initialized"},"id":1,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"2.0","method":"conta"})", "-"},
      {R"({"jsonrpc":"2.0","id":2,"method":"initialize","params":{}})",
       R"({"id":2,"jsonrpc":"2.0","result":{"capabilities":{}}})"},
      {R"({"jsonrpc":"2.0","method":"conta"})", "-"},
      {R"({"jsonrpc":"2.0","id":3,"method":"eco","params":{"x":[5]}})",
       R"({"id":3,"jsonrpc":"2.0","result":[5]})"},
      {R"({"jsonrpc":"2.0","id":4,"method":"eco","params":{"y":1}})", "-32602"},
      {R"({"jsonrpc":"2.0","id":5,"method":"fallisce"})",
       R"({"error":{"code":-32803,"message":"no"},"id":5,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"2.0","id":6,"method":"ignoto"})",
       R"({"error":{"code":-32601,"message":"no method ignoto"},"id":6,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"2.0","method":"ignota"})", "-"},
      {R"({"jsonrpc":"2.0","id":7,"method":"initialize"})", "-32600"},
      {R"({"jsonrpc":"2.0","id":8,"method":"shutdown"})",
       R"({"id":8,"jsonrpc":"2.0","result":null})"},
      {R"({"jsonrpc":"2.0","id":9,"method":"eco","params":{"x":1}})", "-32600"},
      {R"({"jsonrpc":"2.0","method":"conta"})", "-"},
  };
  for (const passo& p : passi) {
    auto m = std::get<messaggio>(interpreta_messaggio(p.ingresso));
    std::optional<json> r = s.smista(m);
    // For expected values starting with "-3" only the error code is compared, since the message
    // text is not fixed.
    std::string visto = !r                           ? "-"
                        : p.uscita.starts_with("-3") ? r->at("error").at("code").dump()
                                                     : r->dump();
    EXPECT_EQ(visto, p.uscita) << p.ingresso;
    EXPECT_FALSE(s.stato_uscita()) << p.ingresso;
  }
  // "conta" arrives three times, but before initialize and after shutdown it is dropped, so only
  // one call counts.
  EXPECT_EQ(notificate, 1);
  s.smista(std::get<messaggio>(interpreta_messaggio(R"({"jsonrpc":"2.0","method":"exit"})")));
  // stato_uscita stays empty through the session and becomes 0 on exit after shutdown.
  EXPECT_EQ(s.stato_uscita(), 0);
}

TEST(Smistatore, ExitSenzaShutdownEsceConUno) {
  smistatore s([](const json&) { return json::object(); });
  s.smista(std::get<messaggio>(interpreta_messaggio(R"({"jsonrpc":"2.0","method":"exit"})")));
  // Exit without a prior shutdown gives 1.
  EXPECT_EQ(s.stato_uscita(), 1);
}

}  // namespace
}  // namespace scenario::protocollo
