// The page as a web site (build/web/sito/), served by a small HTTP server on
// 127.0.0.1 and opened in headless Chromium: its service worker takes
// control, Chromium finds the page installable (manifest, icons, worker), and
// with the server gone a reload still opens the page and solves a system.
// Usage: node sito_test.js SITE_DIR CHROMIUM NODE_MODULES
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { avviaChromium } = require('./chromium_node.js');
const { verifica, fine } = require('./verifica_node.js');

const [cartella, chromium, moduli] = process.argv.slice(2);
if (!moduli) {
  console.error('usage: node sito_test.js SITE_DIR CHROMIUM NODE_MODULES');
  process.exit(2);
}
const puppeteer = require(path.resolve(moduli, 'puppeteer-core'));
const sito = path.resolve(cartella);
const ATTESA = { timeout: 120000 };
const TIPI = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The site's files and nothing else; the sockets kept, to end them at once.
function servi() {
  const prese = new Set();
  const server = http.createServer((richiesta, risposta) => {
    const nome = decodeURIComponent(new URL(richiesta.url, 'http://127.0.0.1').pathname);
    const file = path.join(sito, nome.endsWith('/') ? nome + 'index.html' : nome);
    if (!file.startsWith(sito) || !fs.existsSync(file)) {
      risposta.writeHead(404);
      risposta.end();
      return;
    }
    risposta.writeHead(200, { 'Content-Type': TIPI[path.extname(file)] || 'application/octet-stream' });
    risposta.end(fs.readFileSync(file));
  });
  server.on('connection', (presa) => {
    prese.add(presa);
    presa.on('close', () => prese.delete(presa));
  });
  return new Promise((pronto) => server.listen(0, '127.0.0.1', () => pronto({
    indirizzo: 'http://127.0.0.1:' + server.address().port + '/',
    chiudi: () => new Promise((fatto) => {
      for (const presa of prese) presa.destroy();
      server.close(fatto);
    }),
  })));
}

async function attendiDimensione(page) {
  await page.waitForFunction(() => window.cramer &&
    window.cramer.testo().endsWith('altrimenti inserisci 0 per uscire dal programma: '), ATTESA);
}

(async () => {
  const servito = await servi();
  const browser = await avviaChromium(puppeteer, chromium);
  try {
    const page = await browser.newPage();
    page.on('pageerror', (errore) => verifica(false, 'error in the page: ' + errore.message));
    await page.goto(servito.indirizzo);
    await attendiDimensione(page);
    // The worker installed, its cache filled, and in control of the page.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, ATTESA);
    const client = await page.target().createCDPSession();
    const manifesto = await client.send('Page.getAppManifest');
    verifica(manifesto.errors.length === 0, 'the manifest has errors: ' + JSON.stringify(manifesto.errors));
    const letto = JSON.parse(manifesto.data || '{}');
    verifica(letto.lang === 'it' && letto.display === 'standalone' && /cramer/.test(letto.name),
      'the manifest names the app in Italian, standalone: ' + manifesto.data);
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    verifica(installabilityErrors.length === 0,
      'Chromium finds the site not installable: ' + JSON.stringify(installabilityErrors));

    // Offline: the server gone, the page opens from the worker's cache and solves.
    await servito.chiudi();
    await page.reload();
    await attendiDimensione(page);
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
    await servito.chiudi();
  }
  fine();
})().catch((errore) => {
  console.log('FAILED: ' + (errore && errore.stack || errore));
  process.exit(1);
});
