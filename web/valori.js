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

  // The value as m · 10^e, m a double: an exact value of any size keeps its
  // digits in m; a real is its own m.
  function scomposto(valore) {
    if (typeof valore !== 'string') return { m: numero(valore), e: 0 };
    var parti = ESATTO.exec(valore);
    if (!parti) return { m: NaN, e: 0 };
    var p = cifre(parti[2]);
    var q = parti[3] ? cifre(parti[3]) : { mantissa: 1, potenza: 0 };
    return { m: (parti[1] ? -p.mantissa : p.mantissa) / q.mantissa, e: p.potenza - q.potenza };
  }

  // The values of one equation as doubles in the same ratio as the values,
  // their largest power of ten set aside: a line of exact coefficients as
  // small as 1e-400 or as large as 1e400 is still a line to draw.
  function proporzionali(valori) {
    var parti = valori.map(scomposto);
    var e = -Infinity;
    parti.forEach(function (p) { if (p.m !== 0) e = Math.max(e, p.e); });
    if (e === -Infinity) e = 0;
    return parti.map(function (p) { return p.m === 0 ? 0 : p.m * Math.pow(10, p.e - e); });
  }

  // The nearest double, or near enough to draw with; NaN or an infinity when
  // the program's is one or the value is beyond the reals.
  function numero(valore) {
    if (typeof valore !== 'string') {
      var x = valore.numero;
      if (typeof x === 'string') x = x === 'inf' ? Infinity : x === '-inf' ? -Infinity : NaN;
      // By steps, so that no power of two on the way overflows or vanishes.
      for (var e = valore.esponente || 0; e !== 0;) {
        var passo = Math.max(-1000, Math.min(1000, e));
        x *= Math.pow(2, passo);
        e -= passo;
      }
      return x;
    }
    var s = scomposto(valore);
    return s.m * Math.pow(10, s.e);
  }

  // Zero as the program wrote it ("0", "-0").
  function zero(valore) {
    return /^-?0$/.test(testo(valore));
  }

  // 1 or -1 exactly: the text says so, and for a real the number too (a
  // real printed "1" may be 1.0000001).
  function uno(valore) {
    return /^-?1$/.test(testo(valore)) &&
      (typeof valore === 'string' || Math.abs(valore.numero) === 1);
  }

  function negativo(valore) {
    return testo(valore).charAt(0) === '-';
  }

  // The text with a true minus sign, for reading rather than typing.
  function leggibile(valore) {
    return testo(valore).replace(/^-/, '\u2212');
  }

  // The program's names of an object's outcome and mode, as --json writes
  // them: the page compares with these alone.
  var ESITO = Object.freeze({
    una: 'una_soluzione', nessuna: 'nessuna_soluzione', infinite: 'infinite_soluzioni',
    fuoriIntervallo: 'fuori_intervallo', quasiSingolare: 'quasi_singolare',
    valoreFuoriIntervallo: 'valore_fuori_intervallo', gradoEccessivo: 'grado_eccessivo',
    errore: 'errore',
  });
  var MODO = Object.freeze({ reale: 'reale', esatto: 'esatto', parametrico: 'parametrico' });

  return { testo: testo, numero: numero, proporzionali: proporzionali, zero: zero, uno: uno,
    negativo: negativo, leggibile: leggibile, ESITO: ESITO, MODO: MODO };
})();

if (typeof module !== 'undefined') module.exports = Valori;
