// The man pages made from the program's command line: one for the program
// and one for each command, rendered by groff without a warning, each
// synopsis naming what its command takes.

#include <gtest/gtest.h>

#include "comandi/pagine_manuale.h"

#include <cstdlib>

#include "cartella_temporanea.h"
#include "comandi/riga_di_comando.h"

namespace scenario {
namespace {

// Hyphens that begin an option become "\-" while inner ones stay; a backslash becomes "\e"; a
// leading dot or quote gets "\&" so roff does not read a request; newline and tab become spaces;
// multibyte UTF-8 becomes "\[uXXXX]"; control characters and bad bytes become "\[uFFFD]", one per
// byte, as the cut "\xe2\x82" gives two.
TEST(PagineManuale, TextIsEscapedForRoff) {
  const struct {
    std::string testo;
    std::string roff;
  } casi[] = {
      {"plain text, no-hyphen", "plain text, no-hyphen"},
      {"--avvisi-come-errori (-o)", "\\-\\-avvisi-come-errori (\\-o)"},
      {"a \\ backslash", "a \\e backslash"},
      {".TH at the start", "\\&.TH at the start"},
      {"'quoted at the start'", "\\&'quoted at the start'"},
      {"two\nlines\tand a tab", "two lines and a tab"},
      {"caff\xc3\xa8 \xe2\x82\xac", "caff\\[u00E8] \\[u20AC]"},
      {"bell\a esc\x1b del\x7f c1\xc2\x85", "bell\\[uFFFD] esc\\[uFFFD] del\\[uFFFD] c1\\[uFFFD]"},
      {"bad \xff byte \xe2\x82", "bad \\[uFFFD] byte \\[uFFFD]\\[uFFFD]"},
  };
  for (const auto& c : casi) EXPECT_EQ(testo_roff(c.testo), c.roff) << c.testo;
}

#ifdef _WIN32

TEST(PagineManuale, RenderedByGroff) {
  GTEST_SKIP() << "the man pages are made and rendered by the Linux build alone";
}

#else

using prova::cartella_temporanea;
using prova::leggi_file;
using prova::scrivi_file;

struct esito_comando {
  int stato;
  std::string uscita;
  std::string errori;
};

// Runs the command through the shell with output and errors redirected into two files of the
// folder, then reads both back; each call overwrites them, and the status is system()'s raw value,
// so only 0 means a clean exit.
esito_comando esegui(const std::string& comando, const cartella_temporanea& cartella) {
  const std::string completo = comando + " >'" + (cartella / "uscita").string() + "' 2>'" +
                               (cartella / "errori").string() + "'";
  const int stato = std::system(completo.c_str());
  return {stato, leggi_file(cartella / "uscita"), leggi_file(cartella / "errori")};
}

TEST(PagineManuale, RenderedByGroff) {
  // system() returns non-zero when groff cannot run, so the test is skipped rather than failed.
  if (std::system("groff -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
  const voce_comando programma = struttura_del_programma();
  const std::vector<pagina_manuale> pagine = pagine_manuale(programma, "generatore 1.0.0");

  // The program's page, then one for each of its commands.
  std::vector<const voce_comando*> comandi{&programma};
  std::vector<std::string> nomi{"generatore"};
  for (const voce_comando& c : programma.comandi) {
    comandi.push_back(&c);
    nomi.push_back("generatore-" + c.nome);
  }
  ASSERT_EQ(pagine.size(), comandi.size());
  ASSERT_GE(programma.comandi.size(), 5u);

  cartella_temporanea cartella;
  for (size_t k = 0; k < pagine.size(); ++k) {
    const std::string& nome = nomi[k];
    EXPECT_EQ(pagine[k].nome_file, nome + ".1");
    const std::string file = (cartella / pagine[k].nome_file).string();
    scrivi_file(file, pagine[k].testo);

    // "-ww" turns on every warning and "-z" discards the output, so errori holds warnings alone
    // and must stay empty.
    const esito_comando controllo = esegui("groff -man -ww -z -Tutf8 '" + file + "'", cartella);
    EXPECT_EQ(controllo.stato, 0) << nome;
    EXPECT_EQ(controllo.errori, "") << nome;

    // "-P-cbou" stops the ASCII renderer from emitting overstrike, bold and underline sequences,
    // so plain find() works on the text.
    const esito_comando resa = esegui("groff -man -Tascii -P-cbou '" + file + "'", cartella);
    ASSERT_EQ(resa.stato, 0) << nome;
    // The line that whatis and apropos read.
    EXPECT_NE(pagine[k].testo.find(".SH NAME\n" + nome + " \\- "), std::string::npos)
        << pagine[k].testo;
    // The rendered NAME section indents the name by seven spaces.
    EXPECT_NE(resa.uscita.find("NAME\n       " + nome + " "), std::string::npos) << resa.uscita;
    // The synopsis is the text between the SYNOPSIS and DESCRIPTION headings; every option and
    // argument of the command must name its main form there.
    const size_t inizio = resa.uscita.find("\nSYNOPSIS\n");
    const size_t fine = resa.uscita.find("\nDESCRIPTION\n");
    ASSERT_NE(inizio, std::string::npos) << resa.uscita;
    ASSERT_NE(fine, std::string::npos) << resa.uscita;
    const std::string sinossi = resa.uscita.substr(inizio, fine - inizio);
    const std::string digitato = k == 0 ? "generatore" : "generatore " + comandi[k]->nome;
    EXPECT_NE(sinossi.find(digitato + " "), std::string::npos) << sinossi;
    for (const auto* voci : {&comandi[k]->opzioni, &comandi[k]->argomenti}) {
      for (const voce_opzione& o : *voci) {
        EXPECT_NE(sinossi.find(nome_principale(o)), std::string::npos)
            << nome << ": " << nome_principale(o) << "\n" << sinossi;
      }
    }
  }

  // The choices an option takes, and the pages of the commands named.
  const std::string compila = leggi_file(cartella / "generatore-compila.1");
  // In the raw page, the choices of an option are bold, separated by "|" and bracketed as
  // optional, and a short and long form share one entry with an italic placeholder.
  EXPECT_NE(compila.find("[\\fB\\-\\-formato\\fR\\ \\fBtesto\\fR|\\fBjson\\fR]"),
            std::string::npos)
      << compila;
  EXPECT_NE(compila.find("\\fB\\-o\\fR, \\fB\\-\\-cartella\\fR \\fIDIR\\fR"), std::string::npos)
      << compila;
  const std::string generatore = leggi_file(cartella / "generatore.1");
  // The program's page must name each command page as bold name followed by "(1)", escaped the
  // same way testo_roff escapes it.
  for (size_t k = 1; k < nomi.size(); ++k) {
    EXPECT_NE(generatore.find("\\fB" + testo_roff(nomi[k]) + "\\fR(1)"), std::string::npos)
        << nomi[k];
  }
}

#endif

}  // namespace
}  // namespace scenario
