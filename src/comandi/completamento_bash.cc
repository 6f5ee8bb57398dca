/*
 * Writes the bash completion script of a program from its voce_comando tree. completamento_bash
 * generates three helper functions as case statements: the options of each command, what each
 * option's value takes, and what each positional argument takes. It then appends the principale
 * template, with its placeholders filled by the function prefix, the quoted command names and the
 * program name. On a Tab, the main function walks the typed words and calls the helpers through
 * that prefix. It offers matches from _scelte, or file and directory names through compgen.
 */
#include "comandi/completamento_bash.h"

namespace scenario {

namespace {

// Single-quoted: bash reads it back as it is, whatever it holds.
std::string parola_bash(const std::string& parola) {
  std::string testo = "'";
  // Inside single quotes bash takes every character literally, so only a quote needs work. It
  // closes the quote, adds an escaped quote and reopens: it's becomes 'it'\''s'.
  for (char c : parola) testo += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return testo + "'";
}

std::string parole_bash(const std::vector<std::string>& parole) {
  std::string testo;
  for (const std::string& parola : parole)
    testo += (testo.empty() ? "" : " ") + parola_bash(parola);
  return testo;
}

// Sets _tipo, and _scelte for a choice.
std::string assegna_tipo(const voce_opzione& o) {
  // The result is run as a case body in _valore or _argomento. An empty _tipo tells the main
  // function that the option takes no value.
  switch (o.valore) {
    case tipo_valore::nessuno:
      return "_tipo=";
    case tipo_valore::testo:
      return "_tipo=testo";
    case tipo_valore::file:
      return "_tipo=file";
    case tipo_valore::cartella:
      return "_tipo=cartella";
    case tipo_valore::scelta:
      return "_tipo=scelta; _scelte=(" + parole_bash(o.scelte) + ")";
  }
  // Reached only for a value outside the listed enumerators; it behaves as a flag.
  return "_tipo=";
}

// "generatore" as the name of a shell function.
std::string identificatore(const std::string& nome) {
  std::string testo;
  for (char c : nome) {
    // Each byte that is not an ASCII letter or digit becomes an underscore: my-tool gives my_tool,
    // and the leading underscore added by completamento_bash makes _my_tool.
    const bool lettera = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    testo += lettera ? c : '_';
  }
  return testo;
}

std::vector<std::string> nomi_opzioni(const voce_comando& c) {
  std::vector<std::string> nomi;
  // Every name of every option, in declaration order.
  for (const voce_opzione& o : c.opzioni) nomi.insert(nomi.end(), o.nomi.begin(), o.nomi.end());
  return nomi;
}

// The function that bash calls on a Tab: @f@ stands for its name, which
// prefixes the functions above, @comandi@ for the commands and @programma@
// for the program's name.
const char* const principale = R"(@f@() {
  local cur=${COMP_WORDS[COMP_CWORD]} fine=$COMP_CWORD opzione= prefisso=
  local comando= argomenti=0 solo_argomenti= k parola _tipo _scelte _opzioni
  local comandi=(@comandi@)
  COMPREPLY=()
  # A value after '=': bash splits "--formato=js" into "--formato", "=" and
  # "js", unless COMP_WORDBREAKS lacks the '='.
  if [[ $cur == = ]] && (( fine > 1 )); then
    opzione=${COMP_WORDS[fine-1]}
    cur=
    fine=$((fine - 1))
  elif (( fine > 2 )) && [[ ${COMP_WORDS[fine-1]} == = ]]; then
    opzione=${COMP_WORDS[fine-2]}
    fine=$((fine - 2))
  elif [[ $cur == --*=* ]]; then
    opzione=${cur%%=*}
    prefisso=$opzione=
    cur=${cur#*=}
  fi
  # The command, how many arguments come before the word, and whether the
  # word is the value of the option before it.
  for ((k = 1; k < fine; k++)); do
    parola=${COMP_WORDS[k]}
    if [[ -z $solo_argomenti && $parola == -- ]]; then
      solo_argomenti=1
    elif [[ -z $solo_argomenti && $parola == -?* ]]; then
      [[ $parola == *=* ]] && continue
      @f@_valore "$comando" "$parola"
      [[ -z $_tipo ]] && continue
      [[ ${COMP_WORDS[k+1]} == = ]] && ((k++))
      ((k + 1 >= fine)) && opzione=$parola
      ((k++))
    elif [[ -z $comando ]]; then
      comando=$parola
    else
      ((argomenti++))
    fi
  done
  _tipo=
  if [[ -n $opzione ]]; then
    @f@_valore "$comando" "$opzione"
  elif [[ -z $solo_argomenti && $cur == -* ]]; then
    @f@_opzioni "$comando"
    _tipo=scelta
    _scelte=("${_opzioni[@]}")
  elif [[ -z $comando ]]; then
    _tipo=scelta
    _scelte=("${comandi[@]}")
  else
    @f@_argomento "$comando" "$argomenti"
  fi
  case $_tipo in
    scelta)
      for parola in "${_scelte[@]}"; do
        [[ $parola == "$cur"* ]] && COMPREPLY+=("$prefisso$parola")
      done ;;
    file | cartella)
      compopt -o filenames 2> /dev/null
      local genere=-f
      [[ $_tipo == cartella ]] && genere=-d
      while IFS= read -r parola; do
        COMPREPLY+=("$prefisso$parola")
      done < <(compgen "$genere" -- "$cur") ;;
  esac
  return 0
}
complete -F @f@ @programma@
)";

