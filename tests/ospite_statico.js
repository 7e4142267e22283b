// A folder served as a static web host serves it, on 127.0.0.1 only: each
// file with its type, gzipped where the browser takes it (not the PNGs,
// which are compressed already), with an ETag that a revalidation answers
// with 304 and no body, and no Cache-Control (the browser revalidates what
// it keeps). It counts what it sends, and each file sent with its body.
// Given a link (`rete`: latency in ms, bits per second), every answer waits
// the latency and all of them share the link's rate, as a phone's network
// would carry them to the page and to its service worker alike.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TIPI = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
};
const COMPRESSI = new Set(['.png']);

// Serves `cartella` on a free port. Resolves to { indirizzo, byte(),
// inviati(), azzera(), chiudi() }: byte() the bytes written to the sockets
// (headers included), inviati() the paths sent with a body and how often.
function servi(cartella, rete) {
  const radice = path.resolve(cartella);
  const prese = new Set();
  let byte = 0;  // written by the sockets closed
  let inviati = {};
  let liberoDa = 0;  // when the link has sent what it was given
  function invia(risposta, stato, intestazioni, corpo) {
    if (!rete) {
      risposta.writeHead(stato, intestazioni);
      risposta.end(corpo);
      return;
    }
    setTimeout(() => {
      risposta.writeHead(stato, intestazioni);
      let fatto = 0;
      const prossimo = () => {
        const pezzo = corpo ? corpo.subarray(fatto, fatto + 8192) : Buffer.alloc(0);
        fatto += pezzo.length;
        const ora = Date.now();
        liberoDa = Math.max(ora, liberoDa) + pezzo.length * 8000 / rete.bitAlSecondo;
        setTimeout(() => {
          if (!corpo || fatto >= corpo.length) {
            risposta.end(pezzo);
          } else {
            risposta.write(pezzo);
            prossimo();
          }
        }, liberoDa - ora);
      };
      prossimo();
    }, rete.latenza);
  }
  const server = http.createServer((richiesta, risposta) => {
    const nome = decodeURIComponent(new URL(richiesta.url, 'http://127.0.0.1').pathname);
    const file = path.join(radice, nome.endsWith('/') ? nome + 'index.html' : nome);
    if (!file.startsWith(radice + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      invia(risposta, 404, {});
      return;
    }
    const corpo = fs.readFileSync(file);
    const etag = '"' + crypto.createHash('sha1').update(corpo).digest('hex').slice(0, 16) + '"';
    const intestazioni = {
      'Content-Type': TIPI[path.extname(file)] || 'application/octet-stream',
      'ETag': etag,
      'Last-Modified': fs.statSync(file).mtime.toUTCString(),
      'Vary': 'Accept-Encoding',
    };
    if (richiesta.headers['if-none-match'] === etag) {
      invia(risposta, 304, intestazioni);
      return;
    }
    let inviato = corpo;
    if (!COMPRESSI.has(path.extname(file)) && /\bgzip\b/.test(richiesta.headers['accept-encoding'] || '')) {
      inviato = zlib.gzipSync(corpo);
      intestazioni['Content-Encoding'] = 'gzip';
    }
    intestazioni['Content-Length'] = inviato.length;
    inviati[nome] = (inviati[nome] || 0) + 1;
    invia(risposta, 200, intestazioni, richiesta.method === 'HEAD' ? undefined : inviato);
  });
  // What the sockets of the past wrote, and each open one so far.
  server.on('connection', (presa) => {
    prese.add(presa);
    presa.on('close', () => {
      byte += presa.bytesWritten;
      prese.delete(presa);
    });
  });
  const scritti = () => byte + Array.from(prese).reduce((somma, p) => somma + p.bytesWritten, 0);
  let base = 0;
  return new Promise((pronto) => server.listen(0, '127.0.0.1', () => pronto({
    indirizzo: 'http://127.0.0.1:' + server.address().port + '/',
    byte: () => scritti() - base,
    inviati: () => Object.assign({}, inviati),
    azzera: () => {
      base = scritti();
      inviati = {};
    },
    chiudi: () => new Promise((fatto) => {
      for (const presa of prese) presa.destroy();
      server.close(() => fatto());
    }),
  })));
}

module.exports = { servi };
