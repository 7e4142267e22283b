// The page as a web site for any static host with HTTPS (or localhost),
// split so that the first screen comes first on a slow phone: a small
// index.html (the grid, its styles and the page's scripts) that shows the
// grid at once; beside it the program's wasm, which the page compiles while
// the student types, and the worker's script; KaTeX with its fonts
// (katex.js), fetched for the first solution; the terminal's library
// (terminale.js), fetched when the terminal is first open. A web app
// manifest (Italian name, icons, standalone display) and a service worker
// that keeps every one of these files, so that once visited the site opens
// and solves offline and installs on a phone's home screen. The one-file
// page (cramer.html) still opens from disk.
// Usage: node sito.js OUTPUT_DIR VERSION CRAMER_PAGINA_JS NODE_MODULES
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const pagina = require('./componi.js');

const [cartella, versione, programma, moduli] = process.argv.slice(2);
if (!moduli) {
  console.error('usage: node sito.js OUTPUT_DIR VERSION CRAMER_PAGINA_JS NODE_MODULES');
  process.exit(2);
}

const ACCENTO = [0x1f, 0x5f, 0xa8];

// A PNG of the icon: the accent's square with the white brackets of a
// matrix around three rows of entries, as the program draws a system.
function icona(lato) {
  const pixel = Buffer.alloc(lato * lato * 3);
  const colora = (x0, y0, x1, y1, colore) => {
    for (let y = Math.round(y0 * lato); y < Math.round(y1 * lato); ++y) {
      for (let x = Math.round(x0 * lato); x < Math.round(x1 * lato); ++x) {
        pixel.set(colore, (y * lato + x) * 3);
      }
    }
  };
  const bianco = [0xff, 0xff, 0xff];
  colora(0, 0, 1, 1, ACCENTO);
  for (const [sinistra, verso] of [[0.2, 1], [0.8, -1]]) {
    const esterno = verso > 0 ? sinistra : sinistra - 0.06;
    colora(esterno, 0.2, esterno + 0.06, 0.8, bianco);
    const braccio = verso > 0 ? sinistra : sinistra - 0.14;
    colora(braccio, 0.2, braccio + 0.14, 0.26, bianco);
    colora(braccio, 0.74, braccio + 0.14, 0.8, bianco);
  }
  for (let i = 0; i < 3; ++i) {
    for (let j = 0; j < 3; ++j) {
      const x = 0.33 + j * 0.13, y = 0.31 + i * 0.15;
      colora(x, y, x + 0.08, y + 0.08, bianco);
    }
  }
  // Each row behind a filter byte of its own, 0: none.
  const righe = Buffer.alloc(lato * (lato * 3 + 1));
  for (let y = 0; y < lato; ++y) pixel.copy(righe, y * (lato * 3 + 1) + 1, y * lato * 3, (y + 1) * lato * 3);
  const intestazione = Buffer.alloc(13);
  intestazione.writeUInt32BE(lato, 0);
  intestazione.writeUInt32BE(lato, 4);
  intestazione.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB, deflate, no filter set, no interlace
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    blocco('IHDR', intestazione), blocco('IDAT', zlib.deflateSync(righe)),
    blocco('IEND', Buffer.alloc(0))]);
}

// A chunk of a PNG: length, type, data and the CRC-32 of type and data.
function blocco(tipo, dati) {
  const corpo = Buffer.concat([Buffer.from(tipo, 'ascii'), dati]);
  const lunghezza = Buffer.alloc(4);
  lunghezza.writeUInt32BE(dati.length, 0);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(corpo), 0);
  return Buffer.concat([lunghezza, corpo, crc]);
}

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return (crc ^ 0xffffffff) >>> 0;
}

