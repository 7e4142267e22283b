// The page in a real browser: headless Chromium, driven through
// puppeteer-core, opens cramer.html from disk. It types the README's session
// into the terminal, fills the grid for a 3x3 system of fractions (a pasted
// block, a refused cell, a mended one) and solves it, and solves a 24x24
// system while the page must keep answering, and one too large for its memory. Each session's text must be the
// one the program for node shows for the same lines (sessione_node.js), and
// the README's its own. Screenshots go beside the page.
// Usage: node pagina_test.js PAGE CRAMER_JS CHROMIUM NODE_MODULES README
'use strict';
const fs = require('fs');
const path = require('path');
const { sessione } = require('./sessione_node.js');

const [pagina, programma, chromium, moduli, readme] = process.argv.slice(2);
if (!readme) {
  console.error('usage: node pagina_test.js PAGE CRAMER_JS CHROMIUM NODE_MODULES README');
  process.exit(2);
}
const puppeteer = require(path.resolve(moduli, 'puppeteer-core'));
const cartella = path.dirname(pagina);
const PROMPT = 'altrimenti inserisci 0 per uscire dal programma: ';
// Only against a hang: nothing here waits for the machine to be quick.
const ATTESA = { timeout: 120000, polling: 20 };

let fallimenti = 0;
function verifica(condizione, messaggio) {
  if (!condizione) {
    fallimenti += 1;
    console.log('FAILED: ' + messaggio);
  }
}
function verificaUguali(atteso, ottenuto, messaggio) {
  if (atteso === ottenuto) return;
  let i = 0;
  while (i < atteso.length && atteso[i] === ottenuto[i]) ++i;
  verifica(false, messaggio + ': they differ from character ' + i + '\n  expected: ' +
    JSON.stringify(atteso.slice(Math.max(0, i - 60), i + 60)) + '\n  actual:   ' +
    JSON.stringify(ottenuto.slice(Math.max(0, i - 60), i + 60)));
}

// The README's session: its first code block after "## A session".
function sessioneReadme() {
  const testo = fs.readFileSync(readme, 'utf8');
  const dopo = testo.slice(testo.indexOf('## A session'));
  const blocco = dopo.match(/```\n([\s\S]*?)```/);
  return blocco[1];
}

// What a terminal shows for tabs: blanks up to the next multiple of 8.
function espandiTab(testo) {
  return testo.split('\n').map((riga) => {
    let fuori = '';
    for (const carattere of riga) {
      if (carattere === '\t') fuori += ' '.repeat(8 - (Array.from(fuori).length % 8));
      else fuori += carattere;
    }
    return fuori;
  }).join('\n');
}

const testo = (page) => page.evaluate(() => window.cramer.testo());
const stato = (page) => page.evaluate(() => window.cramer.stato());

// Waits for the program to ask for a line: the text ends with a prompt
// (the dimension's ": " or a value's "= ") that came after `prima` characters.
async function attendiRichiesta(page, prima) {
  await page.waitForFunction((n) => {
    const t = window.cramer.testo();
    return window.cramer.stato() !== null ||
      (t.length > n && (t.endsWith(': ') || t.endsWith('= ')));
  }, ATTESA, prima);
}

// Types each line into the terminal when the program asks for it.
async function digita(page, righe) {
  await page.focus('.xterm-helper-textarea');
  for (const riga of righe) {
    const prima = (await testo(page)).length + riga.length + 1;
    await page.keyboard.type(riga);
    await page.keyboard.press('Enter');
    await attendiRichiesta(page, prima);
  }
}

// Starts the program afresh with the switches as given, and waits for its
// prompt after each restart (a switch that changes restarts it).
async function conOpzioni(page, passi, esatto) {
  const primo = 'Inserisci la dimensione del sistema lineare da risolvere, ' + PROMPT;
  const attuali = await page.evaluate(() =>
    [document.getElementById('passi').checked, document.getElementById('esatto').checked]);
  const clic = [];
  if (attuali[0] !== passi) clic.push('#passi');
  if (attuali[1] !== esatto) clic.push('#esatto');
  if (clic.length === 0) clic.push('#ricomincia');
  for (const selettore of clic) {
    await page.click(selettore);
    await page.waitForFunction((p) => window.cramer.testo() === p, ATTESA, primo);
  }
}

async function incolla(page, selettore, testoIncollato) {
  await page.$eval(selettore, (elemento, t) => {
    const dati = new DataTransfer();
    dati.setData('text/plain', t);
    elemento.dispatchEvent(new ClipboardEvent('paste', {
      clipboardData: dati, bubbles: true, cancelable: true }));
  }, testoIncollato);
}

async function fotografa(page, nome) {
  await page.evaluate(() => window.cramer.mostrato());
  await page.screenshot({ path: path.join(cartella, nome), fullPage: true });
}

