// The page's picture of a system (web/figura.js), drawn from the objects the
// program itself writes with --json for systems of every kind: a crossing
// point on both drawn lines, where the program's solution is, one scale on
// both axes; every line drawn across the whole frame along its own equation;
// parallel and coincident lines named; a vertical line vertical; nothing
// unreadable (NaN, infinities) in the SVG whatever the values, and no
// picture refused but for values near the ends of the reals.
// Usage: node figura_test.js CRAMER_JS
'use strict';
const path = require('path');
const { oggettiJson } = require('./sessione_node.js');
const { verifica, fine } = require('./verifica_node.js');
const Figura = require(path.join(__dirname, '../web/figura.js'));
const Valori = require(path.join(__dirname, '../web/valori.js'));

const [programma] = process.argv.slice(2);
if (!programma) {
  console.error('usage: node figura_test.js CRAMER_JS');
  process.exit(2);
}

// 2x2 systems by name: rows a00 a01 a10 a11, then b0 b1.
const CASI = [
  ['incrocio', '1 2 3 4 5 6', 'una_soluzione'],
  ['verticale', '2 0 1 1 4 3', 'una_soluzione'],
  ['orizzontale', '0 3 1 1 6 1', 'una_soluzione'],
  ['entrambe assi', '1 0 0 1 0 0', 'una_soluzione'],
  ['parallele', '1 2 2 4 3 7', 'nessuna_soluzione'],
  ['coincidenti', '1 2 2 4 3 6', 'infinite_soluzioni'],
  ['per l\'origine', '1 -1 -3 3 0 0', 'infinite_soluzioni'],
  ['riga nulla, 0 = 5', '0 0 1 1 5 1', 'nessuna_soluzione'],
  ['riga nulla, 0 = 0', '0 0 1 1 0 1', 'infinite_soluzioni'],
  ['tutto nullo', '0 0 0 0 0 0', 'infinite_soluzioni'],
  ['tutto nullo, 0 = 1', '0 0 0 0 1 0', 'nessuna_soluzione'],
  ['punto lontano', '1 1 1 -1 1000 0.001', 'una_soluzione'],
  ['punto vicinissimo', '1 1 1 -1 3e-9 1e-9', 'una_soluzione'],
  ['quasi parallele', '1 1 1 1.000001 2 2.5', 'una_soluzione'],
  ['coefficienti enormi', '1e200 1e200 1e200 -1e200 3e200 1e200', 'una_soluzione'],
  ['parallele lontane', '1 1 1 1 1 1e6', 'nessuna_soluzione'],
  ['frazioni', '1/3 -2/7 5/11 1/13 1/2 -3/4', 'una_soluzione'],
  // A rounding residue beside a 3: x0 is about -7e-16 in reals, 0 exactly.
  ['residuo', '0.1 0.1 0.1 0.3 0.3 0.9', 'una_soluzione'],
  ['residuo obliquo', '0.1 0.3 1.3 0.1 0.9 0.3', 'una_soluzione'],
  ['scale lontane', '1e8 0 -1 2 2 1e8', 'una_soluzione'],
  // Near the ends of the reals.
  ['quasi il massimo', '1 0 0 1 1.5e308 1', 'una_soluzione'],
  ['massimo e opposto', '1 0 1 0 1e308 -1e308', 'nessuna_soluzione'],
  ['fuori dai reali', '1e-300 0 0 1e-300 1e300 1', null],
  ['subnormale', '1 0 0 1 1e-320 2e-320', 'una_soluzione'],
  ['subnormale minore', '1 0 0 1 1e-321 3e-321', 'una_soluzione'],
  ['coefficienti minuscoli', '1e-400 1e-400 1 -1 0 2', null],
  ['coefficiente quasi 1', '1.00000000000000000001 1 1 -1 2 0', 'una_soluzione'],
  ['riga nulla, 0 = minuscolo', '0 0 1 1 1e-400 1', null],
];

function righeDi(valori) {
  return ['2'].concat(valori.split(' '));
}

