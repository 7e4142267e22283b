// What the page needs beside its own script, each fetched once and when it
// is needed: the program compiled once for all its workers, KaTeX (with its
// fonts) and the terminal's library. In the one-file page all of it is inside
// the page already; on the site each is a file of its own beside index.html,
// so that the grid shows before any of them has arrived.
'use strict';
var Risorse = (function () {
  // The site's files, and the global each one defines once run.
  var LIBRERIE = {
    katex: { file: 'katex.js', globale: 'katex' },
    terminale: { file: 'terminale.js', globale: 'Terminal' },
  };
  var librerie = {};
  var modulo = null;
  var urlLavoratore = null;

  // The program's wasm, compiled while the student types: from the page's
  // own text (PROGRAMMA_WASM, base64) or fetched beside it, compiled as it
  // arrives where the host says it is wasm.
  function compila() {
    if (modulo) return modulo;
    if (typeof PROGRAMMA_WASM === 'string') {
      var testo = atob(PROGRAMMA_WASM);
      var byte = new Uint8Array(testo.length);
      for (var i = 0; i < testo.length; ++i) byte[i] = testo.charCodeAt(i);
      modulo = WebAssembly.compile(byte);
    } else {
      var scarica = function () { return fetch('cramer.wasm'); };
      modulo = WebAssembly.compileStreaming(scarica()).catch(function () {
        return scarica().then(function (r) {
          if (!r.ok) throw new Error('cramer.wasm: ' + r.status);
          return r.arrayBuffer();
        }).then(function (b) { return WebAssembly.compile(b); });
      });
    }
    return modulo;
  }

  // A worker running the program, given the compiled wasm as soon as it is
  // there (it waits for it before it starts): lavoratore.js with the
  // program's script, from the page's text or beside it.
  function lavoratore() {
    if (urlLavoratore === null) {
      urlLavoratore = typeof testoLavoratore === 'string' ?
        URL.createObjectURL(new Blob([testoLavoratore], { type: 'text/javascript' })) : 'lavoratore.js';
    }
    var nuovo = new Worker(urlLavoratore);
    compila().then(function (m) {
      nuovo.postMessage({ tipo: 'modulo', modulo: m });
    }, function () {
      nuovo.postMessage({ tipo: 'modulo', modulo: null });
    });
    return nuovo;
  }

  // A promise of the library `nome` ('katex' or 'terminale'), its script
  // added to the page the first time it is asked for.
  function carica(nome) {
    var l = LIBRERIE[nome];
    if (window[l.globale]) return Promise.resolve(window[l.globale]);
    if (!librerie[nome]) {
      librerie[nome] = new Promise(function (fatto, fallito) {
        var script = document.createElement('script');
        script.src = l.file;
        script.onload = function () { fatto(window[l.globale]); };
        script.onerror = function () {
          delete librerie[nome];
          script.remove();
          fallito(new Error(l.file + ' non si è potuto scaricare'));
        };
        document.head.appendChild(script);
      });
    }
    return librerie[nome];
  }

  // The library `nome` if it is already there, else null.
  function gia(nome) { return window[LIBRERIE[nome].globale] || null; }

  return { compila: compila, lavoratore: lavoratore, carica: carica, gia: gia };
})();
