#pragma once

// Places in a document as an editor gives them and as the compiler records
// them. An editor holds UTF-8 text and counts a position's character in
// UTF-16 code units from 0; the compiler reads Windows-1252, one byte per
// character, and counts lines and columns from 1, a tab as one character.
// A byte that is no valid UTF-8 is one character of one code unit, as the
// conversion to Windows-1252 takes it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace scenario::editor {

struct posizione {
  int32_t riga = 0;       // from 0
  int32_t carattere = 0;  // UTF-16 code units from the line's start

  bool operator==(const posizione&) const = default;
  auto operator<=>(const posizione&) const = default;
};

struct intervallo {
  posizione inizio;
  posizione fine;

  bool operator==(const intervallo&) const = default;
};

// The lines of a UTF-8 text, found once. Lines end at CR LF, LF or a lone CR,
// as the field reader ends them.
class righe_utf8 {
 public:
  explicit righe_utf8(std::string_view testo);

  size_t quante() const { return inizi_.size(); }
  // Line `riga` (from 0) without its end; empty past the last.
  std::string_view riga(int32_t riga) const;
  // The byte offset of `p`; a character past its line's end is the end, a
  // line past the last is the text's end, a place inside a character its
  // start.
  size_t offset(posizione p) const;
  posizione posizione_di(size_t offset) const;
  // The place of the compiler's line `riga` and column `colonna` (from 1;
  // a column of 0 is the line's start).
  posizione da_compilatore(int32_t riga, int32_t colonna) const;

 private:
  std::string_view testo_;
  std::vector<size_t> inizi_;
  std::vector<size_t> fini_;
};

// The length of the character at the start of `s` in bytes (at least 1) and
// in UTF-16 code units.
size_t byte_carattere(std::string_view s);
int32_t unita_utf16(std::string_view s);

}  // namespace scenario::editor
