/*
 * Renders roff manual pages from a voce_comando tree, one for the program and one for each
 * subcommand at any depth. pagina builds a page's header and its NAME, SYNOPSIS, DESCRIPTION and
 * SEE ALSO sections. It adds the COMMANDS, ARGUMENTS and OPTIONS sections when they have entries,
 * then recurses into the subcommands and appends their pages to the shared altre vector. Text from
 * the command line is escaped by testo_roff and wrapped in font changes by grassetto, corsivo and
 * nome_opzione. pagine_manuale puts the program's page first and the rest after it.
 */
#include "comandi/pagine_manuale.h"

#include <cstdio>

#include "base/utf8.h"

namespace scenario {

namespace {

std::string codice_roff(char32_t c) {
  char testo[16];
  // %04X gives at least four uppercase hex digits, so U+00E9 becomes \[u00E9]. The 16-byte buffer
  // holds the widest code point.
  std::snprintf(testo, sizeof testo, "\\[u%04X]", static_cast<unsigned>(c));
  return testo;
}

std::string grassetto(std::string_view testo) { return "\\fB" + testo_roff(testo) + "\\fR"; }

// An option's name, every hyphen a minus sign that a reader can copy.
std::string nome_opzione(const std::string& nome) {
  std::string testo = "\\fB";
  // Each hyphen is written as \- before testo_roff sees it, so every hyphen in a name is a minus
  // sign, not only one at a word start.
  for (char c : nome) testo += c == '-' ? "\\-" : testo_roff(std::string(1, c));
  return testo + "\\fR";
}
std::string corsivo(std::string_view testo) { return "\\fI" + testo_roff(testo) + "\\fR"; }

// What follows an option's name: "\fIDIR\fR", "\fBtesto\fR|\fBjson\fR".
std::string valore_roff(const voce_opzione& o) {
  if (o.valore == tipo_valore::nessuno) return "";
  if (o.valore != tipo_valore::scelta) return corsivo(o.segnaposto);
  std::string testo;
  for (const std::string& scelta : o.scelte)
    testo += (testo.empty() ? "" : "|") + grassetto(scelta);
  return testo;
}

// One entry of the synopsis: "[\fB\-\-cartella\fR\ \fIDIR\fR]", "\fIFILE\fR...".
std::string voce_sinossi(const voce_opzione& o) {
  std::string testo = o.nomi.empty() ? corsivo(o.argomento) : nome_opzione(nome_principale(o));
  if (!o.nomi.empty() && o.valore != tipo_valore::nessuno) testo += "\\ " + valore_roff(o);
  if (o.ripetuta) testo += "...";
  // Brackets go on after the "...", giving [FILE...].
  return o.richiesta ? testo : "[" + testo + "]";
}

// The first line of a list entry: "\fB\-o\fR, \fB\-\-cartella\fR \fIDIR\fR".
std::string etichetta(const voce_opzione& o) {
  if (o.nomi.empty()) return corsivo(o.argomento) + (o.ripetuta ? "..." : "");
  std::string testo;
  for (const std::string& nome : o.nomi) testo += (testo.empty() ? "" : ", ") + nome_opzione(nome);
  if (o.valore != tipo_valore::nessuno) testo += " " + valore_roff(o);
  return testo;
}

std::string senza_punto(std::string testo) {
  // Only one final period is dropped, so the text can end the NAME line or be followed by "; see".
  if (testo.ends_with('.')) testo.pop_back();
  return testo;
}

std::string maiuscolo(std::string testo) {
  for (char& c : testo) {
    // Only ASCII letters are raised; other bytes pass unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return testo;
}

void elenco(std::string& pagina, const char* titolo, const std::vector<voce_opzione>& voci) {
  // An empty list leaves out its heading too.
  if (voci.empty()) return;
  pagina += std::string(".SH ") + titolo + "\n";
  for (const voce_opzione& o : voci) {
    pagina += ".TP\n" + etichetta(o) + "\n" + testo_roff(o.descrizione) + "\n";
  }
}

// `percorso` names the command as it is typed: "generatore compila".
pagina_manuale pagina(const voce_comando& comando, const std::string& percorso,
                      const std::string& versione, const std::string& pagina_programma,
                      std::vector<pagina_manuale>& altre) {
  // "generatore compila" becomes generatore-compila, which names the .TH title, the file
  // generatore-compila.1 and the links to this page.
  std::string nome = percorso;
  for (char& c : nome) {
    if (c == ' ') c = '-';
  }
  // A roff comment line; the version is inserted here without testo_roff.
  std::string testo = ".\\\" Made from the command line of " + versione + ".\n";
  testo += ".TH \"" + testo_roff(maiuscolo(nome)) + "\" 1 \"\" \"" + testo_roff(versione) +
           "\" \"User Commands\"\n";
  testo += ".SH NAME\n" + testo_roff(nome) + " \\- " +
           testo_roff(senza_punto(comando.descrizione)) + "\n";

  // The command with its arguments and options, then --help and --version,
  // which stand alone.
  testo += ".SH SYNOPSIS\n.SY \"" + testo_roff(percorso) + "\"\n";
  // Only a command without subcommands lists its arguments; one with subcommands shows [COMMAND
  // ...] instead.
  if (comando.comandi.empty()) {
    for (const voce_opzione& o : comando.argomenti) testo += voce_sinossi(o) + "\n";
  }
  std::string soli;
  for (const voce_opzione& o : comando.opzioni) {
    if (!o.aiuto_o_versione) testo += voce_sinossi(o) + "\n";
    if (o.aiuto_o_versione) soli += (soli.empty() ? "" : "|") + nome_opzione(nome_principale(o));
  }
  if (!comando.comandi.empty()) testo += "[" + corsivo("COMMAND") + " ...]\n";
  testo += ".YS\n";
  if (!soli.empty()) testo += ".SY \"" + testo_roff(percorso) + "\"\n" + soli + "\n.YS\n";

  testo += ".SH DESCRIPTION\n" + testo_roff(comando.descrizione) + "\n";
  if (!comando.comandi.empty()) {
    testo += ".SH COMMANDS\n";
    for (const voce_comando& sotto : comando.comandi) {
      const std::string nome_sotto = nome + "-" + sotto.nome;
      testo += ".TP\n" + grassetto(sotto.nome) + "\n" + testo_roff(senza_punto(sotto.descrizione)) +
               "; see " + grassetto(nome_sotto) + "(1).\n";
    }
  }
  elenco(testo, "ARGUMENTS", comando.argomenti);
  elenco(testo, "OPTIONS", comando.opzioni);

  std::vector<std::string> vedi;
  // Every page except the program's own links to the program page, not to its immediate parent,
  // and then to each direct subcommand.
  if (nome != pagina_programma) vedi.push_back(pagina_programma);
  for (const voce_comando& sotto : comando.comandi) vedi.push_back(nome + "-" + sotto.nome);
  if (!vedi.empty()) {
    testo += ".SH SEE ALSO\n";
    for (size_t k = 0; k < vedi.size(); ++k) {
      testo += grassetto(vedi[k]) + "(1)" + (k + 1 < vedi.size() ? "," : "") + "\n";
    }
  }

  for (const voce_comando& sotto : comando.comandi) {
    // The recursive call pushes a subcommand's own subpages before it returns that subcommand's
    // page, so deeper pages come before their parent in altre.
    altre.push_back(pagina(sotto, percorso + " " + sotto.nome, versione, pagina_programma, altre));
  }
  return {nome + ".1", testo};
}

}  // namespace

std::vector<pagina_manuale> pagine_manuale(const voce_comando& programma,
                                           const std::string& versione) {
  std::vector<pagina_manuale> altre;
  std::vector<pagina_manuale> pagine{
      pagina(programma, programma.nome, versione, programma.nome, altre)};
  pagine.insert(pagine.end(), altre.begin(), altre.end());
  return pagine;
}

std::string testo_roff(std::string_view testo) {
  std::string roff;
  for (size_t k = 0; k < testo.size();) {
    char32_t c = 0;
    size_t lunghezza = decodifica_utf8(testo.substr(k), c);
    // A byte that does not start valid UTF-8 gives length 0. It becomes U+FFFD, and the scan moves
    // on by one byte.
    if (lunghezza == 0) {
      c = U'\uFFFD';
      lunghezza = 1;
    }
    // A hyphen starts a word at the start of the text or after a space, (, [, | or another \-. So
    // --cartella becomes \-\-cartella, while a-b keeps its hyphen.
    const bool inizio_parola = roff.empty() || roff.back() == ' ' || roff.back() == '(' ||
                               roff.back() == '[' || roff.back() == '|' || roff.ends_with("\\-");
    if (c == '\n' || c == '\t') {
      // Newlines and tabs become spaces, which keeps the text on one roff input line, so only its
      // start could be read as a request.
      roff += ' ';
    } else if (c < 0x20 || (c >= 0x7f && c < 0xa0)) {
      roff += codice_roff(U'\uFFFD');
    } else if (c >= 0x80) {
      roff += codice_roff(c);
    } else if (c == '\\') {
      roff += "\\e";
    } else if (c == '-' && inizio_parola) {
      roff += "\\-";
    } else {
      roff += static_cast<char>(c);
    }
    k += lunghezza;
  }
  // \& is a zero-width character, so a text opening with a period or an apostrophe is not read as
  // a roff request.
  if (roff.starts_with('.') || roff.starts_with('\'')) roff.insert(0, "\\&");
  return roff;
}

}  // namespace scenario
