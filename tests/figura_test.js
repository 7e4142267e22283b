// The page's picture of a system (web/figura.js), drawn from the objects the
// program itself writes with --json for systems of every kind: a crossing
// point on both drawn lines, where the program's solution is; every line
// that has a point in view drawn across the whole frame along its own
// equation; parallel and coincident lines named; a vertical line vertical;
// nothing unreadable (NaN, infinities) in the SVG whatever the values.
// Usage: node figura_test.js CRAMER_JS
'use strict';
const path = require('path');
const { sessione } = require('./sessione_node.js');
const Figura = require(path.join(__dirname, '../web/figura.js'));
const Valori = require(path.join(__dirname, '../web/valori.js'));

const [programma] = process.argv.slice(2);
if (!programma) {
  console.error('usage: node figura_test.js CRAMER_JS');
  process.exit(2);
}

let fallimenti = 0;
function verifica(condizione, messaggio) {
  if (!condizione) {
    fallimenti += 1;
    if (fallimenti <= 40) console.log('FAILED: ' + messaggio);
  }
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
  ['punto lontano', '1 1 1 -1 1000 0.001', 'una_soluzione'],
  ['punto vicinissimo', '1 1 1 -1 3e-9 1e-9', 'una_soluzione'],
  ['quasi parallele', '1 1 1 1.000001 2 2.5', 'una_soluzione'],
  ['coefficienti enormi', '1e200 1e200 1e200 -1e200 3e200 1e200', 'una_soluzione'],
  ['parallele lontane', '1 1 1 1 1 1e6', 'nessuna_soluzione'],
  ['frazioni', '1/3 -2/7 5/11 1/13 1/2 -3/4', 'una_soluzione'],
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
  return lista;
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
  const rette = [...svg.matchAll(/<line class="retta"[^>]*>/g)].map((m) => {
    const a = attributi(m[0]);
    return { riga: Number(a['data-riga']), p: [Number(a.x1), Number(a.y1)], q: [Number(a.x2), Number(a.y2)] };
  });
  const cerchio = /<circle class="punto"[^>]*>/.exec(svg);
  const centro = cerchio ? [Number(attributi(cerchio[0]).cx), Number(attributi(cerchio[0]).cy)] : null;
  const verdetto = /<text[^>]*class="verdetto"[^>]*>([^<]*)</.exec(svg);
  return {
    xMin, xMax, yMin, yMax, sinistra, alto, largo, lungo, rette, centro,
    verdetto: verdetto ? verdetto[1] : null,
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
  const figura = Figura.disegna(o);
  verifica(typeof figura.frase === 'string' && figura.frase.length > 0, dove + ': no sentence');
  if (figura.svg === null) {
    // Only values beyond the reals leave a 2x2 without its picture.
    const finiti = o.A.flat().concat(o.b).every((c) => isFinite(Valori.numero(c.letto)));
    verifica(!finiti, dove + ': no picture of finite values');
    return;
  }
  verifica(!/NaN|Infinity/.test(figura.svg), dove + ': the SVG holds NaN or Infinity');
  const d = leggi(figura.svg);
  const xPerPixel = (d.xMax - d.xMin) / d.largo, yPerPixel = (d.yMax - d.yMin) / d.lungo;
  const stesse = Math.abs(xPerPixel / yPerPixel - 1) < 1e-9;
  verifica(stesse || figura.svg.includes('Scale diverse'), dove + ': unequal scales unsaid');

  const a = o.A.map((riga) => riga.map((c) => Valori.numero(c.letto)));
  const b = o.b.map((c) => Valori.numero(c.letto));
  for (let i = 0; i < 2; ++i) {
    const disegnate = d.rette.filter((r) => r.riga === i);
    if (a[i][0] === 0 && a[i][1] === 0) {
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
    verifica(d.verdetto === 'una soluzione: ' + scritta && figura.svg.includes('>' + scritta + '<'),
      dove + ': the point is not labelled ' + scritta);
  } else {
    verifica(d.centro === null, dove + ': a point where there is none');
    const atteso = { nessuna_soluzione: 'nessuna soluzione', infinite_soluzioni: 'infinite soluzioni' }[o.esito];
    if (atteso) verifica(d.verdetto === atteso, dove + ': labelled ' + d.verdetto + ', not ' + atteso);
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
    verifica(d.centro === null && d.verdetto === o.esito.replace('_', ' '),
      nome + ': ' + o.esito + ' drawn as ' + d.verdetto);
  }
}

async function oggetti(argomenti, righe) {
  const { testo } = await sessione(programma, ['--json'].concat(argomenti), righe.concat(['0']), false);
  return testo.trim().split('\n').map((riga) => JSON.parse(riga));
}

(async () => {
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
  // Three unknowns and more: a sentence, no picture.
  const [tre] = await oggetti([], ['3', '1', '0', '0', '0', '1', '0', '0', '0', '1', '1', '2', '3']);
  const figura = Figura.disegna(tre);
  verifica(figura.svg === null && /piano/.test(figura.frase), 'n = 3: a sentence and no picture');
  console.log(fallimenti === 0 ? 'ok' : fallimenti + ' failed');
  process.exit(fallimenti === 0 ? 0 : 1);
})().catch((errore) => {
  console.log('FAILED: ' + (errore && errore.stack || errore));
  process.exit(1);
});
