// The grid of the page: n from 1 to 10, A's rows then b's column, each cell
// named in the notation the switch picks; what is pasted into a cell, or an
// equation typed into one, read by the program and spread over the grid;
// the values read in the order the dialogue asks for them, and the cells
// the program's grammar refused marked with the reason. The grid owns its
// cells.
'use strict';
var Griglia = (function () {
  // The program's answers about a cell's value (cramer_valore_valido), an
  // empty cell besides, and why each one is refused.
  var NON_VALIDO = 0, VALIDO = 1, FRAZIONE = 3, VUOTA = -1;
  var MOTIVI_PARAMETRO = 'non \u00e8 un numero n\u00e9 un polinomio in k come 2k - 1 o k^2';
  var MOTIVI = {
    '-1': '\u00e8 vuota',
    0: 'non \u00e8 un numero come -2,5e-3',
    2: 'ha pi\u00f9 di 199 caratteri',
    3: '\u00e8 una frazione, che si scrive con \u00abFrazioni esatte\u00bb',
    4: 'ha un esponente oltre 1000, pi\u00f9 di quanto prendano \u00abFrazioni esatte\u00bb',
  };

  // The grid in the page's `elementi` (dimensione, celle, errori, notazione,
  // risolvi, which Enter in a cell presses), up to `massimoN` unknowns.
  // `leggiTesto(testo, n, continua)` has the program read a system typed as
  // text (n its unknowns, 0 as many as its rows): `continua` gets { righe,
  // equazioni, parametro } or { errore }.
  function crea(elementi, massimoN, leggiTesto) {
    var MASSIMO_N = massimoN;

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
          // Enter in any cell solves, as the button does; in a cell that
          // holds an equation it first spreads the equation over its row.
          input.addEventListener('keydown', function (evento) {
            if (evento.key !== 'Enter' || evento.isComposing) return;
            evento.preventDefault();
            if (this.value.indexOf('=') < 0) {
              elementi.risolvi.click();
              return;
            }
            equazioneInCella(this, function (messa) { if (messa) elementi.risolvi.click(); });
          });
          input.addEventListener('change', function () {
            if (this.value.indexOf('=') >= 0) equazioneInCella(this, function () {});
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

    // An equation typed into a cell of row i, read as that row of the grid
    // and spread over it; `continua(messa)` says whether it was.
    function equazioneInCella(input, continua) {
      var n = Number(elementi.dimensione.value);
      var i = Number(input.dataset.riga);
      leggiTesto(input.value, n, function (letto) {
        if (letto.errore) {
          input.setAttribute('aria-invalid', 'true');
          elementi.errori.textContent = letto.errore + '.';
          continua(false);
          return;
        }
        metti(letto.righe, i, 0);
        continua(true);
      });
    }

    // `righe` of cell texts into the grid from row i0, column j0: from the
    // first cell, n rows of n + 1 values set n too. Returns an error's text,
    // or ''.
    function metti(righe, i0, j0) {
      var quadrato = righe.every(function (r) { return r.length === righe.length + 1; });
      if (i0 === 0 && j0 === 0 && quadrato) {
        if (righe.length > MASSIMO_N) {
          return 'Il sistema ha ' + righe.length + ' incognite: la griglia ne tiene al più ' +
            MASSIMO_N + '. Un sistema più grande si scrive nel programma.';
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
      return '';
    }

    // A block of rows and columns (tabs, semicolons or blanks between values)
    // fills the grid from the cell it is pasted into; equations, read by the
    // program, from the first cell; a single value goes into the cell as typed.
    function incolla(evento) {
      var testo = (evento.clipboardData || window.clipboardData).getData('text');
      if (testo.trim() === '') return;
      evento.preventDefault();
      var input = this;
      var inizio = input.selectionStart;
      var fine = input.selectionEnd;
      leggiTesto(testo, 0, function (letto) {
        // Counted once the program has answered, for whoever waits on it.
        elementi.celle.dataset.incollati = String(Number(elementi.celle.dataset.incollati || 0) + 1);
        if (letto.errore) {
          elementi.errori.textContent = letto.errore + '. Non è stato incollato nulla.';
          return;
        }
        var righe = letto.righe;
        if (!letto.equazioni && righe.length === 1 && righe[0].length === 1) {
          input.setRangeText(testo.trim(), inizio, fine, 'end');
          input.removeAttribute('aria-invalid');
          return;
        }
        var i0 = letto.equazioni ? 0 : Number(input.dataset.riga);
        var j0 = letto.equazioni ? 0 : Number(input.dataset.colonna);
        var errore = metti(righe, i0, j0);
        if (errore) elementi.errori.textContent = errore + ' Non è stato incollato nulla.';
      });
    }

    // The values in the order the dialogue asks for them: A's rows, then b;
    // `ordine` the cells they come from.
    function leggi() {
      var n = Number(elementi.dimensione.value);
      var tutte = celle();
      var ordine = tutte.filter(function (c) { return Number(c.dataset.colonna) < n; })
        .concat(tutte.filter(function (c) { return Number(c.dataset.colonna) === n; }));
      return { n: n, ordine: ordine, valori: ordine.map(function (c) { return c.value.trim(); }) };
    }

    // The program's `codici` for `letti` (leggi()'s) marked on the cells: the
    // refused ones named with the reason in the grammar's `modo` (0 reals,
    // 1 fractions, 2 polynomials in k). Returns { motivi, frazioni, prima }:
    // the reasons, whether a fraction was refused, the first refused cell.
    function segna(letti, codici, modo) {
      var esito = { motivi: [], frazioni: false, prima: null };
      letti.ordine.forEach(function (c, k) {
        var codice = letti.valori[k] === '' ? VUOTA : codici[k];
        if (codice === VALIDO) {
          c.removeAttribute('aria-invalid');
          return;
        }
        c.setAttribute('aria-invalid', 'true');
        if (!esito.prima) esito.prima = c;
        esito.frazioni = esito.frazioni || codice === FRAZIONE;
        esito.motivi.push(nomeCella(Number(c.dataset.riga), Number(c.dataset.colonna), letti.n) + ' ' +
          (codice === NON_VALIDO && modo === 2 ? MOTIVI_PARAMETRO :
            codice === NON_VALIDO && modo === 1 ? MOTIVI[codice] + ' o frazioni come 1/3' : MOTIVI[codice]));
      });
      return esito;
    }

    // n and the cells' texts (`a` n rows of n, `b` n values), as an exercise
    // gives them.
    function riempi(n, a, b) {
      if (String(n) !== elementi.dimensione.value) {
        elementi.dimensione.value = String(n);
        disegnaGriglia();
      }
      celle().forEach(function (c) {
        var i = Number(c.dataset.riga);
        var j = Number(c.dataset.colonna);
        c.value = String(j < n ? a[i][j] : b[i]);
        c.removeAttribute('aria-invalid');
      });
      elementi.errori.textContent = '';
    }

    return { disegna: disegnaGriglia, leggi: leggi, segna: segna, riempi: riempi, metti: metti };
  }

  return { crea: crea };
})();
