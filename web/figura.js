// The picture of a system with one or two unknowns, as SVG text, from one
// --json object of the program: for n = 2 each equation a line of the plane
// and the solution their crossing point (or no point: parallel lines, or the
// same line twice); for n = 1 the solution a point of the number line. The
// verdict and the point are the program's; the page only draws them.
'use strict';
var Figura = (function () {
  var V = typeof Valori !== 'undefined' ? Valori : require('./valori.js');
  var COLORI = ['#1f5fa8', '#c2410c'];
  var NOMI = ['x\u2080', 'x\u2081'];
  var LATO = 440;                               // the plot, square
  var SINISTRA = 64, ALTO = 40, BASSO = 34, DESTRA = 20;  // ALTO holds the verdict
  var LARGO = SINISTRA + LATO + DESTRA;
  var ARIA = 0.3;                               // room around what must show
  var TITOLO_PIANO = 'Le due equazioni come rette del piano';
  var TITOLO_RETTA = 'L\u2019equazione sulla retta dei numeri';

  function xml(testo) {
    return testo.replace(/[&<>"']/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c];
    });
  }

  function cifra(x) { return String(Math.round(x * 100) / 100); }

  // A tick's text: plain up to a million, else with its power of ten.
  function etichetta(x) {
    if (x === 0) return '0';
    var testo = Math.abs(x) >= 1e-4 && Math.abs(x) < 1e6 ? String(Number(x.toPrecision(10))) :
      Number(x.toPrecision(10)).toExponential().replace('e+', 'e');
    return testo.replace(/^-/, '\u2212');
  }

  // Ticks 1, 2 or 5 times a power of ten apart, about six across `ampiezza`.
  function passo(ampiezza) {
    var grezzo = ampiezza / 6;
    var potenza = Math.pow(10, Math.floor(Math.log10(grezzo)));
    var m = grezzo / potenza;
    return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * potenza;
  }

  function tacche(da, a) {
    var p = passo(a - da);
    var lista = [];
    for (var k = Math.ceil(da / p); k * p <= a; ++k) lista.push(k * p === 0 ? 0 : k * p);
    return lista;
  }

  // `a0 x0 + a1 x1 = b` as a student writes it: no zero terms, no 1 before
  // a letter, a true minus; `coefficienti` and `noto` are the program's values.
  function equazione(coefficienti, noto) {
    var testo = '';
    coefficienti.forEach(function (c, j) {
      if (V.numero(c) === 0) return;
      var negativo = V.negativo(c);
      var modulo = V.testo(c).replace(/^-/, '');
      if (testo !== '') testo += negativo ? ' \u2212 ' : ' + ';
      else if (negativo) testo += '\u2212';
      testo += (V.numero(c) === 1 || V.numero(c) === -1 ? '' : modulo) + NOMI[j];
    });
    return (testo || '0') + ' = ' + V.leggibile(noto);
  }

  // The window around the points that must show, padded; one scale for both
  // axes unless their spans differ more than tenfold.
  function finestra(punti) {
    var lo = [0, 0], hi = [0, 0];
    punti.forEach(function (p) {
      for (var k = 0; k < 2; ++k) {
        lo[k] = Math.min(lo[k], p[k]);
        hi[k] = Math.max(hi[k], p[k]);
      }
    });
    var ampiezza = [hi[0] - lo[0], hi[1] - lo[1]];
    var massima = Math.max(ampiezza[0], ampiezza[1]) || 2;
    var stesse = Math.min(ampiezza[0], ampiezza[1]) * 10 >= massima ||
      Math.min(ampiezza[0], ampiezza[1]) === 0;
    var f = { stesseScale: stesse };
    ['x', 'y'].forEach(function (asse, k) {
      var mezza = (stesse ? massima : ampiezza[k]) * (0.5 + ARIA);
      var centro = (lo[k] + hi[k]) / 2;
      f[asse + 'Min'] = centro - mezza;
      f[asse + 'Max'] = centro + mezza;
    });
    return f;
  }

  function inPixel(f, p) {
    return [SINISTRA + (p[0] - f.xMin) / (f.xMax - f.xMin) * LATO,
      ALTO + (f.yMax - p[1]) / (f.yMax - f.yMin) * LATO];
  }

  // The part of the line a0 x0 + a1 x1 = b inside the window, or null.
  function segmento(a0, a1, b, f) {
    var s = Math.max(Math.abs(a0), Math.abs(a1));
    a0 /= s; a1 /= s; b /= s;
    var q = a0 * a0 + a1 * a1;
    var piede = [b * a0 / q, b * a1 / q];   // the line's point nearest the origin
    var direzione = [a1, -a0];
    var limiti = [[f.xMin, f.xMax], [f.yMin, f.yMax]];
    var t0 = -Infinity, t1 = Infinity;
    for (var k = 0; k < 2; ++k) {
      if (direzione[k] === 0) {
        if (piede[k] < limiti[k][0] || piede[k] > limiti[k][1]) return null;
      } else {
        var ta = (limiti[k][0] - piede[k]) / direzione[k];
        var tb = (limiti[k][1] - piede[k]) / direzione[k];
        t0 = Math.max(t0, Math.min(ta, tb));
        t1 = Math.min(t1, Math.max(ta, tb));
      }
    }
    if (!(t0 <= t1)) return null;
    return [[piede[0] + t0 * direzione[0], piede[1] + t0 * direzione[1]],
      [piede[0] + t1 * direzione[0], piede[1] + t1 * direzione[1]]];
  }

  function piede(a0, a1, b) {
    var s = Math.max(Math.abs(a0), Math.abs(a1));
    a0 /= s; a1 /= s; b /= s;
    var q = a0 * a0 + a1 * a1;
    return [b * a0 / q, b * a1 / q];
  }

  function testoSvg(x, y, testo, attributi) {
    return '<text x="' + cifra(x) + '" y="' + cifra(y) + '"' + (attributi || '') + '>' +
      xml(testo) + '</text>';
  }

  // The verdict, above the picture.
  function verdetto(testo) {
    return testoSvg(SINISTRA, 26, testo, ' class="verdetto" font-size="17" font-weight="bold"');
  }

  function nomeEsito(esito) {
    return esito === 'nessuna_soluzione' ? 'nessuna soluzione' :
      esito === 'infinite_soluzioni' ? 'infinite soluzioni' : 'soluzione non calcolata nei reali';
  }

  // A label on a white ground, for what must read over the lines.
  function cartello(x, y, testo, attributi) {
    return '<g class="cartello">' + testoSvg(x, y, testo, ' stroke="#fff" stroke-width="5" ' +
      'stroke-linejoin="round"' + (attributi || '')) + testoSvg(x, y, testo, attributi) + '</g>';
  }

  // Frame, grid, ticks and the axes through the origin when it shows.
  function assi(f) {
    var parti = ['<rect x="' + SINISTRA + '" y="' + ALTO + '" width="' + LATO + '" height="' +
      LATO + '" fill="#fff" stroke="#999"/>'];
    tacche(f.xMin, f.xMax).forEach(function (x) {
      var px = inPixel(f, [x, 0])[0];
      parti.push('<line x1="' + cifra(px) + '" y1="' + ALTO + '" x2="' + cifra(px) + '" y2="' +
        (ALTO + LATO) + '" stroke="' + (x === 0 ? '#444' : '#e4e4e4') + '"/>');
      parti.push(testoSvg(px, ALTO + LATO + 16, etichetta(x), ' class="tacca" text-anchor="middle"'));
    });
    tacche(f.yMin, f.yMax).forEach(function (y) {
      var py = inPixel(f, [0, y])[1];
      parti.push('<line x1="' + SINISTRA + '" y1="' + cifra(py) + '" x2="' + (SINISTRA + LATO) +
        '" y2="' + cifra(py) + '" stroke="' + (y === 0 ? '#444' : '#e4e4e4') + '"/>');
      parti.push(testoSvg(SINISTRA - 6, py + 4, etichetta(y), ' class="tacca" text-anchor="end"'));
    });
    // Each axis's name at its end, or at the frame's edge when it is out of view.
    var origine = inPixel(f, [0, 0]);
    var yNome = f.yMin < 0 && f.yMax > 0 ? origine[1] - 6 : ALTO + LATO - 6;
    var xNome = f.xMin < 0 && f.xMax > 0 ? origine[0] + 6 : SINISTRA + 6;
    parti.push(testoSvg(SINISTRA + LATO - 4, yNome, NOMI[0], ' text-anchor="end" font-style="italic"'));
    parti.push(testoSvg(xNome, ALTO + 14, NOMI[1], ' font-style="italic"'));
    return parti.join('');
  }

  function svg(altezza, descrizione, finestraDati, corpo) {
    return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ' + LARGO + ' ' + altezza +
      '" width="' + LARGO + '" height="' + altezza + '" role="img" font-family="system-ui, sans-serif" ' +
      'font-size="13"' + finestraDati + '><title>' + xml(descrizione) + '</title>' + corpo + '</svg>';
  }

  function datiFinestra(f) {
    return ' data-finestra="' + [f.xMin, f.xMax, f.yMin, f.yMax].join(' ') + '" data-riquadro="' +
      [SINISTRA, ALTO, LATO, LATO].join(' ') + '"';
  }

  function coordinate(valori) {
    return '(' + valori.map(V.leggibile).join(', ') + ')';
  }

  // n = 2: the two lines, their crossing or the verdict, the equations below.
  function piano(o) {
    var a = o.A.map(function (riga) { return riga.map(function (c) { return c.letto; }); });
    var b = o.b.map(function (c) { return c.letto; });
    var numeri = a.map(function (riga, i) {
      return [V.numero(riga[0]), V.numero(riga[1]), V.numero(b[i])];
    });
    var finiti = numeri.every(function (r) { return r.every(isFinite); });
    var punto = o.esito === 'una_soluzione' ? o.incognite.map(V.numero) : null;
    if (!finiti || (punto && !punto.every(isFinite))) {
      return { titolo: TITOLO_PIANO, svg: null,
        frase: 'I valori di questo sistema sono troppo grandi per disegnarlo.' };
    }
    var rette = numeri.map(function (r) { return r[0] !== 0 || r[1] !== 0; });
    var f = finestra(punto ? [punto] : numeri.filter(function (r, i) { return rette[i]; })
      .map(function (r) { return piede(r[0], r[1], r[2]); }));

    var corpo = [assi(f)];
    numeri.forEach(function (r, i) {
      if (!rette[i]) return;
      var s = segmento(r[0], r[1], r[2], f);
      if (!s) return;
      var p = inPixel(f, s[0]), q = inPixel(f, s[1]);
      var tratteggio = i === 1 && o.esito === 'infinite_soluzioni' ? ' stroke-dasharray="10 8"' : '';
      corpo.push('<line class="retta" data-riga="' + i + '" x1="' + cifra(p[0]) + '" y1="' +
        cifra(p[1]) + '" x2="' + cifra(q[0]) + '" y2="' + cifra(q[1]) + '" stroke="' + COLORI[i] +
        '" stroke-width="3"' + tratteggio + '/>');
    });

    var descrizione;
    if (punto) {
      var c = inPixel(f, punto);
      var destra = c[0] < SINISTRA + LATO * 0.6;
      var sopra = c[1] > ALTO + 30;
      corpo.push('<circle class="punto" cx="' + cifra(c[0]) + '" cy="' + cifra(c[1]) +
        '" r="5.5" fill="#111" stroke="#fff" stroke-width="2"/>');
      var scritta = coordinate(o.incognite);
      corpo.push(cartello(c[0] + (destra ? 10 : -10), c[1] + (sopra ? -10 : 22), scritta,
        ' class="coordinate" font-weight="bold"' + (destra ? '' : ' text-anchor="end"')));
      corpo.push(verdetto('una soluzione: ' + scritta));
      descrizione = 'Le due rette si incontrano in un solo punto, ' + scritta +
        ': la soluzione del sistema.';
    } else {
      var esito = nomeEsito(o.esito);
      corpo.push(verdetto(esito));
      if (!rette[0] || !rette[1]) {
        descrizione = 'Un\u2019equazione ha entrambi i coefficienti nulli e non è una retta: ' +
          esito + '.';
      } else if (o.esito === 'nessuna_soluzione') {
        descrizione = 'Le due rette sono parallele e distinte: non hanno punti in comune, ' +
          'nessuna soluzione.';
      } else if (o.esito === 'infinite_soluzioni') {
        descrizione = 'Le due equazioni descrivono la stessa retta: ogni suo punto è una ' +
          'soluzione, infinite soluzioni.';
      } else if (o.esito === 'quasi_singolare') {
        descrizione = 'Le due rette sono quasi parallele: il punto d\u2019incontro si ottiene ' +
          'con «Frazioni esatte».';
      } else {
        descrizione = 'I determinanti escono dall\u2019intervallo dei numeri reali: il punto ' +
          'd\u2019incontro si ottiene con «Frazioni esatte».';
      }
    }

    // The equations, each in its line's colour.
    var y = ALTO + LATO + BASSO + 8;
    numeri.forEach(function (r, i) {
      var nota = rette[i] ? '' : r[2] === 0 ? ' (vale per ogni punto)' : ' (nessun punto)';
      corpo.push('<line x1="' + SINISTRA + '" y1="' + (y - 4) + '" x2="' + (SINISTRA + 28) +
        '" y2="' + (y - 4) + '" stroke="' + COLORI[i] + '" stroke-width="3"' +
        (i === 1 && o.esito === 'infinite_soluzioni' ? ' stroke-dasharray="10 8"' : '') + '/>');
      corpo.push(testoSvg(SINISTRA + 38, y, equazione(a[i], b[i]) + nota,
        ' class="equazione" data-riga="' + i + '" font-size="15"'));
      y += 22;
    });
    if (!f.stesseScale) {
      corpo.push(testoSvg(SINISTRA, y, 'Scale diverse sui due assi.', ' font-size="12" fill="#555"'));
      y += 18;
    }
    return { titolo: TITOLO_PIANO, svg: svg(y, descrizione, datiFinestra(f), corpo.join('')),
      frase: descrizione };
  }

  // n = 1: the number line and the point a x0 = b picks, or the whole line.
  function retta(o) {
    var a = o.A[0][0].letto;
    var b = o.b[0].letto;
    var uno = o.esito === 'una_soluzione';
    var p = uno ? V.numero(o.incognite[0]) : 0;
    if (!isFinite(p)) {
      return { titolo: TITOLO_RETTA, svg: null, frase: 'La soluzione è troppo grande per disegnarla.' };
    }
    var mezza = (Math.abs(p) || 2) * (0.5 + ARIA);
    var f = { xMin: p / 2 - mezza, xMax: p / 2 + mezza, yMin: -1, yMax: 1 };
    var asse = ALTO + 40;
    var corpo = ['<line x1="' + SINISTRA + '" y1="' + asse + '" x2="' + (SINISTRA + LATO) + '" y2="' +
      asse + '" stroke="#444"/>'];
    tacche(f.xMin, f.xMax).forEach(function (x) {
      var px = inPixel(f, [x, 0])[0];
      corpo.push('<line x1="' + cifra(px) + '" y1="' + (asse - 5) + '" x2="' + cifra(px) + '" y2="' +
        (asse + 5) + '" stroke="#444"/>');
      corpo.push(testoSvg(px, asse + 20, etichetta(x), ' class="tacca" text-anchor="middle"'));
    });
    corpo.push(testoSvg(SINISTRA + LATO + 4, asse + 4, NOMI[0], ' font-style="italic"'));
    var descrizione;
    if (uno) {
      var c = inPixel(f, [p, 0]);
      corpo.push('<circle class="punto" cx="' + cifra(c[0]) + '" cy="' + asse +
        '" r="6" fill="' + COLORI[0] + '" stroke="#fff" stroke-width="2"/>');
      corpo.push(cartello(c[0], asse - 14, NOMI[0] + ' = ' + V.leggibile(o.incognite[0]),
        ' class="coordinate" text-anchor="middle" font-weight="bold"'));
      corpo.push(verdetto('una soluzione: ' + NOMI[0] + ' = ' + V.leggibile(o.incognite[0])));
      descrizione = 'La soluzione è il punto ' + NOMI[0] + ' = ' + V.leggibile(o.incognite[0]) +
        ' della retta dei numeri.';
    } else {
      if (o.esito === 'infinite_soluzioni') {
        corpo.push('<line class="retta" x1="' + SINISTRA + '" y1="' + asse + '" x2="' +
          (SINISTRA + LATO) + '" y2="' + asse + '" stroke="' + COLORI[0] + '" stroke-width="5"/>');
      }
      corpo.push(verdetto(nomeEsito(o.esito)));
      descrizione = o.esito === 'infinite_soluzioni' ?
        'Ogni numero soddisfa l\u2019equazione: infinite soluzioni.' :
        o.esito === 'nessuna_soluzione' ? 'Nessun numero soddisfa l\u2019equazione: nessuna soluzione.' :
        'La soluzione si ottiene con «Frazioni esatte».';
    }
    corpo.push(testoSvg(SINISTRA, asse + 52, equazione([a], b),
      ' class="equazione" data-riga="0" font-size="15"'));
    return { titolo: TITOLO_RETTA, svg: svg(asse + 64, descrizione, datiFinestra(f), corpo.join('')),
      frase: descrizione };
  }

  // { titolo, svg, frase }: the picture (null when there is none) and what
  // it shows, or why there is none.
  function disegna(o) {
    if (o.esito === 'errore') return { titolo: '', svg: null, frase: null };
    if (o.n === 1) return retta(o);
    if (o.n === 2) return piano(o);
    return {
      titolo: 'Il disegno',
      svg: null,
      frase: 'Con ' + o.n + ' incognite ogni equazione è ' + (o.n === 3 ?
        'un piano dello spazio' : 'un iperpiano di uno spazio a ' + o.n + ' dimensioni') +
        ': il disegno si fa solo per sistemi di una o due incognite, dove ogni equazione è ' +
        'un punto o una retta.',
    };
  }

  return { disegna: disegna, finestra: finestra, segmento: segmento, equazione: equazione };
})();

if (typeof module !== 'undefined') module.exports = Figura;
