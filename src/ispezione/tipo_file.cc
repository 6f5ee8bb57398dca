/*
 * Tells the three kinds of compiled file apart by the end of their names, maps each kind to its
 * slot in file_letti and to its names in reports, and decodes bytes as a given kind.
 * altro_tipo_del_contenuto runs the decoders of the other two kinds on a file that was refused,
 * which shows whether its bytes belong to another kind than its name says.
 */
#include "ispezione/tipo_file.h"

#include <memory>

#include "file_compilati/lettura_file_compilati.h"

namespace scenario {

std::optional<tipo_file_compilato> tipo_da_nome(const std::string& percorso) {
  // "_linea.dat" must be tested before ".dat", or every track plan would be taken for a cell grid.
  if (percorso.ends_with("_linea.dat")) return tipo_file_compilato::planimetria;
  if (percorso.ends_with(".sim")) return tipo_file_compilato::elementi;
  if (percorso.ends_with(".dat")) return tipo_file_compilato::celle;
  return std::nullopt;
}

std::optional<std::string>& posto_di(file_letti& letti, tipo_file_compilato tipo) {
  switch (tipo) {
    case tipo_file_compilato::planimetria:
      return letti.planimetria;
    case tipo_file_compilato::elementi:
      return letti.elementi;
    case tipo_file_compilato::celle:
      // celle falls through to the shared return, so a reference comes back on every path, even
      // for a value outside the enum.
      break;
  }
  return letti.celle;
}

const char* nome_tipo_file(tipo_file_compilato t) {
  switch (t) {
    case tipo_file_compilato::planimetria:
      return "planimetria";
    case tipo_file_compilato::elementi:
      return "tabella degli elementi";
    case tipo_file_compilato::celle:
      return "griglia delle celle";
  }
  // Reached only by a value outside the three kinds.
  return "";
}

const char* descrizione_tipo_file(tipo_file_compilato t) {
  switch (t) {
    case tipo_file_compilato::planimetria:
      return "a track plan";
    case tipo_file_compilato::elementi:
      return "an element table";
    case tipo_file_compilato::celle:
      return "a cell grid";
  }
  return "";
}

void decodifica_file_di_tipo(modello& m, const std::string& byte, tipo_file_compilato tipo,
                             const std::string& percorso) {
  switch (tipo) {
    case tipo_file_compilato::planimetria:
      decodifica_file_planimetria(m, byte, percorso);
      return;
    case tipo_file_compilato::elementi:
      decodifica_file_elementi(m, byte, percorso);
      return;
    case tipo_file_compilato::celle:
      decodifica_file_celle(m, byte, percorso);
      return;
  }
}

std::optional<tipo_file_compilato> altro_tipo_del_contenuto(const std::string& byte,
                                                            tipo_file_compilato tipo) {
  // The trial decodes fill a scratch model, never the caller's, and the kinds are tried one after
  // another into that same model.
  auto m = std::make_unique<modello>();
  const tipo_file_compilato tutti[] = {tipo_file_compilato::planimetria,
                                       tipo_file_compilato::elementi, tipo_file_compilato::celle};
  for (tipo_file_compilato altro : tutti) {
    if (altro == tipo) continue;
    try {
      // The first other kind that decodes wins, in enum order, and the path is empty because the
      // refusal is discarded. Only file_compilato_non_valido is caught, so any other exception
      // propagates.
      decodifica_file_di_tipo(*m, byte, altro, "");
      return altro;
    } catch (const file_compilato_non_valido&) {
    }
  }
  return std::nullopt;
}

}  // namespace scenario
