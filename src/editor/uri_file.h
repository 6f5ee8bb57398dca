#pragma once

// file: URIs and the paths they name. A path is kept as UTF-8 text with
// forward slashes ("/home/a/x.txt", "C:/linee/x.txt"); the file system is
// given it through std::filesystem::u8path-like conversion where it is read.

#include <optional>
#include <string>
#include <string_view>

namespace scenario::editor {

// The path of a file: URI, its escapes decoded; nothing for another scheme
// or a URI that decodes to a NUL byte.
std::optional<std::string> percorso_da_uri(std::string_view uri);

// The file: URI of `percorso`, every byte outside the unreserved set and "/"
// (":" after a drive letter too) escaped.
std::string uri_da_percorso(std::string_view percorso);

}  // namespace scenario::editor
