// The page's names and numbers: a textbook's by default (x, y, z or x₁ … xₙ;
// a₁₁; D, D_x or D₁; b₁; rows and columns from 1; the decimal comma), the
// terminal's with «Notazione del programma» (x0, a(0,0), D0, b(0), rows
// from 0, the point). The textbook's names are those of the worksheets'
// key.
'use strict';
var Notazione = (function () {
  var PEDICI = '\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089';

  function pedice(numero) {
    return String(numero).split('').map(function (c) { return PEDICI.charAt(Number(c)); }).join('');
  }

  // The names for a system of n unknowns; `programma` for the terminal's.
  function nomi(n, programma) {
    var lettere = !programma && n <= 3;
    // Unknown j's index: its letter, or its number from 0 or 1.
    var indice = function (j) { return programma ? String(j) : String(j + 1); };
    var perColonna = function (j) { return lettere ? 'xyz'.charAt(j) : indice(j); };
    return {
      programma: programma,
      indice: indice,
      // Unknown j as text and in TeX.
      incognita: function (j) {
        return programma ? 'x' + j : lettere ? 'xyz'.charAt(j) : 'x' + pedice(j + 1);
      },
      incognitaTex: function (j) { return lettere ? 'xyz'.charAt(j) : 'x_{' + indice(j) + '}'; },
      // D_k as text and in TeX, A_k as text: named by the unknown of the
      // column replaced.
      determinante: function (k) { return 'D' + (lettere ? perColonna(k) : programma ? k : pedice(k + 1)); },
      determinanteTex: function (k) { return 'D_{' + perColonna(k) + '}'; },
      matrice: function (k) { return 'A' + (lettere ? perColonna(k) : programma ? k : pedice(k + 1)); },
      colonna: function (k) {
        return programma ? 'la colonna ' + k : 'la colonna di ' + (lettere ? 'xyz'.charAt(k) : 'x' + pedice(k + 1));
      },
      noto: function (i) { return programma ? 'b(' + i + ')' : 'b' + pedice(i + 1); },
      notoTex: function (i) { return 'b_{' + indice(i) + '}'; },
      // The coefficient of row i, column j: a₁₂, and a₁,₁₀ once an index has
      // two digits.
      coefficiente: function (i, j) {
        if (programma) return 'a(' + i + ',' + j + ')';
        return 'a' + pedice(i + 1) + (i >= 9 || j >= 9 ? ',' : '') + pedice(j + 1);
      },
      // A number's text: the decimal comma in a textbook's notation.
      numero: function (testo) { return programma ? testo : testo.replace(/(\d)\.(\d)/g, '$1,$2'); },
      // TeX with its decimal points turned into commas ({,} keeps its space out).
      tex: function (tex) { return programma ? tex : tex.replace(/(\d)\.(\d)/g, '$1{,}$2'); },
      // Between coordinates: a semicolon where the comma is decimal.
      separatore: programma ? ', ' : '; ',
    };
  }

  return { nomi: nomi };
})();

if (typeof module !== 'undefined') module.exports = Notazione;
