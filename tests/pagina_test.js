// The page in a real browser: headless Chromium, driven through
// puppeteer-core, opens cramer.html from disk. It types the README's session
// into the terminal, fills the grid for a 3x3 system of fractions (a pasted
// block, a refused cell, a mended one) and solves it, solves 2x2 systems
// whose lines cross, are parallel, coincide or stand vertical, and solves a
// 24x24 system while the page must keep answering, and one too large for its
// memory. Each session's text must be the one the program for node shows for
// the same lines (sessione_node.js), and the README's its own; the worked
// solution beside it must typeset the program's --json values and draw its
// point. Screenshots go beside the page.
// Usage: node pagina_test.js PAGE CRAMER_JS CHROMIUM NODE_MODULES README
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { avviaChromium } = require('./chromium_node.js');
const { sessione, oggettiJson } = require('./sessione_node.js');
const { verifica, falliti } = require('./verifica_node.js');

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

// A paste into the grid is read by the program, in its worker: the grid
// counts each answer, which this waits for (the terminal's pastes are its own).
async function incolla(page, selettore, testoIncollato) {
  const griglia = await page.$eval(selettore, (e) => e.closest('#celle') !== null);
  const prima = await page.$eval('#celle', (e) => Number(e.dataset.incollati || 0));
  await page.$eval(selettore, (elemento, t) => {
    const dati = new DataTransfer();
    dati.setData('text/plain', t);
    elemento.dispatchEvent(new ClipboardEvent('paste', {
      clipboardData: dati, bubbles: true, cancelable: true }));
  }, testoIncollato);
  if (griglia) {
    await page.waitForFunction((n) => Number(document.getElementById('celle').dataset.incollati || 0) > n,
      ATTESA, prima);
  }
}

async function fotografa(page, nome) {
  await page.evaluate(() => window.cramer.mostrato());
  await page.screenshot({ path: path.join(cartella, nome), fullPage: true });
}

// The count of worked solutions the page has shown, and a wait for the next.
const mostrate = (page) => page.$eval('#svolgimento', (e) => Number(e.dataset.mostrate || 0));
async function attendiSoluzione(page, prima) {
  await page.waitForFunction((n) => Number(document.getElementById('svolgimento').dataset.mostrate || 0) > n,
    ATTESA, prima);
}

// A formula as its MathML reads: fractions as frac(a,b), the rest as text.
async function formula(page, nome) {
  return page.evaluate((n) => {
    const elemento = document.querySelector('#formule [data-formula="' + n + '"]');
    if (!elemento) return null;
    const lineare = (nodo) => {
      if (nodo.nodeType === Node.TEXT_NODE) return nodo.textContent;
      if (nodo.localName === 'annotation') return '';
      const figli = Array.from(nodo.childNodes).map(lineare);
      return nodo.localName === 'mfrac' ? 'frac(' + figli[0] + ',' + figli[1] + ')' : figli.join('');
    };
    return {
      mathml: lineare(elemento.querySelector('math')).replace(/\u2212/g, '-').replace(/[\s\u2061\u2062]/g, ''),
      visibile: elemento.querySelector('.katex-html').textContent.replace(/\u200b/g, ''),
    };
  }, nome);
}

// A value of the program as the MathML of its TeX reads.
function comeMathml(valore) {
  const testo = typeof valore === 'string' ? valore : valore.testo;
  const m = /^(-?)(\d+)\/(\d+)$/.exec(testo);
  return m ? m[1] + 'frac(' + m[2] + ',' + m[3] + ')' : testo;
}

// axe-core's check of the page as it stands: no serious or critical
// violation of the accessibility rules (WCAG A and AA).
async function accessibile(page, dove) {
  await page.addScriptTag({ path: path.resolve(moduli, 'axe-core/axe.min.js') });
  const violazioni = await page.evaluate(async () => {
    const esito = await window.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] });
    return esito.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => v.id + ' (' + v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ') + ')');
  });
  verifica(violazioni.length === 0, dove + ': accessibility violations: ' + violazioni.join('; '));
}

// The picture as drawn: its window and frame, its lines, point and labels.
async function disegno(page) {
  return page.evaluate(() => {
    const svg = document.querySelector('#disegno svg');
    if (!svg) return null;
    const numeri = (nome) => svg.getAttribute(nome).split(' ').map(Number);
    const testo = (selettore) => {
      const e = svg.querySelector(selettore);
      return e ? e.textContent : null;
    };
    const punto = svg.querySelector('circle.punto');
    return {
      finestra: numeri('data-finestra'),
      riquadro: numeri('data-riquadro'),
      rette: Array.from(svg.querySelectorAll('line.retta')).map((l) => ({
        riga: Number(l.dataset.riga),
        p: [l.x1.baseVal.value, l.y1.baseVal.value],
        q: [l.x2.baseVal.value, l.y2.baseVal.value],
      })),
      punto: punto ? [punto.cx.baseVal.value, punto.cy.baseVal.value] : null,
      verdetto: document.getElementById('verdetto-figura').textContent,
      coordinate: testo('.coordinate'),
      equazioni: Array.from(document.querySelectorAll('#legenda li .per-lettore')).map((e) => e.textContent),
      // Each tick's text where it stands, to read the window off the picture itself.
      tacche: Array.from(svg.querySelectorAll('.tacca')).map((t) => ({
        testo: t.textContent, asse: t.dataset.asse, x: Number(t.getAttribute('x')) })),
    };
  });
}

