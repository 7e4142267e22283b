// The program in the terminal: a run in a worker, what it writes shown in
// xterm, the line being typed edited as a console does (echoed, sent at
// Enter, Backspace deleting, Ctrl+D on an empty line ending the input), and
// the lines the page feeds given to it as it asks for them. The module owns
// the terminal and the run; each start makes the run's state afresh. The run
// needs no terminal: the session is kept as text until the terminal's
// library arrives (on a phone, once «Il programma» is opened), and then shown
// in it whole.
'use strict';
var Programma = (function () {
  // The terminal in `contenitore`, once `collega` gives it its library; its
  // runs are workers that `nuovoLavoratore()` makes. `avvisi.ingresso(messaggio)`
  // hears each line (or the end of the input) the run reads;
  // `avvisi.fine(stato, messaggio)` its end, with a message of its own when
  // it broke.
  function crea(contenitore, nuovoLavoratore, avvisi) {
    var terminale = null;  // the xterm Terminal, once its library is there
    var lettore = false;  // the screen-reader mode
    var corsa = nuovaCorsa(null);

    // A run's state: `lavoratore` null before the first start.
    function nuovaCorsa(lavoratore) {
      return {
        lavoratore: lavoratore,
        sessione: '',         // the text shown, typed lines included
        riga: '',             // the line being typed
        righeInviate: 0,      // lines sent and not yet asked for
        ingressi: 0,          // lines (or the input's end) sent since the start
        attendeRiga: false,   // the program waits for a line
        attesa: null,         // what for, as the program says: 'dimensione', 'valore', ...
        attendeTasto: false,  // the program waits for a key
        stato: null,          // the exit status, once ended
        decodifica: new TextDecoder('utf-8'),
        daImmettere: [],      // the page's lines still to be fed
        richieste: {},        // validations waiting for the worker
        prossimaRichiesta: 0,
      };
    }

    // As many columns as the width holds, never fewer than the program's 80
    // (its box scrolls them); the cell's width measured on the terminal's
    // own font.
    function adatta() {
      // Hidden (folded, or while printing), or not there yet: no width to fit.
      if (!terminale || contenitore.clientWidth === 0) return;
      var campione = document.createElement('span');
      campione.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font-size:' +
        terminale.options.fontSize + 'px;font-family:' + terminale.options.fontFamily;
      campione.textContent = 'M'.repeat(100);
      document.body.appendChild(campione);
      var carattere = campione.getBoundingClientRect().width / 100;
      campione.remove();
      var stile = getComputedStyle(contenitore);
      var largo = contenitore.clientWidth - parseFloat(stile.paddingLeft) -
        parseFloat(stile.paddingRight) - 16;  // the scroll bar
      var colonne = Math.max(80, Math.floor(largo / carattere));
      if (colonne !== terminale.cols) terminale.resize(colonne, terminale.rows);
    }

    // In the screen-reader mode the brackets' box-drawing characters are
    // blanks on the screen, so that a reader says the values and the words,
    // not "box drawings light vertical"; the session keeps them.
    function perSchermo(testo) {
      return lettore ? testo.replace(/[\u2500-\u257f]/g, ' ') : testo;
    }
    function mostra(testo) {
      corsa.sessione += testo;
      if (terminale) terminale.write(perSchermo(testo));
    }

    function invia(messaggio) {
      if (corsa.lavoratore) corsa.lavoratore.postMessage(messaggio);
    }

    // What the run reads, and the panel's run with it.
    function inviaIngresso(messaggio) {
      corsa.ingressi += 1;
      invia(messaggio);
      avvisi.ingresso(messaggio);
    }

    // A line as if typed: shown (all of it, or only its end when typed), then sent.
    function inviaRiga(testo, digitata) {
      mostra(digitata ? '\n' : testo + '\n');
      corsa.righeInviate += 1;
      corsa.attendeRiga = false;
      inviaIngresso({ tipo: 'riga', testo: testo });
    }

    function termina(codice, messaggio) {
      corsa.stato = codice;
      if (terminale) terminale.write('\x1b[?25l');  // no cursor: nothing more is read
      corsa.attendeRiga = corsa.attendeTasto = false;
      corsa.attesa = null;
      corsa.daImmettere = [];
      avvisi.fine(codice, messaggio);
    }

    function ricevi(questa, evento) {
      if (questa !== corsa) return;  // an old run's last words
      var messaggio = evento.data;
      if (messaggio.tipo === 'uscita') {
        mostra(corsa.decodifica.decode(messaggio.byte, { stream: true }));
      } else if (messaggio.tipo === 'leggi') {
        corsa.righeInviate = 0;
        corsa.attendeRiga = true;
        corsa.attesa = messaggio.attesa;
        if (corsa.daImmettere.length > 0) inviaRiga(corsa.daImmettere.shift());
      } else if (messaggio.tipo === 'tasto') {
        corsa.attendeTasto = true;
      } else if (messaggio.tipo === 'fine') {
        mostra(corsa.decodifica.decode());
        termina(messaggio.stato);
      } else if (messaggio.tipo === 'validi' || messaggio.tipo === 'sistema') {
        var continua = corsa.richieste[messaggio.id];
        delete corsa.richieste[messaggio.id];
        if (continua && messaggio.tipo === 'validi') continua(messaggio.codici, messaggio.normali);
        if (continua && messaggio.tipo === 'sistema') continua(messaggio.risposta);
      }
    }

    function digitato(dati) {
      if (corsa.stato !== null || !corsa.lavoratore) return;
      if (corsa.attendeTasto) {
        corsa.attendeTasto = false;
        invia({ tipo: 'tasto' });
        return;
      }
      for (var carattere of dati) {
        if (carattere === '\r' || carattere === '\n') {
          var testo = corsa.riga;
          corsa.riga = '';
          inviaRiga(testo, true);
        } else if (carattere === '\x7f' || carattere === '\b') {
          if (corsa.riga.length > 0) {
            var ultimo = Array.from(corsa.riga).pop();
            corsa.riga = corsa.riga.slice(0, corsa.riga.length - ultimo.length);
            corsa.sessione = corsa.sessione.slice(0, corsa.sessione.length - ultimo.length);
            terminale.write('\b \b');
          }
        } else if (carattere === '\x04') {
          if (corsa.riga === '') inviaIngresso({ tipo: 'fineIngresso' });
        } else if (carattere >= ' ' && carattere !== '\x7f') {
          corsa.riga += carattere;
          mostra(carattere);
        }
      }
    }

    // The terminal, made with the library's `Terminal` and shown with the
    // session so far. Only the first call counts.
    function collega(Terminal) {
      if (terminale) return;
      // The terminal's own words, for a screen reader, in Italian.
      Terminal.strings.promptLabel = 'Risposte al programma';
      Terminal.strings.tooMuchOutput =
        'Troppo testo da leggere: scorri le righe del terminale per leggerlo.';
      terminale = new Terminal({
        convertEol: true,
        cursorBlink: true,
        fontFamily: '"DejaVu Sans Mono", "Cascadia Mono", Menlo, Consolas, monospace',
        fontSize: 14,
        rows: 30,
        scrollback: 100000,
        screenReaderMode: lettore,
        theme: { background: '#111111', foreground: '#e8e8e8' },
      });
      terminale.open(contenitore);
      // Tab leaves the terminal, as in the rest of the page.
      terminale.attachCustomKeyEventHandler(function (evento) { return evento.key !== 'Tab'; });
      terminale.onData(digitato);
      adatta();
      terminale.write(perSchermo(corsa.sessione));
      if (corsa.stato !== null) terminale.write('\x1b[?25l');
    }

    return {
      adatta: adatta,
      collega: collega,
      collegato: function () { return terminale !== null; },
      focus: function () { if (terminale) terminale.focus(); },
      // A new run with the command line's `argomenti`, the old one ended.
      avvia: function (argomenti) {
        if (corsa.lavoratore) corsa.lavoratore.terminate();
        if (terminale) terminale.reset();
        var questa = nuovaCorsa(nuovoLavoratore());
        corsa = questa;
        questa.lavoratore.onmessage = function (evento) { ricevi(questa, evento); };
        questa.lavoratore.onerror = function (evento) {
          evento.preventDefault();
          // After the end the runtime's own unwinding may still report.
          if (questa === corsa && corsa.stato === null) {
            termina(1, 'Il programma si è interrotto per un errore.');
          }
        };
        invia({ tipo: 'avvia', argomenti: argomenti });
      },
      // Whether the run waits for a system's dimension with nothing typed
      // or sent since it asked.
      pronto: function () {
        return corsa.stato === null && corsa.attendeRiga && corsa.righeInviate === 0 &&
          corsa.riga === '' && corsa.attesa === 'dimensione';
      },
      // Whether the run has had nothing typed or sent since it started, and
      // runs: its first read, to come if it has not asked yet, is a
      // dimension's.
      intatta: function () {
        return corsa.lavoratore !== null && corsa.stato === null && corsa.ingressi === 0 &&
          corsa.riga === '';
      },
      // Lines to give the run one at a time, as it asks for them; whether
      // some are still to go.
      immetti: function (righe) {
        corsa.daImmettere = righe.slice();
        if (corsa.attendeRiga && corsa.righeInviate === 0) inviaRiga(corsa.daImmettere.shift());
      },
      immettendo: function () { return corsa.daImmettere.length > 0; },
      // The program's grammar of `modo` (0 the reals', 1 the fractions', 2 the
      // polynomials' in k) on `valori`: `continua` gets a code for each, and
      // each value as the program reads it typed (½ as 1/2).
      valida: function (valori, modo, continua) {
        var id = ++corsa.prossimaRichiesta;
        corsa.richieste[id] = continua;
        invia({ tipo: 'valida', id: id, valori: valori, modo: modo });
      },
      // A system typed as text, read by the program in `modo` as a grid of n
      // unknowns (0: as many as its rows): `continua` gets { righe,
      // equazioni, parametro } or { errore }.
      leggiSistema: function (testo, n, modo, continua) {
        var id = ++corsa.prossimaRichiesta;
        corsa.richieste[id] = continua;
        invia({ tipo: 'sistema', id: id, testo: testo, n: n, modo: modo });
      },
      lettore: function (attivo) {
        lettore = attivo;
        if (terminale) terminale.options.screenReaderMode = attivo;
      },
      testo: function () { return corsa.sessione; },
      stato: function () { return corsa.stato; },
      // Resolves once the terminal has drawn all that the session holds.
      mostrato: function () {
        return new Promise(function (fatto) {
          var dopo = function () { requestAnimationFrame(function () { requestAnimationFrame(fatto); }); };
          if (terminale) terminale.write('', dopo); else dopo();
        });
      },
    };
  }

  return { crea: crea };
})();
