// What is pasted into the grid, read: a block of values (tabs, semicolons
// or blanks between them, a row a line) or textbook equations ("2x + 3y =
// 5"), as rows of texts for the cells. Data only: the page puts them in.
'use strict';
var Incolla = (function () {
  var PEDICI = '\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089';
  var LETTERE = 'xyzt';

  // Textbook equations pasted ("2x + 3y = 5", "x − y = 1", "3x − z = 0"):
  // the coefficients of x, y, z, t (or x₁, x1, x_1 …) and the known term of
  // each, as the texts they were written with; a missing unknown 0, a lone
  // sign 1. Null when the lines are not equations; { errore } when they are
  // but the grid cannot take them as they stand.
  function equazioni(righe) {
    if (!righe.every(function (r) { return r.indexOf('=') > 0 && /[a-z]/i.test(r); })) return null;
    var sistemi = [];
    var massimo = -1;
    for (var r = 0; r < righe.length; ++r) {
      var riga = righe[r].replace(/[\u2212\u2013]/g, '-').replace(/[·*×]/g, '');
      var lati = riga.split('=');
      if (lati.length !== 2 || /[a-z]/i.test(lati[1])) {
        return { errore: 'Nell\u2019equazione «' + righe[r] + '» le incognite stanno a sinistra di un solo =.' };
      }
      var termini = lati[0].replace(/\s+/g, '').match(/[+-]?[^+-]+/g) || [];
      var coefficienti = {};
      for (var k = 0; k < termini.length; ++k) {
        var m = /^([+-]?)([0-9.,/eE]*)([a-z])(?:_?([0-9]+)|([₀-₉]+))?$/i.exec(termini[k]);
        if (!m && /^[+-]?[0-9.,/eE]+$/.test(termini[k])) {
          return { errore: 'Nell\u2019equazione «' + righe[r] + '» il termine «' + termini[k] +
            '» non ha incognite: va portato a destra dell\u2019=.' };
        }
        if (!m) return { errore: 'Nell\u2019equazione «' + righe[r] + '» non leggo il termine «' + termini[k] + '».' };
        var indice;
        if (m[4] || m[5]) {
          var cifre = m[4] || m[5].split('').map(function (c) { return String(PEDICI.indexOf(c)); }).join('');
          indice = Number(cifre) - 1;
        } else {
          indice = LETTERE.indexOf(m[3].toLowerCase());
        }
        if (indice < 0) return { errore: 'Le incognite si scrivono x, y, z, t oppure x₁, x₂, …: non «' + m[3] + '».' };
        if (indice in coefficienti) {
          return { errore: 'Nell\u2019equazione «' + righe[r] + '» un\u2019incognita compare due volte: sommala prima.' };
        }
        coefficienti[indice] = m[1] === '-' ? (m[2] === '' ? '-1' : '-' + m[2]) : (m[2] === '' ? '1' : m[2]);
        massimo = Math.max(massimo, indice);
      }
      sistemi.push({ coefficienti: coefficienti, noto: lati[1].trim() });
    }
    var n = massimo + 1;
    if (n !== righe.length) {
      return { errore: 'Il sistema incollato ha ' + righe.length + (righe.length === 1 ? ' equazione e ' : ' equazioni e ') +
        n + (n === 1 ? ' incognita' : ' incognite') + ': serve un sistema quadrato.' };
    }
    return sistemi.map(function (e) {
      var valori = [];
      for (var j = 0; j < n; ++j) valori.push(j in e.coefficienti ? e.coefficienti[j] : '0');
      valori.push(e.noto);
      return valori;
    });
  }

  // The pasted text as { righe, equazioni } (rows of cell texts; whether
  // they were equations, which fill the grid from its first cell), or
  // { errore } for equations the grid cannot take, or null for nothing or
  // a single value, which the browser pastes as typed.
  function leggi(testo) {
    var linee = testo.replace(/\r\n?/g, '\n').split('\n')
      .map(function (r) { return r.trim(); })
      .filter(function (r) { return r !== ''; });
    if (linee.length === 0) return null;
    var sistema = equazioni(linee);
    if (sistema && sistema.errore) return sistema;
    var righe = sistema || linee.map(function (r) { return r.split(/\s*[\t;]\s*|\s+/); });
    if (!sistema && righe.length === 1 && righe[0].length === 1) return null;
    return { righe: righe, equazioni: sistema !== null };
  }

  return { leggi: leggi };
})();

if (typeof module !== 'undefined') module.exports = Incolla;
