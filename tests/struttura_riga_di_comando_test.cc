// The command line read back as plain values, as the man pages and the
// completion see it.

#include <gtest/gtest.h>

#include "comandi/struttura_riga_di_comando.h"

#include <CLI/CLI.hpp>

#include "comandi/valori_opzioni.h"

namespace scenario {
namespace {

// Builds one subcommand with every kind of option and argument, plus a hidden flag and a hidden
// subcommand, then checks what struttura_di reads back from the parser.
TEST(StrutturaRigaDiComando, TellsWhatEachOptionAndArgumentTakes) {
  CLI::App app("A program", "prova");
  CLI::App* fai = app.add_subcommand("fai", "Do it");
  std::string testo;
  std::vector<std::string> file;
  bool flag = false;
  valore_file(fai->add_option("FILE", file, "Files"))->required();
  valore_cartella(fai->add_option("-o,--cartella", testo, "A directory"));
  scelta_tra(fai->add_option("--formato", testo, "A format"), {"uno", "due", "tre"});
  fai->add_option("--quanti", testo, "A count")->type_name("N")->transform(intero_decimale(0, 9));
  fai->add_option("--nome", testo, "A name");
  fai->add_flag("--presto", flag, "Soon");
  // The empty group hides this flag, so it is left out and six options are expected, not seven.
  fai->add_flag("--nascosta", flag, "Hidden")->group("");
  // Hidden the same way, this subcommand is not listed, so comandi holds only fai.
  app.add_subcommand("nascosto", "Hidden")->group("");

  const voce_comando programma = struttura_di(app);
  EXPECT_EQ(programma.nome, "prova");
  EXPECT_EQ(programma.descrizione, "A program");
  ASSERT_EQ(programma.comandi.size(), 1u);
  const voce_comando& c = programma.comandi.front();
  EXPECT_EQ(c.nome, "fai");
  EXPECT_EQ(c.descrizione, "Do it");

  // FILE is required, and its vector target takes many values, so it reads back as both required
  // and repeated.
  ASSERT_EQ(c.argomenti.size(), 1u);
  EXPECT_EQ(c.argomenti[0].argomento, "FILE");
  EXPECT_EQ(c.argomenti[0].valore, tipo_valore::file);
  EXPECT_TRUE(c.argomenti[0].richiesta);
  EXPECT_TRUE(c.argomenti[0].ripetuta);

  // The help option that CLI11 adds comes first, then the others in the order added. --quanti
  // keeps its type name N and stays a text despite its integer transform. --nome, with no type
  // name, gets TEXT.
  const struct {
    std::vector<std::string> nomi;
    tipo_valore valore;
    std::string segnaposto;
    std::vector<std::string> scelte;
    bool aiuto_o_versione;
  } attese[] = {
      {{"-h", "--help"}, tipo_valore::nessuno, "", {}, true},
      {{"-o", "--cartella"}, tipo_valore::cartella, "DIR", {}, false},
      {{"--formato"}, tipo_valore::scelta, "uno|due|tre", {"uno", "due", "tre"}, false},
      {{"--quanti"}, tipo_valore::testo, "N", {}, false},
      {{"--nome"}, tipo_valore::testo, "TEXT", {}, false},
      {{"--presto"}, tipo_valore::nessuno, "", {}, false},
  };
  ASSERT_EQ(c.opzioni.size(), std::size(attese));
  for (size_t k = 0; k < c.opzioni.size(); ++k) {
    const voce_opzione& o = c.opzioni[k];
    EXPECT_EQ(o.nomi, attese[k].nomi) << k;
    EXPECT_EQ(o.valore, attese[k].valore) << k;
    EXPECT_EQ(o.segnaposto, attese[k].segnaposto) << k;
    EXPECT_EQ(o.scelte, attese[k].scelte) << k;
    EXPECT_EQ(o.aiuto_o_versione, attese[k].aiuto_o_versione) << k;
    // No option here is required or takes more than one value.
    EXPECT_FALSE(o.richiesta) << k;
    EXPECT_FALSE(o.ripetuta) << k;
  }
  // The long name wins over the short one; an argument has only its own name.
  EXPECT_EQ(nome_principale(c.opzioni[1]), "--cartella");
  EXPECT_EQ(nome_principale(c.argomenti[0]), "FILE");
}

}  // namespace
}  // namespace scenario
