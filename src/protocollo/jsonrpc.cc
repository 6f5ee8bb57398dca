/*
 * Turns one message body either into a request, notification or response, or into a rejection that
 * carries the error code and the id to answer with. It also builds the four kinds of outgoing
 * message as JSON objects. Parsing never throws, and the checks run in a fixed order: JSON,
 * object, jsonrpc version, id type, then method or response shape. testo_messaggio serialises
 * compactly for the wire.
 */
#include "protocollo/jsonrpc.h"

namespace scenario::protocollo {

namespace {

// Only strings and integers count as ids; a float or an object id is treated as absent when a
// rejection is answered.
bool id_valido(const json& id) { return id.is_string() || id.is_number_integer(); }

}  // namespace

std::variant<messaggio, messaggio_rifiutato> interpreta_messaggio(std::string_view corpo) {
  // The false argument turns off exceptions, so a body that is not JSON comes back as a discarded
  // value instead of throwing.
  json j = json::parse(corpo.begin(), corpo.end(), nullptr, false);
  if (j.is_discarded()) return messaggio_rifiutato{nullptr, codice_errore::parse_error, "not JSON"};
  if (!j.is_object()) {
    return messaggio_rifiutato{nullptr, codice_errore::invalid_request, "not a JSON object"};
  }
  json id = nullptr;
  // The id is taken before the other checks, so that each later rejection can answer the sender's
  // own id; an invalid id stays null.
  if (auto i = j.find("id"); i != j.end() && id_valido(*i)) id = *i;
  const auto rifiuta = [&](std::string motivo) {
    return messaggio_rifiutato{id, codice_errore::invalid_request, std::move(motivo)};
  };
  if (auto v = j.find("jsonrpc"); v == j.end() || *v != "2.0") {
    return rifiuta("jsonrpc is not \"2.0\"");
  }
  // An explicit null id passes here; only ids of another wrong type, such as 1.5, are refused.
  if (auto i = j.find("id"); i != j.end() && !i->is_null() && !id_valido(*i)) {
    return rifiuta("id is neither a string nor an integer");
  }
  messaggio m;
  m.id = id;
  auto metodo = j.find("method");
  if (metodo == j.end()) {
    // A body with neither a method nor an id key is refused; {"id": null, "result": 1} passes,
    // because the key is present.
    if (id.is_null() && !j.contains("id")) return rifiuta("neither a method nor an id");
    // Equal presence covers both wrong cases: neither key, or both keys.
    if (j.contains("result") == j.contains("error")) {
      return rifiuta("a response holds either a result or an error");
    }
    m.genere = genere_messaggio::risposta;
    // value gives null for whichever of the two keys is absent.
    m.risultato = j.value("result", json());
    m.errore = j.value("error", json());
    return m;
  }
  if (!metodo->is_string()) return rifiuta("method is not a string");
  m.metodo = metodo->get<std::string>();
  // The presence of the id key, not its value, makes a request, so "id": null is a request whose
  // id is null.
  m.genere = j.contains("id") ? genere_messaggio::richiesta : genere_messaggio::notifica;
  if (auto p = j.find("params"); p != j.end()) {
    if (!p->is_object() && !p->is_array())
      return rifiuta("params is neither an object nor an array");
    // Moving out of j is allowed because j is dropped on return.
    m.parametri = std::move(*p);
  }
  return m;
}

json nuova_risposta(const json& id, json risultato) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(risultato)}};
}

json nuova_risposta_errore(const json& id, int32_t codice, std::string_view testo) {
  return {{"jsonrpc", "2.0"},
          {"id", id},
          {"error", {{"code", codice}, {"message", std::string(testo)}}}};
}

json nuova_notifica(std::string_view metodo, json parametri) {
  return {{"jsonrpc", "2.0"}, {"method", std::string(metodo)}, {"params", std::move(parametri)}};
}

json nuova_richiesta(const json& id, std::string_view metodo, json parametri) {
  return {{"jsonrpc", "2.0"},
          {"id", id},
          {"method", std::string(metodo)},
          {"params", std::move(parametri)}};
}

std::string testo_messaggio(const json& m) {
  // -1 gives no indentation and no newlines; the replace handler substitutes invalid UTF-8
  // sequences, so dump does not throw on them.
  return m.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace scenario::protocollo
