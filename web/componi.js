// Puts the page together from the template pagina.html: as one file that
// opens from disk with no network (the styles, the terminal widget, KaTeX
// with its fonts, the page's scripts, the worker's and the program's wasm
// written into it), or, for the site (sito.js), as a small index.html whose
// libraries and program are files beside it (see libreria()).
// Usage: node componi.js OUTPUT VERSION CRAMER_PAGINA_JS NODE_MODULES
'use strict';
const fs = require('fs');
const path = require('path');

const leggi = (file) => fs.readFileSync(file, 'utf8');
const qui = (name) => path.join(__dirname, name);

// A script's text inside <script>: nothing in it may close the element.
const perScript = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');

// The worker's script: lavoratore.js, then the program's glue, whose wasm
// the page compiles and hands over (cramer_pagina.wasm beside it).
const lavoratore = (programma) => leggi(qui('lavoratore.js')) + '\n' + leggi(programma);
const wasm = (programma) => fs.readFileSync(programma.replace(/\.js$/, '.wasm'));

// KaTeX's style with the faces the worked solution uses inside it, as woff2
// (what every browser with wasm reads): upright text and digits, italic
// letters, the sizes of tall brackets and bars. The other faces are dropped,
// so that nothing is ever fetched; what would use them falls back to a
// system font. Inside, they go with the solution saved as a page of its own.
const FONT_USATI = /^fonts\/KaTeX_(Main-Regular|Math-Italic|Size[1-4]-Regular)\.woff2$/;
function stileKatex(moduli) {
  const cartella = path.join(moduli, 'katex/dist');
  return leggi(path.join(cartella, 'katex.min.css')).replace(/@font-face\{[^}]*\}/g, (regola) => {
    const woff2 = /url\((fonts\/[^)]+\.woff2)\)/.exec(regola)[1];
    if (!FONT_USATI.test(woff2)) return '';
    const dati = fs.readFileSync(path.join(cartella, woff2)).toString('base64');
    return regola.replace(/src:[^;}]+/, 'src:url(data:font/woff2;base64,' + dati + ') format("woff2")');
  });
}
const stileXterm = (moduli) => leggi(path.join(moduli, '@xterm/xterm/css/xterm.css'));
// The terminal's library from its ES module, a third smaller than its
// bundle for old loaders: run as a plain script in a scope of its own, its
// one export made the global Terminal.
function scriptXterm(moduli) {
  const modulo = leggi(path.join(moduli, '@xterm/xterm/lib/xterm.mjs'));
  const esporta = /export\s*\{\s*([\w$]+)\s+as\s+Terminal\s*\}\s*;?/;
  if (!esporta.test(modulo)) throw new Error('xterm.mjs: no export of Terminal');
  return '(function () {\n\'use strict\';\n' +
    modulo.replace(esporta, 'self.Terminal = $1;').replace(/^\/\/# sourceMappingURL=.*$/m, '') + '\n})();';
}
const scriptKatex = (moduli) => leggi(path.join(moduli, 'katex/dist/katex.min.js'));

// A library of the site as one script: its style put into the page's head
// (before the page's own, as in the one-file page), then its code.
function libreria(stile, codice) {
  return '(function () {\n  var stile = document.createElement(\'style\');\n  stile.textContent = ' +
    JSON.stringify(stile) + ';\n  var testa = document.head;\n' +
    '  testa.insertBefore(stile, testa.querySelector(\'style\'));\n})();\n' + codice;
}

// The notices of what the page carries: its own, the terminal widget's, KaTeX's.
const escapeHtml = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
function licenze(moduli) {
  return [['cramer', path.join(__dirname, '../LICENSE')],
    ['xterm.js', path.join(moduli, '@xterm/xterm/LICENSE')],
    ['KaTeX', path.join(moduli, 'katex/LICENSE')]].map(([nome, file]) =>
    '    <h3>' + nome + '</h3>\n    <pre>' + escapeHtml(leggi(file).trim()) + '</pre>').join('\n');
}

// The page's own parts, the same in both forms.
function partiComuni(versione, moduli) {
  return {
    VERSIONE: versione,
    LICENZE: licenze(moduli),
    STILE_PAGINA: leggi(qui('pagina.css')),
    // The program's sentences, for frasi.js, from the file the program is built with.
    SCRIPT_SVOLGIMENTO: perScript('var TESTO_FRASI = ' +
      JSON.stringify(leggi(path.join(__dirname, '../src/frasi.inc'))) + ';\n' +
      ['valori.js', 'notazione.js', 'frasi.js', 'svolgimento.js', 'figura.js', 'esercizi.js']
        .map((f) => leggi(qui(f))).join('\n')),
    SCRIPT_PAGINA: perScript(['risorse.js', 'griglia.js', 'programma.js', 'pannello.js', 'salva.js',
      'pagina.js'].map((f) => leggi(qui(f))).join('\n')),
  };
}

// The template with `parti` written in.
function componi(parti) {
  return leggi(qui('pagina.html')).replace(/@@([A-Z_]+)@@/g, (segno, nome) => {
    if (!(nome in parti)) throw new Error('pagina.html: unknown part ' + segno);
    return parti[nome];
  });
}

// The one-file page.
function paginaIntera(versione, programma, moduli) {
  return componi(Object.assign(partiComuni(versione, moduli), {
    SENZA_RETE: 'Funziona anche senza rete: tutto è in questa pagina.',
    STILI_LIBRERIE: '<style>\n' + stileXterm(moduli) + '\n</style>\n<style>\n' + stileKatex(moduli) +
      '\n</style>',
    SCRIPT_LIBRERIE: '<script>\n' + perScript(scriptXterm(moduli)) + '\n</script>\n<script>\n' +
      perScript(scriptKatex(moduli)) + '\n</script>\n<script>\n' +
      perScript('var testoLavoratore = ' + JSON.stringify(lavoratore(programma)) + ';\n' +
        'var PROGRAMMA_WASM = "' + wasm(programma).toString('base64') + '";') + '\n</script>',
    TESTA_SITO: '',
    FINE_SITO: '',
  }));
}

module.exports = { partiComuni, componi, stileKatex, stileXterm, scriptXterm, scriptKatex, libreria,
  lavoratore, wasm };

if (require.main === module) {
  const [output, versione, programma, moduli] = process.argv.slice(2);
  if (!moduli) {
    console.error('usage: node componi.js OUTPUT VERSION CRAMER_PAGINA_JS NODE_MODULES');
    process.exit(2);
  }
  fs.writeFileSync(output, paginaIntera(versione, programma, moduli));
}
