// The picture of a system with one or two unknowns, from one --json object of
// the program: for n = 2 each equation a line of the plane and the solution
// their crossing point (or no point: parallel lines, or the same line twice);
// for n = 1 the solution a point of the number line. The verdict and the
// point are the program's; the page only draws them. The SVG holds the
// drawing; the verdict and the equations, which may be long, are text for
// the page to lay out.
'use strict';
var Figura = (function () {
  var V = typeof Valori !== 'undefined' ? Valori : require('./valori.js');
  var Nomi = typeof Notazione !== 'undefined' ? Notazione : require('./notazione.js');
  var COLORI = ['#1f5fa8', '#c2410c'];
  var LATO = 440;                               // the plot, square
  var SINISTRA = 64, ALTO = 8, BASSO = 30, DESTRA = 20;
  var LARGO = SINISTRA + LATO + DESTRA;
  var ARIA = 0.3;                               // room around what must show
  var PIU_PICCOLA = 1e-290;                     // a narrower view leaves the normal reals
  var ETICHETTA_MASSIMA = 28;                   // a longer point label stays out of the picture
  var TITOLO_PIANO = 'Le due equazioni come rette del piano';
  var TITOLO_RETTA = 'L\u2019equazione sulla retta dei numeri';
  var NON_DISEGNABILE = 'Il disegno non si fa: i valori di questo sistema sono troppo grandi, ' +
    'troppo piccoli o non sono numeri, per le coordinate di un disegno.';

  function xml(testo) {
    return testo.replace(/[&<>"']/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c];
    });
  }

  function cifra(x) { return String(Math.round(x * 100) / 100); }

  // A tick's text: plain up to a million, else with its power of ten.
  function etichetta(x, N) {
    if (x === 0) return '0';
    var testo = Math.abs(x) >= 1e-4 && Math.abs(x) < 1e6 ? String(Number(x.toPrecision(10))) :
      Number(x.toPrecision(10)).toExponential().replace('e+', 'e');
    return N.numero(testo.replace(/^-/, '\u2212'));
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

  // A value in TeX: a fraction typeset, a real with its notation's comma.
  function valoreTex(valore, N) {
    var t = N.numero(V.testo(valore));
    var m = /^(-?)(\d+)\/(\d+)$/.exec(t);
    if (m) return m[1] + '\\tfrac{' + m[2] + '}{' + m[3] + '}';
    m = /^(-?)([\d,.]+)e([+-]?)(\d+)$/.exec(t);
    if (m) return m[1] + m[2] + '\\cdot 10^{' + (m[3] === '-' ? '-' : '') + Number(m[4]) + '}';
    return /^-?[\d,.]+$/.test(t) ? t.replace(',', '{,}') : '\\text{' + t.replace(/[\\{}$&#^_%~]/g, '') + '}';
  }

  // `a0 x0 + a1 x1 = b` as a student writes it: no zero terms, no 1 before
  // a letter, a true minus; `coefficienti` and `noto` are the program's
  // values. As text, and as TeX with its fractions typeset (½x + ⅓y = 1,
  // never 1/2x, which reads as 1/(2x)).
  function equazione(coefficienti, noto, N) {
    var testo = '', tex = '';
    coefficienti.forEach(function (c, j) {
      if (V.zero(c)) return;
      var negativo = V.negativo(c);
      var assoluto = V.testo(c).replace(/^-/, '');
      if (testo !== '') {
        testo += negativo ? ' \u2212 ' : ' + ';
        tex += negativo ? ' - ' : ' + ';
      } else if (negativo) {
        testo += '\u2212';
        tex += '-';
      }
      testo += (V.uno(c) ? '' : N.numero(assoluto)) + N.incognita(j);
      tex += (V.uno(c) ? '' : valoreTex(assoluto, N)) + N.incognitaTex(j);
    });
    return { testo: (testo || '0') + ' = ' + N.numero(V.leggibile(noto)),
      tex: (tex || '0') + ' = ' + valoreTex(noto, N) };
  }

  // The square window, one scale for both axes, around the origin and the
  // points that must show, with room around them.
  function finestra(punti) {
    var lo = [0, 0], hi = [0, 0];
    punti.forEach(function (p) {
      for (var k = 0; k < 2; ++k) {
        lo[k] = Math.min(lo[k], p[k]);
        hi[k] = Math.max(hi[k], p[k]);
      }
    });
    var mezza = (Math.max(hi[0] - lo[0], hi[1] - lo[1]) || 2) * (0.5 + ARIA);
    return {
      xMin: (lo[0] + hi[0]) / 2 - mezza, xMax: (lo[0] + hi[0]) / 2 + mezza,
      yMin: (lo[1] + hi[1]) / 2 - mezza, yMax: (lo[1] + hi[1]) / 2 + mezza,
    };
  }

  // Drawn within the normal reals: no infinity, no view so narrow that its
  // coordinates lose their digits.
  function disegnabile(f, numeri) {
    return [f.xMin, f.xMax, f.yMin, f.yMax].concat(numeri).every(isFinite) &&
      f.xMax - f.xMin > PIU_PICCOLA && f.yMax - f.yMin > PIU_PICCOLA;
  }

  function inPixel(f, p) {
    return [SINISTRA + (p[0] - f.xMin) / (f.xMax - f.xMin) * LATO,
      ALTO + (f.yMax - p[1]) / (f.yMax - f.yMin) * LATO];
  }

  // The line a0 x0 + a1 x1 = b as its point nearest the origin and its
  // direction, its coefficients first divided by the larger.
  function retta(a0, a1, b) {
    var s = Math.max(Math.abs(a0), Math.abs(a1));
    a0 /= s; a1 /= s; b /= s;
    var q = a0 * a0 + a1 * a1;
    return { piede: [b * a0 / q, b * a1 / q], direzione: [a1, -a0] };
  }

  // The part of the line inside the window, or null.
  function segmento(r, f) {
    var limiti = [[f.xMin, f.xMax], [f.yMin, f.yMax]];
    var t0 = -Infinity, t1 = Infinity;
    for (var k = 0; k < 2; ++k) {
      if (r.direzione[k] === 0) {
        if (r.piede[k] < limiti[k][0] || r.piede[k] > limiti[k][1]) return null;
      } else {
        var ta = (limiti[k][0] - r.piede[k]) / r.direzione[k];
        var tb = (limiti[k][1] - r.piede[k]) / r.direzione[k];
        t0 = Math.max(t0, Math.min(ta, tb));
        t1 = Math.min(t1, Math.max(ta, tb));
      }
    }
    if (!(t0 <= t1)) return null;
    return [[r.piede[0] + t0 * r.direzione[0], r.piede[1] + t0 * r.direzione[1]],
      [r.piede[0] + t1 * r.direzione[0], r.piede[1] + t1 * r.direzione[1]]];
  }

  function testoSvg(x, y, testo, attributi) {
    return '<text x="' + cifra(x) + '" y="' + cifra(y) + '"' + (attributi || '') + '>' +
      xml(testo) + '</text>';
  }

  // A label on a white ground, for what must read over the lines.
  function cartello(x, y, testo, attributi) {
    return '<g class="cartello">' + testoSvg(x, y, testo, ' stroke="#fff" stroke-width="5" ' +
      'stroke-linejoin="round"' + (attributi || '')) + testoSvg(x, y, testo, attributi) + '</g>';
  }

  function linea(p, q, attributi) {
    return '<line x1="' + cifra(p[0]) + '" y1="' + cifra(p[1]) + '" x2="' + cifra(q[0]) +
      '" y2="' + cifra(q[1]) + '"' + attributi + '/>';
  }

  // Frame, grid, ticks, and the axes through the origin when it shows.
  function assi(f, N) {
    var parti = ['<rect x="' + SINISTRA + '" y="' + ALTO + '" width="' + LATO + '" height="' +
      LATO + '" fill="#fff" stroke="#999"/>'];
    tacche(f.xMin, f.xMax).forEach(function (x) {
      var px = inPixel(f, [x, 0])[0];
      parti.push(linea([px, ALTO], [px, ALTO + LATO], ' stroke="' + (x === 0 ? '#444' : '#e4e4e4') + '"'));
      parti.push(testoSvg(px, ALTO + LATO + 16, etichetta(x, N), ' class="tacca" data-asse="0" text-anchor="middle"'));
    });
    tacche(f.yMin, f.yMax).forEach(function (y) {
      var py = inPixel(f, [0, y])[1];
      parti.push(linea([SINISTRA, py], [SINISTRA + LATO, py], ' stroke="' + (y === 0 ? '#444' : '#e4e4e4') + '"'));
      parti.push(testoSvg(SINISTRA - 6, py + 4, etichetta(y, N), ' class="tacca" data-asse="1" text-anchor="end"'));
    });
    // Each axis's name at its end, or at the frame's edge when it is out of view.
    var origine = inPixel(f, [0, 0]);
    var yNome = f.yMin < 0 && f.yMax > 0 ? origine[1] - 6 : ALTO + LATO - 6;
    var xNome = f.xMin < 0 && f.xMax > 0 ? origine[0] + 6 : SINISTRA + 6;
    parti.push(testoSvg(SINISTRA + LATO - 4, yNome, N.incognita(0), ' text-anchor="end" font-style="italic"'));
    parti.push(testoSvg(xNome, ALTO + 14, N.incognita(1), ' font-style="italic"'));
    return parti.join('');
  }

  // The verdict, the equations and the sentence beside it say all it shows:
  // a screen reader reads those, and skips the drawing.
  function svg(altezza, f, corpo) {
    return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ' + LARGO + ' ' + altezza +
      '" width="' + LARGO + '" height="' + altezza + '" aria-hidden="true" ' +
      'font-family="system-ui, sans-serif" font-size="13" data-finestra="' +
      [f.xMin, f.xMax, f.yMin, f.yMax].join(' ') + '" data-riquadro="' +
      [SINISTRA, ALTO, LATO, LATO].join(' ') + '">' + corpo + '</svg>';
  }

  function coordinate(valori, N) {
    return '(' + valori.map(function (v) { return N.numero(V.leggibile(v)); }).join(N.separatore) + ')';
  }

  function nomeEsito(esito) {
    return esito === V.ESITO.nessuna ? 'nessuna soluzione' :
      esito === V.ESITO.infinite ? 'infinite soluzioni' : 'soluzione non calcolata nei reali';
  }

  function senzaDisegno(titolo, frase) {
    return { titolo: titolo, svg: null, verdetto: null, legenda: [], frase: frase };
  }

  // n = 2: the two lines, their crossing or the verdict, the equations;
  // in the window `fissa` when it shows all that must show, else in one of
  // their own.
  function piano(o, fissa, N) {
    var a = o.A.map(function (riga) { return riga.map(function (c) { return c.letto; }); });
    var b = o.b.map(function (c) { return c.letto; });
    var uno = o.esito === V.ESITO.una;
    var punto = uno ? o.incognite.map(V.numero) : null;
    var rette = a.map(function (riga, i) {
      if (V.zero(riga[0]) && V.zero(riga[1])) return null;   // no line: 0 = b
      return retta.apply(null, V.proporzionali([riga[0], riga[1], b[i]]));
    });
    var presenti = rette.filter(Boolean);
    var f = finestra(punto ? [punto] : presenti.map(function (r) { return r.piede; }));
    if (fissa) {
      var dentro = function (p) {
        return p[0] >= fissa.xMin && p[0] <= fissa.xMax && p[1] >= fissa.yMin && p[1] <= fissa.yMax;
      };
      var tutte = rette.every(function (r) { return !r || segmento(r, fissa); });
      if (tutte && (!punto || dentro(punto))) f = fissa;
    }
    var segmenti = rette.map(function (r) { return r && segmento(r, f); });
    var pixel = [];
    segmenti.forEach(function (s) { if (s) pixel.push.apply(pixel, inPixel(f, s[0]).concat(inPixel(f, s[1]))); });
    var centro = punto && inPixel(f, punto);
    if (!disegnabile(f, pixel.concat(centro || [])) ||
        segmenti.some(function (s, i) { return rette[i] && !s; })) {
      return senzaDisegno(TITOLO_PIANO, NON_DISEGNABILE);
    }

    var corpo = [assi(f, N)];
    // The same line twice: the second dashed over the first, so both show.
    var tratteggiata = function (i) { return i === 1 && o.esito === V.ESITO.infinite; };
    segmenti.forEach(function (s, i) {
      if (!s) return;
      corpo.push(linea(inPixel(f, s[0]), inPixel(f, s[1]), ' class="retta" data-riga="' + i +
        '" stroke="' + COLORI[i] + '" stroke-width="3"' +
        (tratteggiata(i) ? ' stroke-dasharray="10 8"' : '')));
    });

    var verdetto, frase;
    if (uno) {
      var scritta = coordinate(o.incognite, N);
      corpo.push('<circle class="punto" cx="' + cifra(centro[0]) + '" cy="' + cifra(centro[1]) +
        '" r="5.5" fill="#111" stroke="#fff" stroke-width="2"/>');
      if (scritta.length <= ETICHETTA_MASSIMA) {
        var destra = centro[0] < SINISTRA + LATO * 0.6;
        corpo.push(cartello(centro[0] + (destra ? 10 : -10), centro[1] + (centro[1] > ALTO + 30 ? -10 : 22),
          scritta, ' class="coordinate" font-weight="bold"' + (destra ? '' : ' text-anchor="end"')));
      }
      verdetto = 'una soluzione: ' + scritta;
      frase = 'Le due rette si incontrano in un solo punto, ' + scritta + ': la soluzione del sistema.';
    } else {
      verdetto = nomeEsito(o.esito);
      if (presenti.length === 0) {
        frase = 'Nessuna delle due equazioni è una retta: entrambe hanno i coefficienti nulli' +
          (o.esito === V.ESITO.infinite ? ', e 0 = 0 vale per ogni punto del piano.' :
            ', e un\u2019equazione 0 = ' + N.numero(V.leggibile(V.zero(b[0]) ? b[1] : b[0])) +
            ' non vale per alcun punto.');
      } else if (presenti.length === 1) {
        frase = 'Un\u2019equazione ha entrambi i coefficienti nulli e non è una retta: ' + verdetto + '.';
      } else if (o.esito === V.ESITO.nessuna) {
        frase = 'Le due rette sono parallele e distinte: non hanno punti in comune, nessuna soluzione.';
      } else if (o.esito === V.ESITO.infinite) {
        frase = 'Le due equazioni descrivono la stessa retta: ogni suo punto è una soluzione, ' +
          'infinite soluzioni.';
      } else if (o.esito === V.ESITO.quasiSingolare) {
        frase = 'Le due rette sono quasi parallele: il punto d\u2019incontro si ottiene con ' +
          '«Frazioni esatte».';
      } else {
        frase = 'I determinanti escono dall\u2019intervallo dei numeri reali: il punto d\u2019incontro ' +
          'si ottiene con «Frazioni esatte».';
      }
    }
    var legenda = a.map(function (riga, i) {
      var nota = rette[i] ? '' : V.zero(b[i]) ? ' (vale per ogni punto)' : ' (nessun punto)';
      var e = equazione(riga, b[i], N);
      return { colore: COLORI[i], tratteggiata: tratteggiata(i), testo: e.testo + nota,
        tex: e.tex + (nota ? '\\quad\\text{' + nota + '}' : '') };
    });
    return { titolo: TITOLO_PIANO, svg: svg(ALTO + LATO + BASSO, f, corpo.join('')),
      verdetto: verdetto, legenda: legenda, frase: frase };
  }

  // n = 1: the number line, and the point a x0 = b picks or the whole line.
  function numeri(o, N) {
    var a = o.A[0][0].letto;
    var b = o.b[0].letto;
    var uno = o.esito === V.ESITO.una;
    if (!uno && o.esito !== V.ESITO.nessuna && o.esito !== V.ESITO.infinite) {
      return senzaDisegno(TITOLO_RETTA, 'La soluzione si ottiene con «Frazioni esatte»: ' +
        'senza di essa non c\u2019è un punto da disegnare.');
    }
    var p = uno ? V.numero(o.incognite[0]) : 0;
    var mezza = (Math.abs(p) || 2) * (0.5 + ARIA);
    var f = { xMin: p / 2 - mezza, xMax: p / 2 + mezza, yMin: -1, yMax: 1 };
    var centro = inPixel(f, [p, 0]);
    if (!disegnabile(f, centro)) return senzaDisegno(TITOLO_RETTA, NON_DISEGNABILE);
    var asse = ALTO + 30;
    var corpo = [linea([SINISTRA, asse], [SINISTRA + LATO, asse], ' stroke="#444"')];
    tacche(f.xMin, f.xMax).forEach(function (x) {
      var px = inPixel(f, [x, 0])[0];
      corpo.push(linea([px, asse - 5], [px, asse + 5], ' stroke="#444"'));
      corpo.push(testoSvg(px, asse + 20, etichetta(x, N), ' class="tacca" data-asse="0" text-anchor="middle"'));
    });
    corpo.push(testoSvg(SINISTRA + LATO + 4, asse + 4, N.incognita(0), ' font-style="italic"'));
    var verdetto, frase;
    if (uno) {
      var scritta = N.incognita(0) + ' = ' + N.numero(V.leggibile(o.incognite[0]));
      corpo.push('<circle class="punto" cx="' + cifra(centro[0]) + '" cy="' + asse +
        '" r="6" fill="' + COLORI[0] + '" stroke="#fff" stroke-width="2"/>');
      if (scritta.length <= ETICHETTA_MASSIMA) {
        corpo.push(cartello(centro[0], asse - 14, scritta,
          ' class="coordinate" text-anchor="middle" font-weight="bold"'));
      }
      verdetto = 'una soluzione: ' + scritta;
      frase = 'La soluzione è il punto ' + scritta + ' della retta dei numeri.';
    } else {
      if (o.esito === V.ESITO.infinite) {
        corpo.push(linea([SINISTRA, asse], [SINISTRA + LATO, asse], ' class="retta" stroke="' +
          COLORI[0] + '" stroke-width="5"'));
      }
      verdetto = nomeEsito(o.esito);
      frase = o.esito === V.ESITO.infinite ? 'Ogni numero soddisfa l\u2019equazione: infinite soluzioni.' :
        'Nessun numero soddisfa l\u2019equazione: nessuna soluzione.';
    }
    return { titolo: TITOLO_RETTA, svg: svg(asse + 30, f, corpo.join('')),
      verdetto: verdetto, legenda: [Object.assign({ colore: COLORI[0], tratteggiata: false }, equazione([a], b, N))],
      frase: frase };
  }

  // { titolo, svg, verdetto, legenda, frase }: the picture (svg null when
  // there is none), the verdict above it, each equation with its line's
  // colour, and a sentence of what it shows or why there is none (null for
  // a system not read); each equation { colore, tratteggiata, testo, tex }.
  // With `programma` in the terminal's notation, else in a textbook's.
  function disegna(o, programma) {
    if (o.esito === V.ESITO.errore) return senzaDisegno('', null);
    var N = Nomi.nomi(o.n, Boolean(programma));
    if (o.n === 1) return numeri(o, N);
    if (o.n === 2) return piano(o, undefined, N);
    return senzaDisegno('Il disegno', 'Con ' + o.n + ' incognite ogni equazione è ' + (o.n === 3 ?
      'un piano dello spazio' : 'un iperpiano di uno spazio a ' + o.n + ' dimensioni') +
      ': il disegno si fa solo per sistemi di una o due incognite, dove ogni equazione è ' +
      'un punto o una retta.');
  }

  // A system with a parameter, n = 2: the values of k a slider stops at, the
  // critical ones (the program's, exactly) among steps of a quarter around
  // them; each { testo, numero, caso } with the index of its critical case,
  // or -1.
  function valoriK(o) {
    var d = o.discussione;
    var critici = (d.valori_critici || []).map(function (r, i) {
      return { testo: r, numero: V.numero(r), caso: i };
    });
    var numeriCritici = critici.map(function (c) { return c.numero; });
    var lo = Math.floor(Math.min.apply(null, [-2].concat(numeriCritici))) - 3;
    var hi = Math.ceil(Math.max.apply(null, [2].concat(numeriCritici))) + 3;
    var lista = critici.slice();
    for (var q = lo * 4; q <= hi * 4; ++q) {
      var k = q / 4;
      if (numeriCritici.some(function (c) { return Math.abs(c - k) < 1e-9; })) continue;
      lista.push({ testo: String(k), numero: k, caso: -1 });
    }
    lista.sort(function (x, y) { return x.numero - y.numero; });
    return lista;
  }

  // A number as a drawing shows it: six digits, as the program's reals.
  function reale(x) {
    var t = Number.isInteger(x) ? String(x) : String(Number(x.toPrecision(6)));
    return { testo: t === '-0' ? '0' : t, numero: x };
  }

  function valorePolinomio(c, k) {
    var v = 0;
    for (var i = c.length - 1; i >= 0; --i) v = v * k + V.numero(c[i]);
    return v;
  }

  // One window for every value of the slider, so that the lines are seen
  // moving: around the crossing points that stay near and the lines' feet
  // at the critical values.
  function finestraParametro(o, valori) {
    var punti = [];
    valori.forEach(function (scelta) {
      var n = numerico(o, scelta);
      if (n.esito === V.ESITO.una) {
        var p = n.incognite.map(V.numero);
        if (Math.abs(p[0]) <= 20 && Math.abs(p[1]) <= 20) punti.push(p);
      } else {
        n.A.forEach(function (riga, i) {
          var a0 = V.numero(riga[0].letto), a1 = V.numero(riga[1].letto);
          if (a0 === 0 && a1 === 0) return;
          var r = retta(a0, a1, V.numero(n.b[i].letto));
          if (Math.abs(r.piede[0]) <= 20 && Math.abs(r.piede[1]) <= 20) punti.push(r.piede);
        });
      }
    });
    return punti.length > 0 ? finestra(punti) : null;
  }

  // The picture at one value of k (one of valoriK's) in the window `fissa`
  // where it fits (see finestraParametro): the system there as a numeric
  // one, with the program's verdict at a critical value and the unknowns of
  // its reduced fractions elsewhere.
  function disegnaParametro(o, scelta, fissa, programma) {
    return piano(numerico(o, scelta), fissa, Nomi.nomi(2, Boolean(programma)));
  }

  function numerico(o, scelta) {
    var k = scelta.numero;
    var d = o.discussione;
    var numerico = {
      n: 2,
      A: o.A.map(function (riga) {
        return riga.map(function (c) { return { letto: reale(valorePolinomio(c.letto, k)) }; });
      }),
      b: o.b.map(function (c) { return { letto: reale(valorePolinomio(c.letto, k)) }; }),
    };
    if (scelta.caso >= 0) {
      numerico.esito = d.casi[scelta.caso].esito;
    } else if (d.identicamente_nullo) {
      numerico.esito = d.ranghi.A === d.ranghi.Ab ? V.ESITO.infinite : V.ESITO.nessuna;
    } else {
      numerico.esito = V.ESITO.una;
      numerico.incognite = d.frazioni.map(function (f) {
        return reale(valorePolinomio(f.numeratore, k) / valorePolinomio(f.denominatore, k));
      });
    }
    return numerico;
  }

  return { disegna: disegna, equazione: equazione, valoriK: valoriK,
    finestraParametro: finestraParametro, disegnaParametro: disegnaParametro };
})();

if (typeof module !== 'undefined') module.exports = Figura;
