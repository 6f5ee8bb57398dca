/*
 * Turns JSON-RPC messages of the language server protocol into the editor's features and sends
 * their results back through `invia_`. Open documents live in `documenti_`. Each open, change,
 * save or close puts a compile of the route's line description into `in_attesa_`, keyed by that
 * line's path, and `scadi` runs the compiles whose time has passed. A compile pairs the line with
 * each open train of the same folder and line, or otherwise with one train found on disk, and
 * publishes diagnostics for each file. The last published diagnostics and the line's progressives
 * are kept for code actions and hover.
 */
#include "editor/server_lsp.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "editor/abbinamento.h"
#include "editor/aiuti.h"
#include "editor/righe_descrizione.h"
#include "editor/simboli.h"
#include "editor/uri_file.h"

namespace scenario::editor {

namespace {

using protocollo::json;

json posizione_json(const posizione& p) { return {{"line", p.riga}, {"character", p.carattere}}; }

json intervallo_json(const intervallo& i) {
  return {{"start", posizione_json(i.inizio)}, {"end", posizione_json(i.fine)}};
}

// A whole number of the message within [minimo, massimo]: a float or a value
// out of range is refused, never converted.
int64_t intero(const json& j, int64_t minimo, int64_t massimo) {
  // Bools and floats fail here, since neither counts as a whole number.
  if (!j.is_number_integer()) {
    throw protocollo::errore_rpc(protocollo::codice_errore::invalid_params,
                                 "not a whole number: " + j.dump());
  }
  // An unsigned value is clamped to massimo+1 before the cast, so a huge uint64 cannot wrap to a
  // negative value that passes; for example 2^63 with massimo INT32_MAX becomes 2147483648 and is
  // refused below.
  const bool senza_segno = j.is_number_unsigned();
  const int64_t n = senza_segno ? static_cast<int64_t>(std::min<uint64_t>(
                                      j.get<uint64_t>(), static_cast<uint64_t>(massimo) + 1))
                                : j.get<int64_t>();
  if (n < minimo || n > massimo) {
    throw protocollo::errore_rpc(protocollo::codice_errore::invalid_params,
                                 "out of range: " + j.dump());
  }
  return n;
}

// Lines and characters of a position must lie in 0..INT32_MAX.
int32_t indice(const json& j) {
  return static_cast<int32_t>(intero(j, 0, std::numeric_limits<int32_t>::max()));
}

posizione posizione_da(const json& j) { return {indice(j.at("line")), indice(j.at("character"))}; }

intervallo intervallo_da(const json& j) {
  return {posizione_da(j.at("start")), posizione_da(j.at("end"))};
}

// The kinds of the protocol's SymbolKind that stand nearest to each item.
int genere_simbolo_lsp(genere_simbolo g) {
  switch (g) {
    case genere_simbolo::stazione:
      return 3;  // Namespace: a place that holds a timetable
    case genere_simbolo::segnale:
      return 24;  // Event
    case genere_simbolo::rallentamento:
      return 25;  // Operator
    case genere_simbolo::galleria:
      return 19;  // Object
    case genere_simbolo::curva:
      return 12;  // Function
    default:
      // Every other kind, the boards, falls here.
      return 14;  // Constant: a board
  }
}

}  // namespace

// The initialize reply is built inside the handler, so `opzioni_.versione` is read when the
// request comes; `opzioni_` is declared before `smistatore_`, so it is already set. A "change" of
// 2 asks for incremental edits, which is why didChange reads ranges.
server_lsp::server_lsp(invio invia, opzioni_server opzioni)
    : invia_(std::move(invia)), opzioni_(std::move(opzioni)), smistatore_([this](const json&) {
        return json{{"capabilities",
                     {{"positionEncoding", "utf-16"},
                      {"textDocumentSync",
                       {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
                      {"hoverProvider", true},
                      {"completionProvider", {{"triggerCharacters", {"["}}}},
                      {"documentSymbolProvider", true},
                      {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
                      {"documentFormattingProvider", true}}},
                    {"serverInfo", {{"name", "generatore"}, {"version", opzioni_.versione}}}};
      }) {
  // Handlers are registered only after `smistatore_` is built.
  registra_metodi();
}

void server_lsp::ricevi(std::string_view corpo, orologio::time_point adesso) {
  // The time is stored before dispatch, because the notification handlers schedule compiles from
  // `adesso_`.
  adesso_ = adesso;
  auto m = protocollo::interpreta_messaggio(corpo);
  // A message that cannot be read as a request or notification is answered with an error carrying
  // its own id.
  if (auto* r = std::get_if<protocollo::messaggio_rifiutato>(&m)) {
    invia_(protocollo::nuova_risposta_errore(r->id, r->codice, r->motivo));
    return;
  }
  // Notifications return nothing here; only requests produce a reply.
  if (std::optional<json> risposta = smistatore_.smista(std::get<protocollo::messaggio>(m))) {
    invia_(*risposta);
  }
}

void server_lsp::ricevi_malformato(const std::string& difetto) {
  invia_(
      protocollo::nuova_risposta_errore(nullptr, protocollo::codice_errore::parse_error, difetto));
}

std::optional<orologio::time_point> server_lsp::scadenza() const {
  std::optional<orologio::time_point> prima;
  // A linear scan: the earliest due time among all waiting compiles.
  for (const auto& [chiave, quando] : in_attesa_) {
    if (!prima || quando < *prima) prima = quando;
  }
  return prima;
}

void server_lsp::scadi(orologio::time_point adesso) {
  // Due keys are gathered first, because erasing from the map while ranging over it would
  // invalidate the loop.
  std::vector<std::string> dovute;
  for (const auto& [chiave, quando] : in_attesa_) {
    if (quando <= adesso) dovute.push_back(chiave);
  }
  for (const std::string& chiave : dovute) {
    in_attesa_.erase(chiave);
    compila_percorso_di(chiave);
  }
}

std::optional<std::string> server_lsp::percorso_di(const std::string& uri) const {
  return percorso_da_uri(uri);
}

std::string server_lsp::uri_di(const std::string& percorso) const {
  // The URI of an open document with that path is preferred, so diagnostics match the URI the
  // client sent; otherwise a URI is built from the path.
  for (const auto& [uri, d] : documenti_.tutti()) {
    if (percorso_di(uri) == percorso) return uri;
  }
  return uri_da_percorso(percorso);
}

std::optional<grammatica::formato> server_lsp::formato_uri(const std::string& uri) const {
  // A URI that is not a file: URI is matched by its raw text.
  const std::optional<nome_descrizione> n = analizza_nome(percorso_di(uri).value_or(uri));
  if (!n) return std::nullopt;
  return n->formato;
}

std::optional<std::string> server_lsp::testo_di(const std::string& percorso) const {
  // An open document's text wins over the disk, so unsaved edits are compiled.
  for (const auto& [uri, d] : documenti_.tutti()) {
    if (percorso_di(uri) == percorso) return d.testo;
  }
  return leggi_da_disco(percorso);
}

const documento& server_lsp::documento_di(const json& parametri) const {
  const std::string uri = parametri.at("textDocument").at("uri").get<std::string>();
  const documento* d = documenti_.trova(uri);
  if (d == nullptr) {
    throw protocollo::errore_rpc(protocollo::codice_errore::request_failed,
                                 "the document " + uri + " is not open");
  }
  return *d;
}

void server_lsp::programma(const std::string& uri, orologio::time_point adesso) {
  // URIs that are not file: URIs and names that are not descriptions are never compiled.
  const std::optional<std::string> percorso = percorso_di(uri);
  if (!percorso) return;
  // A train and its line map through `percorso_linea` to the line's path, so they share one
  // pending entry.
  const std::optional<nome_descrizione> n = analizza_nome(*percorso);
  if (!n) return;
  // A later change puts the compile off again: only the pause after the last
  // one counts.
  in_attesa_[percorso_linea(*n)] = adesso + opzioni_.pausa;
}

// `chiave` is the path of a line description, as stored in `in_attesa_`.
void server_lsp::compila_percorso_di(const std::string& chiave) {
  const auto inizio = orologio::now();
  const std::optional<nome_descrizione> n = analizza_nome(chiave);
  if (!n) return;
  // The trains of the route that are open, each compiled with the line.
  std::vector<std::string> treni;
  // Only open documents are scanned here; trains on disk are looked for further down.
  for (const auto& [uri, d] : documenti_.tutti()) {
    const std::optional<std::string> p = percorso_di(uri);
    if (!p) continue;
    const std::optional<nome_descrizione> t = analizza_nome(*p);
    if (t && t->formato == grammatica::formato::treno && t->cartella == n->cartella &&
        t->linea == n->linea) {
      treni.push_back(*p);
    }
  }
  const std::optional<std::string> testo_linea = testo_di(chiave);
  // Without a line text, each open train gets one warning and the line itself publishes nothing.
  if (!testo_linea) {
    for (const std::string& t : treni) {
      diagnostica_editor d;
      d.gravita = gravita_editor::avviso;
      d.dove = intervallo_campo(righe_utf8(testo_di(t).value_or("")), 0, 0);
      d.messaggio = "no line description " + n->linea +
                    "_linea.txt beside it: the train is "
                    "compiled with the line of its route, and without it nothing is checked";
      pubblica(t, {d});
    }
    return;
  }
  const sorgente linea{chiave, *testo_linea};
  if (treni.empty()) {
    // Closed, the line pairs with the first train of its route on the disk.
    for (const std::string& t : treni_su_disco(*n)) {
      if (testo_di(t)) {
        treni.push_back(t);
        break;
      }
    }
  }
  bool linea_pubblicata = false;
  // Each train is compiled with the line on its own. The progressives of each compile overwrite
  // the earlier ones, so the last train's stay. The line's own diagnostics are published only from
  // the first pairing, so a line with several trains gets one set.
  for (const std::string& t : treni) {
    const std::optional<std::string> testo = testo_di(t);
    if (!testo) continue;
    esito_editor e = compila_per_editor(linea, sorgente{t, *testo});
    progressive_[chiave] = e.progressive;
    pubblica(t, std::move(e.per_file[t]));
    if (!linea_pubblicata) pubblica(chiave, std::move(e.per_file[chiave]));
    linea_pubblicata = true;
  }
  // With no train to pair, the line is compiled alone.
  if (!linea_pubblicata) {
    esito_editor e = compila_per_editor(linea, std::nullopt);
    progressive_[chiave] = e.progressive;
    pubblica(chiave, std::move(e.per_file[chiave]));
  }
  // The measure covers the whole call, publishing included.
  durata_ = std::chrono::duration_cast<std::chrono::microseconds>(orologio::now() - inizio);
}

void server_lsp::pubblica(const std::string& percorso,
                          std::vector<diagnostica_editor> diagnostiche) {
  const std::string uri = uri_di(percorso);
  json elenco = json::array();
  for (const diagnostica_editor& d : diagnostiche) {
    json j = {{"range", intervallo_json(d.dove)},
              {"severity", static_cast<int>(d.gravita)},
              {"source", "generatore"},
              {"message", d.messaggio}};
    // A `numero` of 0 means the diagnostic has no code.
    if (d.numero != 0) j["code"] = d.numero;
    if (!d.note.empty()) {
      json note = json::array();
      for (const nota_editor& n : d.note) {
        note.push_back(
            {{"location", {{"uri", uri_di(n.percorso)}, {"range", intervallo_json(n.dove)}}},
             {"message", n.testo}});
      }
      j["relatedInformation"] = std::move(note);
    }
    elenco.push_back(std::move(j));
  }
  json parametri = {{"uri", uri}, {"diagnostics", std::move(elenco)}};
  // A version is sent only for a document that is open.
  if (const documento* d = documenti_.trova(uri)) parametri["version"] = d->versione;
  // Stored by URI after the JSON is built; codeAction indexes this vector with
  // `correzione::diagnostica`.
  pubblicate_[uri] = std::move(diagnostiche);
  invia_(protocollo::nuova_notifica("textDocument/publishDiagnostics", std::move(parametri)));
}

void server_lsp::registra_metodi() {
  smistatore_.notifica("textDocument/didOpen", [this](const json& p) {
    const json& d = p.at("textDocument");
    const std::string uri = d.at("uri").get<std::string>();
    // A missing version is taken as 0.
    documenti_.apri(uri, d.at("text").get<std::string>(),
                    intero(d.value("version", json(0)), std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max()));
    programma(uri, adesso_);
  });
  smistatore_.notifica("textDocument/didChange", [this](const json& p) {
    const json& d = p.at("textDocument");
    const std::string uri = d.at("uri").get<std::string>();
    std::vector<modifica> modifiche;
    for (const json& c : p.at("contentChanges")) {
      modifica m;
      if (c.contains("range")) m.dove = intervallo_da(c.at("range"));
      m.testo = c.at("text").get<std::string>();
      modifiche.push_back(std::move(m));
    }
    // A compile is scheduled only when `cambia` returns true.
    if (documenti_.cambia(uri,
                          intero(d.at("version"), std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max()),
                          modifiche))
      programma(uri, adesso_);
  });
  smistatore_.notifica("textDocument/didSave", [this](const json& p) {
    programma(p.at("textDocument").at("uri").get<std::string>(), adesso_);
  });
  // Closing clears the client's diagnostics and forgets the stored ones. It then schedules a
  // compile, so the route is checked again with the text read from disk.
  smistatore_.notifica("textDocument/didClose", [this](const json& p) {
    const std::string uri = p.at("textDocument").at("uri").get<std::string>();
    documenti_.chiudi(uri);
    pubblicate_.erase(uri);
    invia_(protocollo::nuova_notifica("textDocument/publishDiagnostics",
                                      {{"uri", uri}, {"diagnostics", json::array()}}));
    programma(uri, adesso_);
  });

  // Hover uses the progressives of the route's last compile, or empty ones when none has run yet.
  smistatore_.richiesta("textDocument/hover", [this](const json& p) -> json {
    const std::string uri = p.at("textDocument").at("uri").get<std::string>();
    const documento& d = documento_di(p);
    const std::optional<grammatica::formato> f = formato_uri(uri);
    if (!f) return nullptr;
    progressive_percorso progressive;
    if (auto percorso = percorso_di(uri)) {
      if (auto n = analizza_nome(*percorso)) {
        if (auto i = progressive_.find(percorso_linea(*n)); i != progressive_.end()) {
          progressive = i->second;
        }
      }
    }
    const std::optional<informazione> i =
        informazione_in(d.testo, *f, posizione_da(p.at("position")), progressive);
    if (!i) return nullptr;
    return {{"contents", {{"kind", "markdown"}, {"value", i->markdown}}},
            {"range", intervallo_json(i->dove)}};
  });
  // Kind 9 (Module) marks sections and 15 (Snippet) everything else; insertTextFormat 2 makes the
  // inserted text a snippet.
  smistatore_.richiesta("textDocument/completion", [this](const json& p) -> json {
    const documento& d = documento_di(p);
    const std::optional<grammatica::formato> f =
        formato_uri(p.at("textDocument").at("uri").get<std::string>());
    json elenco = json::array();
    if (!f) return elenco;
    for (const proposta& x : proposte_in(d.testo, *f, posizione_da(p.at("position")))) {
      elenco.push_back(
          {{"label", x.etichetta},
           {"kind", x.genere == genere_proposta::sezione ? 9 : 15},
           {"detail", x.dettaglio},
           {"documentation", {{"kind", "markdown"}, {"value", x.documentazione}}},
           {"insertTextFormat", 2},
           {"insertText", x.inserimento},
           {"textEdit", {{"range", intervallo_json(x.dove)}, {"newText", x.inserimento}}}});
    }
    return elenco;
  });
  smistatore_.richiesta("textDocument/documentSymbol", [this](const json& p) -> json {
    const documento& d = documento_di(p);
    const std::optional<grammatica::formato> f =
        formato_uri(p.at("textDocument").at("uri").get<std::string>());
    json elenco = json::array();
    if (!f) return elenco;
    for (const simbolo& s : simboli_di(d.testo, *f)) {
      json j = {{"name", s.nome},
                {"kind", genere_simbolo_lsp(s.genere)},
                {"range", intervallo_json(s.riga)},
                {"selectionRange", intervallo_json(s.chiave)}};
      if (!s.dettaglio.empty()) j["detail"] = s.dettaglio;
      elenco.push_back(std::move(j));
    }
    return elenco;
  });
  // Quick fixes come only from the last published diagnostics of this URI; a document never
  // compiled gets none.
  smistatore_.richiesta("textDocument/codeAction", [this](const json& p) -> json {
    const std::string uri = p.at("textDocument").at("uri").get<std::string>();
    const documento& d = documento_di(p);
    json elenco = json::array();
    auto pubblicate = pubblicate_.find(uri);
    if (pubblicate == pubblicate_.end()) return elenco;
    for (const correzione& c :
         correzioni_per(pubblicate->second, d.testo, intervallo_da(p.at("range")))) {
      // The diagnostic a fix answers, looked up by index in the published list.
      const diagnostica_editor& mendata = pubblicate->second[c.diagnostica];
      json diagnostica = {{"range", intervallo_json(mendata.dove)},
                          {"severity", static_cast<int>(mendata.gravita)},
                          {"message", mendata.messaggio}};
      if (mendata.numero != 0) diagnostica["code"] = mendata.numero;
      elenco.push_back({{"title", c.titolo},
                        {"kind", "quickfix"},
                        {"isPreferred", true},
                        {"diagnostics", json::array({diagnostica})},
                        {"edit",
                         {{"changes",
                           {{uri, json::array({{{"range", intervallo_json(c.dove)},
                                                {"newText", c.testo}}})}}}}}});
    }
    return elenco;
  });
  // Formatting replaces the whole text with one edit from (0,0) to the end of the text. It returns
  // an empty array when the text is unchanged or the URI is not a description.
  smistatore_.richiesta("textDocument/formatting", [this](const json& p) -> json {
    const std::string uri = p.at("textDocument").at("uri").get<std::string>();
    const documento& d = documento_di(p);
    const std::optional<grammatica::formato> f = formato_uri(uri);
    if (!f) return json::array();
    const std::optional<std::string> nuovo = formatta_per_editor(d.testo, *f, opzioni_.formatta);
    // The formatter gives nothing when the text cannot be written in Windows-1252, and the request
    // then fails rather than lose characters.
    if (!nuovo) {
      throw protocollo::errore_rpc(
          protocollo::codice_errore::request_failed,
          "the text holds characters that Windows-1252 cannot hold; they would be lost");
    }
    if (*nuovo == d.testo) return json::array();
    const righe_utf8 righe(d.testo);
    const intervallo tutto{{0, 0}, righe.posizione_di(d.testo.size())};
    return json::array({{{"range", intervallo_json(tutto)}, {"newText", *nuovo}}});
  });
}

}  // namespace scenario::editor
