#pragma once

// A shared library of the system, opened by the few commands that need it
// rather than loaded at every start of the program.

#include <string>

namespace scenario {

class biblioteca_condivisa {
 public:
  // Opens the library by the name the system's loader knows it by; it stays
  // loaded until the process ends. Throws std::runtime_error naming the
  // library and saying why when the system has no such library.
  explicit biblioteca_condivisa(const std::string& nome);

  // The address of a function of the library; throws std::runtime_error
  // naming the library and the function when it has no such function.
  void* funzione(const char* nome) const;

  const std::string& nome() const { return nome_; }

 private:
  std::string nome_;
  void* maniglia_;
};

}  // namespace scenario
