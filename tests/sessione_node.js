// The session a terminal shows for a dialogue, from the program for node
// (cramer.js) with a host of this script's own in place of node's descriptors:
// what it writes, as UTF-8, and each line of input where the program reads
// it, as a terminal echoes it; the key of a pause, which shows nothing.
// What the page must show for the same input, byte for byte.
'use strict';
const fs = require('fs');
const path = require('path');

// The runtime leaves main by throwing ExitStatus, after onExit has given the
// status; from a resumed main that ends as a rejected promise.
process.on('unhandledRejection', (motivo) => {
  if (!(motivo && motivo.name === 'ExitStatus')) throw motivo;
});

// Resolves to { testo, stato } for `programma` (cramer.js) run with
// `argomenti` on the lines `righe`; the input ends after the last. Without
// `eco` the lines are not shown, as when they were all typed ahead.
function sessione(programma, argomenti, righe, eco = true) {
  return new Promise((risolvi, rifiuta) => {
    let testo = '';
    const decodifica = new TextDecoder('utf-8');
    const ingresso = righe.slice();
    let finito = false;
    const fine = (stato) => {
      if (finito) return;
      finito = true;
      risolvi({ testo: testo + decodifica.decode(), stato });
    };
    const Module = {
      arguments: argomenti,
      ospite: {
        leggi(size) {
          if (ingresso.length === 0) return Promise.resolve(new Uint8Array(0));
          const riga = ingresso.shift();
          if (eco) testo += decodifica.decode() + riga + '\n';
          const bytes = new TextEncoder().encode(riga + '\n');
          if (bytes.length > size) throw new Error('a line longer than the read: ' + riga);
          return Promise.resolve(bytes);
        },
        scrivi(fd, bytes) {
          testo += decodifica.decode(bytes, { stream: true });
        },
        terminale() { return true; },
        tasto() { return Promise.resolve(); },
      },
      onExit: fine,
      // Not node's process.exit: the exit status comes through onExit.
      quit(stato, eccezione) {
        throw eccezione;
      },
      onAbort(motivo) { rifiuta(new Error('the program aborted: ' + motivo)); },
    };
    const sorgente = fs.readFileSync(programma, 'utf8');
    const esegui = new Function('Module', 'require', '__dirname', '__filename', 'process',
                                sorgente);
    // Its own handlers of the process's errors would outlive the run.
    const processo = Object.create(process, { on: { value: () => processo } });
    try {
      esegui(Module, require, path.dirname(programma), programma, processo);
    } catch (errore) {
      if (!finito) rifiuta(errore);
    }
  });
}

// The objects the program writes with `--json` (and `argomenti`) for `righe`.
async function oggettiJson(programma, argomenti, righe) {
  const { testo } = await sessione(programma, ['--json'].concat(argomenti), righe, false);
  return testo.trim().split('\n').filter((riga) => riga !== '').map((riga) => JSON.parse(riga));
}

module.exports = { sessione, oggettiJson };
