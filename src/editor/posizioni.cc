/*
 * Converts between byte offsets in UTF-8 text, the editor's positions counted in UTF-16 units, and
 * the compiler's 1-based lines and columns. righe_utf8 records each line's start and end once.
 * offset, posizione_di and da_compilatore each walk a single line character by character, using
 * byte_carattere and unita_utf16.
 */
#include "editor/posizioni.h"

#include <algorithm>

#include "base/utf8.h"

namespace scenario::editor {

size_t byte_carattere(std::string_view s) {
  if (s.empty()) return 0;
  const size_t n = sequenza_utf8(s);
  // An invalid byte counts as one character, so a walk always moves forward.
  return n == 0 ? 1 : n;
}

int32_t unita_utf16(std::string_view s) {
  char32_t c = 0;
  // A character above U+FFFF takes two UTF-16 units (a surrogate pair); every other character, and
  // any invalid byte, takes one.
  return decodifica_utf8(s, c) != 0 && c > 0xFFFF ? 2 : 1;
}

righe_utf8::righe_utf8(std::string_view testo) : testo_(testo), inizi_{0} {
  for (size_t i = 0; i < testo.size(); ++i) {
    if (testo[i] != '\n' && testo[i] != '\r') continue;
    fini_.push_back(i);
    // CR LF ends a single line, and the next line starts after the LF. For "a\r\nb" the starts are
    // 0 and 3, and the ends are 1 and 4.
    if (testo[i] == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
    inizi_.push_back(i + 1);
  }
  fini_.push_back(testo.size());
}

std::string_view righe_utf8::riga(int32_t riga) const {
  if (riga < 0 || static_cast<size_t>(riga) >= inizi_.size()) return {};
  const auto r = static_cast<size_t>(riga);
  return testo_.substr(inizi_[r], fini_[r] - inizi_[r]);
}

size_t righe_utf8::offset(posizione p) const {
  if (p.riga < 0) return 0;
  if (static_cast<size_t>(p.riga) >= inizi_.size()) return testo_.size();
  const std::string_view r = riga(p.riga);
  size_t i = 0;
  int32_t unita = 0;
  while (i < r.size()) {
    const int32_t u = unita_utf16(r.substr(i));
    // The walk stops before a character that would pass carattere, so a place between the two
    // units of a pair maps to that character's start.
    if (unita + u > p.carattere) break;
    unita += u;
    i += byte_carattere(r.substr(i));
  }
  return inizi_[static_cast<size_t>(p.riga)] + i;
}

posizione righe_utf8::posizione_di(size_t offset) const {
  offset = std::min(offset, testo_.size());
  // The line is the last one whose start is at or below the offset. inizi_ begins with 0, so r is
  // never negative.
  const auto dopo = std::upper_bound(inizi_.begin(), inizi_.end(), offset);
  const auto r = static_cast<size_t>(dopo - inizi_.begin() - 1);
  const std::string_view testo_riga = riga(static_cast<int32_t>(r));
  const size_t fino = std::min(offset - inizi_[r], testo_riga.size());
  int32_t unita = 0;
  for (size_t i = 0; i < fino;) {
    unita += unita_utf16(testo_riga.substr(i));
    i += byte_carattere(testo_riga.substr(i));
  }
  return {static_cast<int32_t>(r), unita};
}

posizione righe_utf8::da_compilatore(int32_t riga_1, int32_t colonna) const {
  const int32_t r = std::max(riga_1 - 1, 0);
  const std::string_view testo_riga = riga(r);
  int32_t unita = 0;
  size_t i = 0;
  // The loop advances colonna-1 characters, so both column 1 and column 0 give the line's start.
  // Columns past the line's end stop at the end.
  for (int32_t c = 1; c < colonna && i < testo_riga.size(); ++c) {
    unita += unita_utf16(testo_riga.substr(i));
    i += byte_carattere(testo_riga.substr(i));
  }
  return {r, unita};
}

}  // namespace scenario::editor
