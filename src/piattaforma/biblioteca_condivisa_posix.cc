#include "piattaforma/biblioteca_condivisa.h"

#include <dlfcn.h>

#include <stdexcept>

namespace scenario {

namespace {

std::string motivo_del_caricatore() {
  const char* messaggio = dlerror();
  return messaggio == nullptr ? std::string("unknown error") : std::string(messaggio);
}

}  // namespace

// Never closed: a library such as cairo keeps caches and handlers that
// outlive the call that used it.
biblioteca_condivisa::biblioteca_condivisa(const std::string& nome)
    : nome_(nome), maniglia_(dlopen(nome.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
  if (maniglia_ == nullptr) {
    throw std::runtime_error("cannot load the library " + nome + ": " + motivo_del_caricatore());
  }
}

void* biblioteca_condivisa::funzione(const char* nome) const {
  dlerror();
  void* indirizzo = dlsym(maniglia_, nome);
  if (indirizzo == nullptr) {
    throw std::runtime_error("the library " + nome_ + " has no function " + nome + ": " +
                             motivo_del_caricatore());
  }
  return indirizzo;
}

}  // namespace scenario
