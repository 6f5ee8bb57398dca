/*
 * Writes a line list up to its end marker, each line converted to Windows-1252 and ended by CR LF,
 * through one buffered scrittore_file. The buffer is flushed when full, and the file is closed at
 * once or through the group.
 */
#include "descrizioni_incorporate/scrivi_righe.h"

#include "base/scrittore_file.h"
#include "base/testo_windows_1252.h"

namespace scenario {

void scrivi_righe(const std::filesystem::path& percorso, const lista_righe& righe,
                  gruppo_sostituzioni* gruppo) {
  scrittore_file file(percorso);
  for (const std::string& riga : righe) {
    if (riga == marcatore_fine) break;
    aggiungi_windows_1252(file.buffer(), riga);
    file.buffer().append("\r\n");
    file.scarica_se_pieno();
  }
  file.chiudi(gruppo);
}

}  // namespace scenario