const manifesto = {
  name: 'cramer: sistemi lineari con la regola di Cramer',
  short_name: 'cramer',
  description: 'Risolve i sistemi lineari con la regola di Cramer, con la soluzione svolta.',
  lang: 'it',
  start_url: './',
  scope: './',
  display: 'standalone',
  background_color: '#fafafa',
  theme_color: '#' + ACCENTO.map((c) => c.toString(16).padStart(2, '0')).join(''),
  icons: [192, 512].map((lato) => ({
    src: 'icona-' + lato + '.png', sizes: lato + 'x' + lato, type: 'image/png', purpose: 'any',
  })),
};

// The page's libraries and program, each a file of its own.
const file = {
  'lavoratore.js': pagina.lavoratore(programma),
  'cramer.wasm': pagina.wasm(programma),
  'katex.js': pagina.libreria(pagina.stileKatex(moduli), pagina.scriptKatex(moduli)),
  'terminale.js': pagina.libreria(pagina.stileXterm(moduli), pagina.scriptXterm(moduli)),
  'manifest.webmanifest': JSON.stringify(manifesto, null, 2) + '\n',
  'icona-192.png': icona(192),
  'icona-512.png': icona(512),
};

// The index: the page with its manifest, and the service worker registered
// where there is one to register (not from disk) once the page has loaded
// and the program is compiled, so that its own fetches never hold up what
// the first screen needs.
file['index.html'] = pagina.componi(Object.assign(pagina.partiComuni(versione, moduli), {
  SENZA_RETE: 'Dopo la prima visita funziona anche senza rete.',
  STILI_LIBRERIE: '',
  SCRIPT_LIBRERIE: '',
  TESTA_SITO: '<link rel="manifest" href="manifest.webmanifest">\n' +
    '<meta name="theme-color" content="' + manifesto.theme_color + '">\n' +
    '<link rel="icon" href="icona-192.png">',
  FINE_SITO: `<script>
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  Promise.all([new Promise(function (fatto) {
    if (document.readyState === 'complete') fatto(); else addEventListener('load', fatto);
  }), Risorse.compila().catch(function () {})]).then(function () {
    navigator.serviceWorker.register('sw.js');
  });
}
</script>`,
}));

// The service worker: every file in one cache named by the version and the
// files' contents (a new build is a new worker), taken on install; every
// request answered from it first, the network only for what it lacks; the
// index for any page of the site; older caches dropped. The index is kept
// once, as ./, and the host sends each file once: what the page has
// fetched already comes from the browser's own cache, revalidated. A new
// worker waits for the pages of the old one to close: a page open across
// an update keeps fetching its own version's worker script and libraries,
// which the wasm it compiled fits.
const impronta = crypto.createHash('sha256');
for (const nome of Object.keys(file).sort()) impronta.update(nome).update(file[nome]);
const PRESI = ['./'].concat(Object.keys(file).filter((nome) => nome !== 'index.html').sort());
const lavoratoreSito = `'use strict';
const CACHE = 'cramer-${versione}-${impronta.digest('hex').slice(0, 12)}';
self.addEventListener('install', (evento) => {
  evento.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(${JSON.stringify(PRESI)})));
});
self.addEventListener('activate', (evento) => {
  evento.waitUntil(caches.keys().then((nomi) => Promise.all(nomi.filter((nome) => nome !== CACHE)
    .map((nome) => caches.delete(nome)))).then(() => self.clients.claim()));
});
self.addEventListener('fetch', (evento) => {
  if (evento.request.method !== 'GET') return;
  evento.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(evento.request, { ignoreSearch: true })
      .then((trovato) => trovato || (evento.request.mode === 'navigate' ? cache.match('./') : undefined))
      .then((trovato) => trovato || fetch(evento.request))));
});
`;
file['sw.js'] = lavoratoreSito;

fs.rmSync(cartella, { recursive: true, force: true });
fs.mkdirSync(cartella, { recursive: true });
for (const [nome, contenuto] of Object.entries(file)) fs.writeFileSync(path.join(cartella, nome), contenuto);
