/*
 * Reads and writes the framing of protocol messages on a stream. leggi_quadro reads header lines
 * one at a time through leggi_riga, keeping only the first fault and the last Content-Length,
 * until the empty line that ends the block. It then reports the fault, skips an oversized body
 * with salta, or reads the body in fixed pieces. Every read is bounded, so memory stays within the
 * limits whatever the input claims. scrivi_quadro prepends the single header that the reader
 * needs.
 */
#include "protocollo/quadro.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>
#include <optional>

namespace scenario::protocollo {

namespace {

// ASCII case folding: a header's name is compared without case.
bool uguale_senza_maiuscole(std::string_view a, std::string_view b) {
  // Only A to Z are folded; other bytes must match exactly.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto basso = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return basso(x) == basso(y);
         });
}

// Trims spaces and tabs only, at both ends; a value made only of blanks becomes empty.
std::string_view senza_spazi(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

enum class esito_riga { riga, troppo_lunga, fine };

// One header line without its end; a longer one is read to its end and
// dropped.
esito_riga leggi_riga(std::istream& in, size_t massimo, std::string& riga) {
  riga.clear();
  bool lunga = false;
  for (;;) {
    const int c = in.get();
    // Input that ends in the middle of a line drops the partial line, so a frame cut short counts
    // as the end.
    if (c == std::char_traits<char>::eof()) return esito_riga::fine;
    if (c == '\n') break;
    // Bytes past massimo are read and discarded, keeping the stream at the line end; with massimo
    // 1024, a 2000-byte line keeps 1024 bytes and reports troppo_lunga.
    if (riga.size() < massimo) {
      riga.push_back(static_cast<char>(c));
    } else {
      lunga = true;
    }
  }
  // At most one trailing CR is removed, so CR LF and bare LF endings give the same line.
  if (!riga.empty() && riga.back() == '\r') riga.pop_back();
  return lunga ? esito_riga::troppo_lunga : esito_riga::riga;
}

bool salta(std::istream& in, size_t n) {
  std::array<char, 4096> pezzo;
  while (n > 0) {
    const auto parte = static_cast<std::streamsize>(std::min(n, pezzo.size()));
    in.read(pezzo.data(), parte);
    // A short read means the input ended inside the skipped bytes.
    if (in.gcount() != parte) return false;
    n -= static_cast<size_t>(parte);
  }
  return true;
}

}  // namespace

quadro_letto leggi_quadro(std::istream& in, const limiti_quadro& limiti) {
  quadro_letto letto;
  std::optional<size_t> lunghezza;
  std::string difetto;
  std::string riga;
  size_t righe = 0;
  bool iniziato = false;
  for (;;) {
    const esito_riga e = leggi_riga(in, limiti.riga_intestazione, riga);
    if (e == esito_riga::fine) return letto;
    // Blank lines between frames are no header block.
    if (e == esito_riga::riga && riga.empty()) {
      // Empty lines before any header are skipped; the first empty line after a header ends the
      // block.
      if (iniziato) break;
      continue;
    }
    iniziato = true;
    // Reading goes on past the line limit so that the whole bad block is consumed; only the first
    // fault is reported.
    if (++righe > limiti.righe_intestazione && difetto.empty()) {
      difetto = "too many header lines";
    }
    if (e == esito_riga::troppo_lunga) {
      if (difetto.empty()) difetto = "header line too long";
      continue;
    }
    const size_t due_punti = riga.find(':');
    if (due_punti == std::string::npos) {
      if (difetto.empty()) difetto = "header line without a colon";
      continue;
    }
    const std::string_view nome = senza_spazi(std::string_view(riga).substr(0, due_punti));
    const std::string_view valore = senza_spazi(std::string_view(riga).substr(due_punti + 1));
    // Any other header is ignored; when Content-Length is repeated, the last valid value wins.
    if (!uguale_senza_maiuscole(nome, "Content-Length")) continue;
    size_t n = 0;
    const auto [fine, errore] = std::from_chars(valore.data(), valore.data() + valore.size(), n);
    // The whole value must be digits: "12x", an empty value and a number too large for size_t are
    // all refused.
    if (errore != std::errc{} || fine != valore.data() + valore.size() || valore.empty()) {
      if (difetto.empty()) difetto = "Content-Length is not a number";
      continue;
    }
    lunghezza = n;
  }
  if (difetto.empty() && !lunghezza) difetto = "no Content-Length header";
  if (!difetto.empty()) {
    // Without a length the body cannot be found: the next frame starts here.
    letto.esito = esito_quadro::malformato;
    letto.difetto = difetto;
    // A length known to be within the limit lets the body be skipped, so the next read starts at
    // the next frame; a failed skip means the input ended. Without a usable length, nothing is
    // skipped.
    if (lunghezza && *lunghezza <= limiti.corpo && !salta(in, *lunghezza)) {
      letto.esito = esito_quadro::fine;
    }
    return letto;
  }
  if (*lunghezza > limiti.corpo) {
    // An oversized body is skipped in 4096-byte pieces and never stored; if the input ends first,
    // the result is fine.
    letto.esito = salta(in, *lunghezza) ? esito_quadro::malformato : esito_quadro::fine;
    letto.difetto = "message of " + std::to_string(*lunghezza) + " bytes, more than the " +
                    std::to_string(limiti.corpo) + " taken";
    return letto;
  }
  // Grown as the bytes arrive: a length that the input does not follow costs
  // no more memory than the input itself.
  std::array<char, 65536> pezzo;
  // For example, a length of 150,000 is read in pieces of 65,536, 65,536 and 18,928 bytes.
  while (letto.corpo.size() < *lunghezza) {
    const auto parte =
        static_cast<std::streamsize>(std::min(*lunghezza - letto.corpo.size(), pezzo.size()));
    in.read(pezzo.data(), parte);
    letto.corpo.append(pezzo.data(), static_cast<size_t>(in.gcount()));
    // On a short read the partial body is cleared and the result stays fine.
    if (in.gcount() != parte) {
      letto.corpo.clear();
      return letto;
    }
  }
  letto.esito = esito_quadro::messaggio;
  return letto;
}

std::string scrivi_quadro(std::string_view corpo) {
  // Only Content-Length is written: a 17-byte body gets "Content-Length: 17", then CR LF CR LF,
  // then the body.
  std::string quadro = "Content-Length: " + std::to_string(corpo.size()) + "\r\n\r\n";
  quadro += corpo;
  return quadro;
}

}  // namespace scenario::protocollo
