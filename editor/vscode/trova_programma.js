'use strict';
// Where the program that serves the descriptions is. Kept apart from the
// editor's API so that node alone can test it.
const path = require('path');
const fs = require('fs');

function nome_programma(piattaforma) {
  return piattaforma === 'win32' ? 'generatore.exe' : 'generatore';
}

function eseguibile(percorso, piattaforma) {
  try {
    if (!fs.statSync(percorso).isFile()) return false;
    // Windows has no execute bit: a file is enough there.
    if (piattaforma !== 'win32') fs.accessSync(percorso, fs.constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// The program named by the setting `impostato` or, when it is empty,
// `generatore` (`generatore.exe` on Windows): a name without a directory is
// looked for on the PATH of `ambiente`. The path found, or null.
function trova_programma(impostato, ambiente, piattaforma) {
  // The platform names the program and parts the PATH; the paths themselves
  // are the running system's.
  const delimitatore = piattaforma === 'win32' ? ';' : ':';
  let nome = (impostato || '').trim() || nome_programma(piattaforma);
  const ha_cartella = nome.includes('/') || (piattaforma === 'win32' && nome.includes('\\'));
  if (ha_cartella) return eseguibile(nome, piattaforma) ? nome : null;
  if (piattaforma === 'win32' && path.extname(nome) === '') nome += '.exe';
  const cerca = ambiente.PATH ?? ambiente.Path ?? '';
  for (const cartella of cerca.split(delimitatore)) {
    if (cartella === '') continue;
    const candidato = path.join(cartella, nome);
    if (eseguibile(candidato, piattaforma)) return candidato;
  }
  return null;
}

module.exports = { trova_programma, nome_programma };
