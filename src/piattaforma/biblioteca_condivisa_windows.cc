#include "piattaforma/biblioteca_condivisa.h"

#include <windows.h>

#include <stdexcept>
#include <system_error>

namespace scenario {

namespace {

std::string motivo_del_caricatore() {
  return std::system_category().message(static_cast<int>(GetLastError()));
}

}  // namespace

// Never freed: a library may keep caches and handlers that outlive the call
// that used it. The name is looked for beside the program and in the
// system's directory, never in the current one.
biblioteca_condivisa::biblioteca_condivisa(const std::string& nome)
    : nome_(nome),
      maniglia_(
          LoadLibraryExA(nome.c_str(), nullptr,
                         LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_APPLICATION_DIR)) {
  if (maniglia_ == nullptr) {
    throw std::runtime_error("cannot load the library " + nome + ": " + motivo_del_caricatore());
  }
}

void* biblioteca_condivisa::funzione(const char* nome) const {
  FARPROC indirizzo = GetProcAddress(static_cast<HMODULE>(maniglia_), nome);
  if (indirizzo == nullptr) {
    throw std::runtime_error("the library " + nome_ + " has no function " + nome + ": " +
                             motivo_del_caricatore());
  }
  return reinterpret_cast<void*>(indirizzo);
}

}  // namespace scenario
