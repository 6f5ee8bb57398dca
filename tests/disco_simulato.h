#pragma once

// Test support: the platform's file system, and beside it a model of what a
// disk would give back after a power loss now. A file's bytes reach the disk
// with its sync; a directory's entries (a file created, renamed or deleted in
// it) with the sync of that directory. That is all a program may count on;
// real file systems often keep more. Every call goes on to the platform, so
// the run and the test see real files.

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "base/sistema_file.h"

namespace scenario::prova {

class disco_simulato : public sistema_file {
 public:
  // What the disk holds, by path: the state after a power loss.
  using contenuto_disco = std::map<std::string, std::string>;

  // The disk as it would come back from a power loss now.
  contenuto_disco dopo_perdita_corrente() const {
    std::lock_guard blocco(mutex_);
    return durevole_da(voci_durevoli_);
  }

  // Takes the state after a power loss when the `n`-th call (from 1) of the
  // file layer is about to be made, before it is made.
  void perdita_corrente_prima_della_chiamata(int n) { chiamata_perdita_ = n; }
  const std::optional<contenuto_disco>& stato_alla_perdita() const { return alla_perdita_; }
  int chiamate() const { return chiamate_; }

  // A file already on the disk, synced and in its directory.
  void metti(const std::filesystem::path& percorso, const std::string& contenuto) {
    std::lock_guard blocco(mutex_);
    std::ofstream(percorso, std::ios::binary) << contenuto;
    auto f = std::make_shared<file_simulato>(file_simulato{contenuto, contenuto});
    voci_[percorso.string()] = f;
    voci_durevoli_[percorso.string()] = f;
  }

  std::error_code crea_unico(const std::string& prefisso, std::string& percorso,
                             maniglia_file& f) override {
    std::lock_guard blocco(mutex_);
    chiamata();
    if (std::error_code e = piattaforma_.crea_unico(prefisso, percorso, f)) return e;
    auto nuovo = std::make_shared<file_simulato>();
    voci_[percorso] = nuovo;
    scritti_[f] = nuovo;
    return {};
  }
  std::error_code scrivi(maniglia_file f, const char* dati, size_t n) override {
    std::lock_guard blocco(mutex_);
    chiamata();
    if (std::error_code e = piattaforma_.scrivi(f, dati, n)) return e;
    scritti_.at(f)->volatile_.append(dati, n);
    return {};
  }
  std::error_code sincronizza(maniglia_file f) override {
    std::lock_guard blocco(mutex_);
    chiamata();
    file_simulato& file = *scritti_.at(f);
    file.durevole = file.volatile_;
    return {};
  }
  std::error_code chiudi(maniglia_file f) override {
    std::lock_guard blocco(mutex_);
    chiamata();
    scritti_.erase(f);
    return piattaforma_.chiudi(f);
  }
  std::error_code apri_lettura(const std::filesystem::path& percorso, maniglia_file& f) override {
    std::lock_guard blocco(mutex_);
    chiamata();
    return piattaforma_.apri_lettura(percorso, f);
  }
  std::error_code esamina(maniglia_file f, tipo_file& tipo, uint64_t& dimensione) override {
    return piattaforma_.esamina(f, tipo, dimensione);
  }
  std::error_code leggi(maniglia_file f, char* dati, size_t n, size_t& letti) override {
    return piattaforma_.leggi(f, dati, n, letti);
  }
  std::error_code rinomina(const std::filesystem::path& da,
                           const std::filesystem::path& a) override {
    std::lock_guard blocco(mutex_);
    chiamata();
    if (std::error_code e = piattaforma_.rinomina(da, a)) return e;
    auto voce = voci_.find(da.string());
    if (voce != voci_.end()) {
      voci_[a.string()] = voce->second;
      voci_.erase(voce);
    }
    return {};
  }
  // Files that the run deleted without the file layer are gone from the
  // directory too.
  std::error_code sincronizza_cartella(const std::filesystem::path& cartella) override {
    std::lock_guard blocco(mutex_);
    chiamata();
    std::erase_if(voci_, [](const auto& v) { return !std::filesystem::exists(v.first); });
    std::erase_if(voci_durevoli_, [&](const auto& v) { return dentro(v.first, cartella); });
    for (const auto& [percorso, file] : voci_) {
      if (dentro(percorso, cartella)) voci_durevoli_[percorso] = file;
    }
    return {};
  }
  std::error_code cancella(const std::filesystem::path& percorso) override {
    std::lock_guard blocco(mutex_);
    chiamata();
    voci_.erase(percorso.string());
    return piattaforma_.cancella(percorso);
  }
  std::error_code apri_blocco(const std::filesystem::path& cartella, maniglia_file& f) override {
    return piattaforma_.apri_blocco(cartella, f);
  }
  std::error_code blocca(maniglia_file f, bool attendi) override {
    return piattaforma_.blocca(f, attendi);
  }
  std::error_code rilascia_blocco(maniglia_file f) override {
    return piattaforma_.rilascia_blocco(f);
  }

 private:
  struct file_simulato {
    std::string volatile_;
    std::string durevole;
  };
  using voci = std::map<std::string, std::shared_ptr<file_simulato>>;

  static bool dentro(const std::string& percorso, const std::filesystem::path& cartella) {
    return std::filesystem::path(percorso).parent_path() == cartella;
  }
  static contenuto_disco durevole_da(const voci& v) {
    contenuto_disco disco;
    for (const auto& [percorso, file] : v) disco[percorso] = file->durevole;
    return disco;
  }
  void chiamata() {
    if (++chiamate_ == chiamata_perdita_) alla_perdita_ = durevole_da(voci_durevoli_);
  }

  sistema_file& piattaforma_ = sistema_file_di_piattaforma();
  mutable std::mutex mutex_;
  voci voci_, voci_durevoli_;
  std::map<maniglia_file, std::shared_ptr<file_simulato>> scritti_;
  int chiamate_ = 0;
  int chiamata_perdita_ = 0;
  std::optional<contenuto_disco> alla_perdita_;
};

}  // namespace scenario::prova
