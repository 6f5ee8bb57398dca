#pragma once

// The language server of the descriptions: the protocol's messages turned
// into the features of this folder and back. It owns no thread and reads no
// clock: the loop gives it each message with the time it arrived, asks it
// when its next compile is due and calls it then, so that a test drives the
// pause in typing with times of its own.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "compilazione/formattazione.h"
#include "editor/correzioni.h"
#include "editor/diagnostiche_editor.h"
#include "editor/documenti.h"
#include "protocollo/jsonrpc.h"
#include "protocollo/smistatore.h"

namespace scenario::editor {

using orologio = std::chrono::steady_clock;

struct opzioni_server {
  // The pause after the last change before a compile: typing is not
  // interrupted by diagnostics of half-written words, and a compile of a
  // long route (some 20 ms) runs once per pause, not once per key.
  std::chrono::milliseconds pausa{200};
  formattatore formatta = formatta_descrizione;
  std::string versione;
};

class server_lsp {
 public:
  using invio = std::function<void(const protocollo::json&)>;

  server_lsp(invio invia, opzioni_server opzioni);

  // One message body as it came off the wire.
  void ricevi(std::string_view corpo, orologio::time_point adesso);
  // A frame that could not be read: answered with a ParseError.
  void ricevi_malformato(const std::string& difetto);

  // When the next compile is due, if one is waiting.
  std::optional<orologio::time_point> scadenza() const;
  // Runs the compiles due by `adesso`.
  void scadi(orologio::time_point adesso);

  // Set once `exit` has come: 0 after a shutdown, 1 without.
  std::optional<int> stato_uscita() const { return smistatore_.stato_uscita(); }
  bool chiuso() const { return smistatore_.chiuso(); }

  // How long the last compile took, for the measures of docs/editor.md.
  std::chrono::microseconds durata_ultima_compilazione() const { return durata_; }

 private:
  void registra_metodi();
  void programma(const std::string& uri, orologio::time_point adesso);
  void compila_percorso_di(const std::string& chiave);
  void pubblica(const std::string& percorso, std::vector<diagnostica_editor> diagnostiche);
  std::string uri_di(const std::string& percorso) const;
  std::optional<std::string> percorso_di(const std::string& uri) const;
  std::optional<grammatica::formato> formato_uri(const std::string& uri) const;
  std::optional<std::string> testo_di(const std::string& percorso) const;
  const documento& documento_di(const protocollo::json& parametri) const;

  invio invia_;
  opzioni_server opzioni_;
  protocollo::smistatore smistatore_;
  documenti_aperti documenti_;
  // By the path of a route's line description: when its compile is due.
  std::map<std::string, orologio::time_point> in_attesa_;
  std::map<std::string, progressive_percorso> progressive_;
  // What was last published, by URI: the quick fixes are made from it.
  std::map<std::string, std::vector<diagnostica_editor>> pubblicate_;
  orologio::time_point adesso_{};
  std::chrono::microseconds durata_{0};
};

}  // namespace scenario::editor
