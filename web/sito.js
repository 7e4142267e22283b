// The page as a web site for any static host with HTTPS (or localhost): the
// page as index.html with a web app manifest (Italian name, icons, standalone
// display) and a service worker that keeps everything the page needs, so
// that once visited it opens and solves offline and installs on a phone's
// home screen. The page alone (cramer.html) still opens from disk.
// Usage: node sito.js PAGE_HTML OUTPUT_DIR VERSION
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [pagina, cartella, versione] = process.argv.slice(2);
if (!versione) {
  console.error('usage: node sito.js PAGE_HTML OUTPUT_DIR VERSION');
  process.exit(2);
}

const ACCENTO = [0x1f, 0x5f, 0xa8];
const FILE = ['./', 'index.html', 'manifest.webmanifest', 'icona-192.png', 'icona-512.png'];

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

// The service worker: everything in one cache of this version, taken on
// install; every request answered from it first, the network only for what
// it lacks; older versions' caches dropped.
const lavoratore = `'use strict';
const CACHE = 'cramer-${versione}';
self.addEventListener('install', (evento) => {
  evento.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(${JSON.stringify(FILE)}))
    .then(() => self.skipWaiting()));
});
self.addEventListener('activate', (evento) => {
  evento.waitUntil(caches.keys().then((nomi) => Promise.all(nomi.filter((nome) => nome !== CACHE)
    .map((nome) => caches.delete(nome)))).then(() => self.clients.claim()));
});
self.addEventListener('fetch', (evento) => {
  if (evento.request.method !== 'GET') return;
  evento.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(evento.request, { ignoreSearch: true }).then((trovato) => trovato || fetch(evento.request))));
});
`;

// The page with its manifest, and the worker registered where there is one
// to register (not from disk).
const testa = '<link rel="manifest" href="manifest.webmanifest">\n' +
  '<meta name="theme-color" content="' + manifesto.theme_color + '">\n' +
  '<link rel="icon" href="icona-192.png">\n</head>';
const registra = '<script>\nif (\'serviceWorker\' in navigator && location.protocol !== \'file:\') ' +
  'navigator.serviceWorker.register(\'sw.js\');\n</script>\n</body>';
const html = fs.readFileSync(pagina, 'utf8');
if (!html.includes('</head>') || !html.includes('</body>')) throw new Error(pagina + ': no head or body');
fs.mkdirSync(cartella, { recursive: true });
fs.writeFileSync(path.join(cartella, 'index.html'),
  html.replace('</head>', () => testa).replace(/<\/body>(?![\s\S]*<\/body>)/, () => registra));
fs.writeFileSync(path.join(cartella, 'manifest.webmanifest'), JSON.stringify(manifesto, null, 2) + '\n');
fs.writeFileSync(path.join(cartella, 'sw.js'), lavoratore);
for (const lato of [192, 512]) fs.writeFileSync(path.join(cartella, 'icona-' + lato + '.png'), icona(lato));
