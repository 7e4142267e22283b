// The page's worker: runs the program (cramer_pagina.js, which follows this
// script in the same file) with the page as its host, Module.ospite of
// platform_web.js. The page compiles the program's wasm once and sends it to
// each worker, which only instantiates it. The page sends the lines typed and
// the key of a pause; the worker sends what the program writes, when it waits
// for a line or a key, and its exit status. A long solve busies the worker
// only, never the page.
'use strict';

var Module = (function () {
  var ingresso = [];        // bytes typed and not yet read, line by line
  var ingressoFinito = false;
  var lettoreInAttesa = null;
  var tastoInAttesa = null;
  var avvio = null;         // the arguments, once the page has sent them
  var pronto = false;
  var finito = false;
  var convalide = [];       // questions about values asked before the runtime was up
  var modulo;               // the compiled wasm, once the page has sent it (null: it failed)
  var istanzia = null;      // the runtime's wait for it

  function fine(stato) {
    if (finito) return;
    finito = true;
    postMessage({ tipo: 'fine', stato: stato });
  }

  // At most `size` bytes of what was typed, or the end of the input.
  function prendi(size) {
    var bytes = [];
    while (bytes.length < size && ingresso.length > 0) {
      var riga = ingresso[0];
      var presi = Math.min(size - bytes.length, riga.length);
      for (var i = 0; i < presi; ++i) bytes.push(riga[i]);
      if (presi === riga.length) ingresso.shift(); else ingresso[0] = riga.subarray(presi);
    }
    return new Uint8Array(bytes);
  }

  function avvia() {
    if (!pronto || avvio === null) return;
    // Its status comes through onExit, whenever main ends.
    Module['callMain'](avvio);
  }

  // exit() leaves the program by throwing ExitStatus, after onExit: no error.
  addEventListener('unhandledrejection', function (evento) {
    if (finito) evento.preventDefault();
  });
  addEventListener('error', function (evento) {
    if (finito) evento.preventDefault();
  });

  onmessage = function (event) {
    var messaggio = event.data;
    if (messaggio.tipo === 'modulo') {
      modulo = messaggio.modulo;
      if (istanzia) istanzia();
    } else if (messaggio.tipo === 'avvia') {
      avvio = messaggio.argomenti;
      avvia();
    } else if (messaggio.tipo === 'riga' || messaggio.tipo === 'fineIngresso') {
      if (messaggio.tipo === 'riga') {
        ingresso.push(new TextEncoder().encode(messaggio.testo + '\n'));
      } else {
        ingressoFinito = true;
      }
      if (lettoreInAttesa) {
        var risolvi = lettoreInAttesa;
        lettoreInAttesa = null;
        risolvi();
      }
    } else if (messaggio.tipo === 'tasto') {
      if (tastoInAttesa) {
        var continua = tastoInAttesa;
        tastoInAttesa = null;
        continua();
      }
    } else if (messaggio.tipo === 'valida' || messaggio.tipo === 'sistema' || messaggio.tipo === 'valori') {
      if (!pronto) convalide.push(messaggio); else convalida(messaggio);
    }
  };

  // `testo` handed to `funzione` (an exported function of the program that
  // takes a string and more `argomenti`), on the stack for the call.
  function chiama(funzione, testo, argomenti) {
    var cima = Module['stackSave']();
    var spazio = Module['lengthBytesUTF8'](testo) + 1;
    var indirizzo = Module['stackAlloc'](spazio);
    Module['stringToUTF8'](testo, indirizzo, spazio);
    var risultato = Module[funzione].apply(null, [indirizzo].concat(argomenti));
    Module['stackRestore'](cima);
    return risultato;
  }

  // A string the program made for the page, read and freed; null for none.
  function stringa(indirizzo) {
    if (indirizzo === 0) return null;
    var testo = Module['UTF8ToString'](indirizzo);
    Module['_free'](indirizzo);
    return testo;
  }

  // The program's own grammar, between its reads. Not through ccall, which
  // takes any call made while main waits for a call that waits too.
  function convalida(messaggio) {
    if (messaggio.tipo === 'valori') {
      var cima = Module['stackSave']();
      var spazio = Module['lengthBytesUTF8'](messaggio.k) + 1;
      var k = Module['stackAlloc'](spazio);
      Module['stringToUTF8'](messaggio.k, k, spazio);
      var valori = stringa(chiama('_cramer_valori_in', messaggio.polinomi, [k]));
      Module['stackRestore'](cima);
      postMessage({ tipo: 'valori', risposta: valori === null ? { errore: 'Memoria insufficiente.' } : JSON.parse(valori) });
      return;
    }
    if (messaggio.tipo === 'sistema') {
      var letto = stringa(chiama('_cramer_leggi_sistema', messaggio.testo, [messaggio.n, messaggio.modo]));
      postMessage({ tipo: 'sistema', id: messaggio.id,
                    risposta: letto === null ? { errore: 'Memoria insufficiente.' } : JSON.parse(letto) });
      return;
    }
    // Each value as the program would have it typed (½ as 1/2), then checked.
    var normali = messaggio.valori.map(function (valore) {
      var normale = stringa(chiama('_cramer_valore_normale', valore, []));
      return normale === null ? valore : normale;
    });
    var codici = normali.map(function (valore) {
      return chiama('_cramer_valore_valido', valore, [messaggio.modo]);
    });
    postMessage({ tipo: 'validi', id: messaggio.id, codici: codici, normali: normali });
  }

  return {
    'ospite': {
      // `attesa`: what the program waits for ('dimensione', 'valore', ...).
      'leggi': function (size, attesa) {
        if (ingresso.length > 0 || ingressoFinito) return Promise.resolve(prendi(size));
        postMessage({ tipo: 'leggi', attesa: attesa });
        return new Promise(function (risolvi) { lettoreInAttesa = risolvi; })
          .then(function () { return prendi(size); });
      },
      'scrivi': function (fd, bytes) {
        postMessage({ tipo: 'uscita', fd: fd, byte: bytes }, [bytes.buffer]);
      },
      'terminale': function () { return true; },
      'tasto': function () {
        postMessage({ tipo: 'tasto' });
        return new Promise(function (continua) { tastoInAttesa = continua; });
      },
    },
    // The program instantiated from the module the page compiled, once it
    // has come; a page that could not get it ends the run as broken.
    'instantiateWasm': function (importazioni, ricevi) {
      istanzia = function () {
        istanzia = null;
        if (modulo === null) throw new Error('the program\'s wasm did not arrive');
        WebAssembly.instantiate(modulo, importazioni).then(function (istanza) {
          ricevi(istanza, modulo);
        }, function (errore) {
          setTimeout(function () { throw errore; });
        });
      };
      if (modulo !== undefined) istanzia();
      return {};
    },
    'onRuntimeInitialized': function () {
      pronto = true;
      convalide.splice(0).forEach(convalida);
      avvia();
    },
    'onExit': fine,
    'onAbort': function () { fine(1); },
    // The runtime's own way out of main, once the status is known.
    'quit': function (stato, eccezione) { throw eccezione; },
    'print': function () {},
    'printErr': function () {},
  };
})();
