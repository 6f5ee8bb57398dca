'use strict';
// The grammar on the worked example of docs/esempi/, a line and a train
// description that compile without a warning: every header is a section,
// nothing is marked invalid, every line that begins with a letter is a
// keyword or a header.
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const oniguruma = require('vscode-oniguruma');
const textmate = require('vscode-textmate');

const cartella_esempi = path.join(__dirname, '..', '..', '..', 'docs', 'esempi');
const file_grammatica = path.join(__dirname, '..', 'syntaxes', 'descrizione-scenario.tmLanguage.json');

async function grammatica() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registro = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (sorgenti) => new oniguruma.OnigScanner(sorgenti),
      createOnigString: (testo) => new oniguruma.OnigString(testo),
    }),
    loadGrammar: async () =>
      textmate.parseRawGrammar(fs.readFileSync(file_grammatica, 'utf8'), file_grammatica),
  });
  return registro.loadGrammar('source.descrizione-scenario');
}

test('the worked example shows no fault', async () => {
  const g = await grammatica();
  const esempi = fs.readdirSync(cartella_esempi).filter((f) => f.endsWith('.txt'));
  assert.strictEqual(esempi.length, 2);
  for (const nome of esempi) {
    // Windows-1252 read as Latin-1: the grammar looks at ASCII alone.
    const righe = fs.readFileSync(path.join(cartella_esempi, nome), 'latin1').split(/\r\n|\r|\n/);
    let stato = textmate.INITIAL;
    righe.forEach((riga, i) => {
      const { tokens, ruleStack } = g.tokenizeLine(riga, stato);
      stato = ruleStack;
      const dove = `${nome}:${i + 1}: ${riga}`;
      for (const t of tokens) {
        assert.ok(!t.scopes.some((s) => s.startsWith('invalid.')), dove);
      }
      const primo = tokens.find((t) => riga.slice(t.startIndex, t.endIndex).trim() !== '');
      if (/^\s*\[/.test(riga)) {
        assert.ok(primo.scopes.includes('entity.name.section.descrizione-scenario'), dove);
      } else if (/^\s*[A-Za-z]/.test(riga)) {
        assert.ok(primo.scopes.includes('keyword.other.riga.descrizione-scenario'), dove);
      }
    });
  }
});