std::string sostituisci(std::string testo, const std::string& segnaposto,
                        const std::string& valore) {
  // The search resumes after the inserted value, so a value that contains the placeholder is not
  // expanded again. Replacing @f@ by _g in "@f@ @f@_valore" gives "_g _g_valore".
  for (size_t k = testo.find(segnaposto); k != std::string::npos;
       k = testo.find(segnaposto, k + valore.size())) {
    testo.replace(k, segnaposto.size(), valore);
  }
  return testo;
}

}  // namespace

std::string completamento_bash(const voce_comando& programma) {
  const std::string f = "_" + identificatore(programma.nome);
  std::vector<std::string> comandi;
  for (const voce_comando& c : programma.comandi) comandi.push_back(c.nome);

  std::string opzioni = "# The options of command $1 (\"\" for none yet), in _opzioni.\n" + f +
                        "_opzioni() {\n  case $1 in\n";
  // The empty case matches while no command has been typed, and offers the program's own options.
  opzioni += "    '') _opzioni=(" + parole_bash(nomi_opzioni(programma)) + ") ;;\n";
  std::string valori =
      "# What option $2 of command $1 takes, in _tipo (empty for a flag) and _scelte.\n" + f +
      "_valore() {\n  _tipo=\n  _scelte=()\n  case \"$1 $2\" in\n";
  std::string argomenti =
      "# What argument $2 (from 0) of command $1 takes, in _tipo and _scelte.\n" + f +
      "_argomento() {\n  _tipo=\n  _scelte=()\n  case $1 in\n";
  // Patterns are matched against "$1 $2". For the program's own options the command is empty, so a
  // pattern such as ' --x' starts with a space, just as "$1 $2" does when $1 is empty.
  const auto aggiungi_valori = [&](const std::string& comando, const voce_comando& c) {
    for (const voce_opzione& o : c.opzioni) {
      // A flag gets no case, so _valore leaves _tipo empty for it.
      if (o.valore == tipo_valore::nessuno) continue;
      std::string modelli;
      for (const std::string& nome : o.nomi) {
        modelli += (modelli.empty() ? "" : "|") + parola_bash(comando + " " + nome);
      }
      valori += "    " + modelli + ") " + assegna_tipo(o) + " ;;\n";
    }
  };
  aggiungi_valori("", programma);
  for (const voce_comando& c : programma.comandi) {
    opzioni +=
        "    " + parola_bash(c.nome) + ") _opzioni=(" + parole_bash(nomi_opzioni(c)) + ") ;;\n";
    aggiungi_valori(c.nome, c);
    // A command without arguments gets no case, so _argomento leaves _tipo empty and nothing is
    // offered for its words.
    if (c.argomenti.empty()) continue;
    argomenti += "    " + parola_bash(c.nome) + ")\n      case $2 in\n";
    for (size_t k = 0; k < c.argomenti.size(); ++k) {
      const voce_opzione& a = c.argomenti[k];
      // The one taken more than once takes every word after those before it.
      const std::string indice = a.ripetuta ? "*" : std::to_string(k);
      argomenti += "        " + indice + ") " + assegna_tipo(a) + " ;;\n";
      if (a.ripetuta) break;
    }
    argomenti += "      esac ;;\n";
  }
  opzioni += "  esac\n}\n";
  valori += "  esac\n}\n";
  argomenti += "  esac\n}\n";

  std::string script = "# bash completion of " + programma.nome +
                       ", made from its command line: its commands, their options and\n"
                       "# what each takes.\n\n" +
                       opzioni + "\n" + valori + "\n" + argomenti + "\n";
  // The helper functions come before the main function and its complete line.
  script +=
      sostituisci(sostituisci(sostituisci(principale, "@f@", f), "@comandi@", parole_bash(comandi)),
                  "@programma@", parola_bash(programma.nome));
  return script;
}

}  // namespace scenario
