// Every equality the page typesets holds: random 2x2 and 3x3 systems
// (integers, fractions, decimals, D = 0 of both kinds, entries with k) and
// the textbook systems whose D(k) has the constant factor -1 are typed into
// the grid of the page in headless Chromium and solved; each formula's TeX,
// read back from KaTeX's annotation, is cut at its top-level = and \approx
// and every two sides that are expressions are evaluated exactly by the
// test's own reader (tex_uguaglianze.js), at random values of k, t, s, u.
// In the textbook's notation and in the program's, with exact fractions and
// with reals, along the first row and by the methods of the determinants.
// Usage: node uguaglianze_pagina.js PAGE CHROMIUM NODE_MODULES SEED
'use strict';
const path = require('path');
const { avviaChromium } = require('./chromium_node.js');
const { verifica, falliti } = require('./verifica_node.js');
const { uguaglianze, Q } = require('./tex_uguaglianze.js');

const [pagina, chromium, moduli, seme] = process.argv.slice(2);
if (!seme) {
  console.error('usage: node uguaglianze_pagina.js PAGE CHROMIUM NODE_MODULES SEED');
  process.exit(2);
}
const puppeteer = require(path.resolve(moduli, 'puppeteer-core'));
const ATTESA = { timeout: 120000, polling: 20 };
const PROMPT = 'altrimenti inserisci 0 per uscire dal programma: ';

// A small generator of our own, so that a seed gives the same systems anywhere.
let stato = BigInt(seme) * 6364136223846793005n + 1442695040888963407n;
function caso() {
  stato = (stato * 6364136223846793005n + 1442695040888963407n) & ((1n << 64n) - 1n);
  return Number(stato >> 11n) / 2 ** 53;
}
const intero = (a, b) => a + Math.floor(caso() * (b - a + 1));
const scegli = (lista) => lista[intero(0, lista.length - 1)];

// An entry as a student types it, and its value as [p, q].
function voce(tipo) {
  const r = caso();
  if (r < 0.15) return ['0', [0, 1]];
  if (tipo === 'esatto' && r < 0.4) {
    const p = intero(-9, 9);
    const q = intero(2, 7);
    return [p + '/' + q, [p, q]];
  }
  if (r < 0.55) {
    const p = intero(-99, 99);
    return [(p / 4).toString().replace('.', ','), [p, 4]];
  }
  const p = intero(-9, 9);
  return [String(p), [p, 1]];
}

function testoDi([p, q]) {
  const g = (a, b) => (b ? g(b, a % b) : Math.abs(a));
  const d = g(p, q) || 1;
  [p, q] = [p / d, q / d];
  if (q < 0) [p, q] = [-p, -q];
  return q === 1 ? String(p) : p + '/' + q;
}

// A system of n rows (n + 1 cells each); a third with D = 0: the last row
// a multiple of the first, its known term the same multiple (indeterminate)
// or not (impossible).
function sistema(tipo) {
  const n = scegli([2, 2, 3]);
  const righe = [];
  for (let i = 0; i < n; ++i) righe.push(Array.from({ length: n + 1 }, () => voce(tipo)));
  const forma = caso();
  if (forma < 0.34) {
    const c = scegli([-2, -1, 2, 3]);
    righe[n - 1] = righe[0].map(([, [p, q]], j) => {
      const v = [c * p + (j === n && forma < 0.17 ? q : 0), q];
      // Reals as decimals (their denominators are 1 or 4).
      return [tipo === 'esatto' ? testoDi(v) : String(v[0] / v[1]).replace('.', ','), v];
    });
  }
  return righe.map((riga) => riga.map(([t]) => t));
}

const POLINOMI = ['k', '-k', '2k', 'k+1', 'k-1', '1-k', '2k-3', 'k^2', 'k^2-1', '1/2k'];
function sistemaK() {
  const n = scegli([2, 2, 3]);
  const righe = [];
  for (let i = 0; i < n; ++i) {
    righe.push(Array.from({ length: n + 1 }, () => {
      const r = caso();
      return r < 0.35 ? scegli(POLINOMI) : r < 0.45 ? '0' : String(intero(-5, 5));
    }));
  }
  if (!righe.some((riga) => riga.some((c) => c.includes('k')))) righe[0][0] = 'k';
  return righe;
}

// The textbook's systems whose D(k) has the constant factor -1: with a
// double zero, with no rational zero, of degree one.
const LIBRO = [
  [['1', '1', 'k', '1'], ['1', 'k', '1', '1'], ['k', '1', '1', '1']],
  [['-k', '1', '0', '1'], ['0', 'k', '-1', '0'], ['-4', '23', '2k-17', '2']],
  [['1', '1', '2'], ['k', '1', '3']],
];

// Random values of the letters, a few assignments per formula.
function valori() {
  return Array.from({ length: 3 }, () => {
    const v = {};
    for (const l of ['t', 's', 'u'].concat(Array.from({ length: 9 }, (_, j) => 't_' + (j + 1)))) {
      v[l] = Q(BigInt(intero(-60, 60)), BigInt(intero(1, 13)));
    }
    v.k = Q(BigInt(intero(-90, 90)), BigInt(intero(7, 29)));
    return v;
  });
}

const mostrate = (page) => page.$eval('#svolgimento', (e) => Number(e.dataset.mostrate || 0));
async function attendiSoluzione(page, prima) {
  await page.waitForFunction((n) => Number(document.getElementById('svolgimento').dataset.mostrate || 0) > n,
    ATTESA, prima);
}

