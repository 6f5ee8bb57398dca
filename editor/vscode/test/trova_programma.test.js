'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const { trova_programma } = require('../trova_programma');

// Two PATH directories: the first holds a `generatore` that cannot be run and
// a directory named `generatore.exe`, the second the programs.
function cartelle() {
  const radice = fs.mkdtempSync(path.join(os.tmpdir(), 'trova-programma-'));
  const prima = path.join(radice, 'prima');
  const seconda = path.join(radice, 'seconda con spazio');
  fs.mkdirSync(prima);
  fs.mkdirSync(path.join(prima, 'generatore.exe'));
  fs.mkdirSync(seconda);
  fs.writeFileSync(path.join(prima, 'generatore'), '', { mode: 0o644 });
  for (const nome of ['generatore', 'generatore.exe', 'altro']) {
    fs.writeFileSync(path.join(seconda, nome), '', { mode: 0o755 });
  }
  return { radice, prima, seconda };
}

test('the program is found from the setting, else on the PATH', (t) => {
  const { radice, prima, seconda } = cartelle();
  t.after(() => fs.rmSync(radice, { recursive: true, force: true }));
  const posix = { PATH: `${prima}::${seconda}` };
  const casi = [
    // setting, environment, platform, expected
    ['', posix, 'linux', path.join(seconda, 'generatore')],
    ['   ', posix, 'linux', path.join(seconda, 'generatore')],
    ['altro', posix, 'linux', path.join(seconda, 'altro')],
    [path.join(seconda, 'altro'), {}, 'linux', path.join(seconda, 'altro')],
    [path.join(prima, 'generatore'), posix, 'linux', null],
    [path.join(radice, 'manca'), posix, 'linux', null],
    [prima, posix, 'linux', null],
    ['', {}, 'linux', null],
    ['', { PATH: prima }, 'linux', null],
    ['', { Path: `${prima};${seconda}` }, 'win32', path.join(seconda, 'generatore.exe')],
    ['altro', { PATH: seconda }, 'win32', null],
    ['altro', { PATH: seconda }, 'linux', path.join(seconda, 'altro')],
  ];
  for (const [impostato, ambiente, piattaforma, atteso] of casi) {
    assert.strictEqual(trova_programma(impostato, ambiente, piattaforma), atteso,
                       JSON.stringify([impostato, ambiente, piattaforma]));
  }
});
