/*
 * Writes a file's new content through a buffer into a temporary file beside its destination, then
 * either syncs it, renames it over the destination and syncs the directory, or hands the
 * still-open file to a gruppo_sostituzioni that finishes it. The constructor creates the temporary
 * file and registers it for deletion on interruption. scrivi and scarica_se_pieno fill the buffer,
 * scarica empties it through scrivi_tutto, and chiudi comes last. A failure closes and deletes the
 * temporary file before throwing errore_file, and the destructor does the same for a writer never
 * closed.
 */
#include "base/scrittore_file.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace scenario {

namespace {

constexpr size_t dimensione_buffer = 1 << 16;
constexpr size_t lunghezza_parte_casuale = 6;

// True only for the destination's name, the marker and six letters or digits: for "X.dat",
// "X.dat.temporaneo-a8Zk3q" has 5 + 12 + 6 = 23 characters and matches. The size test comes first,
// so both substr calls stay in range.
bool nome_temporaneo_di(const std::string& nome, const std::string& destinazione) {
  std::string_view n = nome;
  if (n.size() != destinazione.size() + marcatore_temporaneo.size() + lunghezza_parte_casuale ||
      !n.starts_with(destinazione) ||
      n.substr(destinazione.size(), marcatore_temporaneo.size()) != marcatore_temporaneo) {
    return false;
  }
  std::string_view casuale = n.substr(n.size() - lunghezza_parte_casuale);
  return std::all_of(casuale.begin(), casuale.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

scrittore_file::scrittore_file(std::filesystem::path destinazione, sistema_file& sistema)
    : destinazione_(std::move(destinazione)), sistema_(sistema) {
  std::string temporaneo;
  {
    // An interruption waits until the new file is registered for deletion.
    interruzioni_trattenute trattenute;
    std::error_code e = sistema_.crea_unico(
        destinazione_.string() + std::string(marcatore_temporaneo), temporaneo, file_);
    if (e) throw errore_file(destinazione_, e.message());
    temporaneo_ = temporaneo;
    // Set before registering, so from here on the destructor closes and deletes the file.
    aperto_ = true;
    registrazione_.registra(temporaneo_);
  }
  // The extra room lets a record of under 1024 bytes, appended to a nearly full buffer, fit
  // without a reallocation.
  buffer_.reserve(dimensione_buffer + 1024);
}

scrittore_file::~scrittore_file() {
  if (!aperto_) return;
  sistema_.chiudi(file_);
  sistema_.cancella(temporaneo_);
}

void scrittore_file::scrivi(std::string_view byte) {
  // A block as large as the buffer goes out without being copied into it,
  // after what the buffer holds.
  if (byte.size() >= dimensione_buffer) {
    scarica();
    return scrivi_tutto(byte);
  }
  buffer_.append(byte);
  scarica_se_pieno();
}

void scrittore_file::scarica_se_pieno() {
  if (buffer_.size() >= dimensione_buffer) scarica();
}

void scrittore_file::scarica() {
  scrivi_tutto(buffer_);
  buffer_.clear();
}

void scrittore_file::scrivi_tutto(std::string_view byte) {
  while (!byte.empty()) {
    // A large block in parts, so that the disk takes the first while the
    // next are copied.
    const size_t parte =
        static_cast<size_t>(std::min<uint64_t>(byte.size(), blocco_avvio_scrittura));
    if (std::error_code e = sistema_.scrivi(file_, byte.data(), parte)) fallisci(e);
    byte.remove_prefix(parte);
    scritti_ += parte;
    if (scritti_ - avviati_ >= blocco_avvio_scrittura) {
      sistema_.avvia_scrittura(file_, avviati_, scritti_ - avviati_);
      avviati_ = scritti_;
    }
  }
}

void scrittore_file::chiudi(gruppo_sostituzioni* gruppo) {
  scarica();
  if (gruppo) {
    if (&gruppo->sistema() != &sistema_) {
      throw std::logic_error("a file handed to a group of another file system");
    }
    // From here on the group owns the file, even if affida throws, so the destructor must neither
    // close nor delete it.
    aperto_ = false;
    return gruppo->affida({file_, temporaneo_, destinazione_, std::move(registrazione_)});
  }
  if (std::error_code e = sistema_.sincronizza(file_)) fallisci(e);
  aperto_ = false;
  if (std::error_code e = sistema_.chiudi(file_)) {
    sistema_.cancella(temporaneo_);
    throw errore_file(destinazione_, e.message());
  }
  if (std::error_code e = sistema_.rinomina(temporaneo_, destinazione_)) {
    sistema_.cancella(temporaneo_);
    throw errore_file(destinazione_, e.message());
  }
  // The temporary name no longer exists, so its place is freed for other files.
  registrazione_.dimentica();
  // Until the directory is synced the rename itself may be lost with the
  // power, leaving the old file, or on some file systems neither.
  if (std::error_code e = sistema_.sincronizza_cartella(destinazione_.parent_path())) {
    // The new file is already at its destination, so nothing is deleted here.
    throw errore_file(destinazione_, e.message());
  }
}

void scrittore_file::fallisci(const std::error_code& codice) {
  aperto_ = false;
  sistema_.chiudi(file_);
  sistema_.cancella(temporaneo_);
  throw errore_file(destinazione_, codice.message());
}

void sostituisci_file(const std::filesystem::path& destinazione, std::string_view contenuto,
                      gruppo_sostituzioni* gruppo) {
  scrittore_file file(destinazione, gruppo ? gruppo->sistema() : sistema_file_corrente());
  file.scrivi(contenuto);
  file.chiudi(gruppo);
}

void rimuovi_temporanei_rimasti(const std::filesystem::path& cartella,
                                const std::vector<std::string>& nomi, sistema_file& sistema) {
  std::error_code e;
  // Errors end the loop instead of throwing, and the check after the loop reports them.
  std::filesystem::directory_iterator voce(cartella, e);
  for (; !e && voce != std::filesystem::directory_iterator(); voce.increment(e)) {
    std::string nome = voce->path().filename().string();
    bool temporaneo = std::any_of(nomi.begin(), nomi.end(), [&](const std::string& destinazione) {
      return nome_temporaneo_di(nome, destinazione);
    });
    if (!temporaneo || voce->is_directory(e)) continue;
    // A name already gone counts as removed.
    if (std::error_code c = sistema.cancella(voce->path());
        c && c != std::errc::no_such_file_or_directory) {
      throw errore_file(voce->path(), c.message());
    }
  }
  if (e) throw errore_file(cartella, e.message());
}

}  // namespace scenario
