#pragma once

namespace scenario {

// Puts standard input and output in binary mode: a protocol that counts the
// bytes of its messages must get and send them untranslated. Windows turns
// CR LF into LF and back otherwise; elsewhere there is nothing to do.
void flussi_standard_binari();

}  // namespace scenario
