// The page: the program runs in a worker (testoLavoratore, the worker's script)
// and this shows what it writes in the terminal, edits the line being typed as
// a console does, feeds it the grid's values as it asks for them, and keeps the
// session's text. The panel (Pannello) gets the same lines for a run of its
// own, with --json, and shows the worked solution beside the terminal. The
// page never reads, solves or formats a value itself.
'use strict';
(function () {
  // The prompt of the dimension: the grid's values go in after it.
  var MASSIMO_N = 10;
  // The program's answers about a cell's value (cramer_valore_valido), an
  // empty cell besides, and why each one is refused.
  var NON_VALIDO = 0, VALIDO = 1, FRAZIONE = 3, VUOTA = -1;
  var MOTIVI_PARAMETRO = 'non è un numero né un polinomio in k come 2k - 1 o k^2';
  var MOTIVI = {
    '-1': 'è vuota',
    0: 'non è un numero come -2,5e-3',
    2: 'ha più di 199 caratteri',
    3: 'è una frazione, che si scrive con «Frazioni esatte»',
    4: 'ha un esponente oltre 1000, più di quanto prendano «Frazioni esatte»',
  };

  var elementi = {
    passi: document.getElementById('passi'),
    esatto: document.getElementById('esatto'),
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
    cursore: document.getElementById('cursore'),
    k: document.getElementById('k'),
    valoreK: document.getElementById('valore-k'),
    tipoEsercizio: document.getElementById('tipo-esercizio'),
    nuovoEsercizio: document.getElementById('nuovo-esercizio'),
    numeroEsercizi: document.getElementById('numero-esercizi'),
    scheda: document.getElementById('scheda'),
    statoEsercizi: document.getElementById('stato-esercizi'),
    schedaComposta: document.getElementById('scheda-composta'),
  };

  var urlLavoratore = URL.createObjectURL(new Blob([testoLavoratore], { type: 'text/javascript' }));

  // The worked solution beside the terminal, from a --json run of its own
  // that reads what the terminal's run reads.
  var pannello = Pannello.crea(elementi, urlLavoratore, katex, MASSIMO_N);
  var programma = Programma.crea(document.getElementById('terminale'), urlLavoratore, {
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
  // and the solution; on a wider screen it is always open, beside them.
  var vista = document.getElementById('vista-programma');
  var stretto = window.matchMedia('(max-width: 600px)');
  function piega() { vista.open = !stretto.matches; }
  piega();
  stretto.addEventListener('change', piega);
  vista.addEventListener('toggle', function () { if (vista.open) programma.adatta(); });

  function argomenti() {
    var lista = [];
    if (elementi.passi.checked) lista.push('--passi');
    if (elementi.esatto.checked) lista.push('--esatto');
    if (elementi.parametro.checked) lista.push('-k');
    return lista;
  }

  function avvia() {
    pannello.avvia();
    programma.avvia(argomenti());
    elementi.risolvi.disabled = false;
    elementi.stato.textContent = 'Il programma è in esecuzione.';
    elementi.ricomincia.textContent = 'Ricomincia';
    elementi.ricomincia.classList.remove('principale');
  }

  // The grid: n from 1 to 10, A's rows then b's column.
  for (var n = 1; n <= MASSIMO_N; ++n) {
    var scelta = document.createElement('option');
    scelta.value = String(n);
    scelta.textContent = String(n);
    elementi.dimensione.appendChild(scelta);
  }
  elementi.dimensione.value = '2';

  // The names and numbers of the notation the switch picks, for n unknowns.
  function nomi(n) {
    return Notazione.nomi(n, elementi.notazione.checked);
  }

  function nomeCella(i, j, n) {
    return j < n ? nomi(n).coefficiente(i, j) : nomi(n).noto(i);
  }

  function celle() {
    return Array.from(elementi.celle.querySelectorAll('input'));
  }

  function cella(i, j) {
    return elementi.celle.querySelector('input[data-riga="' + i + '"][data-colonna="' + j + '"]');
  }

  // Draws the grid for n, keeping the values of the cells that stay.
  function disegnaGriglia() {
    var n = Number(elementi.dimensione.value);
    // b's cells are b's whatever n was.
    var n0 = Number(elementi.celle.dataset.n || n);
    var vecchi = {};
    celle().forEach(function (c) {
      var j = Number(c.dataset.colonna);
      vecchi[j === n0 ? 'b' + c.dataset.riga : c.dataset.riga + ',' + j] = c.value;
    });
    var tabella = document.createElement('table');
    var testa = tabella.createTHead().insertRow();
    for (var j = 0; j <= n; ++j) {
      var th = document.createElement('th');
      th.scope = 'col';
      th.textContent = j < n ? nomi(n).incognita(j) : 'b';
      testa.appendChild(th);
    }
    var corpo = tabella.createTBody();
    for (var i = 0; i < n; ++i) {
      var tr = corpo.insertRow();
      for (var k = 0; k <= n; ++k) {
        var td = tr.insertCell();
        if (k === n) td.className = 'noti';
        var input = document.createElement('input');
        input.type = 'text';
        // A full keyboard: a phone's decimal one has no minus sign and no slash.
        input.inputMode = 'text';
        input.autocomplete = 'off';
        input.spellcheck = false;
        input.dataset.riga = String(i);
        input.dataset.colonna = String(k);
        input.setAttribute('aria-label', nomeCella(i, k, n));
        var chiave = k === n ? 'b' + i : i + ',' + k;
        input.value = vecchi[chiave] !== undefined ? vecchi[chiave] : '';
        input.addEventListener('paste', incolla);
        // Enter in any cell solves, as the button does.
        input.addEventListener('keydown', function (evento) {
          if (evento.key !== 'Enter' || evento.isComposing) return;
          evento.preventDefault();
          elementi.risolvi.click();
        });
        input.addEventListener('input', function () { this.removeAttribute('aria-invalid'); });
        td.appendChild(input);
      }
    }
    elementi.celle.replaceChildren(tabella);
    elementi.celle.dataset.n = String(n);
    elementi.errori.textContent = '';
  }
  elementi.dimensione.addEventListener('change', disegnaGriglia);
  disegnaGriglia();

  // A block of rows and columns (tabs, semicolons or blanks between values)
  // fills the grid from the cell it is pasted into; pasted into the first
  // cell, a block of n rows of n + 1 values sets n too.
  function incolla(evento) {
    var letto = Incolla.leggi((evento.clipboardData || window.clipboardData).getData('text'));
    // Nothing, or a single value: the browser pastes it into the cell as typed.
    if (letto === null) return;
    evento.preventDefault();
    if (letto.errore) {
      elementi.errori.textContent = letto.errore + ' Non è stato incollato nulla.';
      return;
    }
    var righe = letto.righe;
    var sistema = letto.equazioni;
    // Equations fill the grid from its first cell, whatever cell took them.
    var i0 = sistema ? 0 : Number(this.dataset.riga);
    var j0 = sistema ? 0 : Number(this.dataset.colonna);
    var quadrato = righe.every(function (r) { return r.length === righe.length + 1; });
    if (i0 === 0 && j0 === 0 && quadrato) {
      if (righe.length > MASSIMO_N) {
        elementi.errori.textContent = 'Il sistema incollato ha ' + righe.length +
          ' incognite: la griglia ne tiene al più ' + MASSIMO_N + '. Un sistema più grande ' +
          'si scrive nel programma. Non è stato incollato nulla.';
        return;
      }
      if (String(righe.length) !== elementi.dimensione.value) {
        elementi.dimensione.value = String(righe.length);
        disegnaGriglia();
      }
    }
    elementi.errori.textContent = '';
    righe.forEach(function (valori, di) {
      valori.forEach(function (valore, dj) {
        var c = cella(i0 + di, j0 + dj);
        if (c) {
          c.value = valore;
          c.removeAttribute('aria-invalid');
        }
      });
    });
  }

  elementi.risolvi.addEventListener('click', function () {
    // The grid's values still going in: a second click would start afresh
    // over them.
    if (programma.immettendo()) return;
    var n = Number(elementi.dimensione.value);
    var tutte = celle();
    // Row by row as the dialogue asks: A's rows, then b.
    var ordine = tutte.filter(function (c) { return Number(c.dataset.colonna) < n; })
      .concat(tutte.filter(function (c) { return Number(c.dataset.colonna) === n; }));
    var valori = ordine.map(function (c) { return c.value.trim(); });
    var esatto = elementi.esatto.checked;
    var pronto = programma.pronto();
    // A cell that holds k asks for the parameter: the switch turns on and
    // the program starts again with -k.
    if (!elementi.parametro.checked && valori.some(function (v) { return /k/.test(v); })) {
      elementi.parametro.checked = true;
      pronto = false;
      elementi.statoEsercizi.textContent = 'Una cella contiene k: «Parametro k» è acceso.';
    }
    if (!pronto) avvia();
    // One check at a time: a second click would feed the values twice.
    elementi.risolvi.disabled = true;
    // Each value checked first by the program's own grammar of the mode.
    programma.valida(valori, elementi.parametro.checked ? 2 : esatto ? 1 : 0, function (codici) {
      elementi.risolvi.disabled = false;
      var motivi = [];
      var prima = -1;
      var frazioni = false;
      ordine.forEach(function (c, k) {
        var codice = valori[k] === '' ? VUOTA : codici[k];
        if (codice === VALIDO) {
          c.removeAttribute('aria-invalid');
          return;
        }
        c.setAttribute('aria-invalid', 'true');
        if (prima < 0) prima = k;
        frazioni = frazioni || codice === FRAZIONE;
        motivi.push(nomeCella(Number(c.dataset.riga), Number(c.dataset.colonna), n) + ' ' +
          (codice === NON_VALIDO && elementi.parametro.checked ? MOTIVI_PARAMETRO :
            codice === NON_VALIDO && esatto ? MOTIVI[codice] + ' o frazioni come 1/3' : MOTIVI[codice]));
      });
      if (motivi.length > 0) {
        elementi.errori.textContent = 'Non è stato inviato nulla: ' + motivi.join('; ') + '.';
        if (frazioni) {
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
        ordine[prima].focus();
        return;
      }
      elementi.errori.textContent = '';
      programma.immetti([String(n)].concat(valori));
      // The reader goes on to the solution, which comes next.
      document.getElementById('titolo-svolgimento').focus();
    });
  });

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
    Esercizi.genera(urlLavoratore, 1, n, elementi.tipoEsercizio.value).then(function (scheda) {
      var o = scheda.oggetti[0];
      if (String(n) !== elementi.dimensione.value) {
        elementi.dimensione.value = String(n);
        disegnaGriglia();
      }
      celle().forEach(function (c) {
        var i = Number(c.dataset.riga);
        var j = Number(c.dataset.colonna);
        c.value = String(j < n ? o.A[i][j] : o.b[i]);
        c.removeAttribute('aria-invalid');
      });
      elementi.errori.textContent = '';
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
    Esercizi.genera(urlLavoratore, quanti, dimensioneEsercizi(), elementi.tipoEsercizio.value)
      .then(function (scheda) {
        return Esercizi.componi(elementi.schedaComposta, scheda, Svolgimento, katex).then(function () {
          var html = paginaDi('cramer: scheda di esercizi', elementi.schedaComposta.innerHTML);
          elementi.schedaComposta.replaceChildren();
          scarica(html, 'text/html;charset=utf-8', 'cramer-scheda.html');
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
  [elementi.passi, elementi.esatto, elementi.parametro].forEach(function (interruttore) {
    interruttore.addEventListener('change', avvia);
  });
  // The notation changes names and numbers only: the grid's headers and
  // labels and the last solution shown, without solving again.
  elementi.notazione.addEventListener('change', function () {
    disegnaGriglia();
    pannello.ridisegna();
  });
  elementi.lettore.addEventListener('change', function () {
    programma.lettore(elementi.lettore.checked);
  });

  function scarica(contenuto, tipo, nome) {
    var collegamento = document.createElement('a');
    collegamento.href = URL.createObjectURL(new Blob([contenuto], { type: tipo }));
    collegamento.download = nome;
    document.body.appendChild(collegamento);
    collegamento.click();
    collegamento.remove();
    setTimeout(function () { URL.revokeObjectURL(collegamento.href); }, 10000);
  }

  // The session as UTF-8 text.
  elementi.salva.addEventListener('click', function () {
    scarica(programma.testo(), 'text/plain;charset=utf-8', 'cramer-sessione.txt');
  });

  // The worked solution as a page of its own, which any browser opens: the
  // panel as typeset, with the styles and fonts it uses inside, nothing to
  // fetch and no script.
  // A page of its own around `corpo`, which any browser opens: the page's
  // styles and fonts inside, nothing to fetch and no script.
  function paginaDi(titolo, corpo) {
    var stili = Array.prototype.map.call(document.querySelectorAll('head style'), function (s) {
      return s.textContent;
    }).filter(function (testo) { return testo.indexOf('.xterm') < 0; });
    return '<!DOCTYPE html>\n<html lang="it">\n<head>\n<meta charset="utf-8">\n' +
      '<meta name="viewport" content="width=device-width, initial-scale=1">\n' +
      '<title>' + titolo + '</title>\n<style>\n' + stili.join('\n') +
      '\nbody { max-width: 60rem; } #svolgimento-file { border: none; }\n</style>\n</head>\n<body>\n' +
      '<section id="svolgimento-file">' + corpo + '</section>\n</body>\n</html>\n';
  }

  elementi.salvaSoluzione.addEventListener('click', function () {
    var copia = document.getElementById('svolgimento').cloneNode(true);
    copia.querySelectorAll('#svolgimento-attesa, #svolgimento-stato').forEach(function (e) {
      e.remove();
    });
    copia.querySelectorAll('[id]').forEach(function (e) { e.removeAttribute('id'); });
    copia.removeAttribute('aria-labelledby');
    scarica(paginaDi('cramer: la soluzione svolta', copia.innerHTML), 'text/html;charset=utf-8',
      'cramer-soluzione.html');
  });
  // Printed: the worked solution once there is one, else the session's text.
  window.addEventListener('beforeprint', function () {
    elementi.stampa.textContent = programma.testo();
    document.body.classList.toggle('stampa-soluzione', elementi.formule.childElementCount > 0);
    // On paper nothing folds: the minors' working is printed too.
    elementi.formule.querySelectorAll('details').forEach(function (d) { d.open = true; });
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
  // Where the terminal stands beside the grid; on a narrow screen the grid
  // comes first, and a focused terminal would scroll the page past it.
  if (window.matchMedia('(min-width: 1200px)').matches) programma.focus();
})();
