// The host of the browser's platform (platform_web.cpp). In a page, the object
// Module.ospite that the page's worker gives: its reads and its key wait for
// the person at the terminal, which the program waits for without blocking the
// worker (Asyncify). Under node: the process's own file descriptors.
mergeInto(LibraryManager.library, {
  $ospiteNode: {
    // The errno of this C library for a failed call of node's fs.
    errno: function (error) {
      return ERRNO_CODES[error.code] || ERRNO_CODES.EIO;
    },
    // A pause without spinning, while a descriptor set non-blocking is not ready.
    attendi: function () {
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 5);
    },
    // At most `size` bytes of standard input into the heap at `buffer`: their
    // count, 0 at its end, or a negative errno.
    leggi: function (buffer, size) {
      var fs = require('fs');
      for (;;) {
        try {
          return fs.readSync(0, HEAPU8, buffer, size, null);
        } catch (error) {
          if (error.code === 'EOF') return 0;
          if (error.code !== 'EAGAIN') return -ospiteNode.errno(error);
          ospiteNode.attendi();
        }
      }
    },
  },
  $ospiteNode__deps: ['$ERRNO_CODES'],

  cramer_leggi__deps: ['$ospiteNode', '$Asyncify'],
  cramer_leggi: function (buffer, size, attesa) {
    if (Module['ospite']) {
      return Asyncify.handleAsync(async function () {
        // The order of the C++ enum class Attesa.
        var nome = ['valore', 'dimensione', 'riga', 'correzione'][attesa];
        var bytes = await Module['ospite'].leggi(size, nome);
        HEAPU8.set(bytes, buffer);
        return bytes.length;
      });
    }
    // With CRAMER_LETTURE_ASINCRONE set (a test), each read under node waits
    // for a turn of node's loop first, as the page's wait for the person at
    // the terminal: the program unwinds and resumes through Asyncify at
    // every read, as in a page.
    if (process.env['CRAMER_LETTURE_ASINCRONE']) {
      return Asyncify.handleAsync(function () {
        return new Promise(function (fatto) { setImmediate(fatto); }).then(function () {
          return ospiteNode.leggi(buffer, size);
        });
      });
    }
    return ospiteNode.leggi(buffer, size);
  },

  cramer_scrivi__deps: ['$ospiteNode'],
  cramer_scrivi: function (fd, bytes, size) {
    if (Module['ospite']) {
      Module['ospite'].scrivi(fd, HEAPU8.slice(bytes, bytes + size));
      return 0;
    }
    var fs = require('fs');
    var done = 0;
    while (done < size) {
      try {
        done += fs.writeSync(fd, HEAPU8, bytes + done, size - done);
      } catch (error) {
        if (error.code !== 'EAGAIN') return -ospiteNode.errno(error);
        ospiteNode.attendi();
      }
    }
    return 0;
  },

  cramer_ambiente: function (name, buffer, size) {
    if (Module['ospite'] || typeof process === 'undefined') return -1;
    var value = process.env[UTF8ToString(name)];
    if (value === undefined) return -1;
    stringToUTF8(value, buffer, size);
    return 0;
  },

  cramer_terminale: function (fd) {
    if (Module['ospite']) return Module['ospite'].terminale(fd) ? 1 : 0;
    return require('tty').isatty(fd) ? 1 : 0;
  },

  cramer_ingresso_attende: function () {
    if (Module['ospite']) return 1;
    try {
      return require('fs').fstatSync(0).isFile() ? 0 : 1;
    } catch (error) {
      return 1;
    }
  },

  cramer_tasto__deps: ['$ospiteNode', '$Asyncify'],
  cramer_tasto: function () {
    if (Module['ospite']) {
      return Asyncify.handleAsync(function () {
        return Module['ospite'].tasto();
      });
    }
    // One key, not echoed, as the terminal gives it in raw mode.
    var tty = require('tty');
    var input = new tty.ReadStream(0);
    input.setRawMode(true);
    var key = new Uint8Array(1);
    for (;;) {
      try {
        require('fs').readSync(0, key, 0, 1, null);
        break;
      } catch (error) {
        if (error.code !== 'EAGAIN') break;
        ospiteNode.attendi();
      }
    }
    input.setRawMode(false);
    input.pause();
  },
});
