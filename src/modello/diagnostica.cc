/*
 * Builds diagnostic entries and their single message text, and records them through
 * registro_diagnostiche. That registry keeps entries up to the lent limit and only counts, by
 * severity, those that come after it.
 */
#include "modello/diagnostica.h"

#include "modello/numeri_errore.h"

namespace scenario {

std::string messaggio_diagnostica(const diagnostica& d) {
  const voce_errore* voce = cerca_voce(d.numero);
  // A number with no entry in the table still gives a message, so nothing recorded is lost.
  std::string messaggio = voce != nullptr ? voce->significato : "no entry in the table of numbers";
  if (!d.motivo.empty()) messaggio += ": " + d.motivo;
  if (!d.suggerimento.empty()) messaggio += "; did you mean '" + d.suggerimento + "'?";
  return messaggio;
}

void aggiungi_nota(diagnostica& d, luogo_sorgente luogo, std::string testo) {
  nota_diagnostica& n = d.note.emplace_back();
  n.luogo = std::move(luogo);
  n.testo = std::move(testo);
}

diagnostica nuova_diagnostica(int32_t numero, gravita livello, std::optional<int32_t> posizione,
                              luogo_sorgente luogo, std::string motivo) {
  diagnostica d;
  d.numero = numero;
  d.livello = livello;
  d.posizione = posizione;
  d.luogo = std::move(luogo);
  d.motivo = std::move(motivo);
  return d;
}

void registro_diagnostiche::registra(diagnostica d, bool oltre_il_limite) const {
  // A limit of 0 keeps every entry. With a limit of 3 and three entries kept, a fourth entry is
  // only counted, unless oltre_il_limite is set. The limit is read through its pointer on each
  // call.
  if (oltre_il_limite || *limite_ == 0 || elenco_->size() < *limite_) {
    elenco_->push_back(std::move(d));
  } else {
    // Every level other than errore is counted as a warning.
    ++(d.livello == gravita::errore ? tralasciate_->errori : tralasciate_->avvisi);
  }
}

}  // namespace scenario
