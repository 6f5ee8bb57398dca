// The system's shared libraries opened when a command needs them: a library
// or function that the system lacks is said, with its name.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "piattaforma/biblioteca_condivisa.h"

namespace scenario {
namespace {

#ifdef _WIN32
// Each platform names a library the loader finds by name alone and a function it exports; the
// first test expects a non-null address, so both must exist on every machine that runs these
// tests.
const char* const biblioteca_di_sistema = "kernel32.dll";
const char* const funzione_presente = "GetTickCount";
#else
const char* const biblioteca_di_sistema = "libc.so.6";
const char* const funzione_presente = "getpid";
#endif

// Runs `azione` and returns the text of the std::runtime_error it throws. It returns an empty
// string when nothing is thrown, and exceptions of any other type pass through to the test.
std::string messaggio_di(auto&& azione) {
  try {
    azione();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(BibliotecaCondivisa, FindsAFunctionOfALibraryOfTheSystem) {
  const biblioteca_condivisa b(biblioteca_di_sistema);
  // Looking the same function up twice on one open library must give a non-null address.
  EXPECT_NE(b.funzione(funzione_presente), nullptr);
  // Opened again, the same library.
  EXPECT_EQ(biblioteca_condivisa(biblioteca_di_sistema).funzione(funzione_presente),
            b.funzione(funzione_presente));
}

TEST(BibliotecaCondivisa, SaysWhichLibraryOrFunctionIsMissing) {
  const std::string senza_biblioteca =
      messaggio_di([] { biblioteca_condivisa b("libnessuna-biblioteca-cosi.so.7"); });
  // rfind with position 0 returns 0 only when the message begins with the prefix. The check
  // therefore fixes the start and leaves free the loader's own reason after the colon.
  EXPECT_EQ(senza_biblioteca.rfind("cannot load the library libnessuna-biblioteca-cosi.so.7: ", 0),
            0u)
      << senza_biblioteca;

  // The library is opened as a temporary and the absent function is asked of it; the throw from
  // funzione is caught by messaggio_di.
  const std::string senza_funzione = messaggio_di(
      [] { biblioteca_condivisa(biblioteca_di_sistema).funzione("nessuna_funzione_cosi"); });
  EXPECT_EQ(senza_funzione.rfind(std::string("the library ") + biblioteca_di_sistema +
                                     " has no function nessuna_funzione_cosi: ",
                                 0),
            0u)
      << senza_funzione;
}

}  // namespace
}  // namespace scenario
