#pragma once

// JSON-RPC 2.0 as the language server protocol uses it: requests (a method
// and an id), notifications (a method, no id) and responses (an id and a
// result or an error). No batches.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace scenario::protocollo {

using json = nlohmann::json;

// The error codes of JSON-RPC and of the protocol. They travel to editors:
// never renumbered.
namespace codice_errore {
constexpr int32_t parse_error = -32700;
constexpr int32_t invalid_request = -32600;
constexpr int32_t method_not_found = -32601;
constexpr int32_t invalid_params = -32602;
constexpr int32_t internal_error = -32603;
constexpr int32_t server_not_initialized = -32002;
constexpr int32_t request_failed = -32803;
constexpr int32_t content_modified = -32801;
}  // namespace codice_errore

// A failure to answer with: thrown by a handler, sent as the error of its
// response.
struct errore_rpc : std::runtime_error {
  errore_rpc(int32_t codice, const std::string& messaggio)
      : std::runtime_error(messaggio), codice(codice) {}
  int32_t codice;
};

enum class genere_messaggio { richiesta, notifica, risposta };

struct messaggio {
  genere_messaggio genere = genere_messaggio::notifica;
  json id;  // null for a notification
  std::string metodo;
  json parametri;  // null when absent
  json risultato;
  json errore;  // null unless a response failed
};

// A body that is no message: what to answer with (a response of id `id`,
// null when the body's id could not be read).
struct messaggio_rifiutato {
  json id;
  int32_t codice = codice_errore::parse_error;
  std::string motivo;
};

std::variant<messaggio, messaggio_rifiutato> interpreta_messaggio(std::string_view corpo);

json nuova_risposta(const json& id, json risultato);
json nuova_risposta_errore(const json& id, int32_t codice, std::string_view testo);
json nuova_notifica(std::string_view metodo, json parametri);
json nuova_richiesta(const json& id, std::string_view metodo, json parametri);

// The text of a message for the wire: invalid UTF-8 replaced, never refused.
std::string testo_messaggio(const json& m);

}  // namespace scenario::protocollo
