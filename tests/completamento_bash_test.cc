// The bash completion made from the program's command line, run in bash as
// a Tab would run it: COMP_WORDS and COMP_CWORD set, COMPREPLY read back.

#include <gtest/gtest.h>

#include "comandi/completamento_bash.h"

#include <algorithm>
#include <cstdlib>

#include "cartella_temporanea.h"
#include "comandi/riga_di_comando.h"

namespace scenario {
namespace {

#ifdef _WIN32

TEST(CompletamentoBash, RunInBash) {
  GTEST_SKIP() << "the bash completion is made and run by the Linux build alone";
}

#else

using prova::cartella_temporanea;
using prova::leggi_file;
using prova::scrivi_file;

std::string tra_apici(const std::string& parola) {
  std::string testo = "'";
  for (char c : parola) testo += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return testo + "'";
}

// COMPREPLY for the words typed, the last one under the cursor, in `lavoro`;
// sorted, one a line.
std::string completa(const cartella_temporanea& cartella, const std::vector<std::string>& parole,
                     const std::filesystem::path& lavoro) {
  std::string comando = "bash --norc --noprofile " + tra_apici((cartella / "prova").string()) +
                        " " + tra_apici((cartella / "completamento").string()) + " " +
                        tra_apici(lavoro.string());
  for (const std::string& parola : parole) comando += " " + tra_apici(parola);
  comando += " >" + tra_apici((cartella / "uscita").string()) + " 2>" +
             tra_apici((cartella / "errori").string());
  EXPECT_EQ(std::system(comando.c_str()), 0) << comando;
  EXPECT_EQ(leggi_file(cartella / "errori"), "") << comando;
  std::vector<std::string> righe;
  std::istringstream uscita(leggi_file(cartella / "uscita"));
  for (std::string riga; std::getline(uscita, riga);) righe.push_back(riga);
  std::sort(righe.begin(), righe.end());
  std::string testo;
  for (const std::string& riga : righe) testo += riga + "\n";
  return testo;
}

TEST(CompletamentoBash, RunInBash) {
  if (std::system("bash -c true >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
  const voce_comando programma = struttura_del_programma();
  cartella_temporanea cartella;
  scrivi_file(cartella / "completamento", completamento_bash(programma));
  scrivi_file(cartella / "prova",
              "source \"$1\" || exit 9\n"
              "cd \"$2\" || exit 9\n"
              "shift 2\n"
              "COMP_WORDS=(\"$@\")\n"
              "COMP_CWORD=$(($# - 1))\n"
              "_generatore || exit 9\n"
              "((${#COMPREPLY[@]} == 0)) || printf '%s\\n' \"${COMPREPLY[@]}\"\n"
              "complete -p generatore >/dev/null\n");
  cartella_temporanea lavoro;
  std::filesystem::create_directory(lavoro / "linee");
  scrivi_file(lavoro / "a_linea.txt", "");
  scrivi_file(lavoro / "a_27364-.txt", "");

  // Every command, and nothing else, where a command goes.
  std::vector<std::string> nomi;
  for (const voce_comando& c : programma.comandi) nomi.push_back(c.nome);
  std::sort(nomi.begin(), nomi.end());
  std::string comandi;
  for (const std::string& nome : nomi) comandi += nome + "\n";
  EXPECT_EQ(completa(cartella, {"generatore", ""}, lavoro.percorso()), comandi);

  const struct {
    std::vector<std::string> parole;
    std::string attese;
  } casi[] = {
      {{"generatore", "co"}, "compila\n"},
      {{"generatore", "-"}, "--help\n--version\n-h\n"},
      {{"generatore", "compila", "--for"}, "--formato\n"},
      {{"generatore", "compila", "-o", "linee", "--a"}, "--avvisi-come-errori\n"},
      // The names an option takes, however the value is joined to it.
      {{"generatore", "ispeziona", "--formato", ""}, "csv\njson\ntesto\n"},
      {{"generatore", "compila", "--formato", "=", "j"}, "json\n"},
      {{"generatore", "compila", "--formato", "="}, "json\ntesto\n"},
      {{"generatore", "compila", "--formato=t"}, "--formato=testo\n"},
      {{"generatore", "disegna", "--formato", "p"}, "pdf\npng\n"},
      // Files for a file, directories for a directory.
      {{"generatore", "compila", ""}, "a_27364-.txt\na_linea.txt\nlinee\n"},
      {{"generatore", "ispeziona", "a_linea.txt", "--verifica", "a_l"}, "a_linea.txt\n"},
      {{"generatore", "disegna", "a.sim", "-o", ""}, "linee\n"},
      {{"generatore", "descrizioni", "--cartella", "=", "l"}, "linee\n"},
      // An option's value and a flag are told apart from the arguments.
      {{"generatore", "compila", "-o", "linee", "--osserva", "a_linea.txt", "a_2"},
       "a_27364-.txt\n"},
      // Nothing where nothing can be suggested.
      {{"generatore", "compila", "a_linea.txt", "a_27364-.txt", ""}, ""},
      {{"generatore", "compila", "--linea", ""}, ""},
      {{"generatore", "spiega", ""}, ""},
      {{"generatore", "spiega", "8", ""}, ""},
      {{"generatore", "nessuno", ""}, ""},
      {{"generatore", "descrizioni", "--documenti", ""}, ""},
  };
  for (const auto& c : casi) {
    std::string riga;
    for (const std::string& parola : c.parole) riga += "[" + parola + "]";
    EXPECT_EQ(completa(cartella, c.parole, lavoro.percorso()), c.attese) << riga;
  }
}

#endif

}  // namespace
}  // namespace scenario
