#pragma once

// The base framing of the language server protocol: each message is a block
// of header lines, each ended by CR LF, an empty line, and a body of exactly
// Content-Length bytes. Read from a stream that no one vouches for: every
// header line, the header block and the body are bounded, and nothing larger
// than its bound is ever allocated.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace scenario::protocollo {

struct limiti_quadro {
  // A header line longer than this is no header of the protocol.
  size_t riga_intestazione = 1024;
  size_t righe_intestazione = 32;
  // A description is at most 64 MiB, and its JSON string may take several
  // bytes per byte; a body past this is refused and skipped unread.
  size_t corpo = size_t{256} << 20;
};

enum class esito_quadro {
  messaggio,   // `corpo` holds one whole body
  malformato,  // `difetto` says what; the stream is placed after the bad frame
  fine,        // the input has ended (a frame cut short ends it too)
};

struct quadro_letto {
  esito_quadro esito = esito_quadro::fine;
  std::string corpo;
  std::string difetto;
};

// Reads the next frame. A bad header block is consumed up to its empty line;
// a body longer than the limit is read past in small pieces. Header lines
// ended by LF alone are taken too.
quadro_letto leggi_quadro(std::istream& in, const limiti_quadro& limiti = {});

// `corpo` with its header.
std::string scrivi_quadro(std::string_view corpo);

}  // namespace scenario::protocollo
