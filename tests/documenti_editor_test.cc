#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/documenti.h"
#include "editor/posizioni.h"

namespace scenario::editor {
namespace {

// An editor's change lands where its UTF-16 place says: a letter with an
// accent is one unit and two bytes, a character beyond the BMP two units and
// four bytes; a place inside such a character is its start, one past the end
// of its line the line's end, past the last line the text's end. Lines end at
// CR LF, LF or a lone CR, as the compiler's lines.
TEST(DocumentiAperti, ModificheNeiPostiInUnitaUtf16) {
  struct caso {
    std::string testo;
    intervallo dove;
    std::string nuovo;
    std::string atteso;
  } casi[] = {
      {"Verzù,\t3910\r\n", {{0, 7}, {0, 11}}, "3900", "Verzù,\t3900\r\n"},
      {"a\U0001F682b", {{0, 3}, {0, 4}}, "c", "a\U0001F682c"},
      {"a\U0001F682b", {{0, 2}, {0, 2}}, "x", "ax\U0001F682b"},
      {"uno\rdue\nzù\r\ntre", {{2, 1}, {3, 0}}, "!", "uno\rdue\nz!tre"},
      {"uno\r\n", {{0, 99}, {0, 99}}, "!", "uno!\r\n"},
      {"uno\r\n", {{7, 0}, {9, 0}}, "fine", "uno\r\nfine"},
      {"uno", {{0, 2}, {0, 1}}, "X", "unXo"},
      // A byte that is no UTF-8 is one character, as in Windows-1252.
      {"a\xF9z", {{0, 1}, {0, 2}}, "ù", "aùz"},
  };
  for (const caso& c : casi) {
    documenti_aperti d;
    d.apri("u", c.testo, 1);
    ASSERT_TRUE(d.cambia("u", 2, {{c.dove, c.nuovo}})) << c.testo;
    EXPECT_EQ(d.trova("u")->testo, c.atteso) << c.testo;
  }
}

TEST(DocumentiAperti, VersioniVecchieEDocumentiChiusiNonCambianoNulla) {
  documenti_aperti d;
  d.apri("u", "uno", 5);
  EXPECT_FALSE(d.cambia("u", 5, {{std::nullopt, "due"}}));
  EXPECT_FALSE(d.cambia("u", 4, {{std::nullopt, "due"}}));
  EXPECT_FALSE(d.cambia("v", 6, {{std::nullopt, "due"}}));
  EXPECT_EQ(d.trova("u")->testo, "uno");
  EXPECT_TRUE(d.cambia("u", 6, {{std::nullopt, "due"}, {intervallo{{0, 3}, {0, 3}}, "!"}}));
  EXPECT_EQ(d.trova("u")->testo, "due!");
  EXPECT_EQ(d.trova("u")->versione, 6);
  d.chiudi("u");
  EXPECT_EQ(d.trova("u"), nullptr);
}

// The compiler's line and column (from 1, a tab one column) as the editor's
// place.
TEST(RigheUtf8, DalCompilatore) {
  const righe_utf8 righe("x\r\n\tVerzù \U0001F682,ab\rc");
  struct caso {
    int32_t riga, colonna;
    posizione attesa;
  } casi[] = {
      {1, 1, {0, 0}}, {2, 2, {1, 1}},   {2, 7, {1, 6}}, {2, 8, {1, 7}},
      {2, 9, {1, 9}}, {2, 99, {1, 12}}, {3, 1, {2, 0}}, {0, 0, {0, 0}},
  };
  for (const caso& c : casi) {
    EXPECT_EQ(righe.da_compilatore(c.riga, c.colonna), c.attesa) << c.riga << ":" << c.colonna;
  }
}

}  // namespace
}  // namespace scenario::editor
