// The site (build/web/sito/) as a student on a mid-range phone meets it:
// served as a static host serves it (gzip, ETags; tests/ospite_statico.js)
// on 127.0.0.1 over an emulated link of 1.6 Mbit/s with 150 ms of latency,
// which the page and its service worker share, to headless Chromium as a
// 390x844 touch screen with its page's CPU 4x slower (DevTools' emulation).
// Each round is a fresh browser: the first visit, then a repeat visit once
// the service worker has the site. For each visit: the time from the start
// of the navigation to a usable grid (its cells there) and to the first
// answer of a 2x2 typed into it as soon as it is there (the worked solution
// shown); for the first, the bytes the host sent until the service worker
// had every file, its own fetches included (headers too), and for the
// repeat visit what it sent while the worker answered. Best of three
// rounds. DevTools' CPU emulation slows the page's own thread, not the
// program's workers.
// Usage: node sito.js SITE_DIR CHROMIUM NODE_MODULES
'use strict';
const path = require('path');
const { avviaChromium } = require('../tests/chromium_node.js');
const { servi } = require('../tests/ospite_statico.js');

const [cartella, chromium, moduli] = process.argv.slice(2);
if (!moduli) {
  console.error('usage: node sito.js SITE_DIR CHROMIUM NODE_MODULES');
  process.exit(2);
}
const puppeteer = require(path.resolve(moduli, 'puppeteer-core'));
const RETE = { latenza: 150, bitAlSecondo: 1.6e6 };
const CPU = 4;
const ATTESA = { timeout: 300000 };

// Marks, in the page's own clock from the start of its navigation, when the
// grid's first cell is there and when the first worked solution shows.
function segna() {
  const osserva = new MutationObserver(() => {
    const cella = document.querySelector('#celle input');
    if (window.__griglia === undefined && cella && cella.getClientRects().length > 0) {
      window.__griglia = performance.now();
    }
    const svolgimento = document.getElementById('svolgimento');
    if (window.__risposta === undefined && svolgimento && Number(svolgimento.dataset.mostrate || 0) > 0) {
      window.__risposta = performance.now();
    }
  });
  osserva.observe(document, { childList: true, subtree: true, attributes: true });
}

// One visit of a page in `browser`: its two times in ms.
async function visita(browser, indirizzo) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU });
  await page.evaluateOnNewDocument(segna);
  await page.goto(indirizzo, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.__griglia !== undefined, ATTESA);
  await page.select('#dimensione', '2');
  const celle = await page.$$('#celle input');
  const valori = ['2', '1', '5', '1', '-1', '1'];
  for (let i = 0; i < valori.length; ++i) await celle[i].type(valori[i]);
  await page.click('#risolvi');
  await page.waitForFunction(() => window.__risposta !== undefined, ATTESA);
  const tempi = await page.evaluate(() => ({ griglia: window.__griglia, risposta: window.__risposta }));
  const stato = await page.$eval('#svolgimento-stato', (e) => e.textContent);
  if (!/x = 2; y = 1/.test(stato)) throw new Error('the 2x2 answered: ' + stato);
  return { page, tempi };
}

async function giro() {
  const sito = await servi(cartella, RETE);
  const browser = await avviaChromium(puppeteer, chromium);
  try {
    const prima = await visita(browser, sito.indirizzo);
    // Every file in the service worker's cache: what the first visit sent.
    await prima.page.waitForFunction(async () => {
      if (!navigator.serviceWorker.controller) return false;
      const nomi = await caches.keys();
      return nomi.length === 1 && (await (await caches.open(nomi[0])).keys()).length >= 8;
    }, Object.assign({ polling: 200 }, ATTESA));
    const byte = sito.byte();
    await prima.page.close();
    sito.azzera();
    const seconda = await visita(browser, sito.indirizzo);
    await seconda.page.close();
    return { prima: prima.tempi, seconda: seconda.tempi, byte, byteSeconda: sito.byte() };
  } finally {
    await browser.close();
    await sito.chiudi();
  }
}

(async () => {
  const giri = [];
  for (let i = 0; i < 3; ++i) giri.push(await giro());
  const migliore = (f) => Math.min(...giri.map(f));
  const s = (ms) => (ms / 1000).toFixed(2) + ' s';
  const kb = (b) => Math.round(b / 1000) + ' kB';
  console.log('\nThe site on an emulated mid-range phone (1.6 Mbit/s, 150 ms, CPU ' + CPU +
    'x slower), best of 3 (Chromium ' + (await versione()) + '):');
  console.log('| visit | usable grid | first answer of a 2x2 | bytes sent |');
  console.log('|---|---|---|---|');
  console.log('| first | ' + s(migliore((g) => g.prima.griglia)) + ' | ' + s(migliore((g) => g.prima.risposta)) +
    ' | ' + kb(migliore((g) => g.byte)) + ' |');
  console.log('| repeat | ' + s(migliore((g) => g.seconda.griglia)) + ' | ' +
    s(migliore((g) => g.seconda.risposta)) + ' | ' + kb(migliore((g) => g.byteSeconda)) + ' |');
  console.log('(each round, grid/answer first, then repeat: ' + giri.map((g) => [g.prima.griglia,
    g.prima.risposta, g.seconda.griglia, g.seconda.risposta].map((t) => (t / 1000).toFixed(2)).join('/') +
    ' s, ' + kb(g.byte)).join('; ') + ')');
})().catch((errore) => {
  console.log('FAILED: ' + (errore && errore.stack || errore));
  process.exit(1);
});

async function versione() {
  const browser = await avviaChromium(puppeteer, chromium);
  try {
    return (await browser.version()).replace(/^\D*\//, '');
  } finally {
    await browser.close();
  }
}
