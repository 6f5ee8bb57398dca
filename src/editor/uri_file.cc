/*
 * Converts between file: URIs and UTF-8 paths with forward slashes. Decoding checks the scheme
 * regardless of case and takes only an empty or "localhost" authority. It then percent-decodes,
 * refuses a NUL and drops the slash before a drive letter. Encoding reverses this, escaping each
 * byte outside the unreserved set.
 */
#include "editor/uri_file.h"

namespace scenario::editor {

namespace {

int cifra_esadecimale(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool lettera(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<std::string> percorso_da_uri(std::string_view uri) {
  constexpr std::string_view schema = "file://";
  if (uri.size() < schema.size()) return std::nullopt;
  for (size_t i = 0; i < schema.size(); ++i) {
    char c = uri[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != schema[i]) return std::nullopt;
  }
  uri.remove_prefix(schema.size());
  // An authority other than "localhost" or none names another machine.
  const size_t barra = uri.find('/');
  if (barra == std::string_view::npos) return std::nullopt;
  const std::string_view autorita = uri.substr(0, barra);
  if (!autorita.empty() && autorita != "localhost") return std::nullopt;
  uri.remove_prefix(barra);
  std::string percorso;
  for (size_t i = 0; i < uri.size(); ++i) {
    // A '%' not followed by two hex digits is kept as it is; "%41" decodes to 'A'.
    if (uri[i] == '%' && i + 2 < uri.size() && cifra_esadecimale(uri[i + 1]) >= 0 &&
        cifra_esadecimale(uri[i + 2]) >= 0) {
      percorso +=
          static_cast<char>(cifra_esadecimale(uri[i + 1]) * 16 + cifra_esadecimale(uri[i + 2]));
      i += 2;
    } else {
      percorso += uri[i];
    }
  }
  if (percorso.find('\0') != std::string::npos) return std::nullopt;
  // "/C:/x" is the Windows path "C:/x".
  if (percorso.size() >= 3 && percorso[0] == '/' && lettera(percorso[1]) && percorso[2] == ':') {
    percorso.erase(0, 1);
  }
  return percorso;
}

std::string uri_da_percorso(std::string_view percorso) {
  static constexpr char esadecimali[] = "0123456789ABCDEF";
  std::string uri = "file://";
  if (percorso.size() >= 2 && lettera(percorso[0]) && percorso[1] == ':') uri += '/';
  for (size_t i = 0; i < percorso.size(); ++i) {
    const auto c = static_cast<unsigned char>(percorso[i]);
    const bool libero = lettera(static_cast<char>(c)) || (c >= '0' && c <= '9') || c == '-' ||
                        c == '.' || c == '_' || c == '~' || c == '/';
    if (libero) {
      uri += static_cast<char>(c);
    } else if (c == '\\') {
      uri += '/';
    } else if (c == ':' && i == 1) {
      uri += ':';
    } else {
      // Two upper-case hex digits per byte; a space becomes "%20".
      uri += '%';
      uri += esadecimali[c >> 4];
      uri += esadecimali[c & 15];
    }
  }
  return uri;
}

}  // namespace scenario::editor
