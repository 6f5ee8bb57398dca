#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cartella_temporanea.h"
#include "compilazione/grammatica.h"

namespace scenario {
namespace {

const std::filesystem::path cartella_estensione =
    std::filesystem::path(CARTELLA_PROGETTO) / "editor/vscode";

// The grammar's regular expressions are Oniguruma's: the table's words and
// headers are taken literally.
std::string letterale(std::string_view testo) {
  std::string r;
  for (char c : testo) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) r += '\\';
    r += c;
  }
  return r;
}

// The headers of both formats, one grammar serving both descriptions; case is
// ignored, as the compilers ignore it.
std::string espressione_sezioni() {
  std::vector<std::string_view> nomi;
  for (std::span<const std::string_view> sezioni :
       {std::span<const std::string_view>(grammatica::sezioni_linea),
        std::span<const std::string_view>(grammatica::sezioni_treno)}) {
    for (std::string_view s : sezioni) {
      if (std::find(nomi.begin(), nomi.end(), s) == nomi.end()) nomi.push_back(s);
    }
  }
  std::string alternative;
  for (std::string_view s : nomi) {
    if (!alternative.empty()) alternative += '|';
    alternative += letterale(s);
  }
  return R"(^[ \t]*((?i:)" + alternative + R"())[ \t]*(?=,|$))";
}

// A first field that holds a row kind: every word of the kind somewhere in
// it, in the case the kind asks for, and no dash.
std::string espressione_parole() {
  std::string alternative;
  for (const grammatica::voce* v : grammatica::tutte) {
    std::string parole;
    for (std::string_view parola : v->parole) {
      if (!parola.empty()) parole += R"((?=[^-,\r\n]*)" + letterale(parola) + ")";
    }
    if (!v->maiuscole_contano) parole = "(?i:" + parole + ")";
    if (!alternative.empty()) alternative += '|';
    alternative += parole;
  }
  return R"(^[ \t]*(?:)" + alternative + R"()([^-,\r\n]*[^-, \t\r\n])[ \t]*(?=,|$))";
}

// The editor's grammar holds, in its rules "sezione" and "parola_chiave", the
// headers and the keywords of the grammar table. With
// RIGENERA_GRAMMATICA_EDITOR set in the environment the test writes them
// there instead:
//   RIGENERA_GRAMMATICA_EDITOR=1 build/prove --gtest_filter=EstensioneVscode.*
TEST(EstensioneVscode, TheGrammarIsWrittenFromTheGrammarTable) {
  const std::filesystem::path percorso =
      cartella_estensione / "syntaxes/descrizione-scenario.tmLanguage.json";
  const std::string testo = prova::leggi_file(percorso);
  nlohmann::ordered_json grammatica_editor = nlohmann::ordered_json::parse(testo);
  const std::pair<const char*, std::string> generate[] = {
      {"sezione", espressione_sezioni()},
      {"parola_chiave", espressione_parole()},
  };
  if (std::getenv("RIGENERA_GRAMMATICA_EDITOR") != nullptr) {
    for (const auto& [regola, espressione] : generate) {
      grammatica_editor["repository"][regola]["match"] = espressione;
    }
    prova::scrivi_file(percorso, grammatica_editor.dump(2) + "\n");
    return;
  }
  const char* come =
      "regenerate with RIGENERA_GRAMMATICA_EDITOR=1 build/prove --gtest_filter=EstensioneVscode.*";
  for (const auto& [regola, espressione] : generate) {
    EXPECT_EQ(grammatica_editor["repository"][regola]["match"], espressione)
        << regola << ": " << come;
  }
  // As the regeneration writes it, so that it changes nothing else.
  EXPECT_EQ(testo, grammatica_editor.dump(2) + "\n") << come;
}

// The extension is released with the program, under the program's version.
TEST(EstensioneVscode, ItsVersionIsTheProgramVersion) {
  const nlohmann::json pacchetto =
      nlohmann::json::parse(prova::leggi_file(cartella_estensione / "package.json"));
  const nlohmann::json blocco =
      nlohmann::json::parse(prova::leggi_file(cartella_estensione / "package-lock.json"));
  using puntatore = nlohmann::json::json_pointer;
  const std::pair<const char*, std::string> versioni[] = {
      {"package.json", pacchetto.value(puntatore("/version"), "")},
      {"package-lock.json", blocco.value(puntatore("/version"), "")},
      {"package-lock.json, its own package", blocco.value(puntatore("/packages//version"), "")},
  };
  for (const auto& [dove, versione] : versioni) {
    EXPECT_EQ(versione, VERSIONE_GENERATORE) << dove;
  }
}

}  // namespace
}  // namespace scenario
