#pragma once

// The documents an editor holds open: their text, UTF-8, and its version, by
// URI. A change of a version not newer than the one held is stale and
// dropped; so is a change to a document that is not open.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/posizioni.h"

namespace scenario::editor {

struct documento {
  std::string testo;
  int64_t versione = 0;
};

// One change as the editor sends it: the range it replaces, or the whole
// text when there is none.
struct modifica {
  std::optional<intervallo> dove;
  std::string testo;
};

class documenti_aperti {
 public:
  void apri(const std::string& uri, std::string testo, int64_t versione);
  // Applies `modifiche` in order; false, changing nothing, for a stale
  // version or a document not open.
  bool cambia(const std::string& uri, int64_t versione, const std::vector<modifica>& modifiche);
  void chiudi(const std::string& uri);
  const documento* trova(const std::string& uri) const;
  const std::map<std::string, documento>& tutti() const { return documenti_; }

 private:
  std::map<std::string, documento> documenti_;
};

}  // namespace scenario::editor
