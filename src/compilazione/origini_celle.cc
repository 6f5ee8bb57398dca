/*
 * Keeps a record, for each grid cell, of the item the compile put there and the description row
 * that placed it, so that an error about an occupied cell can carry one note per occupant saying
 * what it is and where it came from. registra is called as cells are filled. Each row is first
 * kept as a file and a byte offset, until fissa_luoghi turns it into a stored name, line and
 * column, after which luogo no longer reads the file. di, luogo and luogo_di look entries up;
 * annota writes the note for one cell, and registra_celle_occupate builds the error with those
 * notes.
 */
#include "compilazione/origini_celle.h"

namespace scenario {

namespace {

// The item of a row, as the note that points at the row names it.
std::string della_riga(occupante chi, int32_t numero) {
  // Every case returns except punto_della_passata, which breaks out to the text for a point the
  // finishing pass added; a value outside the listed enumerators ends there too.
  switch (chi) {
    case occupante::segnale:
      return "the signal of this row";
    case occupante::inizio_rallentamento:
      return "the start of this row's slow-down";
    case occupante::fine_rallentamento:
      return "the end of this row's slow-down";
    case occupante::avviso_rallentamento:
      return "the warning point of this row's slow-down";
    case occupante::tabella_distanziometrica:
      return "distance board " + std::to_string(numero) + " of this row's slow-down";
    case occupante::indicatore_v_max:
      return "the speed board of this row";
    case occupante::cartello:
      return "the sign board of this row";
    case occupante::fermata:
      return "the stop mark of this row's station";
    case occupante::abbattimento:
      return "the code point of this row";
    case occupante::punto_della_passata:
      break;
  }
  return "a code point that the finishing pass added";
}

// An item that no row placed, by what it is.
std::string senza_riga(occupante chi) {
  switch (chi) {
    case occupante::segnale:
      return "a signal that no row placed";
    case occupante::inizio_rallentamento:
      return "a slow-down start that no row placed";
    case occupante::fine_rallentamento:
      return "a slow-down end that no row placed";
    case occupante::avviso_rallentamento:
      return "a slow-down warning point that no row placed";
    case occupante::tabella_distanziometrica:
      return "a slow-down distance board that no row placed";
    case occupante::indicatore_v_max:
      return "a speed board that no row placed";
    case occupante::cartello:
      return "a sign board that no row placed";
    case occupante::fermata:
      return "a station stop mark that no row placed";
    case occupante::abbattimento:
      return "a code point that no row placed";
    case occupante::punto_della_passata:
      break;
  }
  return "a code point that the finishing pass added";
}

}  // namespace

// ultimo_file_ is cleared with the tables, so the next registration pushes the file's name again
// instead of pointing at a name no longer in nomi_.
void origini_celle::azzera() {
  per_cella_.clear();
  origini_.clear();
  righe_.clear();
  nomi_.clear();
  ultimo_file_ = nullptr;
}

void origini_celle::registra(int64_t k, occupante chi, int64_t posizione, const campo_letto& campo,
                             int32_t numero) {
  // Negative cells are dropped without a trace, so di and annota later find nothing for them.
  if (k < 0) return;
  int32_t riga = -1;
  if (campo.file != nullptr) {
    // The items of one row share its place.
    if (righe_.empty() || righe_.back().file != campo.file ||
        righe_.back().offset != campo.inizio) {
      // Names are shared only between consecutive rows of one file: a file met again after another
      // gets a second entry in nomi_.
      if (campo.file != ultimo_file_) {
        nomi_.push_back(campo.file->nome());
        ultimo_file_ = campo.file;
      }
      riga_origine r;
      r.file = campo.file;
      r.offset = campo.inizio;
      r.nome = static_cast<int32_t>(nomi_.size()) - 1;
      righe_.push_back(r);
    }
    // An item with no file keeps riga -1, which luogo turns into an empty place and annota into a
    // note with no location.
    riga = static_cast<int32_t>(righe_.size()) - 1;
  }
  // Slots added by the resize hold -1, which di reads as no origin; k = 5 on an empty table makes
  // six slots, with only slot 5 set.
  if (static_cast<uint64_t>(k) >= per_cella_.size()) {
    per_cella_.resize(static_cast<size_t>(k) + 1, -1);
  }
  origine& o = origini_.emplace_back();
  o.chi = chi;
  o.numero = numero;
  o.posizione = posizione;
  o.riga = riga;
  // A cell registered twice points at the newer entry; the older one stays in origini_ but can no
  // longer be reached.
  per_cella_[static_cast<size_t>(k)] = static_cast<int32_t>(origini_.size()) - 1;
}

void origini_celle::fissa_luoghi() {
  for (riga_origine& r : righe_) {
    if (r.file == nullptr) continue;
    luogo_sorgente l = r.file->luogo(r.offset);
    r.linea = l.riga;
    r.colonna = l.colonna;
    // With the file cleared, luogo uses the stored name, line and column, and a later registra of
    // the same file opens a new row because the last row no longer matches.
    r.file = nullptr;
  }
  ultimo_file_ = nullptr;
}

const origini_celle::origine* origini_celle::di(int64_t k) const {
  if (k < 0 || static_cast<uint64_t>(k) >= per_cella_.size()) return nullptr;
  int32_t i = per_cella_[static_cast<size_t>(k)];
  return i < 0 ? nullptr : &origini_[static_cast<size_t>(i)];
}

luogo_sorgente origini_celle::luogo(int32_t riga) const {
  if (riga < 0) return {};
  const riga_origine& r = righe_[static_cast<size_t>(riga)];
  if (r.file != nullptr) return r.file->luogo(r.offset);
  return {nomi_[static_cast<size_t>(r.nome)], r.linea, r.colonna};
}

luogo_sorgente origini_celle::luogo_di(int64_t k) const {
  const origine* o = di(k);
  return o != nullptr ? luogo(o->riga) : luogo_sorgente{};
}

void origini_celle::annota(diagnostica& d, const modello& m, int64_t k) const {
  // Cell k spans k·metri_per_cella to one metre short of the next cell's start, and both ends are
  // printed.
  std::string testo = "the cell " + std::to_string(k) + " (" + std::to_string(k * metri_per_cella) +
                      " m to " + std::to_string(k * metri_per_cella + metri_per_cella - 1) +
                      " m) holds ";
  const origine* o = di(k);
  if (o == nullptr) {
    // A cell outside the grid is described as empty.
    uint8_t tipo = k >= 0 && static_cast<uint64_t>(k) < m.celle.size()
                       ? m.celle[static_cast<size_t>(k)].tipo
                       : tipo_cella::vuota;
    aggiungi_nota(d, {}, testo + descrivi_tipo_cella(tipo) + " that no row placed");
    return;
  }
  const std::string dove = ", at " + std::to_string(o->posizione) + " m";
  if (o->riga < 0) {
    aggiungi_nota(d, {}, testo + senza_riga(o->chi) + dove);
    return;
  }
  aggiungi_nota(d, luogo(o->riga), testo + della_riga(o->chi, o->numero) + dove);
}

void registra_celle_occupate(modello& m, const origini_celle* origini, int32_t numero,
                             int32_t posizione, const campo_letto& campo,
                             std::initializer_list<int64_t> celle) {
  diagnostica d = nuova_diagnostica(numero, gravita::errore, posizione, campo.luogo(), {});
  if (origini != nullptr) {
    for (int64_t k : celle) {
      // Only cells inside the grid that are not free get a note, in the order of the list; with no
      // origini the error is recorded with no notes.
      if (k >= 0 && static_cast<uint64_t>(k) < m.celle.size() &&
          !cella_libera(m.celle[static_cast<size_t>(k)])) {
        origini->annota(d, m, k);
      }
    }
  }
  registra_errore(m, std::move(d));
}

}  // namespace scenario
