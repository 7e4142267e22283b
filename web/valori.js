// The values of the program's --json objects, for the page: an exact value is
// a string ("p/q" or an integer), a real an object { testo, numero } with
// `esponente` when scaled. The page shows the program's own text; it uses the
// numbers only to draw.
'use strict';
var Valori = (function () {
  var ESATTO = /^(-?)(\d+)(?:\/(\d+))?$/;

  function testo(valore) {
    return typeof valore === 'string' ? valore : valore.testo;
  }

  // Digits of any length as mantissa and power of ten: a double's worth of
  // them is all a drawing needs.
  function cifre(testoCifre) {
    var tenute = Math.min(17, testoCifre.length);
    return { mantissa: Number(testoCifre.slice(0, tenute)), potenza: testoCifre.length - tenute };
  }

  // The nearest double, or near enough to draw with; NaN or an infinity when
  // the program's is one or the value is beyond the reals.
  function numero(valore) {
    if (typeof valore !== 'string') {
      var x = valore.numero;
      if (typeof x === 'string') x = x === 'inf' ? Infinity : x === '-inf' ? -Infinity : NaN;
      return valore.esponente ? x * Math.pow(2, valore.esponente) : x;
    }
    var parti = ESATTO.exec(valore);
    if (!parti) return NaN;
    var p = cifre(parti[2]);
    var q = parti[3] ? cifre(parti[3]) : { mantissa: 1, potenza: 0 };
    var x = p.mantissa / q.mantissa * Math.pow(10, p.potenza - q.potenza);
    return parti[1] ? -x : x;
  }

  // Zero as the program wrote it ("0", "-0").
  function zero(valore) {
    return /^-?0$/.test(testo(valore));
  }

  function negativo(valore) {
    return testo(valore).charAt(0) === '-';
  }

  // The text with a true minus sign, for reading rather than typing.
  function leggibile(valore) {
    return testo(valore).replace(/^-/, '\u2212');
  }

  return { testo: testo, numero: numero, zero: zero, negativo: negativo, leggibile: leggibile };
})();

if (typeof module !== 'undefined') module.exports = Valori;
