#pragma once

// The canonical layout of a description: the spacing of the built-in
// descriptions, as the grammar table gives it for each value
// (grammatica::campo::dopo_virgola), CR LF line ends and no blanks at either
// end of a line. Only blanks next to a comma or a line end and the kind of
// line end are ever changed, and only where the reader would read the same
// fields in the same places (the same lines) from the result:
// - a row is respaced only when it stands whole on its line after the
//   [generale] line: a keyword field that holds one row kind of the format
//   (no dash, no bracket, not beginning with a digit), then exactly as many
//   fields as the kind reads, each one value, none holding a kind's words
//   (were the keyword taken as a value of a row short of values before it,
//   or read where its kind is not, the values would be examined as keywords);
// - a line on which numbers are separated by blanks alone stays as written;
// - a line with a double quote that may open a quoted text, and every line
//   up to the quote that closes it, stays as written, and so do the line
//   ends inside the quotes;
// - a last line without a line end stays as written, without one, and so
//   does a line of blanks alone after which only line ends follow (a read
//   past the end is placed on it);
// - any other line loses the blanks at its ends, nothing else.
// Formatting a formatted text changes nothing.

#include <string>
#include <string_view>

#include "compilazione/grammatica.h"

namespace scenario {

// `testo`: a whole description as it stands on disk (Windows-1252 bytes, any line ends).
// Returns it in the canonical layout: the spacing of the built-in descriptions, CR LF
// line ends, no trailing blanks, changing no value the compile reads.
std::string formatta_descrizione(std::string_view testo, grammatica::formato formato);

}  // namespace scenario
