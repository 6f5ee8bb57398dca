/*
 * Switches standard input and output to binary mode, so the C runtime neither drops CR on reading
 * nor adds CR before LF on writing.
 */
#include "piattaforma/flussi_binari.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

namespace scenario {

void flussi_standard_binari() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace scenario