// Sets a switch, and waits for the program's first prompt when that restarts it.
async function interruttore(page, id, acceso) {
  if (await page.$eval('#' + id, (e) => e.checked) === acceso) return;
  const riavvia = id === 'esatto' || id === 'passi';
  const prima = await mostrate(page);
  await page.click('#' + id);
  if (riavvia) {
    await page.waitForFunction((p) => window.cramer.testo() ===
      'Inserisci la dimensione del sistema lineare da risolvere, ' + p, ATTESA, PROMPT);
  } else if (id === 'notazione' && prima > 0) {
    await attendiSoluzione(page, prima);
  }
}

// Picks «Metodo per i determinanti», and waits for the restarted program.
async function metodo(page, valore) {
  if (await page.$eval('#metodo', (e) => e.value) === valore) return;
  await page.select('#metodo', valore);
  await page.waitForFunction((p) => window.cramer.testo() ===
    'Inserisci la dimensione del sistema lineare da risolvere, ' + p, ATTESA, PROMPT);
}

// Types the system into the grid, solves it, and hands back each formula's TeX.
async function risolvi(page, righe) {
  await page.select('#dimensione', String(righe.length));
  await page.$$eval('#celle input', (celle, r) => celle.forEach((c) => {
    c.value = r[Number(c.dataset.riga)][Number(c.dataset.colonna)];
  }), righe);
  const prima = await mostrate(page);
  await page.click('#risolvi');
  // Solved, or a cell refused: the test's own system is then at fault.
  await page.waitForFunction((n) => Number(document.getElementById('svolgimento').dataset.mostrate || 0) > n ||
    document.getElementById('errori').textContent !== '', ATTESA, prima);
  const errore = await page.$eval('#errori', (e) => e.textContent);
  verifica(errore === '', JSON.stringify(righe) + ' refused: ' + errore);
  if (errore !== '') return [];
  return page.$$eval('#formule .formula', (formule) => formule.map((f) => {
    const a = f.querySelector('annotation');
    return { nome: f.dataset.formula, tex: a ? a.textContent : null };
  }));
}

(async () => {
  const browser = await avviaChromium(puppeteer, chromium);
  const contate = {};
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    page.on('pageerror', (errore) => verifica(false, 'error in the page: ' + errore.message));
    await page.goto('file://' + path.resolve(pagina));
    await page.waitForFunction((p) => window.cramer && window.cramer.testo().endsWith(p), ATTESA, PROMPT);
    const gruppi = [
      ['exact fractions', true, false, () => sistema('esatto'), 140],
      ['reals', false, false, () => sistema('reale'), 60],
      ['with k', true, false, sistemaK, 90, LIBRO],
      ['exact fractions, the program\'s notation', true, true, () => sistema('esatto'), 30],
      ['reals, the program\'s notation', false, true, () => sistema('reale'), 30],
      ['with k, the program\'s notation', true, true, sistemaK, 30, LIBRO],
      // Each determinant by Sarrus or along the line with the most zeros.
      ['Sarrus, exact fractions', true, false, () => sistema('esatto'), 30, [], 'sarrus'],
      ['Laplace, exact fractions', true, false, () => sistema('esatto'), 30, [], 'laplace'],
      // D(k) and each D_i(k), their entries polynomials, by each method too.
      ['with k, Sarrus', true, false, sistemaK, 20, LIBRO, 'sarrus'],
      ['with k, Laplace', true, false, sistemaK, 20, [], 'laplace'],
      ['Sarrus, reals', false, false, () => sistema('reale'), 20, [], 'sarrus'],
      ['Laplace, reals, the program\'s notation', false, true, () => sistema('reale'), 20, [], 'laplace'],
    ];
    for (const [nome, esatto, programma, genera, quanti, primi = [], scelto = 'prima-riga'] of gruppi) {
      await interruttore(page, 'passi', true);
      await interruttore(page, 'esatto', esatto);
      await interruttore(page, 'notazione', programma);
      // A cell with k turned «Parametro k» on; a numeric group turns it off.
      await page.$eval('#parametro', (e) => { e.checked = false; e.dispatchEvent(new Event('change')); });
      // Last: a new method empties the panel that a change of notation redraws.
      await metodo(page, scelto);
      let lette = 0;
      const sistemi = primi.concat(Array.from({ length: quanti }, genera));
      for (const righe of sistemi) {
        const formule = await risolvi(page, righe);
        let lettiQui = 0;
        for (const f of formule) {
          verifica(f.tex !== null, nome + ' ' + JSON.stringify(righe) + ': formula ' + f.nome + ' has no TeX');
          if (f.tex === null) continue;
          // The terminal's notation writes = between reals as the terminal does.
          for (const u of uguaglianze(f.tex, valori(), programma && !esatto)) {
            ++lettiQui;
            verifica(u.ok, nome + ' ' + JSON.stringify(righe) + ', formula ' + f.nome + ': "' + u.sinistra + ' ' +
              u.relazione + ' ' + u.destra + '" is false (' + u.dove + ')');
          }
        }
        verifica(lettiQui > 0, nome + ' ' + JSON.stringify(righe) + ': no equality read');
        lette += lettiQui;
      }
      contate[nome] = lette;
      console.log(nome + ': ' + sistemi.length + ' systems, ' + lette + ' equalities evaluated');
    }
  } finally {
    await browser.close();
  }
  const totale = Object.values(contate).reduce((a, b) => a + b, 0);
  console.log(totale + ' passed, ' + falliti() + ' failed');
  process.exit(falliti() === 0 ? 0 : 1);
})().catch((errore) => {
  console.log('FAILED: ' + (errore && errore.stack || errore));
  process.exit(1);
});
