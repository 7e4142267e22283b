// The page: the switches, the grid (Griglia), the program in its terminal
// (Programma), the worked solution beside it (Pannello), the exercises and
// what leaves the page (Salva), wired together. The page never reads,
// solves or formats a value itself.
'use strict';
(function () {
  // The largest system the grid takes and the panel works out.
  var MASSIMO_N = 10;

  var elementi = {
    passi: document.getElementById('passi'),
    esatto: document.getElementById('esatto'),
    metodo: document.getElementById('metodo'),
    lineaMetodo: document.getElementById('linea-metodo'),
    numeroLinea: document.getElementById('numero-linea'),
    parametro: document.getElementById('parametro'),
    lettore: document.getElementById('lettore'),
    notazione: document.getElementById('notazione'),
    ricomincia: document.getElementById('ricomincia'),
    salva: document.getElementById('salva'),
    salvaSoluzione: document.getElementById('salva-soluzione'),
    stato: document.getElementById('stato'),
    dimensione: document.getElementById('dimensione'),
    celle: document.getElementById('celle'),
    risolvi: document.getElementById('risolvi'),
    errori: document.getElementById('errori'),
    stampa: document.getElementById('stampa'),
    svolgimento: document.getElementById('svolgimento'),
    attesa: document.getElementById('svolgimento-attesa'),
    titoloSvolgimento: document.getElementById('titolo-svolgimento'),
    statoSvolgimento: document.getElementById('svolgimento-stato'),
    figura: document.getElementById('figura'),
    titoloFigura: document.getElementById('titolo-figura'),
    verdettoFigura: document.getElementById('verdetto-figura'),
    legenda: document.getElementById('legenda'),
    disegno: document.getElementById('disegno'),
    didascalia: document.getElementById('didascalia'),
    formule: document.getElementById('formule'),
    equazioni: document.getElementById('equazioni'),
    cursore: document.getElementById('cursore'),
    k: document.getElementById('k'),
    valoreK: document.getElementById('valore-k'),
    kScritto: document.getElementById('k-scritto'),
    kScelto: document.getElementById('k-scelto'),
    tipoEsercizio: document.getElementById('tipo-esercizio'),
    nuovoEsercizio: document.getElementById('nuovo-esercizio'),
    numeroEsercizi: document.getElementById('numero-esercizi'),
    scheda: document.getElementById('scheda'),
    statoEsercizi: document.getElementById('stato-esercizi'),
    testoSistema: document.getElementById('testo-sistema'),
    mettiSistema: document.getElementById('metti-sistema'),
    erroriSistema: document.getElementById('errori-sistema'),
    schedaComposta: document.getElementById('scheda-composta'),
  };

  // The program's wasm compiles while the grid is filled in.
  Risorse.compila();
  var caricaKatex = function () { return Risorse.carica('katex'); };

  // After «Risolvi» the view goes to the solution's start, once it shows
  // too, where it is not at the top of the view already (on a phone it is
  // below the grid).
  var allaSoluzione = false;
  function vaiAllaSoluzione() {
    var titolo = elementi.titoloSvolgimento;
    var cima = titolo.getBoundingClientRect().top;
    if (cima < 0 || cima > window.innerHeight / 3) titolo.scrollIntoView({ block: 'start' });
    titolo.focus({ preventScroll: true });
  }

  // The worked solution beside the terminal, from a --json run of its own
  // that reads what the terminal's run reads.
  var pannello = Pannello.crea(elementi, Risorse.lavoratore, caricaKatex, MASSIMO_N, {
    mostrata: function () {
      if (!allaSoluzione) return;
      allaSoluzione = false;
      vaiAllaSoluzione();
    },
  });
  var programma = Programma.crea(document.getElementById('terminale'), Risorse.lavoratore, {
    ingresso: pannello.ingresso,
    fine: function (codice, messaggio) {
      elementi.stato.textContent = messaggio ||
        'Il programma è terminato (stato ' + codice + '). «Avvia di nuovo» lo fa ripartire.';
      elementi.ricomincia.textContent = 'Avvia di nuovo';
      elementi.ricomincia.classList.add('principale');
    },
  });
  window.addEventListener('resize', programma.adatta);

  // On a phone the terminal is folded under «Il programma», below the grid
  // and the solution, and the switches under «Opzioni», below the grid; on a
  // wider screen both are always open. The terminal's library comes when
  // the terminal is first open: on a wider screen once the grid is up.
  var vista = document.getElementById('vista-programma');
  var opzioni = document.getElementById('opzioni');
  var stretto = window.matchMedia('(max-width: 600px)');
  function piega() {
    vista.open = !stretto.matches;
    opzioni.open = !stretto.matches;
  }
  piega();
  stretto.addEventListener('change', piega);
  function terminale() {
    Risorse.carica('terminale').then(function (Terminal) {
      programma.collega(Terminal);
      // Where the terminal stands beside the grid and nothing else has the
      // focus; on a narrow screen the grid comes first, and a focused
      // terminal would scroll the page past it.
      if (window.matchMedia('(min-width: 1200px)').matches &&
          (document.activeElement === document.body || document.activeElement === null)) {
        programma.focus();
      }
    }, function () {
      elementi.stato.textContent = 'Il terminale non si è potuto scaricare: riapri «Il programma» ' +
        'quando c’è rete.';
      if (stretto.matches) vista.open = false;
    });
  }
  vista.addEventListener('toggle', function () {
    if (!vista.open) return;
    if (programma.collegato()) programma.adatta(); else terminale();
  });
  // KaTeX as soon as the student starts on the grid, so that it is there
  // for the first solution.
  document.getElementById('griglia').addEventListener('focusin', function () {
    caricaKatex().catch(function () {});
  }, { once: true });

  function argomenti() {
    var lista = [];
    if (elementi.passi.checked) lista.push('--passi');
    if (elementi.esatto.checked) lista.push('--esatto');
    if (elementi.parametro.checked) lista.push('-k');
    // The method would turn the terminal's working on: only where it is.
    return elementi.passi.checked ? lista.concat(Pannello.metodo(elementi)) : lista;
  }

  function avvia() {
    pannello.avvia();
    programma.avvia(argomenti());
    elementi.risolvi.disabled = false;
    elementi.stato.textContent = 'Il programma è in esecuzione.';
    elementi.ricomincia.textContent = 'Svuota e ricomincia';
    elementi.ricomincia.classList.remove('principale');
  }

  // A system typed as text, read by the program (see Griglia.crea). Where
  // it took polynomials in k, the switch turns on and the program starts
  // again with -k.
  function leggiTesto(testo, n, continua) {
    if (!programma.pronto() && !programma.intatta()) avvia();
    var modo = elementi.parametro.checked ? 2 : elementi.esatto.checked ? 1 : 0;
    programma.leggiSistema(testo, n, modo, function (letto) {
      if (!letto.errore && letto.parametro && !elementi.parametro.checked) {
        elementi.parametro.checked = true;
        avvia();
        elementi.statoEsercizi.textContent = 'Il sistema contiene k: «Parametro k» è acceso.';
      }
      continua(letto);
    });
  }

  var griglia = Griglia.crea(elementi, MASSIMO_N, leggiTesto);
  var salva = Salva.crea(elementi, programma.testo);

  // «Scrivi il sistema»: the equations typed there, read by the program,
  // fill the grid; «Risolvi» puts them in first when they changed.
  var messo = '';
  function mettiScritto(continua) {
    var testo = elementi.testoSistema.value;
    if (testo.trim() === '' || testo === messo) {
      continua(true);
      return;
    }
    leggiTesto(testo, 0, function (letto) {
      var errore = letto.errore ? letto.errore + '.' : griglia.metti(letto.righe, 0, 0);
      if (errore) {
        elementi.erroriSistema.textContent = errore;
        elementi.testoSistema.setAttribute('aria-invalid', 'true');
        elementi.testoSistema.focus();
        continua(false);
        return;
      }
      messo = testo;
      elementi.erroriSistema.textContent = '';
      elementi.testoSistema.removeAttribute('aria-invalid');
      continua(true);
    });
  }
  elementi.mettiSistema.addEventListener('click', function () { mettiScritto(function () {}); });
  elementi.testoSistema.addEventListener('input', function () {
    elementi.testoSistema.removeAttribute('aria-invalid');
  });
  // Opened, the box is where the student types the textbook's lines: the
  // cursor goes into it.
  var scrivi = document.getElementById('scrivi-sistema');
  scrivi.addEventListener('toggle', function () { if (scrivi.open) elementi.testoSistema.focus(); });

  elementi.risolvi.addEventListener('click', function () {
    // The grid's values still going in: a second click would start afresh
    // over them.
    if (programma.immettendo()) return;
    elementi.risolvi.disabled = true;
    mettiScritto(function (messi) {
      elementi.risolvi.disabled = false;
      if (messi) risolvi();
    });
  });

  function risolvi() {
    var letti = griglia.leggi();
    // A run still starting (its wasm compiling) takes the lines when it asks.
    var pronto = programma.pronto() || programma.intatta();
    // A cell that holds k asks for the parameter: the switch turns on and
    // the program starts again with -k.
    if (!elementi.parametro.checked && letti.valori.some(function (v) { return /k/.test(v); })) {
      elementi.parametro.checked = true;
      pronto = false;
      elementi.statoEsercizi.textContent = 'Una cella contiene k: «Parametro k» è acceso.';
    }
    if (!pronto) avvia();
    // One check at a time: a second click would feed the values twice.
    elementi.risolvi.disabled = true;
    // Each value checked first by the program's own grammar of the mode.
    var modo = elementi.parametro.checked ? 2 : elementi.esatto.checked ? 1 : 0;
    programma.valida(letti.valori, modo, function (codici, normali) {
      elementi.risolvi.disabled = false;
      var rifiuto = griglia.segna(letti, codici, modo);
      if (rifiuto.motivi.length > 0) {
        elementi.errori.textContent = 'Non è stato inviato nulla: ' + rifiuto.motivi.join('; ') + '.';
        if (rifiuto.frazioni) {
          // Offered where a fraction was refused: the program started again
          // with them, the values stay in the grid.
          var accendi = document.createElement('button');
          accendi.type = 'button';
          accendi.textContent = 'Usa le frazioni esatte';
          accendi.addEventListener('click', function () {
            elementi.esatto.checked = true;
            elementi.esatto.dispatchEvent(new Event('change'));
            elementi.errori.textContent = 'Frazioni esatte: premi di nuovo «Risolvi».';
            elementi.risolvi.focus();
          });
          elementi.errori.append(' ', accendi);
        }
        rifiuto.prima.focus();
        return;
      }
      elementi.errori.textContent = '';
      // As the program reads them typed: ½ as 1/2.
      programma.immetti([String(letti.n)].concat(normali));
      // The reader goes on to the solution, which comes next: the view
      // moves to its start now, and again once it shows.
      allaSoluzione = true;
      vaiAllaSoluzione();
    });
  }

  // An exercise of the program's into the grid, of the chosen kind and of
  // the grid's n where the program makes them (2 to 6), else 3.
  function dimensioneEsercizi() {
    var n = Number(elementi.dimensione.value);
    return n >= 2 && n <= 6 ? n : 3;
  }

  elementi.nuovoEsercizio.addEventListener('click', function () {
    var n = dimensioneEsercizi();
    elementi.nuovoEsercizio.disabled = true;
    elementi.statoEsercizi.textContent = 'Preparo un esercizio…';
    Esercizi.genera(Risorse.lavoratore, 1, n, elementi.tipoEsercizio.value).then(function (scheda) {
      var o = scheda.oggetti[0];
      griglia.riempi(n, o.A, o.b);
      elementi.statoEsercizi.textContent = 'Esercizio: ' + o.equazioni.join('; ') +
        '. Risolvilo a mano, poi premi «Risolvi».';
    }, function () {
      elementi.statoEsercizi.textContent = 'L\u2019esercizio non si è potuto preparare.';
    }).finally(function () { elementi.nuovoEsercizio.disabled = false; });
  });

  // A worksheet of the chosen kind, with its key on pages of their own, as
  // a page of its own to print or keep.
  elementi.scheda.addEventListener('click', function () {
    var quanti = Math.min(50, Math.max(1, Math.round(Number(elementi.numeroEsercizi.value)) || 5));
    elementi.scheda.disabled = true;
    elementi.statoEsercizi.textContent = 'Preparo la scheda…';
    Esercizi.genera(Risorse.lavoratore, quanti, dimensioneEsercizi(), elementi.tipoEsercizio.value)
      .then(function (scheda) {
        return caricaKatex().then(function (k) {
          return Esercizi.componi(elementi.schedaComposta, scheda, Svolgimento, k);
        }).then(function () {
          var html = salva.paginaDi('cramer: scheda di esercizi', elementi.schedaComposta.innerHTML);
          elementi.schedaComposta.replaceChildren();
          salva.scarica(html, 'text/html;charset=utf-8', 'cramer-scheda.html');
          elementi.statoEsercizi.textContent = 'Scheda di ' + quanti +
            ' esercizi salvata: aprila e stampala; la chiave comincia su una pagina nuova.';
        });
      }).catch(function () {
        elementi.statoEsercizi.textContent = 'La scheda non si è potuta preparare.';
      }).finally(function () { elementi.scheda.disabled = false; });
  });

  elementi.ricomincia.addEventListener('click', function () {
    avvia();
    programma.focus();
  });
  [elementi.passi, elementi.esatto, elementi.parametro, elementi.numeroLinea].forEach(function (interruttore) {
    interruttore.addEventListener('change', avvia);
  });
  // A line's number only for Laplace along a line of the student's choice.
  elementi.metodo.addEventListener('change', function () {
    elementi.lineaMetodo.hidden = !/^(riga|colonna)$/.test(elementi.metodo.value);
    avvia();
  });
  // The notation changes names and numbers only: the grid's headers and
  // labels and the last solution shown, without solving again.
  elementi.notazione.addEventListener('change', function () {
    griglia.disegna();
    // The textbook's way is the first row in the terminal's notation.
    if (elementi.passi.checked && elementi.metodo.value === 'libro') {
      avvia();
    } else {
      pannello.ridisegna();
    }
  });
  elementi.lettore.addEventListener('change', function () {
    programma.lettore(elementi.lettore.checked);
  });

  // For tests and for whoever scripts the page. mostrato() resolves once the
  // terminal has drawn all that the session holds so far.
  window.cramer = {
    testo: programma.testo,
    risposte: pannello.risposte,
    stato: programma.stato,
    mostrato: programma.mostrato,
  };

  avvia();
  // The terminal at once where its library is in the page; else where it
  // is open, after the grid has shown.
  if (Risorse.gia('terminale')) {
    terminale();
  } else if (vista.open) {
    requestAnimationFrame(function () { setTimeout(terminale); });
  }
})();
