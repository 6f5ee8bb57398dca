/*
 * Holds open documents by URI in a map and applies an editor's changes to them in order. trova
 * returns a pointer into the map, which stays valid until chiudi erases that URI.
 */
#include "editor/documenti.h"

#include <algorithm>

namespace scenario::editor {

void documenti_aperti::apri(const std::string& uri, std::string testo, int64_t versione) {
  documenti_[uri] = documento{std::move(testo), versione};
}

bool documenti_aperti::cambia(const std::string& uri, int64_t versione,
                              const std::vector<modifica>& modifiche) {
  auto d = documenti_.find(uri);
  // The version must be strictly newer, so a repeated or older change is dropped.
  if (d == documenti_.end() || versione <= d->second.versione) return false;
  // Edits are made on a copy, so the stored document changes only once every edit has been
  // applied.
  std::string testo = d->second.testo;
  for (const modifica& m : modifiche) {
    if (!m.dove) {
      testo = m.testo;
      continue;
    }
    // Line starts are found again for each edit, because each range refers to the text as left by
    // the edits before it.
    const righe_utf8 righe(testo);
    const size_t da = righe.offset(m.dove->inizio);
    // An end before the start is treated as the start, so the edit becomes an insertion.
    const size_t a = std::max(da, righe.offset(m.dove->fine));
    testo.replace(da, a - da, m.testo);
  }
  d->second.testo = std::move(testo);
  d->second.versione = versione;
  return true;
}

void documenti_aperti::chiudi(const std::string& uri) { documenti_.erase(uri); }

const documento* documenti_aperti::trova(const std::string& uri) const {
  auto d = documenti_.find(uri);
  return d == documenti_.end() ? nullptr : &d->second;
}

}  // namespace scenario::editor
