'use strict';
// The client's start-up with the editor's API replaced by a stand-in: what it
// says when the program is missing. CARTELLA_ESTENSIONE names the extension
// to load, such as a .vsix unpacked (its extension/ folder); by default this
// source folder.
const assert = require('node:assert');
const Module = require('node:module');
const path = require('node:path');
const { test } = require('node:test');

const cartella = process.env.CARTELLA_ESTENSIONE || path.join(__dirname, '..');

// The editor as far as the client uses it before a server runs, recording
// the errors shown and the commands run; `scelta` is the button the user
// presses.
function editor(impostato, scelta) {
  const visti = { errori: [], comandi: [] };
  const vscode = {
    workspace: {
      getConfiguration: (sezione) => ({
        get: (chiave, predefinito) =>
          sezione === 'generatore' && chiave === 'path' ? impostato : predefinito,
      }),
      onDidChangeConfiguration: () => ({ dispose() {} }),
    },
    window: {
      showErrorMessage: async (messaggio, ...bottoni) => {
        visti.errori.push({ messaggio, bottoni });
        return scelta;
      },
    },
    commands: {
      executeCommand: async (...argomenti) => { visti.comandi.push(argomenti); },
    },
  };
  // The language client's own modules, loaded too, reach for more of the
  // API than the start-up uses: any other name is an empty class.
  const finto = new Proxy(vscode, {
    get: (obiettivo, nome) => (nome in obiettivo ? obiettivo[nome] : class {}),
  });
  return { visti, finto };
}

async function attiva(impostato, scelta, PATH) {
  const { visti, finto } = editor(impostato, scelta);
  const carica = Module._load;
  const percorso_vecchio = process.env.PATH;
  Module._load = function (richiesta, ...resto) {
    return richiesta === 'vscode' ? finto : carica.call(this, richiesta, ...resto);
  };
  process.env.PATH = PATH;
  try {
    const principale = require.resolve(cartella);
    delete require.cache[principale];
    const estensione = require(principale);
    await estensione.activate({ subscriptions: [] });
    await new Promise((fatto) => setImmediate(fatto));
  } finally {
    Module._load = carica;
    process.env.PATH = percorso_vecchio;
  }
  return visti;
}

test('a missing program is named, with the way to the setting', async () => {
  const casi = [
    // setting, button pressed, what the message says
    ['', undefined, /'generatore' was not found on the PATH.*generatore\.path/],
    ['/non/esiste/generatore', 'Open Settings',
     /'\/non\/esiste\/generatore' \(setting generatore\.path\) was not found/],
  ];
  for (const [impostato, scelta, messaggio] of casi) {
    const visti = await attiva(impostato, scelta, path.join(__dirname, 'nessuna-cartella'));
    assert.strictEqual(visti.errori.length, 1, impostato);
    assert.match(visti.errori[0].messaggio, messaggio);
    assert.deepStrictEqual(visti.errori[0].bottoni, ['Open Settings']);
    const atteso = scelta ? [['workbench.action.openSettings', 'generatore.path']] : [];
    assert.deepStrictEqual(visti.comandi, atteso, impostato);
  }
});
