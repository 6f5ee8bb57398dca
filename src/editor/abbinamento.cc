/*
 * Matches description files on disk by their names. analizza_nome splits a path into its folder
 * and the line and train parts that leggi_nome_descrizione reads from the file name.
 * percorso_linea and treni_su_disco use that result to find the line file and the train files of
 * the same line in the same folder. leggi_da_disco reads a file and converts it from Windows-1252.
 * Paths are kept as UTF-8 strings and become filesystem paths only through percorso_fs.
 */
#include "editor/abbinamento.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include "base/testo_windows_1252.h"
#include "compilazione/lettore_campi.h"
#include "generazione/nomi_file.h"

namespace scenario::editor {

std::optional<nome_descrizione> analizza_nome(std::string_view percorso) {
  const size_t barra = percorso.find_last_of('/');
  // Only '/' counts as a separator. The folder keeps its trailing slash, so cartella followed by a
  // file name is again a path.
  const size_t inizio_nome = barra == std::string_view::npos ? 0 : barra + 1;
  std::optional<nome_descrizione_letto> letto = leggi_nome_descrizione(percorso.substr(inizio_nome));
  if (!letto) return std::nullopt;
  return nome_descrizione{.formato = letto->formato,
                          .cartella = std::string(percorso.substr(0, inizio_nome)),
                          .linea = std::move(letto->linea),
                          .treno = std::move(letto->treno)};
}

std::string percorso_linea(const nome_descrizione& n) {
  return n.cartella + n.linea + "_linea.txt";
}

// Building from a u8string makes the bytes be read as UTF-8 regardless of the platform's narrow
// encoding.
std::filesystem::path percorso_fs(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::vector<std::string> treni_su_disco(const nome_descrizione& n, size_t massimo) {
  std::vector<std::string> treni;
  std::error_code e;
  // An empty folder means the current directory. A failure to open the directory leaves `e` set,
  // and the loop then returns an empty list.
  std::filesystem::directory_iterator i(percorso_fs(n.cartella.empty() ? "." : n.cartella), e);
  const std::string prefisso = n.linea + "_";
  // At most `massimo` entries are examined, whether they match or not. An error while advancing
  // ends the scan with the trains found so far.
  for (size_t visti = 0; !e && i != std::filesystem::directory_iterator() && visti < massimo;
       i.increment(e), ++visti) {
    const std::u8string u = i->path().filename().u8string();
    const std::string nome(u.begin(), u.end());
    // The prefix test is only a quick filter. analizza_nome then checks that the name is a train
    // description whose line equals n.linea exactly, since another line's name can begin with this
    // line's name followed by "_".
    if (!nome.starts_with(prefisso)) continue;
    const std::optional<nome_descrizione> t = analizza_nome(nome);
    if (t && t->formato == grammatica::formato::treno && t->linea == n.linea) {
      treni.push_back(n.cartella + nome);
    }
  }
  // Sorted so the result does not depend on the order in which the directory lists its entries.
  std::sort(treni.begin(), treni.end());
  return treni;
}

std::optional<std::string> leggi_da_disco(std::string_view percorso) {
  try {
    return da_windows_1252(leggi_descrizione(percorso_fs(percorso)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace scenario::editor