// Random systems of small integers and decimals: most cross, a few do not.
function casuali(quanti, seme) {
  let x = seme;
  const caso = () => {
    x = (x * 1103515245 + 12345) % 2147483648;
    return x / 2147483648;
  };
  const valore = () => {
    const k = Math.floor(caso() * 21) - 10;
    return caso() < 0.3 ? (k / 4).toString() : k.toString();
  };
  const lista = [];
  for (let i = 0; i < quanti; ++i) {
    const v = [valore(), valore(), valore(), valore(), valore(), valore()];
    if (i % 10 === 0) { v[2] = String(2 * Number(v[0])); v[3] = String(2 * Number(v[1])); }
    lista.push(['casuale ' + i, v.join(' '), null]);
  }
  // Tenths whose exact solution is (0, 3): in reals x0 is often a residue.
  for (let i = 0; i < 200; ++i) {
    const d = () => (Math.floor(caso() * 19) - 9) / 10;
    const r = [[d(), d()], [d(), d()]];
    lista.push(['decimi ' + i, [r[0][0], r[0][1], r[1][0], r[1][1], (3 * r[0][1]).toFixed(1),
      (3 * r[1][1]).toFixed(1)].join(' '), null]);
  }
  return lista;
}

// The largest and smallest magnitude among the values the picture uses.
function estremi(o) {
  const valori = o.A.flat().concat(o.b).map((c) => c.letto).concat(o.incognite || []);
  const moduli = valori.map((v) => Math.abs(Valori.numero(v))).filter((x) => x !== 0);
  return [Math.min(...moduli), Math.max(...moduli)];
}

function numeri(testo) {
  return testo.trim().split(/\s+/).map(Number);
}

function attributi(elemento) {
  const lista = {};
  for (const m of elemento.matchAll(/([\w-]+)="([^"]*)"/g)) lista[m[1]] = m[2];
  return lista;
}

// The drawn SVG read back: the window, the frame, the lines, the point, the texts.
function leggi(svg) {
  const radice = attributi(svg.slice(0, svg.indexOf('>')));
  const [xMin, xMax, yMin, yMax] = numeri(radice['data-finestra']);
  const [sinistra, alto, largo, lungo] = numeri(radice['data-riquadro']);
  const rette = [...svg.matchAll(/<line [^>]*class="retta"[^>]*>/g)].map((m) => {
    const a = attributi(m[0]);
    return { riga: Number(a['data-riga']), p: [Number(a.x1), Number(a.y1)], q: [Number(a.x2), Number(a.y2)] };
  });
  const tacche = [...svg.matchAll(/<text ([^>]*class="tacca"[^>]*)>([^<]*)</g)].map((m) => {
    const a = attributi(m[1]);
    return { asse: a['data-asse'], x: Number(a.x), y: Number(a.y), valore: Number(m[2].replace('\u2212', '-').replace(',', '.')) };
  });
  const cerchio = /<circle class="punto"[^>]*>/.exec(svg);
  const centro = cerchio ? [Number(attributi(cerchio[0]).cx), Number(attributi(cerchio[0]).cy)] : null;
  return {
    xMin, xMax, yMin, yMax, sinistra, alto, largo, lungo, rette, centro, tacche,
    mondo: (p) => [xMin + (p[0] - sinistra) / largo * (xMax - xMin),
      yMax - (p[1] - alto) / lungo * (yMax - yMin)],
  };
}

