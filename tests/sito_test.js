// The page as a web site (build/web/sito/), served as a static host serves it
// (tests/ospite_statico.js) on 127.0.0.1 and opened in headless Chromium as
// on a phone: the grid and the program's answers come before the terminal's
// library and KaTeX, which the page fetches when they are needed (KaTeX for
// the first solution, the terminal when «Il programma» is opened); the host
// sends each file once, the service worker's own fetches included; the
// worker takes control with every file of the site in its cache, and
// Chromium finds the page installable (manifest, icons, worker). With the
// server gone a reload still opens the page, solves a system from the grid
// with its worked solution, and opens the terminal, which solves one too.
// Usage: node sito_test.js SITE_DIR CHROMIUM NODE_MODULES
'use strict';
const fs = require('fs');
const path = require('path');
const { avviaChromium } = require('./chromium_node.js');
const { servi } = require('./ospite_statico.js');
const { verifica, fine } = require('./verifica_node.js');

const [cartella, chromium, moduli] = process.argv.slice(2);
if (!moduli) {
  console.error('usage: node sito_test.js SITE_DIR CHROMIUM NODE_MODULES');
  process.exit(2);
}
const puppeteer = require(path.resolve(moduli, 'puppeteer-core'));
// Only against a hang: nothing here waits for the machine to be quick.
const ATTESA = { timeout: 120000 };
const PROMPT = 'altrimenti inserisci 0 per uscire dal programma: ';

async function attendiDimensione(page) {
  await page.waitForFunction((p) => window.cramer && window.cramer.testo().endsWith(p), ATTESA, PROMPT);
}

// The libraries the page has run so far.
const librerie = (page) => page.evaluate(() => ({
  terminale: typeof window.Terminal !== 'undefined' || document.querySelector('.xterm') !== null,
  katex: typeof window.katex !== 'undefined',
}));

// The 2x2 system x + y = 3, x - y = 1 typed into the grid and solved: the
// solution's text in the panel, once it shows, and where its heading stands.
async function risolviDallaGriglia(page) {
  const prima = await page.$eval('#svolgimento', (e) => Number(e.dataset.mostrate || 0));
  await page.select('#dimensione', '2');
  const valori = ['1', '1', '3', '1', '-1', '1'];
  const celle = await page.$$('#celle input');
  for (let i = 0; i < valori.length; ++i) await celle[i].type(valori[i]);
  await page.click('#risolvi');
  await page.waitForFunction((n) => Number(document.getElementById('svolgimento').dataset.mostrate || 0) > n,
    ATTESA, prima);
  return page.evaluate(() => ({
    formule: document.querySelectorAll('#formule .katex').length,
    stato: document.getElementById('svolgimento-stato').textContent,
    cima: document.getElementById('titolo-svolgimento').getBoundingClientRect().top,
  }));
}

(async () => {
  const sito = await servi(cartella);
  const browser = await avviaChromium(puppeteer, chromium);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
    page.on('pageerror', (errore) => verifica(false, 'error in the page: ' + errore.message));
    await page.goto(sito.indirizzo);
    // The program answers before the terminal's library and KaTeX are there.
    await attendiDimensione(page);
    const all_inizio = await librerie(page);
    verifica(!all_inizio.terminale && !all_inizio.katex,
      'the first screen runs without the terminal and KaTeX: ' + JSON.stringify(all_inizio));
    verifica((await page.evaluate(() => window.cramer.stato())) === null, 'stato() is null while the program runs');

    // The first solution brings KaTeX, and the view to the solution's start.
    const risolto = await risolviDallaGriglia(page);
    verifica(risolto.formule > 3 && /x = 2; y = 1/.test(risolto.stato),
      'the grid\'s 2x2 solved and typeset: ' + JSON.stringify(risolto));
    verifica(risolto.cima > -2 && risolto.cima < 100,
      'after Risolvi the view shows the solution from its start: its heading at ' + risolto.cima);
    verifica(!(await librerie(page)).terminale, 'the terminal\'s library waits for «Il programma»');

    // The worker in control, with every file of the site in its cache.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, ATTESA);
    const tenuti = await page.evaluate(async () => {
      const nomi = await caches.keys();
      const cache = await caches.open(nomi[0]);
      return { cache: nomi.length, file: (await cache.keys()).map((r) => new URL(r.url).pathname) };
    });
    const attesi = fs.readdirSync(cartella).filter((f) => f !== 'sw.js' && f !== 'index.html')
      .map((f) => '/' + f).concat(['/']).sort();
    verifica(tenuti.cache === 1 && JSON.stringify(tenuti.file.sort()) === JSON.stringify(attesi),
      'the worker keeps every file of the site: ' + JSON.stringify(tenuti));
    const doppi = Object.entries(sito.inviati()).filter(([, volte]) => volte > 1);
    verifica(doppi.length === 0, 'the host sent a file twice: ' + JSON.stringify(sito.inviati()));

    const client = await page.target().createCDPSession();
    const manifesto = await client.send('Page.getAppManifest');
    verifica(manifesto.errors.length === 0, 'the manifest has errors: ' + JSON.stringify(manifesto.errors));
    const letto = JSON.parse(manifesto.data || '{}');
    verifica(letto.lang === 'it' && letto.display === 'standalone' && /cramer/.test(letto.name),
      'the manifest names the app in Italian, standalone: ' + manifesto.data);
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    verifica(installabilityErrors.length === 0,
      'Chromium finds the site not installable: ' + JSON.stringify(installabilityErrors));

    // Offline: the server gone, the page opens from the worker's cache,
    // solves from the grid with its formulas, and opens the terminal.
    await sito.chiudi();
    await page.reload();
    await attendiDimensione(page);
    const offline = await risolviDallaGriglia(page);
    verifica(offline.formule > 3 && /x = 2; y = 1/.test(offline.stato),
      'offline, the grid\'s 2x2 solved and typeset: ' + JSON.stringify(offline));
    await page.waitForFunction((p) => window.cramer.testo().endsWith(p), ATTESA, PROMPT);
    await page.click('#vista-programma > summary');
    await page.waitForSelector('.xterm-helper-textarea', ATTESA);
    await page.evaluate(() => window.cramer.mostrato());
    const mostrato = await page.evaluate(() => document.querySelector('.xterm-rows').textContent);
    verifica(mostrato.includes('per uscire dal programma'), 'the terminal, opened, shows the session so far: ' +
      JSON.stringify(mostrato.slice(-200)));
    await page.focus('.xterm-helper-textarea');
    for (const riga of ['1', '4', '2', '0']) {
      await page.keyboard.type(riga);
      await page.keyboard.press('Enter');
    }
    await page.waitForFunction(() => window.cramer.stato() !== null, ATTESA);
    const testo = await page.evaluate(() => window.cramer.testo());
    verifica(/\nx0 = 1\/2\n/.test(testo), 'offline, 4 x0 = 2 is solved: ' + JSON.stringify(testo.slice(-200)));
    verifica((await page.evaluate(() => window.cramer.stato())) === 0, 'offline, the program ends with 0');
  } finally {
    await browser.close();
    await sito.chiudi();
  }
  fine();
})().catch((errore) => {
  console.log('FAILED: ' + (errore && errore.stack || errore));
  process.exit(1);
});
