#pragma once

// Hands each message to the handler of its method, and keeps the life cycle
// of a session of the protocol: requests before `initialize` are refused with
// ServerNotInitialized, notifications before it dropped; after `shutdown`
// only `exit` is taken. `exit` ends the session, with 0 after a shutdown and
// 1 without one.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "protocollo/jsonrpc.h"

namespace scenario::protocollo {

class smistatore {
 public:
  using gestore_richiesta = std::function<json(const json& parametri)>;
  using gestore_notifica = std::function<void(const json& parametri)>;

  // `initialize` answers with the result of `inizializza` (its capabilities).
  explicit smistatore(gestore_richiesta inizializza);

  void richiesta(std::string metodo, gestore_richiesta g);
  void notifica(std::string metodo, gestore_notifica g);

  // The response to send, for a request; nothing for a notification or a
  // response. A handler's errore_rpc is the response's error; a parameter of
  // the wrong type (a JSON type error) is InvalidParams; any other exception
  // is InternalError, or for a notification dropped.
  std::optional<json> smista(const messaggio& m);

  // Set once `exit` has been received.
  std::optional<int> stato_uscita() const { return uscita_; }
  bool inizializzato() const { return inizializzato_; }
  // Whether `shutdown` has been answered.
  bool chiuso() const { return chiuso_; }

 private:
  gestore_richiesta inizializza_;
  std::map<std::string, gestore_richiesta, std::less<>> richieste_;
  std::map<std::string, gestore_notifica, std::less<>> notifiche_;
  bool inizializzato_ = false;
  bool chiuso_ = false;
  std::optional<int> uscita_;
};

}  // namespace scenario::protocollo
