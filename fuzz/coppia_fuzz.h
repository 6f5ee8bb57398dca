#pragma once

// The input of the fuzz targets that take a pair of descriptions: the line
// description, a line "%%", and the train description (empty when the line
// "%%" is missing).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace scenario::fuzz {

struct coppia {
  std::string_view linea;
  std::string_view treno;
};

inline coppia dividi_coppia(const uint8_t* dati, size_t dimensione) {
  std::string_view ingresso(reinterpret_cast<const char*>(dati), dimensione);
  const size_t separatore = ingresso.find("\n%%\n");
  if (separatore == std::string_view::npos) return {ingresso, {}};
  return {ingresso.substr(0, separatore), ingresso.substr(separatore + 4)};
}

}  // namespace scenario::fuzz
