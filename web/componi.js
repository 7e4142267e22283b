// Puts the page together as one file that opens from disk with no network:
// the template pagina.html with the styles, the terminal widget, KaTeX with
// its fonts, the page's scripts and the worker's (lavoratore.js, then the
// program with its wasm) written into it.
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

// KaTeX's style with the faces the worked solution uses inside it, as woff2
// (what every browser with wasm reads): upright text and digits, italic
// letters, the sizes of tall brackets and bars. The other faces are dropped,
// so that nothing is ever fetched; what would use them falls back to a
// system font.
const FONT_USATI = /^fonts\/KaTeX_(Main-Regular|Math-Italic|Size[1-4]-Regular)\.woff2$/;
function stileKatex() {
  const cartella = path.join(moduli, 'katex/dist');
  return leggi(path.join(cartella, 'katex.min.css')).replace(/@font-face\{[^}]*\}/g, (regola) => {
    const woff2 = /url\((fonts\/[^)]+\.woff2)\)/.exec(regola)[1];
    if (!FONT_USATI.test(woff2)) return '';
    const dati = fs.readFileSync(path.join(cartella, woff2)).toString('base64');
    return regola.replace(/src:[^;}]+/, 'src:url(data:font/woff2;base64,' + dati + ') format("woff2")');
  });
}

// The notices of what the page carries: its own, the terminal widget's, KaTeX's.
const escapeHtml = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
function licenze() {
  return [['cramer', path.join(__dirname, '../LICENSE')],
    ['xterm.js', path.join(moduli, '@xterm/xterm/LICENSE')],
    ['KaTeX', path.join(moduli, 'katex/LICENSE')]].map(([nome, file]) =>
    '    <h3>' + nome + '</h3>\n    <pre>' + escapeHtml(leggi(file).trim()) + '</pre>').join('\n');
}

const parti = {
  VERSIONE: versione,
  LICENZE: licenze(),
  STILE_XTERM: leggi(path.join(moduli, '@xterm/xterm/css/xterm.css')),
  STILE_KATEX: stileKatex(),
  STILE_PAGINA: leggi(qui('pagina.css')),
  SCRIPT_XTERM: perScript(leggi(path.join(moduli, '@xterm/xterm/lib/xterm.js'))),
  SCRIPT_KATEX: perScript(leggi(path.join(moduli, 'katex/dist/katex.min.js'))),
  // The program's sentences, for frasi.js, from the file the program is built with.
  SCRIPT_SVOLGIMENTO: perScript('var TESTO_FRASI = ' +
    JSON.stringify(leggi(path.join(__dirname, '../src/frasi.inc'))) + ';\n' +
    ['valori.js', 'notazione.js', 'frasi.js', 'svolgimento.js', 'figura.js', 'esercizi.js']
      .map((f) => leggi(qui(f))).join('\n')),
  SCRIPT_LAVORATORE: perScript('var testoLavoratore = ' + JSON.stringify(lavoratore) + ';'),
  SCRIPT_PAGINA: perScript(['griglia.js', 'programma.js', 'pannello.js', 'salva.js', 'pagina.js'].map((f) => leggi(qui(f))).join('\n')),
};
const pagina = leggi(qui('pagina.html')).replace(/@@([A-Z_]+)@@/g, (segno, nome) => {
  if (!(nome in parti)) throw new Error('pagina.html: unknown part ' + segno);
  return parti[nome];
});
fs.writeFileSync(output, pagina);