async function readme2x2(page) {
  await conOpzioni(page, true, false);
  const righe = ['2', '1', '2', '3', '4', '5', '6', '0'];
  await digita(page, righe);
  await page.waitForFunction(() => window.cramer.stato() !== null, ATTESA);
  const atteso = await sessione(programma, ['--passi'], righe);
  const ottenuto = await testo(page);
  verificaUguali(atteso.testo, ottenuto, 'the README session, typed');
  verificaUguali(sessioneReadme(), espandiTab(ottenuto),
    'the README session as the README shows it');
  verifica((await stato(page)) === 0, 'the README session ends with status 0, not ' + (await stato(page)));
  const bottone = await page.$eval('#ricomincia', (b) => b.textContent);
  verifica(bottone === 'Avvia di nuovo', 'after the end the button says "Avvia di nuovo", not ' + bottone);
  await fotografa(page, 'pagina-readme.png');
}

async function griglia3x3(page) {
  await conOpzioni(page, true, true);
  // Pasted into the first cell: rows of n + 1 values set n, with tabs,
  // semicolons and blanks between them; one value is not a number.
  await incolla(page, 'input[data-riga="0"][data-colonna="0"]',
    '2\t1/2\t-1/3\t1\r\n1; 3; 2/x; 1/2\r\n0 -1 4 3\r\n');
  const n = await page.$eval('#dimensione', (s) => s.value);
  verifica(n === '3', 'a 3-row block pasted into the first cell sets n = 3, not ' + n);
  const primaDiRisolvi = await testo(page);
  await page.click('#risolvi');
  await page.waitForFunction(() => document.getElementById('errori').textContent !== '', ATTESA);
  const errore = await page.$eval('#errori', (e) => e.textContent);
  verifica(errore.includes('a(1,2)'), 'the refused cell is named: ' + errore);
  const segnate = await page.$$eval('input[aria-invalid="true"]', (celle) =>
    celle.map((c) => c.getAttribute('aria-label')));
  verifica(JSON.stringify(segnate) === '["a(1,2)"]', 'only a(1,2) is marked, not ' + segnate);
  verificaUguali(primaDiRisolvi, await testo(page), 'nothing is sent while a cell is refused');
  await fotografa(page, 'pagina-cella-errata.png');
  // Mended from the keyboard.
  await page.click('input[data-riga="1"][data-colonna="2"]', { clickCount: 3 });
  await page.keyboard.type('2/5');
  const valori = await page.$$eval('#celle input', (celle) => {
    const a = celle.filter((c) => c.dataset.colonna !== '3').map((c) => c.value);
    const b = celle.filter((c) => c.dataset.colonna === '3').map((c) => c.value);
    return a.concat(b);
  });
  const prima = (await testo(page)).length;
  await page.click('#risolvi');
  await page.waitForFunction((p, n0) => window.cramer.testo().length > n0 &&
    window.cramer.testo().endsWith(p), ATTESA, PROMPT, prima);
  await fotografa(page, 'pagina-griglia.png');
  await digita(page, ['0']);
  await page.waitForFunction(() => window.cramer.stato() !== null, ATTESA);
  const righe = ['3'].concat(valori, ['0']);
  const atteso = await sessione(programma, ['--passi', '--esatto'], righe);
  verificaUguali(atteso.testo, await testo(page), 'the 3x3 system of fractions from the grid');
  verifica((await stato(page)) === 0, 'the grid session ends with status 0');
  verifica((await testo(page)).includes('Ogni equazione è soddisfatta esattamente.'),
    'the 3x3 system is solved exactly');

  // Printed: the session alone.
  await page.emulateMediaType('print');
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  const stampa = await page.evaluate(() => ({
    testo: document.getElementById('stampa').textContent,
    visibile: getComputedStyle(document.getElementById('stampa')).display,
    comandi: getComputedStyle(document.querySelector('main')).display,
  }));
  verificaUguali(await testo(page), stampa.testo, 'the printed text');
  verifica(stampa.visibile === 'block' && stampa.comandi === 'none',
    'printing shows the session and hides the controls');
  await fotografa(page, 'pagina-stampa.png');
  await page.emulateMediaType(null);

  // Salva: the session as a UTF-8 file.
  const scaricati = fs.mkdtempSync(path.join(cartella, 'scaricati-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: scaricati });
  await page.click('#salva');
  const file = path.join(scaricati, 'cramer-sessione.txt');
  for (let i = 0; i < 600 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
  verifica(fs.existsSync(file) && fs.readFileSync(file, 'utf8') === (await testo(page)),
    'Salva writes the session as UTF-8');
  fs.rmSync(scaricati, { recursive: true, force: true });
}

async function grandeSistema(page) {
  await conOpzioni(page, false, false);
  const n = 24;
  const righe = [String(n)];
  for (let i = 0; i < n * n + n; ++i) righe.push(String(((i * 7919) % 19) - 9));
  righe.push('0');
  // A main-thread clock: its ticks stop while the page is frozen.
  await page.evaluate(() => {
    window.battiti = [];
    window.orologio = setInterval(() => window.battiti.push(performance.now()), 20);
  });
  const inizio = await page.evaluate(() => performance.now());
  await incolla(page, '.xterm-helper-textarea', righe.join('\r') + '\r');
  // Once the system is drawn the solve runs; the page's own thread answers
  // before it ends only if the solve is elsewhere (a worker), whatever the
  // machine's speed.
  await page.waitForFunction(() => window.cramer.testo().includes('x23'), ATTESA);
  const rispostoDurante = await page.evaluate(() => window.cramer.stato() === null);
  await page.waitForFunction(() => window.cramer.stato() !== null, ATTESA);
  const battiti = await page.evaluate(() => {
    clearInterval(window.orologio);
    return window.battiti;
  });
  const durante = battiti.filter((t) => t >= inizio);
  let pausa = 0;
  for (let i = 1; i < durante.length; ++i) pausa = Math.max(pausa, durante[i] - durante[i - 1]);
  console.log('24x24 in the page: ' + (durante.length ? Math.round(durante[durante.length - 1] - inizio) : 0) +
    ' ms, ' + durante.length + ' ticks of the page\'s clock, longest pause ' + Math.round(pausa) + ' ms');
  // The clock's figures are a measurement, not a verdict: they follow the machine.
  verifica(rispostoDurante, 'the page answered while the program solved');
  // Typed ahead, the lines all show after the first prompt, before the
  // program's answers.
  const atteso = (await sessione(programma, [], righe, false)).testo;
  const primo = atteso.indexOf(PROMPT) + PROMPT.length;
  verificaUguali(atteso.slice(0, primo) + righe.join('\n') + '\n' + atteso.slice(primo),
    await testo(page), 'the 24x24 session');
  verifica((await stato(page)) === 0, 'the 24x24 session ends with status 0');
}

// A system whose tables outgrow the page's memory: the program's own message,
// then its pause, which waits for a key, then the status 1.
async function memoria(page) {
  await conOpzioni(page, false, false);
  const ingresso = path.join(path.dirname(readme), 'tests/transcripts/solver_out_of_memory.in');
  const righe = fs.readFileSync(ingresso, 'utf8').split('\n');
  if (righe[righe.length - 1] === '') righe.pop();
  await incolla(page, '.xterm-helper-textarea', righe.join('\r') + '\r');
  const PAUSA = 'Premere un tasto per continuare . . . ';
  await page.waitForFunction((p) => window.cramer.testo().endsWith(p), ATTESA, PAUSA);
  verifica((await stato(page)) === null, 'the program waits at its pause');
  await fotografa(page, 'pagina-memoria.png');
  await page.focus('.xterm-helper-textarea');
  await page.keyboard.press('x');
  await page.waitForFunction(() => window.cramer.stato() !== null, ATTESA);
  verifica((await stato(page)) === 1, 'out of memory, the status is 1, not ' + (await stato(page)));
  const atteso = (await sessione(programma, [], righe, false)).testo;
  const primo = atteso.indexOf(PROMPT) + PROMPT.length;
  verificaUguali(atteso.slice(0, primo) + righe.join('\n') + '\n' + atteso.slice(primo),
    await testo(page), 'the session out of memory');
}

async function lettoreDiSchermo(page) {
  await page.click('#lettore');
  await page.waitForFunction(() => {
    const albero = document.querySelector('.xterm-accessibility');
    return albero && albero.textContent.includes('Inserisci la dimensione');
  }, ATTESA);
  await page.click('#lettore');
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // As root (a container, CI) Chromium runs only without its sandbox.
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    page.on('pageerror', (errore) => verifica(false, 'error in the page: ' + errore.message));
    // Offline: any request for something not in the page fails the test.
    await page.setRequestInterception(true);
    page.on('request', (richiesta) => {
      const url = richiesta.url();
      if (url.startsWith('file:') || url.startsWith('blob:') || url.startsWith('data:')) {
        richiesta.continue();
      } else {
        verifica(false, 'the page asked the network for ' + url);
        richiesta.abort();
      }
    });
    await page.goto('file://' + path.resolve(pagina));
    await page.waitForFunction((p) => window.cramer && window.cramer.testo().endsWith(p), ATTESA,
      PROMPT);
    for (const [nome, prova] of [['README session', readme2x2], ['grid', griglia3x3],
      ['screen reader', lettoreDiSchermo], ['out of memory', memoria],
      ['24x24', grandeSistema]]) {
      const prima = fallimenti;
      try {
        await prova(page);
      } catch (errore) {
        const fine = JSON.stringify((await testo(page)).slice(-300));
        verifica(false, nome + ': ' + errore.message + '\n  the session ends: ' + fine);
      }
      console.log((fallimenti === prima ? 'ok: ' : 'FAILED: ') + nome);
    }
  } finally {
    await browser.close();
  }
  process.exit(fallimenti === 0 ? 0 : 1);
})().catch((errore) => {
  console.log('FAILED: ' + (errore && errore.stack || errore));
  process.exit(1);
});
