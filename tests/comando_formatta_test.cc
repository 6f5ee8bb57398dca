// formatta end to end, through the real executable: files rewritten in
// place, the list of --controlla and its statuses, names and files refused.

#include <gtest/gtest.h>

#include <string>

#include "base/stato_uscita.h"
#include "cartella_temporanea.h"
#include "esegui_generatore.h"

namespace scenario {
namespace {

#ifndef _WIN32

using prova::cartella_temporanea;
using prova::esegui_con_argomenti;
using prova::esito_processo;
using prova::leggi_file;
using prova::scrivi_file;

// An unformatted train description: lines end in LF except the last, a tab and trailing blanks
// follow the values, and an ESC byte starts a line.
const std::string treno = "[generale]\nsabbia,\t5 \n\x1bx \n[fine]\r\n";
// What formatta makes of `treno`. Every line ends in CRLF, trailing blanks go, the tab after the
// comma becomes four spaces, and the ESC byte stays as it is.
const std::string treno_formattato = "[generale]\r\nsabbia,    5\r\n\x1bx\r\n[fine]\r\n";
// Already formatted, so a rewrite leaves it byte for byte and --controlla reports nothing for it.
const std::string linea_formattata = "[generale]\r\nlunghezza percorso,    3000\r\n[fine]\r\n";

TEST(ComandoFormatta, ChecksThenRewritesInPlace) {
  cartella_temporanea cartella;
  scrivi_file(cartella / "X_1-.txt", treno);
  scrivi_file(cartella / "X_linea.txt", linea_formattata);
  const std::vector<std::string> controlla{"formatta", "X_linea.txt", "X_1-.txt", "--controlla"};

  esito_processo prima = esegui_con_argomenti(controlla, cartella.percorso());
  // With --controlla only the unformatted file is listed. Each differing line appears as its old
  // and new form, with LF, CR, tab and ESC shown as visible symbols, and the status is
  // da_formattare.
  EXPECT_EQ(prima.stato, stato_uscita::da_formattare);
  EXPECT_EQ(prima.uscita,
            "X_1-.txt:1:\n-[generale]␊\n+[generale]␍␊\n"
            "X_1-.txt:2:\n-sabbia,␉5 ␊\n+sabbia,    5␍␊\n"
            "X_1-.txt:3:\n-␛x ␊\n+␛x␍␊\n"
            "1 file not formatted\n");
  EXPECT_EQ(prima.errori, "");
  // Checking never writes: the file still holds its original bytes.
  EXPECT_EQ(leggi_file(cartella / "X_1-.txt"), treno);

  esito_processo riscritto =
      esegui_con_argomenti({"formatta", "X_linea.txt", "X_1-.txt"}, cartella.percorso());
  // The rewrite itself prints nothing on success.
  EXPECT_EQ(riscritto.stato, stato_uscita::successo) << riscritto.errori;
  EXPECT_EQ(riscritto.uscita, "");
  EXPECT_EQ(leggi_file(cartella / "X_1-.txt"), treno_formattato);
  EXPECT_EQ(leggi_file(cartella / "X_linea.txt"), linea_formattata);

  // The same check after the rewrite finds nothing to change and gives successo.
  esito_processo dopo = esegui_con_argomenti(controlla, cartella.percorso());
  EXPECT_EQ(dopo.stato, stato_uscita::successo);
  EXPECT_EQ(dopo.uscita, "");
}

TEST(ComandoFormatta, RefusesOtherNamesAndWritesNothingWhenAFileCannotBeRead) {
  cartella_temporanea cartella;
  scrivi_file(cartella / "X_1-.txt", treno);
  scrivi_file(cartella / "note.txt", treno);

  esito_processo nome =
      esegui_con_argomenti({"formatta", "X_1-.txt", "note.txt"}, cartella.percorso());
  // note.txt does not follow the naming of a line or train description, so the whole run is a
  // usage error.
  EXPECT_EQ(nome.stato, stato_uscita::uso_errato);
  EXPECT_NE(nome.errori.find("'note.txt' is named as no description"), std::string::npos)
      << nome.errori;

  esito_processo mancante =
      esegui_con_argomenti({"formatta", "X_1-.txt", "X_2-.txt"}, cartella.percorso());
  // The missing X_2-.txt is named with the nearest existing name as a suggestion. X_1-.txt is
  // readable and rightly named, yet it keeps its bytes, checked below: nothing is written when any
  // file fails.
  EXPECT_EQ(mancante.stato, stato_uscita::errore_file);
  EXPECT_NE(mancante.errori.find("X_2-.txt: No such file or directory; did you mean 'X_1-.txt'?"),
            std::string::npos)
      << mancante.errori;
  EXPECT_EQ(leggi_file(cartella / "X_1-.txt"), treno);
}

#endif

}  // namespace
}  // namespace scenario
