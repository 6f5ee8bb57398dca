/*
 * Checks the file-name functions both ways: that a route and a train build the eight expected
 * names, and that leggi_nome_descrizione accepts only the two description forms and splits them
 * back into format, route and train.
 */
#include "generazione/nomi_file.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

TEST(NomiFile, TheEightNamesOfTheBuiltInScenario) {
  const std::string l = "Lorvento-Basalto";
  const std::string t = "27364";
  EXPECT_EQ(nome_descrizione_linea(l), "Lorvento-Basalto_linea.txt");
  // A train description ends in the train followed by "-" before ".txt", and the second test reads
  // names back by that trailing "-".
  EXPECT_EQ(nome_descrizione_treno(l, t), "Lorvento-Basalto_27364-.txt");
  EXPECT_EQ(nome_scheda_treno(l, t), "Lorvento-Basalto_27364_scheda_treno.txt");
  EXPECT_EQ(nome_rallentamenti(l, t), "Lorvento-Basalto_27364_rallentamenti.txt");
  EXPECT_EQ(nome_note(l, t), "Lorvento-Basalto_27364_note.txt");
  EXPECT_EQ(nome_planimetria(l), "Lorvento-Basalto_linea.dat");
  EXPECT_EQ(nome_elementi(l, t), "Lorvento-Basalto_27364.sim");
  EXPECT_EQ(nome_celle(l, t), "Lorvento-Basalto_27364.dat");
}

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

// The names that compila, formatta and the language server take for
// descriptions, read back into route and train; every other name is none.
TEST(NomiFile, ADescriptionsNameGivesItsRouteAndTrain) {
  using grammatica::formato;
  struct caso {
    const char* nome;
    bool descrizione;
    formato f;
    const char* linea;
    const char* treno;
  };
  // "A_b_7-.txt" gives route "A_b" and train "7", so the train is taken after the last underscore;
  // an empty route or train is refused, and so is the ".dat" suffix even with "_linea".
  const caso casi[] = {
      {"Lorvento-Basalto_linea.txt", true, formato::linea, "Lorvento-Basalto", ""},
      {"Lorvento-Basalto_27364-.txt", true, formato::treno, "Lorvento-Basalto", "27364"},
      {"A_b_7-.txt", true, formato::treno, "A_b", "7"},
      {"_linea.txt", false, formato::linea, "", ""},
      {"_7-.txt", false, formato::treno, "", ""},
      {"A_-.txt", false, formato::treno, "", ""},
      {"A-.txt", false, formato::treno, "", ""},
      {"A_linea.dat", false, formato::linea, "", ""},
  };
  for (const caso& c : casi) {
    const std::optional<nome_descrizione_letto> n = leggi_nome_descrizione(c.nome);
    ASSERT_EQ(n.has_value(), c.descrizione) << c.nome;
    // For a refused name the format, route and train of its case are not compared.
    if (!n) continue;
    EXPECT_EQ(n->formato, c.f) << c.nome;
    EXPECT_EQ(n->linea, c.linea) << c.nome;
    EXPECT_EQ(n->treno, c.treno) << c.nome;
  }
}

}  // namespace
}  // namespace scenario
