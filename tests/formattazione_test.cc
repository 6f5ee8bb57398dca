// The canonical layout: what each kind of line becomes, that a formatted
// text stays as it is, and that formatting changes no compiled byte and no
// diagnostic but its columns.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cartella_temporanea.h"
#include "compilazione/formattazione.h"
#include "descrizioni_incorporate/dati_linea.h"
#include "descrizioni_incorporate/dati_treno.h"
#include "generazione/generazione.h"
#include "generazione/nomi_file.h"
#include "varianti_descrizione.h"

namespace scenario {
namespace {

using grammatica::formato;

struct coppia {
  std::string nome;
  std::string linea, treno;
};

coppia predefinita() {
  prova::cartella_temporanea cartella;
  const std::string l = linea_predefinita, t = treno_predefinito;
  dati_linea(cartella / nome_descrizione_linea(l));
  dati_treno(cartella / nome_descrizione_treno(l, t));
  return {"built-in", prova::leggi_file(cartella / nome_descrizione_linea(l)),
          prova::leggi_file(cartella / nome_descrizione_treno(l, t))};
}

const struct caso {
  formato f;
  const char* testo;
  const char* atteso;
} casi[] = {
    // Rows whole on their line take the blanks of the built-in rows; line
    // ends become CR LF, blanks at the ends of lines go.
    {formato::treno, "  [generale] \nnumero   vetture ,5  \n\tSABBIA,\t5\t\n",
     "[generale]\r\nnumero   vetture,    5\r\nSABBIA,    5\r\n"},
    {formato::linea,
     "[generale]\r\nlunghezza percorso,3000\r\n[pendenze]\r\npendenza ,700 , -7\r\n"
     "montagna,600,1750,12\r\ncurvas6,550,350\r\ncartello_indicatore,100,  ( / / ) \r\n",
     "[generale]\r\nlunghezza percorso,    3000\r\n[pendenze]\r\npendenza,  700,   -7\r\n"
     "montagna,   600,  1750,  12\r\ncurvas6,  550,  350\r\ncartello_indicatore,  100,   ( / / "
     ")\r\n"},
    // Right-aligned values of the train, at least one blank before each.
    {formato::treno, "[generale]\rvelocita,0,105\rvelocita,123456789,5\r",
     "[generale]\r\nvelocita,       0,   105\r\nvelocita, 123456789,     5\r\n"},
    {formato::treno,
     "[generale]\r\nstazione,100,2,600,0,0,0,0,0,0,0,0,0,0,0,0,0,Borgo  Alto\r\n"
     "segnale,850,2,5,6,1,0,0,0,0,0,0\r\n",
     "[generale]\r\nstazione,     100,   2,   600,   0, 0, 0,   0, 0, 0,   0, 0, 0,     0,     0,  "
     "0,   0, Borgo  Alto\r\nsegnale,     850,   2, 5, 6,  1, 0,    0,  0,0,0, 0\r\n"},
    // Blank values keep their blanks, but none at the end of the line.
    {formato::linea, "[generale]\r\nindicatori_vmax,7900,140,145,150,0,,,,0\r\n",
     "[generale]\r\nindicatori_vmax,  7900,  140,  145,  150,  0,  ,  ,  ,  0\r\n"},
    {formato::linea, "[generale]\r\nindicatori_vmax,1,2,3,4,0,5,6,7,  \r\n",
     "[generale]\r\nindicatori_vmax,  1,  2,  3,  4,  0,  5,  6,  7,\r\n"},
    // Lines the compile passes over, and rows it would not read as written,
    // lose the blanks at their ends and nothing else.
    {formato::treno, " note:  a,b  \r\nsabbia,5\r\n[generale]\r\n",
     "note:  a,b\r\nsabbia,5\r\n[generale]\r\n"},
    {formato::treno,
     "[generale]\r\nstazoine , 5,6 \r\nsabbia, 5, 6\r\nvelocita, 5\r\n- sabbia,5\r\n"
     "sabbia[x],5\r\nvelocita sabbia,5,6,7\r\nsabbia,5,\r\nabbattimento,5,sabbia\r\n",
     "[generale]\r\nstazoine , 5,6\r\nsabbia, 5, 6\r\nvelocita, 5\r\n- sabbia,5\r\n"
     "sabbia[x],5\r\nvelocita sabbia,5,6,7\r\nsabbia,5,\r\nabbattimento,5,sabbia\r\n"},
    {formato::linea,
     "[generale]\r\nSfondo uno,1\r\nsfondo uno due,1\r\ncartello_indicatore,100,(curva)\r\n",
     "[generale]\r\nSfondo uno,1\r\nsfondo uno due,1\r\ncartello_indicatore,100,(curva)\r\n"},
    // Numbers separated by blanks alone: the line stays whole.
    {formato::treno, "[generale]\norologio,    18  29 50 \n2 sabbia,5 \n",
     "[generale]\r\norologio,    18  29 50 \r\n2 sabbia,5 \r\n"},
    // A quoted text keeps its lines, and the line ends inside it.
    {formato::treno, "[generale]\nabbattimento,5,\"A \n B\"  \nsabbia,5\nx,\"y\"z, 1 \n",
     "[generale]\r\nabbattimento,5,\"A \n B\"  \r\nsabbia,    5\r\nx,\"y\"z, 1 \r\n"},
    {formato::treno, "[generale]\nabbattimento,5,a\"b\" \n",
     "[generale]\r\nabbattimento,       5,   a\"b\"\r\n"},
    // A last line without a line end stays as it is.
    {formato::treno, "[generale]\nsabbia,5", "[generale]\r\nsabbia,5"},
    {formato::treno, "[generale]\nsabbia,5,  ", "[generale]\r\nsabbia,5,  "},
    {formato::treno, "[generale]\r \t\nsabbia,5\n\r\n  \n\n",
     "[generale]\r\n\r\nsabbia,    5\r\n\r\n  \r\n\r\n"},
    {formato::linea, "", ""},
};

TEST(Formattazione, EachKindOfLineTakesItsLayout) {
  for (const caso& c : casi) {
    EXPECT_EQ(formatta_descrizione(c.testo, c.f), c.atteso) << c.testo;
  }
}

TEST(Formattazione, AFormattedTextStaysAsItIs) {
  const coppia p = predefinita();
  EXPECT_EQ(formatta_descrizione(p.linea, formato::linea), p.linea);
  EXPECT_EQ(formatta_descrizione(p.treno, formato::treno), p.treno);
  for (const caso& c : casi) {
    EXPECT_EQ(formatta_descrizione(c.atteso, c.f), c.atteso) << c.testo;
  }
}

// The grammar's blanks are those of every built-in row: the built-in
// descriptions with the blanks after their commas taken away format back to
// themselves (but for the clock row, whose blanks separate its values).
TEST(Formattazione, TheBuiltInRowsComeBackFromTheirValuesAlone) {
  const coppia p = predefinita();
  for (const auto& [testo, f] :
       {std::pair{p.linea, formato::linea}, std::pair{p.treno, formato::treno}}) {
    std::string stretto;
    size_t inizio = 0;
    for (size_t fine = testo.find('\n'); fine != std::string::npos;
         inizio = fine + 1, fine = testo.find('\n', inizio)) {
      std::string riga = testo.substr(inizio, fine + 1 - inizio);
      if (riga.find("orologio") == std::string::npos) {
        for (size_t virgola = riga.find(", "); virgola != std::string::npos;
             virgola = riga.find(", ")) {
          riga.erase(virgola + 1, 1);
        }
      }
      stretto += riga;
    }
    ASSERT_LT(stretto.size(), testo.size());
    EXPECT_EQ(formatta_descrizione(stretto, f), testo);
  }
}

// The pairs of the fuzz corpora: the line description, "%%", the train
// description; a file of the reader's corpus (its first byte chooses the
// reads) as either description, the other one built in.
std::vector<coppia> corpus(const coppia& predefinita) {
  const std::filesystem::path radice = std::filesystem::path(CARTELLA_PROGETTO) / "fuzz/corpus";
  std::vector<coppia> coppie;
  for (const char* cartella : {"compilazione", "descrizioni_equivalenti", "formattazione"}) {
    for (const auto& voce : std::filesystem::directory_iterator(radice / cartella)) {
      const std::string ingresso = prova::leggi_file(voce.path());
      const size_t separatore = ingresso.find("\n%%\n");
      coppie.push_back(
          {voce.path().filename().string(), ingresso.substr(0, separatore),
           separatore == std::string::npos ? std::string() : ingresso.substr(separatore + 4)});
    }
  }
  for (const auto& voce : std::filesystem::directory_iterator(radice / "lettore_campi")) {
    const std::string testo = prova::leggi_file(voce.path()).substr(1);
    const std::string nome = voce.path().filename().string();
    coppie.push_back({nome + " as line", testo, predefinita.treno});
    coppie.push_back({nome + " as train", predefinita.linea, testo});
  }
  return coppie;
}

void confronta_compilati(const coppia& c) {
  SCOPED_TRACE(c.nome);
  const std::string linea = formatta_descrizione(c.linea, formato::linea);
  const std::string treno = formatta_descrizione(c.treno, formato::treno);
  EXPECT_EQ(formatta_descrizione(linea, formato::linea), linea);
  EXPECT_EQ(formatta_descrizione(treno, formato::treno), treno);
  for (int32_t j : {0, 1}) {
    const prova::compilato originale = prova::compila_coppia(c.linea, c.treno, j);
    const prova::compilato formattato = prova::compila_coppia(linea, treno, j);
    EXPECT_EQ(formattato.n_errore, originale.n_errore) << j;
    EXPECT_EQ(formattato.pos_errore, originale.pos_errore) << j;
    EXPECT_EQ(formattato.diagnostiche, originale.diagnostiche) << j;
    EXPECT_TRUE(formattato.planimetria == originale.planimetria) << j;
    EXPECT_TRUE(formattato.elementi == originale.elementi) << j;
    EXPECT_TRUE(formattato.celle == originale.celle) << j;
  }
}

TEST(Formattazione, EveryVariantOfTheBuiltInPairCompilesAsBefore) {
  const coppia p = predefinita();
  confronta_compilati(p);
  for (const prova::variante& v : prova::varianti()) {
    auto linea = prova::applica(p.linea, prova::file_descrizione::linea, true, v);
    auto treno = prova::applica(p.treno, prova::file_descrizione::treno, true, v);
    confronta_compilati({v.nome, linea.value_or(p.linea), treno.value_or(p.treno)});
  }
}

TEST(Formattazione, EveryPairOfTheFuzzCorporaCompilesAsBefore) {
  const std::vector<coppia> coppie = corpus(predefinita());
  ASSERT_GT(coppie.size(), 10u);
  for (const coppia& c : coppie) confronta_compilati(c);
}

}  // namespace
}  // namespace scenario
