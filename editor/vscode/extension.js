'use strict';
// Starts `generatore lsp` over stdio for the line and train descriptions, and
// again whenever the setting that names the program changes.
const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');
const { trova_programma, nome_programma } = require('./trova_programma');

const impostazione = 'generatore.path';
const linguaggio = 'descrizione-scenario';

async function avvisa(messaggio) {
  const apri = 'Open Settings';
  if ((await vscode.window.showErrorMessage(messaggio, apri)) === apri) {
    await vscode.commands.executeCommand('workbench.action.openSettings', impostazione);
  }
}

function messaggio_non_trovato(impostato) {
  if (impostato.trim() !== '') {
    return `The scenario generator '${impostato}' (setting ${impostazione}) was not found or ` +
           'is not a program. Correct the setting, or clear it to use the one on the PATH.';
  }
  return `The scenario generator '${nome_programma(process.platform)}' was not found on the ` +
         `PATH: put its directory on the PATH, or set ${impostazione} to the program.`;
}

async function avvia() {
  const impostato = vscode.workspace.getConfiguration('generatore').get('path', '');
  const programma = trova_programma(impostato, process.env, process.platform);
  if (programma === null) {
    avvisa(messaggio_non_trovato(impostato));
    return null;
  }
  const cliente = new LanguageClient(
      'generatore', 'Scenario generator',
      { command: programma, args: ['lsp'], transport: TransportKind.stdio },
      { documentSelector: [{ language: linguaggio }] });
  try {
    await cliente.start();
  } catch (errore) {
    avvisa(`The scenario generator '${programma}' did not start its language server ` +
           `(generatore lsp): ${errore instanceof Error ? errore.message : errore}`);
    return null;
  }
  return cliente;
}

async function activate(context) {
  let cliente = await avvia();
  context.subscriptions.push(
      vscode.workspace.onDidChangeConfiguration(async (evento) => {
        if (!evento.affectsConfiguration(impostazione)) return;
        if (cliente !== null) await cliente.stop();
        cliente = await avvia();
      }),
      { dispose: () => (cliente !== null ? cliente.stop() : undefined) });
}

function deactivate() {}

module.exports = { activate, deactivate };
