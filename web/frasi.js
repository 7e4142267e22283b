// The working's sentences that the program writes (src/frasi.inc), for the
// page: its C literals read, their code page 850 escapes turned into the
// characters and the terminal's line breaks into blanks. In the page the
// file's text is TESTO_FRASI, put in by componi.js; under node it is read.
'use strict';
var Frasi = (function () {
  // The characters of code page 850 that sentences use; another is an error,
  // so that a new one is added here rather than shown wrong.
  var CP850 = { 0x82: '\u00e9', 0x85: '\u00e0', 0x8a: '\u00e8', 0x8d: '\u00ec', 0x95: '\u00f2',
    0x97: '\u00f9', 0xfa: '\u00b7' };

  function decodifica(corpo) {
    return corpo.replace(/\\(x[0-9a-fA-F]{2}|.)/g, function (tutto, segno) {
      if (segno.charAt(0) === 'x') {
        var codice = parseInt(segno.slice(1), 16);
        if (codice < 0x80) return String.fromCharCode(codice);
        if (!(codice in CP850)) throw new Error('frasi.inc: code page 850 byte ' + segno + ' not known');
        return CP850[codice];
      }
      return segno === 'n' ? '\n' : segno === 't' ? '\t' : segno === 'v' ? '\v' : segno;
    });
  }

  // Each FRASE(name, "…" "…") of `testo` as name: its text on one line.
  function leggi(testo) {
    var frasi = {};
    var voce = /FRASE\((\w+),((?:\s*"(?:[^"\\]|\\.)*")+)\s*\)/g;
    var m;
    while ((m = voce.exec(testo)) !== null) {
      var letterali = m[2].match(/"(?:[^"\\]|\\.)*"/g);
      // One line: the terminal's breaks joined, its marks for breaks dropped.
      frasi[m[1]] = letterali.map(function (l) { return decodifica(l.slice(1, -1)); }).join('')
        .replace(/\n/g, ' ').replace(/[\t\v]/g, '');
    }
    return frasi;
  }

  // `modello` with %1, %2 … replaced by `valori`, in order.
  function riempi(modello, valori) {
    return modello.replace(/%([1-9])/g, function (tutto, d) {
      return Number(d) <= valori.length ? String(valori[Number(d) - 1]) : tutto;
    });
  }

  var frasi = leggi(typeof TESTO_FRASI !== 'undefined' ? TESTO_FRASI :
    require('fs').readFileSync(require('path').join(__dirname, '../src/frasi.inc'), 'utf8'));
  return { frasi: frasi, riempi: riempi, leggi: leggi };
})();

if (typeof module !== 'undefined') module.exports = Frasi;