function distanza(c, p, q) {
  const dx = q[0] - p[0], dy = q[1] - p[1];
  const t = Math.max(0, Math.min(1, ((c[0] - p[0]) * dx + (c[1] - p[1]) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(c[0] - (p[0] + t * dx), c[1] - (p[1] + t * dy));
}

// The crossing drawn where the solution `x` (numbers) is, on both lines,
// labelled with the program's text; the ticks agree with the window.
function verificaIncrocio(d, x, scritta, dove) {
  verifica(d && d.punto, dove + ': no point drawn');
  if (!d || !d.punto) return;
  const [xMin, xMax, yMin, yMax] = d.finestra;
  const [sinistra, alto, largo, lungo] = d.riquadro;
  const mondo = (p) => [xMin + (p[0] - sinistra) / largo * (xMax - xMin),
    yMax - (p[1] - alto) / lungo * (yMax - yMin)];
  const w = mondo(d.punto);
  verifica(Math.abs(w[0] - x[0]) <= (xMax - xMin) / largo && Math.abs(w[1] - x[1]) <= (yMax - yMin) / lungo,
    dove + ': the point is drawn at (' + w + '), the solution is (' + x + ')');
  d.rette.forEach((r) => verifica(distanza(d.punto, r.p, r.q) < 1,
    dove + ': the point is ' + distanza(d.punto, r.p, r.q) + ' px off line ' + r.riga));
  verifica(d.rette.length === 2, dove + ': ' + d.rette.length + ' lines drawn');
  verifica(d.coordinate === scritta, dove + ': the point is labelled ' + d.coordinate + ', not ' + scritta);
  const sotto = d.tacche.filter((t) => t.asse === '0');
  // Within the hundredth of a pixel the picture's coordinates are written to.
  sotto.forEach((t) => verifica(Math.abs(mondo([t.x, 0])[0] - Number(t.testo.replace('\u2212', '-').replace(',', '.'))) <=
    0.01 * (xMax - xMin) / largo, dove + ': tick ' + t.testo + ' stands elsewhere'));
  verifica(sotto.length >= 3, dove + ': ' + sotto.length + ' ticks under the picture');
}

async function readme2x2(page) {
  const soluzioni = await mostrate(page);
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
  // Beside it, the same system worked out and drawn: the lines cross at the
  // solution the terminal shows.
  await attendiSoluzione(page, soluzioni);
  const x = /\nx0 = (\S+)\nx1 = (\S+)\n\n/.exec(ottenuto);
  // Written in a textbook's notation: a decimal comma, a semicolon between.
  verificaIncrocio(await disegno(page), [Number(x[1]), Number(x[2])], '(' + [x[1], x[2]].map((t) =>
    t.replace(/^-/, '\u2212').replace('.', ',')).join('; ') + ')', 'the README system drawn');
  const d = await formula(page, 'D');
  verifica(d && d.mathml.endsWith('=-2'), 'the README system\'s D typeset: ' + (d && d.mathml));
  await fotografa(page, 'pagina-2x2.png');
  await accessibile(page, 'on a desktop, a 2x2 solved and drawn');
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  await accessibile(page, 'on a dark desktop, a 2x2 solved and drawn');
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
}

// Printed as a PDF on A4 (poppler's pdftotext reads its pages back, and its
// first page is left as a PNG beside the page): the solution starts with a
// line for the name and the class, then the system as equations; no page
// ends with a heading, the picture's included.
async function stampaPdf(page) {
  const intestazioni = await page.$$eval('#svolgimento h3, #svolgimento summary', (t) =>
    t.map((e) => e.textContent.replace(/\s+/g, ' ').trim()).filter(Boolean));
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  const pdf = path.join(cartella, 'pagina-stampa.pdf');
  await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  execFileSync('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', '-singlefile', pdf,
    path.join(cartella, 'pagina-stampa-1')]);
  const pagine = execFileSync('pdftotext', ['-layout', pdf, '-']).toString('utf8').split('\f')
    .map((p) => p.split('\n').map((r) => r.trim()).filter(Boolean)).filter((p) => p.length > 0);
  const dimensioni = execFileSync('pdfinfo', [pdf]).toString('utf8');
  verifica(/Page size:\s+59[45](\.\d+)? x 84[12](\.\d+)? pts \(A4\)/.test(dimensioni),
    'the PDF is on A4: ' + dimensioni);
  const prima = pagine[0] || [];
  const compatta = (r) => r.replace(/\s+/g, '').replace(/\u2212/g, '-');
  verifica(/^Nome e cognome.*Classe/.test(prima[0] || ''),
    'the printed solution starts with the name and the class: ' + JSON.stringify(prima.slice(0, 3)));
  const equazioni = prima.slice(1, 8).map(compatta).join('|');
  verifica(equazioni.includes('x+2y=5') && equazioni.includes('3x+4y=6'),
    'then the system as equations: ' + JSON.stringify(prima.slice(0, 8)));
  pagine.slice(0, -1).forEach((righe, i) => {
    const ultima = righe[righe.length - 1];
    verifica(!intestazioni.some((t) => ultima.startsWith(t)),
      'page ' + (i + 1) + ' ends with a heading: ' + ultima);
  });
}

// A folder for the page's downloads, and what it saves there by a click on
// `selettore`: the file's path, once it is there (waited for, not timed).
async function cartellaScaricati(page) {
  const scaricati = fs.mkdtempSync(path.join(cartella, 'scaricati-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: scaricati });
  return scaricati;
}

async function scarica(page, selettore, scaricati, nome) {
  await page.click(selettore);
  const file = path.join(scaricati, nome);
  for (let i = 0; i < 1200 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
  return file;
}

// A saved page opened from disk in a tab of its own: `prova(tab)` runs on
// it, and the requests for anything not in the file are handed back.
async function apriDaDisco(page, file, prova) {
  const aperta = await page.browser().newPage();
  const richieste = [];
  try {
    aperta.on('request', (r) => {
      if (!r.url().startsWith('file:') && !r.url().startsWith('data:')) richieste.push(r.url());
    });
    await aperta.goto('file://' + path.resolve(file));
    await prova(aperta);
  } finally {
    await aperta.close();
    await page.bringToFront();
  }
  return richieste;
}

// «Metodo per i determinanti» starts on the textbook's way: in a textbook's
// notation each 3x3 determinant by Sarrus; in the terminal's along the first
// row, the program started again when the notation changes its working.
async function metodoLibro(page) {
  const primo = 'Inserisci la dimensione del sistema lineare da risolvere, ' + PROMPT;
  verifica(await page.$eval('#metodo', (e) => e.value) === 'libro', 'the method starts on the textbook\'s way');
  await conOpzioni(page, true, true);
  const risolvi3x3 = async () => {
    await page.select('#dimensione', '3');
    const valori = [['2', '1', '-1', '8'], ['-3', '-1', '2', '-11'], ['-2', '1', '2', '-3']];
    for (let i = 0; i < 3; ++i) {
      for (let j = 0; j < 4; ++j) {
        await page.$eval('input[data-riga="' + i + '"][data-colonna="' + j + '"]', (c, v) => { c.value = v; },
          valori[i][j]);
      }
    }
    const soluzioni = await mostrate(page);
    await page.click('#risolvi');
    await attendiSoluzione(page, soluzioni);
    await page.evaluate(() => window.cramer.mostrato());
    return page.evaluate(() => ({
      schemi: document.querySelectorAll('#formule .sarrus svg').length,
      terminale: window.cramer.testo(),
    }));
  };
  const libro = await risolvi3x3();
  verifica(libro.schemi === 4 && libro.terminale.includes('Sarrus'),
    'in a textbook\'s notation D, Dx, Dy, Dz by Sarrus: ' + libro.schemi + ' schemes');
  await page.click('#notazione');
  await page.waitForFunction((p) => window.cramer.testo() === p, ATTESA, primo);
  const programma = await risolvi3x3();
  verifica(programma.schemi === 0 && !programma.terminale.includes('Sarrus') &&
    programma.terminale.includes('Determinanti sviluppati lungo la prima riga'),
    'in the terminal\'s notation along the first row: ' + programma.schemi + ' schemes');
  await page.click('#notazione');
  await page.waitForFunction((p) => window.cramer.testo() === p, ATTESA, primo);
}

async function griglia3x3(page) {
  // Its checks are of the working along the first row.
  await page.select('#metodo', 'prima-riga');
  await conOpzioni(page, true, true);
  // Pasted into the first cell: rows of n + 1 values set n, with tabs,
  // semicolons and blanks between them; one value is not a number.
  await incolla(page, 'input[data-riga="0"][data-colonna="0"]',
    '2\t1/2\t-1/3\t1\r\n1; 3; 2/x; 1/2\r\n0 -1 4 3\r\n');
  const n = await page.$eval('#dimensione', (s) => s.value);
  verifica(n === '3', 'a 3-row block pasted into the first cell sets n = 3, not ' + n);
  // The terminal's input has an Italian name for a screen reader.
  const nomeIngresso = await page.$eval('.xterm-helper-textarea', (t) => t.getAttribute('aria-label'));
  verifica(nomeIngresso === 'Risposte al programma', 'the terminal\'s input is named ' + nomeIngresso);
  const primaDiRisolvi = await testo(page);
  await page.click('#risolvi');
  await page.waitForFunction(() => document.getElementById('errori').textContent !== '', ATTESA);
  const errore = await page.$eval('#errori', (e) => e.textContent);
  // Named as a textbook names it: row 2, column 3.
  verifica(errore.includes('a\u2082\u2083'), 'the refused cell is named: ' + errore);
  const segnate = await page.$$eval('input[aria-invalid="true"]', (celle) =>
    celle.map((c) => c.getAttribute('aria-label')));
  verifica(JSON.stringify(segnate) === '["a\u2082\u2083"]', 'only a\u2082\u2083 is marked, not ' + segnate);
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
  // Counted before the key: the panel may be quicker than this test.
  const soluzioni = await mostrate(page);
  // Enter in a cell solves, as the button does; the cells ask a phone for a
  // full keyboard, which has the minus sign and the slash.
  const modi = await page.$$eval('#celle input', (celle) => [...new Set(celle.map((c) => c.inputMode))]);
  verifica(modi.length === 1 && modi[0] === 'text', 'the cells\' keyboards: ' + modi);
  await page.focus('input[data-riga="2"][data-colonna="1"]');
  await page.keyboard.press('Enter');
  await page.waitForFunction((p, n0) => window.cramer.testo().length > n0 &&
    window.cramer.testo().endsWith(p), ATTESA, PROMPT, prima);
  await attendiSoluzione(page, soluzioni);
  await fotografa(page, 'pagina-griglia.png');
  await verificaFormule3x3(page, ['3'].concat(valori));
  // The slider of k belongs to a 2x2 with a parameter only.
  const cursore = await page.$eval('#cursore', (e) => getComputedStyle(e).display);
  verifica(cursore === 'none', 'a 3x3 shows the slider of k: display ' + cursore);
  // «Notazione del programma»: the terminal's names, at once and without
  // solving again; and back.
  const primaDellaNotazione = await testo(page);
  await page.click('#notazione');
  await page.waitForFunction(() => {
    const x = document.querySelector('#formule [data-formula="x0"] math');
    return x && x.textContent.startsWith('x0=');
  }, ATTESA);
  const intestazioni = await page.$$eval('#celle th', (t) => t.map((e) => e.textContent).join(' '));
  verifica(intestazioni === 'x0 x1 x2 b', 'the grid\'s headers in the program\'s notation: ' + intestazioni);
  verificaUguali(primaDellaNotazione, await testo(page), 'the notation solves nothing again');
  await page.click('#notazione');
  await page.waitForFunction(() => document.querySelector('#celle th').textContent === 'x', ATTESA);
  await digita(page, ['0']);
  await page.waitForFunction(() => window.cramer.stato() !== null, ATTESA);
  const righe = ['3'].concat(valori, ['0']);
  const atteso = await sessione(programma, ['--passi', '--esatto'], righe);
  verificaUguali(atteso.testo, await testo(page), 'the 3x3 system of fractions from the grid');
  verifica((await stato(page)) === 0, 'the grid session ends with status 0');
  verifica((await testo(page)).includes('Ogni equazione è soddisfatta esattamente.'),
    'the 3x3 system is solved exactly');

  // Printed: the system's typeset working, not the terminal or the controls.
  await page.emulateMediaType('print');
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  const stampa = await page.evaluate(() => {
    const mostrato = (selettore) => {
      const e = document.querySelector(selettore);
      return e !== null && e.getClientRects().length > 0;
    };
    return { formule: mostrato('#formule'), sistema: mostrato('[data-formula="sistema"]'),
      terminale: mostrato('#terminale'), comandi: mostrato('#comandi'),
      griglia: mostrato('#griglia'), sessione: mostrato('#stampa') };
  });
  verifica(stampa.formule && stampa.sistema && !stampa.terminale && !stampa.comandi &&
    !stampa.griglia && !stampa.sessione, 'printing shows the working alone: ' + JSON.stringify(stampa));
  await fotografa(page, 'pagina-stampa.png');
  await page.emulateMediaType(null);

  // Salva: the session as a UTF-8 file.
  const scaricati = await cartellaScaricati(page);
  const file = await scarica(page, '#salva', scaricati, 'cramer-sessione.txt');
  verifica(fs.existsSync(file) && fs.readFileSync(file, 'utf8') === (await testo(page)),
    'Salva writes the session as UTF-8');
  // Salva la soluzione: the typeset panel as an HTML file of its own, its
  // formulas and fonts inside, that a browser shows from disk with nothing
  // to fetch.
  const html = await scarica(page, '#salva-soluzione', scaricati, 'cramer-soluzione.html');
  const salvato = fs.existsSync(html) ? fs.readFileSync(html, 'utf8') : '';
  verifica(salvato.startsWith('<!DOCTYPE html>') && salvato.includes('data-formula="D"') &&
    salvato.includes('font/woff2;base64') && !salvato.includes('<script') &&
    !salvato.includes('xterm'), 'Salva la soluzione writes the typeset panel as a page');
  let formule = 0;
  const richieste = await apriDaDisco(page, html, async (aperta) => {
    formule = await aperta.$$eval('.formula .katex', (k) => k.length);
  });
  verifica(formule > 5 && richieste.length === 0,
    'the saved solution shows ' + formule + ' formulas, asking for ' + JSON.stringify(richieste));
  fs.rmSync(scaricati, { recursive: true, force: true });
}

// The worked solution of the grid's 3x3 typeset from the program's values:
// D's expansion ending in D, each x_k = D_k / D as fractions, nothing shown
// as markup, and a sentence where a picture would be.
async function verificaFormule3x3(page, righe) {
  const [o] = await oggettiJson(programma, ['--esatto'], righe);
  verifica(o.esito === 'una_soluzione', 'the 3x3 has one solution, not ' + o.esito);
  const d = await formula(page, 'D');
  verifica(d && d.mathml.startsWith('D=') && d.mathml.endsWith('=' + comeMathml(o.D.valore)),
    'D typeset as ' + (d && d.mathml) + ', its value is ' + o.D.valore);
  for (let k = 0; k < o.n; ++k) {
    const x = await formula(page, 'x' + k);
    const nome = 'xyz'.charAt(k);
    const atteso = nome + '=frac(D' + nome + ',D)=frac(' + comeMathml(o.Dk[k].valore) + ',' +
      comeMathml(o.D.valore) + ')=' + comeMathml(o.incognite[k]);
    verifica(x && x.mathml === atteso, 'x' + k + ' typeset as ' + (x && x.mathml) + ', not ' + atteso);
    // What shows: the value's numerator and denominator (KaTeX lays out the
    // denominator first).
    const cifre = o.incognite[k].replace('-', '').split('/');
    const fine = cifre.length === 2 ? cifre[1] + cifre[0] : cifre[0];
    verifica(x && x.visibile.endsWith(fine), 'x' + k + ' shows ' + (x && x.visibile));
  }
  const pannello = await page.evaluate(() => ({
    testo: document.getElementById('svolgimento').innerText,
    errori: document.querySelectorAll('#svolgimento .katex-error').length,
    disegno: document.querySelector('#disegno svg') !== null,
    didascalia: document.getElementById('didascalia').textContent,
  }));
  verifica(pannello.errori === 0 && !/\\|[{}$]|frac|begin|vmatrix/.test(pannello.testo),
    'the worked solution shows markup or errors: ' + pannello.testo.slice(0, 300));
  verifica(!pannello.disegno && /piano/.test(pannello.didascalia),
    'a 3x3 is not drawn, and the page says why: ' + pannello.didascalia);
}

// 2x2 systems from the grid: lines that cross with one of them vertical,
// parallel lines, the same line twice; each picture named and photographed.
async function disegni2x2(page) {
  await conOpzioni(page, true, true);
  // A new start empties the panel until its first system.
  const vuoto = await page.evaluate(() => !document.getElementById('svolgimento-attesa').hidden &&
    document.getElementById('formule').childElementCount === 0 &&
    document.getElementById('figura').hidden);
  verifica(vuoto, 'after a new start the panel still shows the last solution');
  const casi = [
    ['verticale', '2 0 4\n1 1 3', 'una_soluzione'],
    ['parallele', '1 2 3\n2 4 7', 'nessuna soluzione'],
    ['coincidenti', '1 2 3\n2 4 6', 'infinite soluzioni'],
  ];
  for (const [nome, blocco, atteso] of casi) {
    await incolla(page, 'input[data-riga="0"][data-colonna="0"]', blocco);
    const soluzioni = await mostrate(page);
    await page.click('#risolvi');
    await attendiSoluzione(page, soluzioni);
    const d = await disegno(page);
    const dove = 'the 2x2 ' + nome;
    if (atteso === 'una_soluzione') {
      verificaIncrocio(d, [2, 1], '(2; 1)', dove);
      const verticale = d.rette.find((r) => r.riga === 0);
      verifica(verticale && Math.abs(verticale.p[0] - verticale.q[0]) < 0.01 &&
        Math.abs(Math.abs(verticale.p[1] - verticale.q[1]) - d.riquadro[3]) < 0.02,
        dove + ': 2x0 = 4 is not a vertical line across the picture: ' + JSON.stringify(verticale));
      verifica(d.equazioni[0] === '2x = 4', dove + ': its first equation reads ' + d.equazioni[0]);
    } else {
      verifica(d && d.verdetto === atteso && d.punto === null && d.rette.length === 2,
        dove + ': labelled ' + (d && d.verdetto) + ' with ' + (d && d.rette.length) + ' lines');
    }
    await fotografa(page, 'pagina-2x2-' + nome + '.png');
  }
  // Without "Soluzione svolta" the panel holds the answer, not the working.
  await conOpzioni(page, false, true);
  const soluzioni = await mostrate(page);
  await incolla(page, 'input[data-riga="0"][data-colonna="0"]', '2 0 4\n1 1 3');
  await page.click('#risolvi');
  await attendiSoluzione(page, soluzioni);
  const x0 = await formula(page, 'x0');
  const breve = await page.evaluate(() => ({
    titolo: document.getElementById('titolo-svolgimento').textContent,
    formule: Array.from(document.querySelectorAll('#formule [data-formula]')).map((e) => e.dataset.formula),
    disegno: document.querySelector('#disegno svg') !== null,
  }));
  verifica(breve.titolo === 'La soluzione' && x0 && x0.mathml === 'x=2' &&
    JSON.stringify(breve.formule) === '["sistema","x0","x1"]' && breve.disegno,
    'without the working: ' + JSON.stringify(breve) + ' ' + (x0 && x0.mathml));
}

async function grandeSistema(page) {
  await conOpzioni(page, false, false);
  const soluzioni = await mostrate(page);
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
  await attendiSoluzione(page, soluzioni);
  const pannello = await page.$eval('#formule', (e) => e.textContent);
  verifica(pannello.includes('fino a 10 incognite'), 'the panel sends a 24x24 to the terminal: ' + pannello);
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
  // A system solved in the mode: the terminal's text for a reader holds the
  // drawn matrices' values and no box-drawing character; the status says
  // the answer.
  await conOpzioni(page, true, false);
  const soluzioni = await mostrate(page);
  await incolla(page, 'input[data-riga="0"][data-colonna="0"]', '1 2 5\n3 4 6');
  await page.click('#risolvi');
  await attendiSoluzione(page, soluzioni);
  await page.waitForFunction(() =>
    document.querySelector('.xterm-accessibility').textContent.includes('residuo'), ATTESA);
  const letto = await page.$eval('.xterm-accessibility', (e) => e.textContent);
  verifica(letto.includes('A con la colonna') && !/[\u2500-\u257f]/.test(letto),
    'the reader\'s terminal text: ' + letto.slice(0, 300));
  verifica((await testo(page)).includes('\u250c'), 'the session keeps its brackets');
  const stato = await page.$eval('#svolgimento-stato', (e) => e.textContent);
  verifica(stato.endsWith('pronta: x = \u22124; y = 4,5.'), 'the answer said: ' + stato);
  await page.click('#lettore');
}

// Pasted into the grid: textbook equations fill their rows (a missing
// unknown 0, a lone sign 1) and set n, whatever cell takes them; a block
// beyond the grid's 10 unknowns, or equations it cannot take as they stand,
// are refused with a message and fill nothing.
// «Nuovo esercizio» fills the grid with an exercise of the program's, which
// «Risolvi» then solves (checked here by putting the unknowns back into the
// grid's equations); «Scheda» saves the sheet with its key on pages of their
// own, a page that shows from disk with nothing to fetch.
async function esercizi(page) {
  await page.select('#dimensione', '3');
  await page.select('#tipo-esercizio', 'determinato');
  await page.click('#nuovo-esercizio');
  await page.waitForFunction(() =>
    document.getElementById('stato-esercizi').textContent.startsWith('Esercizio:'), ATTESA);
  const valori = await page.$$eval('#celle input', (celle) => celle.map((c) =>
    [Number(c.dataset.riga), Number(c.dataset.colonna), c.value]));
  verifica(valori.length === 12 && valori.every(([, , v]) => /^-?\d+$/.test(v)),
    'the exercise fills a 3x3 grid with whole numbers: ' + JSON.stringify(valori));
  const soluzioni = await mostrate(page);
  await page.click('#risolvi');
  await attendiSoluzione(page, soluzioni);
  const o = (await page.evaluate(() => window.cramer.risposte())).slice(-1)[0];
  verifica(o.esito === 'una_soluzione', 'a determined exercise has one solution: ' + o.esito);
  const x = o.incognite.map((v) => Number(v.valore !== undefined ? v.valore : v));
  verifica(x.every((v) => Number.isInteger(v) && Math.abs(v) <= 9), 'whole unknowns: ' + x);
  const voce = (i, j) => Number(valori.find(([r, c]) => r === i && c === j)[2]);
  for (let i = 0; i < 3; ++i) {
    verifica(voce(i, 0) * x[0] + voce(i, 1) * x[1] + voce(i, 2) * x[2] === voce(i, 3),
      'equation ' + i + ' of the exercise holds for ' + x);
  }

  // An exercise with k: its cells hold k, and Risolvi discusses it.
  await page.select('#tipo-esercizio', 'parametrico');
  const prima = await page.$eval('#stato-esercizi', (e) => e.textContent);
  await page.click('#nuovo-esercizio');
  await page.waitForFunction((p) => {
    const t = document.getElementById('stato-esercizi').textContent;
    return t.startsWith('Esercizio:') && t !== p;
  }, ATTESA, prima);
  const conK = await page.$$eval('#celle input', (celle) => celle.some((c) => /k/.test(c.value)));
  verifica(conK, 'a parametric exercise puts k in the grid');
  const contate = await mostrate(page);
  await page.click('#risolvi');
  await attendiSoluzione(page, contate);
  const p = (await page.evaluate(() => window.cramer.risposte())).slice(-1)[0];
  verifica(p.modo === 'parametrico' && p.discussione.valori_critici.length >= 1,
    'the parametric exercise is discussed: ' + JSON.stringify(p.discussione && p.discussione.valori_critici));
  await page.$eval('#parametro', (e) => { e.checked = false; e.dispatchEvent(new Event('change')); });

  const scaricati = await cartellaScaricati(page);
  await page.select('#tipo-esercizio', 'misto');
  await page.$eval('#numero-esercizi', (e) => { e.value = '3'; });
  const html = await scarica(page, '#scheda', scaricati, 'cramer-scheda.html');
  let scheda = null;
  const richieste = await apriDaDisco(page, html, async (aperta) => {
    scheda = await aperta.evaluate(() => ({
      titolo: document.querySelector('.esercizi h1').textContent,
      esercizi: document.querySelectorAll('.esercizi .esercizio').length,
      equazioni: document.querySelectorAll('.esercizi .sistema div').length,
      chiavi: document.querySelectorAll('.chiave .esercizio').length,
      risposte: document.querySelectorAll('.chiave .risposta:not(.seguito)').length,
      formule: document.querySelectorAll('.chiave .formula .katex').length,
      pagina: getComputedStyle(document.querySelector('.chiave')).breakBefore,
    }));
    await aperta.setViewport({ width: 800, height: 1100 });
    await aperta.screenshot({ path: path.join(cartella, 'pagina-scheda.png'), fullPage: true });
    await aperta.pdf({ path: path.join(cartella, 'pagina-scheda.pdf'), format: 'A4' });
    fs.copyFileSync(html, path.join(cartella, 'pagina-scheda.html'));
  });
  // The student's sheet: no command, no seed.
  verifica(scheda.titolo === 'Esercizi sui sistemi lineari' &&
    scheda.esercizi === 3 && scheda.equazioni === 9 && scheda.chiavi === 3 &&
    scheda.risposte === 3 && scheda.formule > 10 && scheda.pagina === 'page' &&
    richieste.length === 0, 'the sheet and its key: ' + JSON.stringify(scheda) + ' ' +
    JSON.stringify(richieste));
  fs.rmSync(scaricati, { recursive: true, force: true });
}

// A cell that holds k turns «Parametro k» on: the program discusses the
// system with -k, the terminal and the panel show the discussion.
async function parametro(page) {
  await page.select('#dimensione', '2');
  const valori = [['k', '1', '1'], ['1', 'k', '1']];
  for (let i = 0; i < 2; ++i) {
    for (let j = 0; j < 3; ++j) {
      await page.$eval('input[data-riga="' + i + '"][data-colonna="' + j + '"]',
        (c, v) => { c.value = v; }, valori[i][j]);
    }
  }
  const soluzioni = await mostrate(page);
  await page.click('#risolvi');
  await attendiSoluzione(page, soluzioni);
  verifica(await page.$eval('#parametro', (e) => e.checked), 'a cell with k turns the switch on');
  const o = (await page.evaluate(() => window.cramer.risposte())).slice(-1)[0];
  verifica(o.modo === 'parametrico' &&
    JSON.stringify(o.discussione.valori_critici) === JSON.stringify(['-1', '1']),
    'the panel has the discussion: ' + JSON.stringify(o.discussione && o.discussione.valori_critici));
  await page.waitForFunction(() => window.cramer.testo().includes('D(k) = k^2 - 1'), ATTESA);
  const pannello = await page.$eval('#formule', (e) => ({
    testo: e.textContent,
    formule: Array.from(e.querySelectorAll('[data-formula]')).map((f) => f.dataset.formula),
    errori: e.querySelectorAll('.katex-error').length,
  }));
  verifica(pannello.formule.includes('D') && pannello.formule.includes('x0') &&
    pannello.formule.includes('k=1:generale1') && pannello.errori === 0 &&
    pannello.testo.includes('Per k = \u22121') && pannello.testo.includes('impossibile'),
    'the discussion typeset: ' + JSON.stringify(pannello.formule) + ' ' + pannello.errori);
  // The picture's slider stops at k = -1 (parallel lines) and k = 1 (one line).
  const figura = async (indice) => page.evaluate((i) => {
    const k = document.getElementById('k');
    if (i !== null) {
      k.value = String(i);
      k.dispatchEvent(new Event('input'));
    }
    return { valore: document.getElementById('valore-k').textContent,
      frase: document.getElementById('didascalia').textContent,
      rette: document.querySelectorAll('#disegno .retta').length, massimo: Number(k.max),
      nascosto: document.getElementById('cursore').hidden };
  }, indice);
  const inizio = await figura(null);
  verifica(!inizio.nascosto && inizio.valore === 'k = \u22121 (valore critico)' &&
    inizio.frase.includes('parallele') && inizio.rette === 2,
    'the slider starts at the first critical value: ' + JSON.stringify(inizio));
  let uno = null;
  let altrove = null;
  for (let i = 0; i <= inizio.massimo; ++i) {
    const f = await figura(i);
    if (f.valore === 'k = 1 (valore critico)') uno = f;
    if (f.valore === 'k = 3') altrove = f;
  }
  verifica(uno && uno.frase.includes('stessa retta'), 'at k = 1 one line: ' + JSON.stringify(uno));
  verifica(altrove && altrove.frase.includes('(0,25; 0,25)'),
    'at k = 3 the lines cross at (1/4; 1/4): ' + JSON.stringify(altrove));
  await figura(0);
  await figura(inizio.massimo);
  await page.evaluate(() => {
    const k = document.getElementById('k');
    k.value = String(Array.from({ length: Number(k.max) + 1 }).findIndex((_, i) => {
      k.value = String(i);
      k.dispatchEvent(new Event('input'));
      return document.getElementById('valore-k').textContent.startsWith('k = 1 ');
    }));
  });
  await fotografa(page, 'pagina-parametro.png');
  await page.$eval('#parametro', (e) => { e.checked = false; e.dispatchEvent(new Event('change')); });
}

async function incollaEquazioni(page) {
  const griglia = () => page.$$eval('#celle input', (celle) => {
    const n = Number(document.getElementById('dimensione').value);
    const righe = [];
    for (let i = 0; i < n; ++i) {
      righe.push(celle.filter((c) => Number(c.dataset.riga) === i)
        .sort((a, b) => a.dataset.colonna - b.dataset.colonna).map((c) => c.value));
    }
    return righe;
  });
  const errori = () => page.$eval('#errori', (e) => e.textContent);
  const casi = [
    ['input[data-riga="0"][data-colonna="0"]', '2x + 3y = 5\nx \u2212 y = 1',
      [['2', '3', '5'], ['1', '-1', '1']]],
    ['input[data-riga="1"][data-colonna="1"]', 'x + y + z = 6\r\n2x \u2212 z = 1\r\n3y + z = 5',
      [['1', '1', '1', '6'], ['2', '0', '-1', '1'], ['0', '3', '1', '5']]],
    ['input[data-riga="0"][data-colonna="0"]', '1/2x\u2081 + 0,5x\u2082 = 1\nx_1 - 2*x_2 = -3',
      [['1/2', '0,5', '1'], ['1', '-2', '-3']]],
  ];
  for (const [dove, testoIncollato, atteso] of casi) {
    await incolla(page, dove, testoIncollato);
    verificaUguali(JSON.stringify(atteso), JSON.stringify(await griglia()),
      'pasted ' + JSON.stringify(testoIncollato));
    verifica((await errori()) === '', 'no message for ' + JSON.stringify(testoIncollato));
  }
  // The program reads them: the answer comes from the worker, not at once.
  const riempita = async (atteso, cosa) => {
    await page.waitForFunction((a) => {
      const celle = Array.from(document.querySelectorAll('#celle input'));
      const n = Number(document.getElementById('dimensione').value);
      const righe = [];
      for (let i = 0; i < n; ++i) {
        righe.push(celle.filter((c) => Number(c.dataset.riga) === i)
          .sort((x, y) => x.dataset.colonna - y.dataset.colonna).map((c) => c.value));
      }
      return JSON.stringify(righe) === a;
    }, { timeout: 20000 }, JSON.stringify(atteso)).catch(() => {});
    verificaUguali(JSON.stringify(atteso), JSON.stringify(await griglia()), cosa);
  };
  for (const [dove, testoIncollato, atteso] of casi) {
    await incolla(page, dove, testoIncollato);
    await riempita(atteso, 'pasted ' + JSON.stringify(testoIncollato));
    verifica((await errori()) === '', 'no message for ' + JSON.stringify(testoIncollato));
  }
  // Sides, repeats and known terms on the left: summed as the student would.
  for (const [testoIncollato, atteso] of [['2x + 2x = 4\ny = 1', [['4', '0', '4'], ['0', '1', '1']]],
    ['2x + 3 = 5\n3y = 2x + 1', [['2', '0', '2'], ['-2', '3', '1']]]]) {
    await incolla(page, 'input[data-riga="0"][data-colonna="0"]', testoIncollato);
    await riempita(atteso, 'pasted ' + JSON.stringify(testoIncollato));
  }
  const prima = JSON.stringify(await griglia());
  const undici = Array.from({ length: 11 }, (_, i) =>
    Array.from({ length: 12 }, (_, j) => String(i + j)).join('\t')).join('\n');
  for (const [testoIncollato, parola] of [[undici, '10'],
    ['x + y = 1\nx - y = 0\nx = 2', 'quadrato'], ['2x + 3w = 5\ny = 1', 'non leggo il termine «3w»']]) {
    await page.$eval('#errori', (e) => { e.textContent = ''; });
    await incolla(page, 'input[data-riga="0"][data-colonna="0"]', testoIncollato);
    await page.waitForFunction(() => document.getElementById('errori').textContent !== '',
      { timeout: 20000 }).catch(() => {});
    const messaggio = await errori();
    verifica(messaggio.includes(parola) && messaggio.includes('Non è stato incollato nulla'),
      'refused paste ' + JSON.stringify(testoIncollato.slice(0, 40)) + ': ' + messaggio);
    verificaUguali(prima, JSON.stringify(await griglia()), 'a refused paste leaves the grid');
  }
  // One equation typed into a row's first cell, spread over its row by Enter,
  // which then solves; ½ in a cell is read as 1/2.
  await page.select('#dimensione', '2');
  await page.$eval('input[data-riga="1"][data-colonna="0"]', (c) => { c.value = ''; });
  await page.type('input[data-riga="1"][data-colonna="0"]', 'x = ½ + y');
  await page.$eval('input[data-riga="0"][data-colonna="0"]', (c) => { c.value = '1'; });
  await page.$eval('input[data-riga="0"][data-colonna="1"]', (c) => { c.value = '1'; });
  await page.$eval('input[data-riga="0"][data-colonna="2"]', (c) => { c.value = '½'; });
  const soluzioni = await mostrate(page);
  await page.focus('input[data-riga="1"][data-colonna="0"]');
  await page.keyboard.press('Enter');
  await riempita([['1', '1', '½'], ['1', '-1', '1/2']], 'an equation typed into a cell');
  await attendiSoluzione(page, soluzioni);
  const o = (await page.evaluate(() => window.cramer.risposte())).slice(-1)[0];
  const b = o ? o.b.map((v) => v.letto.testo || v.letto) : [];
  verifica(['["1/2","1/2"]', '["0.5","0.5"]'].includes(JSON.stringify(b)) &&
    (await testo(page)).includes('x1 = 0\n'),
    'x = ½ + y and x + y = ½ solved: ' + JSON.stringify(b));
}

// «Scrivi il sistema»: the textbook's lines with k, typed into the box, go
// into the grid and are discussed with the switch turned on by the program's
// reading.
async function scriviSistema(page) {
  await page.$eval('#scrivi-sistema', (d) => { d.open = true; });
  await page.$eval('#testo-sistema', (t) => { t.value = ''; });
  await page.type('#testo-sistema', 'kx + y = 1');
  await page.keyboard.press('Enter');
  await page.type('#testo-sistema', 'x + ky = k');
  const soluzioni = await mostrate(page);
  await page.click('#risolvi');
  await page.waitForFunction(() => document.getElementById('parametro').checked, { timeout: 20000 })
    .catch(() => {});
  verifica(await page.$eval('#parametro', (e) => e.checked), 'the box with k turns the switch on');
  await attendiSoluzione(page, soluzioni);
  await page.waitForFunction(() => window.cramer.testo().includes('D(k) = k^2 - 1'), ATTESA);
  const o = (await page.evaluate(() => window.cramer.risposte())).slice(-1)[0];
  verifica(o.modo === 'parametrico' &&
    JSON.stringify(o.discussione.valori_critici) === JSON.stringify(['-1', '1']) &&
    JSON.stringify(o.A.map((r) => r.map((v) => v.scritto))) === JSON.stringify([['k', '1'], ['1', 'k']]),
    'the box\'s system discussed: ' + JSON.stringify(o.discussione && o.discussione.valori_critici));
  // k = 1/3 typed beside the slider: the program's system at that k, solved
  // and drawn (kx + y = 1, x + ky = k: x = 0, y = 1 for every k but ±1).
  await page.$eval('#k-scritto', (e) => { e.value = ''; });
  await page.type('#k-scritto', '1/3');
  await page.keyboard.press('Enter');
  await page.$eval('#k-scritto', (e) => e.dispatchEvent(new Event('change')));
  await page.waitForFunction(() => document.getElementById('valore-k').textContent.includes('1/3') ||
    document.getElementById('valore-k').textContent.includes('1\u20443'), { timeout: 30000 }).catch(() => {});
  const figura = await page.evaluate(() => ({
    valore: document.getElementById('valore-k').textContent,
    didascalia: document.getElementById('didascalia').textContent,
    rette: document.querySelectorAll('#disegno .retta').length,
    equazioni: document.getElementById('legenda').textContent,
  }));
  verifica(/k = 1\/3|k = 1\u20443/.test(figura.valore) && figura.rette === 2 &&
    figura.equazioni.includes('3') && /0.*1|una sola/.test(figura.didascalia),
    'k = 1/3 typed: ' + JSON.stringify(figura));
  await page.$eval('#k-scritto', (e) => { e.value = 'abc'; e.dispatchEvent(new Event('change')); });
  await page.waitForFunction(() => document.getElementById('k-scritto').getAttribute('aria-invalid') === 'true',
    { timeout: 30000 }).catch(() => {});
  verifica((await page.$eval('#valore-k', (e) => e.textContent)).includes('non è un numero'),
    'a k that is no number is said so');
  // A line the program cannot read is named under the box, and nothing is sent.
  await page.$eval('#testo-sistema', (t) => { t.value = '2x + 3y = 8\n3y = 2w + 1'; });
  await page.click('#risolvi');
  await page.waitForFunction(() => document.getElementById('errori-sistema').textContent !== '',
    { timeout: 20000 }).catch(() => {});
  const messaggio = await page.$eval('#errori-sistema', (e) => e.textContent);
  verifica(messaggio.includes('non leggo il termine «2w»'), 'the box names the term: ' + messaggio);
  await page.$eval('#testo-sistema', (t) => { t.value = ''; });
  await page.$eval('#errori-sistema', (e) => { e.textContent = ''; });
  await page.$eval('#parametro', (e) => { e.checked = false; e.dispatchEvent(new Event('change')); });
}

// A refused cell says why, in the program's terms: a fraction without
// "Frazioni esatte" (and a button that switches it on), a value that is no
// number, an empty cell, a line too long, an exponent the exact mode refuses.
async function motiviCelle(page) {
  const riempi = async (valori) => {
    await page.select('#dimensione', '2');
    await page.$$eval('#celle input', (celle, v) => celle.forEach((c, k) => { c.value = v[k]; }), valori);
    await page.$eval('#errori', (e) => { e.textContent = ''; });
    await page.click('#risolvi');
    await page.waitForFunction(() => document.getElementById('errori').textContent !== '', ATTESA);
    return page.$eval('#errori', (e) => e.textContent);
  };
  await conOpzioni(page, true, false);
  // Row by row as the grid lays them out: a₁₁ a₁₂ b₁, a₂₁ a₂₂ b₂.
  let messaggio = await riempi(['1/2', '1', '2', 'x', '', '3']);
  for (const parte of ['a\u2081\u2081 è una frazione', 'a\u2082\u2081 non è un numero', 'a\u2082\u2082 è vuota']) {
    verifica(messaggio.includes(parte), 'the refusal says "' + parte + '": ' + messaggio);
  }
  verifica(!messaggio.includes('b\u2081'), 'a good cell is not named: ' + messaggio);
  await page.click('#errori button');
  verifica(await page.$eval('#esatto', (e) => e.checked), 'the button switches on the exact mode');
  // The program started again with -e (the click restarts it at once).
  await page.waitForFunction((p) => window.cramer.testo() === p, ATTESA,
    'Inserisci la dimensione del sistema lineare da risolvere, ' + PROMPT);
  messaggio = await riempi(['1e2000', '1', '2', '1'.repeat(200), '1', '3']);
  for (const parte of ['a\u2081\u2081 ha un esponente oltre 1000', 'a\u2082\u2081 ha più di 199 caratteri']) {
    verifica(messaggio.includes(parte), 'the refusal says "' + parte + '": ' + messaggio);
  }
}

// A phone (390x844, touch): the grid and Risolvi on the first screen, the
// switches folded under «Opzioni» below it, every control at least 44 CSS
// px each way (the switches opened first), the dark theme that a phone asks
// for with the contrast axe-core asks for, and at 360 px no scrolling of
// the page, not even with the widest grid, the terminal's 80 columns
// scrolling in their own box. A 2x2 solved from the grid brings the view to
// its solution, which is then printed.
async function telefono(browser) {
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
    page.on('pageerror', (errore) => verifica(false, 'error in the phone page: ' + errore.message));
    await page.goto('file://' + path.resolve(pagina));
    await page.waitForFunction((p) => window.cramer && window.cramer.testo().endsWith(p), ATTESA,
      PROMPT);
    const primo = await page.evaluate(() => ({
      risolvi: document.getElementById('risolvi').getBoundingClientRect().bottom,
      griglia: document.getElementById('celle').getBoundingClientRect().top,
      opzioni: document.getElementById('opzioni').getBoundingClientRect().top,
      aperte: document.getElementById('opzioni').open,
    }));
    verifica(primo.risolvi <= 844, 'on a phone Risolvi is on the first screen, its bottom at ' + primo.risolvi);
    verifica(!primo.aperte && primo.opzioni > primo.griglia,
      'on a phone the switches are folded under «Opzioni», below the grid: ' + JSON.stringify(primo));
    await page.click('#opzioni > summary');
    verifica(await page.$eval('#passi', (e) => e.getClientRects().length > 0), '«Opzioni» opens the switches');
    const piccoli = await page.$$eval('button, select, input, textarea, summary, .interruttore', (elementi) =>
      // A switch's box is its label's; the terminal's input is its own.
      elementi.filter((e) => e.getClientRects().length > 0 && !e.closest('.xterm') &&
        !(e.matches('input') && e.closest('.interruttore'))).map((e) => {
          const r = e.getBoundingClientRect();
          return { id: e.id || e.className || e.tagName, w: r.width, h: r.height };
        }).filter((r) => r.w < 44 || r.h < 44));
    verifica(piccoli.length === 0, 'on a phone targets under 44 px: ' + JSON.stringify(piccoli));
    const colonne = await page.evaluate(() => document.querySelector('.xterm-rows') &&
      document.querySelector('.xterm-helper-textarea') !== null);
    verifica(colonne, 'the phone page has its terminal');
    // Folded under «Il programma» on a phone; opened, 80 columns at least,
    // scrolled in its own box.
    verifica(await page.$eval('#vista-programma', (d) => !d.open), 'on a phone the terminal starts folded');
    await page.screenshot({ path: path.join(cartella, 'pagina-telefono.png') });
    await page.click('#vista-programma > summary');
    await page.waitForFunction(() => document.querySelector('#terminale').clientWidth > 0, ATTESA);
    const aperto = await page.evaluate(() => ({
      largo: document.documentElement.scrollWidth,
      righe: document.querySelector('.xterm-rows').textContent.length > 0,
    }));
    verifica(aperto.largo <= 390 && aperto.righe, 'the terminal opened on a phone: ' + JSON.stringify(aperto));
    await accessibile(page, 'on a phone');
    // Dark where the phone asks for it: the page's background and text
    // change, and axe-core finds their contrast enough.
    const chiaro = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    const scuro = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    const luce = (colore) => colore.match(/\d+/g).slice(0, 3).reduce((a, c) => a + Number(c), 0);
    verifica(luce(scuro) < 100 && luce(chiaro) > 600, 'the dark theme darkens the page: ' + chiaro + ' to ' + scuro);
    await page.screenshot({ path: path.join(cartella, 'pagina-telefono-scuro.png') });
    await accessibile(page, 'on a phone, dark');
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
    // The README's 2x2 from the grid: the view moves to the solution's
    // start, and the solution is printed.
    await page.select('#dimensione', '2');
    const celle = await page.$$('#celle input');
    const valori = ['1', '2', '5', '3', '4', '6'];
    for (let i = 0; i < valori.length; ++i) await celle[i].type(valori[i]);
    const soluzioni = await mostrate(page);
    await page.click('#risolvi');
    await attendiSoluzione(page, soluzioni);
    const cima = await page.$eval('#titolo-svolgimento', (t) => t.getBoundingClientRect().top);
    verifica(cima > -2 && cima < 100, 'after Risolvi the phone shows the solution from its start: ' + cima);
    await stampaPdf(page);
    await page.setViewport({ width: 360, height: 740, isMobile: true, hasTouch: true });
    await page.select('#dimensione', '10');
    const largo = await page.evaluate(() => document.documentElement.scrollWidth);
    verifica(largo <= 360, 'at 360 px the page scrolls sideways: ' + largo + ' px wide');
  } finally {
    await page.close();
  }
}

// A phone (390x844, touch) with «Metodo per i determinanti» on Sarrus: a
// 3x3 from the grid has each determinant drawn as a textbook draws it, the
// matrix with its first two columns again on its right and six diagonals,
// three marked + and three −, within the screen's width, and the chain of
// its products typeset under it. The screenshot: pagina-telefono-sarrus.png.
async function telefonoSarrus(browser) {
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
    page.on('pageerror', (errore) => verifica(false, 'error in the phone page: ' + errore.message));
    await page.goto('file://' + path.resolve(pagina));
    await page.waitForFunction((p) => window.cramer && window.cramer.testo().endsWith(p), ATTESA, PROMPT);
    await page.click('#opzioni > summary');
    await page.select('#metodo', 'sarrus');
    await page.waitForFunction((p) => window.cramer.testo().endsWith(p), ATTESA, PROMPT);
    await page.select('#dimensione', '3');
    const righe = [['2', '1', '-1', '8'], ['-3', '-1', '2', '-11'], ['-2', '1', '2', '-3']];
    const celle = await page.$$('#celle input');
    const valori = righe.flat();
    for (let i = 0; i < valori.length; ++i) await celle[i].type(valori[i]);
    const soluzioni = await mostrate(page);
    await page.click('#risolvi');
    await attendiSoluzione(page, soluzioni);
    await page.evaluate(() => window.cramer.mostrato());
    const schemi = await page.$$eval('#formule .sarrus svg', (svgs) => svgs.map((svg) => {
      const testi = [...svg.querySelectorAll('text')];
      const r = svg.getBoundingClientRect();
      return {
        nome: svg.dataset.formula,
        voci: testi.filter((t) => t.classList.contains('voce')).map((t) => t.textContent),
        segni: testi.filter((t) => t.classList.contains('segno')).map((t) => t.textContent).sort(),
        diagonali: svg.querySelectorAll('line.diagonale').length,
        etichetta: testi.filter((t) => !t.hasAttribute('class')).map((t) => t.textContent).join(),
        sinistra: r.left, destra: r.right, alto: r.height,
      };
    }));
    verifica(schemi.map((s) => s.nome + ':' + s.etichetta).join() === 'D:D =,D0:Dx =,D1:Dy =,D2:Dz =',
      'on a phone by Sarrus each determinant drawn and named: ' + JSON.stringify(schemi.map((s) => s.etichetta)));
    // The typed matrix as the page writes numbers, its columns 1 and 2 again.
    const atteso = righe.flatMap((r) => [0, 1, 2, 0, 1].map((j) => r[j].replace(/^-/, '\u2212')));
    const d = schemi[0] || {};
    verifica(JSON.stringify(d.voci) === JSON.stringify(atteso),
      'Sarrus\'s scheme with its repeated columns: ' + JSON.stringify(d.voci) + ', not ' + JSON.stringify(atteso));
    verifica(d.diagonali === 6 && JSON.stringify(d.segni) === JSON.stringify(['+', '+', '+', '\u2212', '\u2212', '\u2212']),
      'six diagonals, each with its sign: ' + d.diagonali + ' ' + JSON.stringify(d.segni));
    verifica(schemi.every((s) => s.sinistra >= 0 && s.destra <= 390 && s.alto > 60),
      'Sarrus\'s schemes within the phone\'s width: ' + JSON.stringify(schemi));
    const catena = await page.$eval('#formule .formula[data-formula="D"]:not(.sarrus)', (e) => e.textContent);
    verifica(/D=2⋅\(−1\)⋅2\+/.test(catena.replace(/\s/g, '')), 'D\'s products typeset under its scheme: ' + catena.slice(0, 120));
    const largo = await page.evaluate(() => document.documentElement.scrollWidth);
    verifica(largo <= 390, 'by Sarrus the phone page scrolls sideways: ' + largo + ' px wide');
    await page.$eval('#formule .sarrus', (e) => e.scrollIntoView({ block: 'start' }));
    await page.screenshot({ path: path.join(cartella, 'pagina-telefono-sarrus.png') });
  } finally {
    await page.close();
  }
}

(async () => {
  const browser = await avviaChromium(puppeteer, chromium);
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
    const primaTelefono = falliti();
    try {
      await telefono(browser);
    } catch (errore) {
      verifica(false, 'phone: ' + errore.message);
    }
    console.log((falliti() === primaTelefono ? 'ok: ' : 'FAILED: ') + 'phone');
    const primaSarrus = falliti();
    try {
      await telefonoSarrus(browser);
    } catch (errore) {
      verifica(false, 'phone, Sarrus: ' + errore.message);
    }
    console.log((falliti() === primaSarrus ? 'ok: ' : 'FAILED: ') + 'phone, Sarrus');
    for (const [nome, prova] of [['textbook\'s method', metodoLibro], ['README session', readme2x2],
      ['grid', griglia3x3],
      ['2x2 pictures', disegni2x2], ['pasted equations', incollaEquazioni],
      ['the system written', scriviSistema], ['exercises', esercizi],
      ['parameter', parametro],
      ['refused cells', motiviCelle],
      ['screen reader', lettoreDiSchermo], ['out of memory', memoria],
      ['24x24', grandeSistema]]) {
      const prima = falliti();
      try {
        await prova(page);
      } catch (errore) {
        const fine = JSON.stringify((await testo(page)).slice(-300));
        verifica(false, nome + ': ' + errore.message + '\n  the session ends: ' + fine);
      }
      console.log((falliti() === prima ? 'ok: ' : 'FAILED: ') + nome);
    }
  } finally {
    await browser.close();
  }
  process.exit(falliti() === 0 ? 0 : 1);
})().catch((errore) => {
  console.log('FAILED: ' + (errore && errore.stack || errore));
  process.exit(1);
});
