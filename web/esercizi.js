// Exercises from the program's --genera, run in a worker of their own: one
// for the grid, or a worksheet to print with its key on pages of their own.
// Every sentence of the sheet and the key is the program's; this module
// only lays them out.
var Esercizi = (function () {
  'use strict';

  // The program's standard output for `argomenti`, run in a worker that
  // `nuovoLavoratore()` makes, once it has ended; `righe`, when given, its
  // standard input.
  function esegui(nuovoLavoratore, argomenti, righe) {
    return new Promise(function (fatto, fallito) {
      var lavoratore = nuovoLavoratore();
      var decodifica = new TextDecoder('utf-8');
      var testo = '';
      lavoratore.onmessage = function (evento) {
        var m = evento.data;
        if (m.tipo === 'uscita' && m.fd === 1) {
          testo += decodifica.decode(m.byte, { stream: true });
        } else if (m.tipo === 'fine') {
          lavoratore.terminate();
          if (m.stato === 0) fatto(testo + decodifica.decode());
          else fallito(new Error('stato ' + m.stato));
        }
      };
      lavoratore.onerror = function (evento) {
        evento.preventDefault();
        lavoratore.terminate();
        fallito(new Error(evento.message));
      };
      lavoratore.postMessage({ tipo: 'avvia', argomenti: argomenti });
      (righe || []).forEach(function (riga) { lavoratore.postMessage({ tipo: 'riga', testo: riga }); });
      lavoratore.postMessage({ tipo: 'fineIngresso' });
    });
  }

  // A seed as the program draws one: short enough to type again.
  function seme() {
    return crypto.getRandomValues(new Uint32Array(1))[0] % 999999 + 1;
  }

  function argomenti(quanti, n, tipo, s) {
    return ['--genera', String(quanti), '--dimensione', String(n), '--tipo', tipo,
      '--seme', String(s)];
  }

  // `quanti` exercises as the program's objects (A, b, the equations, the
  // answer and the worked solution's object), and the sheet's own header.
  function genera(nuovoLavoratore, quanti, n, tipo) {
    var s = seme();
    return Promise.all([
      esegui(nuovoLavoratore, argomenti(quanti, n, tipo, s).concat(['--json'])),
      esegui(nuovoLavoratore, argomenti(quanti, n, tipo, s)),
    ]).then(function (uscite) {
      var oggetti = uscite[0].split('\n').filter(Boolean).map(function (riga) {
        return JSON.parse(riga);
      });
      // The sheet's lines before its first exercise.
      var testa = uscite[1].split('\nEsercizio ')[0].trim().split('\n').filter(Boolean);
      return { oggetti: oggetti, testa: testa };
    });
  }

  function elemento(nome, classe, testo) {
    var e = document.createElement(nome);
    if (classe) e.className = classe;
    if (testo !== undefined) e.textContent = testo;
    return e;
  }

  // An exercise's system, its equations one under the other behind a brace.
  function sistema(o) {
    var blocco = elemento('div', 'sistema');
    o.equazioni.forEach(function (equazione) { blocco.append(elemento('div', '', equazione)); });
    return blocco;
  }

  // The sheet and its key into `dove` (in the document, where the working is
  // typeset): the exercises, then on pages of their own each one's working
  // and answer. Resolves once all is typeset.
  function componi(dove, scheda, Svolgimento, katex) {
    var esercizi = elemento('section', 'esercizi');
    esercizi.append(elemento('h1', '', scheda.testa[0]));
    scheda.testa.slice(1).forEach(function (riga) { esercizi.append(elemento('p', '', riga)); });
    var chiave = elemento('section', 'chiave');
    chiave.append(elemento('h1', '', 'Chiave'));
    var lavori = [];
    scheda.oggetti.forEach(function (o) {
      var voce = elemento('div', 'esercizio');
      voce.append(elemento('h2', '', 'Esercizio ' + o.numero + '.'), sistema(o));
      esercizi.append(voce);
      var soluzione = elemento('div', 'esercizio');
      var formule = elemento('div', 'formule');
      soluzione.append(elemento('h2', '', 'Esercizio ' + o.numero + '.'), sistema(o), formule);
      o.soluzione.split('\n').forEach(function (riga, i) {
        soluzione.append(elemento('p', i === 0 ? 'risposta' : 'risposta seguito', riga.trim()));
      });
      chiave.append(soluzione);
      lavori.push({ formule: formule, risposta: o.risposta });
    });
    dove.replaceChildren(esercizi, chiave);
    // One working after the other: each typesets in steps of its own.
    return lavori.reduce(function (prima, lavoro) {
      return prima.then(function () {
        return new Promise(function (fatto) {
          Svolgimento.mostra(lavoro.formule, lavoro.risposta, true, katex, fatto);
        });
      });
    }, Promise.resolve());
  }

  return { esegui: esegui, genera: genera, componi: componi };
})();