function distanza(c, p, q) {
  const dx = q[0] - p[0], dy = q[1] - p[1];
  const t = Math.max(0, Math.min(1, ((c[0] - p[0]) * dx + (c[1] - p[1]) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(c[0] - (p[0] + t * dx), c[1] - (p[1] + t * dy));
}

function sulBordo(d, p) {
  const e = 0.02;
  return Math.abs(p[0] - d.sinistra) < e || Math.abs(p[0] - d.sinistra - d.largo) < e ||
    Math.abs(p[1] - d.alto) < e || Math.abs(p[1] - d.alto - d.lungo) < e;
}

function controlla(nome, o, esitoAtteso) {
  const dove = nome + ' (' + o.modo + ')';
  if (esitoAtteso) verifica(o.esito === esitoAtteso, dove + ': the program says ' + o.esito);
  // In the terminal's notation, whose numbers read back as the program wrote them.
  const figura = Figura.disegna(o, true);
  verifica(typeof figura.frase === 'string' && figura.frase.length > 0, dove + ': no sentence');
  if (figura.svg === null) {
    // Only values near the ends of the reals, or beyond them, leave a 2x2
    // without its picture.
    const [minimo, massimo] = estremi(o);
    verifica(!(minimo > 1e-280 && massimo < 1e280), dove + ': no picture of values from ' +
      minimo + ' to ' + massimo + ': ' + figura.frase);
    return;
  }
  verifica(!/NaN|Infinity/.test(figura.svg), dove + ': the SVG holds NaN or Infinity');
  const d = leggi(figura.svg);
  const xPerPixel = (d.xMax - d.xMin) / d.largo, yPerPixel = (d.yMax - d.yMin) / d.lungo;
  verifica(Math.abs(xPerPixel / yPerPixel - 1) < 1e-9, dove + ': the axes have different scales');
  // The ticks under the frame: 1, 2 or 5 times a power of ten apart, evenly,
  // each where its value is.
  const sotto = d.tacche.filter((t) => t.asse === '0');
  verifica(sotto.length >= 3, dove + ': ' + sotto.length + ' ticks');
  const passo = sotto[1].valore - sotto[0].valore;
  const cifra = Number(passo.toExponential(6).split('e')[0]);
  verifica([1, 2, 5, 10].some((c) => Math.abs(cifra - c) < 1e-6), dove + ': ticks ' + passo + ' apart');
  sotto.forEach((t, k) => {
    verifica(Math.abs(d.mondo([t.x, 0])[0] - t.valore) <= 0.01 * xPerPixel,
      dove + ': tick ' + t.valore + ' stands at ' + d.mondo([t.x, 0])[0]);
    if (k >= 2) {
      verifica(Math.abs(t.valore - sotto[k - 1].valore - passo) <= 1e-6 * Math.abs(passo),
        dove + ': ticks unevenly apart: ' + sotto.map((u) => u.valore));
    }
  });
  verifica(figura.legenda.length === 2 && figura.legenda.every((v) => v.testo.includes(' = ')),
    dove + ': the equations are not both listed');

  // Each equation's values in proportion (exact ones of any size as doubles).
  const righe = o.A.map((riga, i) => Valori.proporzionali([riga[0].letto, riga[1].letto, o.b[i].letto]));
  const a = righe.map((r) => [r[0], r[1]]);
  const b = righe.map((r) => r[2]);
  for (let i = 0; i < 2; ++i) {
    const disegnate = d.rette.filter((r) => r.riga === i);
    if (Valori.zero(o.A[i][0].letto) && Valori.zero(o.A[i][1].letto)) {
      verifica(disegnate.length === 0, dove + ': row ' + i + ' has no line, yet one is drawn');
      continue;
    }
    verifica(disegnate.length === 1, dove + ': line ' + i + ' drawn ' + disegnate.length + ' times');
    if (disegnate.length !== 1) continue;
    const r = disegnate[0];
    verifica(sulBordo(d, r.p) && sulBordo(d, r.q) && Math.hypot(r.q[0] - r.p[0], r.q[1] - r.p[1]) > 1,
      dove + ': line ' + i + ' does not cross the frame: ' + JSON.stringify(r));
    // Both ends on the line: the equation's residual within a pixel's worth.
    for (const estremo of [r.p, r.q]) {
      const w = d.mondo(estremo);
      const scarto = Math.abs(a[i][0] * w[0] + a[i][1] * w[1] - b[i]);
      const tolleranza = Math.abs(a[i][0]) * xPerPixel + Math.abs(a[i][1]) * yPerPixel;
      verifica(scarto <= tolleranza, dove + ': an end of line ' + i + ' is off its equation by ' +
        scarto + ' (a pixel is ' + tolleranza + ')');
    }
    if (a[i][1] === 0) {
      verifica(Math.abs(r.p[0] - r.q[0]) < 0.01 && Math.abs(Math.abs(r.p[1] - r.q[1]) - d.lungo) < 0.02,
        dove + ': line ' + i + ' (no x1) is not vertical across the frame');
    }
  }

  if (d.rette.length === 0) {
    verifica(/non vale/.test(figura.frase) === (o.esito === 'nessuna_soluzione'),
      dove + ': no line, and the sentence says ' + figura.frase);
  }
  if (o.esito === 'una_soluzione') {
    verifica(d.centro !== null, dove + ': no point');
    if (!d.centro) return;
    const dentro = d.centro[0] > d.sinistra + 10 && d.centro[0] < d.sinistra + d.largo - 10 &&
      d.centro[1] > d.alto + 10 && d.centro[1] < d.alto + d.lungo - 10;
    verifica(dentro, dove + ': the point is not well inside the frame: ' + d.centro);
    const x = o.incognite.map(Valori.numero);
    const w = d.mondo(d.centro);
    verifica(Math.abs(w[0] - x[0]) <= xPerPixel && Math.abs(w[1] - x[1]) <= yPerPixel,
      dove + ': the point is drawn at ' + w + ', the solution is ' + x);
    d.rette.forEach((r) => verifica(distanza(d.centro, r.p, r.q) < 1,
      dove + ': the point is off line ' + r.riga + ' by ' + distanza(d.centro, r.p, r.q) + ' px'));
    const scritta = '(' + o.incognite.map(Valori.leggibile).join(', ') + ')';
    verifica(figura.verdetto === 'una soluzione: ' + scritta &&
      (scritta.length > 28 || figura.svg.includes('>' + scritta + '<')),
      dove + ': the point is not labelled ' + scritta);
  } else {
    verifica(d.centro === null, dove + ': a point where there is none');
    const atteso = { nessuna_soluzione: 'nessuna soluzione', infinite_soluzioni: 'infinite soluzioni' }[o.esito];
    if (atteso) verifica(figura.verdetto === atteso, dove + ': labelled ' + figura.verdetto + ', not ' + atteso);
    if (o.esito === 'infinite_soluzioni' && d.rette.length === 2) {
      const [r, s] = d.rette;
      verifica(distanza(s.p, r.p, r.q) < 1 && distanza(s.q, r.p, r.q) < 1,
        dove + ': coincident lines drawn apart');
    }
  }
}

// n = 1: the point on the number line, or the verdict.
function controllaRetta(nome, o) {
  const figura = Figura.disegna(o);
  const d = leggi(figura.svg);
  if (o.esito === 'una_soluzione') {
    const x = Valori.numero(o.incognite[0]);
    const w = d.mondo(d.centro);
    verifica(d.centro && Math.abs(w[0] - x) <= (d.xMax - d.xMin) / d.largo &&
      d.centro[0] > d.sinistra && d.centro[0] < d.sinistra + d.largo, nome + ': the point is not at ' + x);
  } else {
    verifica(d.centro === null && figura.verdetto === o.esito.replace('_', ' '),
      nome + ': ' + o.esito + ' drawn as ' + figura.verdetto);
  }
}

const oggetti = (argomenti, righe) => oggettiJson(programma, argomenti, righe.concat(['0']));

// The values' doubles, for drawing: exact ones of any length, scaled reals.
const NUMERI = [
  ['1/3', 1 / 3], ['-12345678901234567890/3', -4115226300411522630], ['0', 0],
  ['1/' + '1'.padEnd(401, '0'), 0], ['2' + '0'.repeat(400), Infinity],
  [{ testo: '1', numero: 1.1e-308, esponente: 1100 }, 1.1e-308 * Math.pow(2, 1000) * Math.pow(2, 100)],
  [{ testo: '0', numero: 0, esponente: 2046 }, 0], [{ testo: '-nan', numero: 'nan' }, NaN],
  [{ testo: '-inf', numero: '-inf' }, -Infinity],
];
const PROPORZIONI = [
  [['1/' + '1'.padEnd(401, '0'), '-3/' + '1'.padEnd(401, '0'), '0'], [1, -3, 0]],
  [['5' + '0'.repeat(400), '0', '1' + '0'.repeat(400)], [5, 0, 1]],
  [['0', '0', '0'], [0, 0, 0]],
];
function valori() {
  NUMERI.forEach(([v, atteso]) => {
    const x = Valori.numero(v);
    verifica(Object.is(x, atteso) || Math.abs(x - atteso) <= 1e-15 * Math.abs(atteso),
      JSON.stringify(v) + ' as a number: ' + x + ', not ' + atteso);
  });
  PROPORZIONI.forEach(([riga, atteso]) => {
    const x = Valori.proporzionali(riga);
    const nulli = atteso.every((v) => v === 0);
    const s = nulli ? 1 : x.find((v) => v !== 0) / atteso.find((v) => v !== 0);
    verifica(s > 0 && x.every((v, k) => Math.abs(v - s * atteso[k]) <= 1e-15 * Math.abs(s * atteso[k])),
      riga + ' in proportion: ' + x);
  });
}

(async () => {
  valori();
  for (const argomenti of [[], ['--esatto']]) {
    // The real mode refuses fractions: those systems are the exact mode's only.
    const tutti = CASI.concat(casuali(400, 12345))
      .filter((caso) => argomenti.length > 0 || !caso[1].includes('/'));
    const lista = await oggetti(argomenti, tutti.flatMap((caso) => righeDi(caso[1])));
    verifica(lista.length === tutti.length, 'one object per system: ' + lista.length);
    lista.forEach((o, i) => controlla(tutti[i][0], o, tutti[i][2]));
    const uno = await oggetti(argomenti, ['1', '3', '-2', '1', '0', '5', '1', '0', '0', '1', '-4', '0']);
    ['3 x = -2', '0 x = 5', '0 x = 0', '-4 x = 0'].forEach((nome, i) => controllaRetta(nome, uno[i]));
  }
  // The notations: x, y, a decimal comma and a semicolon between coordinates
  // in a textbook's; x0, x1, the point and a comma in the terminal's; a
  // fraction in the legend typeset, never 1/2x.
  const [reale] = await oggetti([], ['2', '1', '2', '3', '4', '5', '6']);
  const libro = Figura.disegna(reale);
  verifica(libro.frase.includes('(\u22124; 4,5)') && libro.legenda[0].testo === 'x + 2y = 5' &&
    />y<\/text>/.test(libro.svg), 'textbook notation: ' + libro.frase + ' ' + libro.legenda[0].testo);
  const terminale = Figura.disegna(reale, true);
  verifica(terminale.frase.includes('(\u22124, 4.5)') && terminale.legenda[0].testo === 'x0 + 2x1 = 5',
    'the program\'s notation: ' + terminale.frase + ' ' + terminale.legenda[0].testo);
  const [frazioni] = await oggetti(['--esatto'], ['2', '1/2', '1/3', '1', '1', '-1', '0']);
  verifica(Figura.disegna(frazioni).legenda[0].tex ===
    '\\tfrac{1}{2}x + \\tfrac{1}{3}y = -1', 'the legend\'s fractions: ' + Figura.disegna(frazioni).legenda[0].tex);
  // Three unknowns and more: a sentence, no picture.
  const [tre] = await oggetti([], ['3', '1', '0', '0', '0', '1', '0', '0', '0', '1', '1', '2', '3']);
  const figura = Figura.disegna(tre);
  verifica(figura.svg === null && /piano/.test(figura.frase), 'n = 3: a sentence and no picture');
  fine();
})().catch((errore) => {
  console.log('FAILED: ' + (errore && errore.stack || errore));
  process.exit(1);
});
