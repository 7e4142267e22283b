// Puts the page together as one file that opens from disk with no network:
// the template pagina.html with the styles, the terminal widget, the page's
// script and the worker's (lavoratore.js, then the program with its wasm)
// written into it.
// Usage: node componi.js OUTPUT VERSION CRAMER_PAGINA_JS NODE_MODULES
'use strict';
const fs = require('fs');
const path = require('path');

const [output, versione, programma, moduli] = process.argv.slice(2);
if (!moduli) {
  console.error('usage: node componi.js OUTPUT VERSION CRAMER_PAGINA_JS NODE_MODULES');
  process.exit(2);
}
const leggi = (file) => fs.readFileSync(file, 'utf8');
const qui = (name) => path.join(__dirname, name);

// A script's text inside <script>: nothing in it may close the element.
const perScript = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
const lavoratore = leggi(qui('lavoratore.js')) + '\n' + leggi(programma);

const parti = {
  VERSIONE: versione,
  STILE_XTERM: leggi(path.join(moduli, '@xterm/xterm/css/xterm.css')),
  STILE_PAGINA: leggi(qui('pagina.css')),
  SCRIPT_XTERM: perScript(leggi(path.join(moduli, '@xterm/xterm/lib/xterm.js'))),
  SCRIPT_LAVORATORE: perScript('var testoLavoratore = ' + JSON.stringify(lavoratore) + ';'),
  SCRIPT_PAGINA: perScript(leggi(qui('pagina.js'))),
};
const pagina = leggi(qui('pagina.html')).replace(/@@([A-Z_]+)@@/g, (segno, nome) => {
  if (!(nome in parti)) throw new Error('pagina.html: unknown part ' + segno);
  return parti[nome];
});
fs.writeFileSync(output, pagina);
