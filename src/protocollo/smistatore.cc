/*
 * Routes each incoming message to the handler registered for its method, tracking the session in
 * inizializzato_, chiuso_ and uscita_. Handlers are registered by name in two maps, one for
 * requests and one for notifications. smista checks the session state before looking up any
 * handler. Every exception a request handler throws becomes an error response, so each request
 * gets exactly one answer.
 */
#include "protocollo/smistatore.h"

#include <exception>

namespace scenario::protocollo {

smistatore::smistatore(gestore_richiesta inizializza) : inizializza_(std::move(inizializza)) {}

void smistatore::richiesta(std::string metodo, gestore_richiesta g) {
  // operator[] inserts or overwrites, so the last handler registered for a method wins.
  richieste_[std::move(metodo)] = std::move(g);
}

void smistatore::notifica(std::string metodo, gestore_notifica g) {
  notifiche_[std::move(metodo)] = std::move(g);
}

std::optional<json> smistatore::smista(const messaggio& m) {
  // Responses to requests that the server sent are ignored here.
  if (m.genere == genere_messaggio::risposta) return std::nullopt;
  if (m.genere == genere_messaggio::notifica) {
    if (m.metodo == "exit") {
      // exit is taken in any state, even before initialize, and may arrive more than once; the
      // last one sets the code.
      uscita_ = chiuso_ ? 0 : 1;
      return std::nullopt;
    }
    // Notifications are dropped without calling a handler before initialize and after shutdown.
    if (!inizializzato_ || chiuso_) return std::nullopt;
    auto g = notifiche_.find(m.metodo);
    if (g == notifiche_.end()) return std::nullopt;
    try {
      g->second(m.parametri);
    } catch (const std::exception&) {
      // A notification has no one to answer: a bad one changes nothing.
    }
    return std::nullopt;
  }
  // errore_rpc and json::exception both derive from std::exception, so they must be caught before
  // it, or they would all become InternalError.
  const auto esegui = [&](const gestore_richiesta& g) -> json {
    try {
      return nuova_risposta(m.id, g(m.parametri));
    } catch (const errore_rpc& e) {
      return nuova_risposta_errore(m.id, e.codice, e.what());
    } catch (const json::exception& e) {
      return nuova_risposta_errore(m.id, codice_errore::invalid_params, e.what());
    } catch (const std::exception& e) {
      return nuova_risposta_errore(m.id, codice_errore::internal_error, e.what());
    }
  };
  // After shutdown every request is refused, initialize included.
  if (chiuso_) {
    return nuova_risposta_errore(m.id, codice_errore::invalid_request,
                                 "the server has been shut down");
  }
  if (m.metodo == "initialize") {
    if (inizializzato_) {
      return nuova_risposta_errore(m.id, codice_errore::invalid_request,
                                   "the server is already initialized");
    }
    json risposta = esegui(inizializza_);
    // A failed initialize leaves the server uninitialized, so the client may send initialize
    // again.
    inizializzato_ = !risposta.contains("error");
    return risposta;
  }
  if (!inizializzato_) {
    return nuova_risposta_errore(m.id, codice_errore::server_not_initialized,
                                 "the server is not initialized");
  }
  if (m.metodo == "shutdown") {
    // shutdown answers with a null result and calls no handler.
    chiuso_ = true;
    return nuova_risposta(m.id, nullptr);
  }
  auto g = richieste_.find(m.metodo);
  if (g == richieste_.end()) {
    return nuova_risposta_errore(m.id, codice_errore::method_not_found, "no method " + m.metodo);
  }
  return esegui(g->second);
}

}  // namespace scenario::protocollo
