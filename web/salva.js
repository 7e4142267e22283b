// What leaves the page: the session saved as text, the worked solution as
// a page of its own, a page made of any part of this one (the worksheet's),
// and what is printed: the worked solution once there is one, else the
// session's text.
'use strict';
var Salva = (function () {
  // The buttons and parts of the page's `elementi`; `sessione()` the text
  // of the program's session.
  function crea(elementi, sessione) {
    function scarica(contenuto, tipo, nome) {
      var collegamento = document.createElement('a');
      collegamento.href = URL.createObjectURL(new Blob([contenuto], { type: tipo }));
      collegamento.download = nome;
      document.body.appendChild(collegamento);
      collegamento.click();
      collegamento.remove();
      setTimeout(function () { URL.revokeObjectURL(collegamento.href); }, 10000);
    }

    // The session as UTF-8 text.
    elementi.salva.addEventListener('click', function () {
      scarica(sessione(), 'text/plain;charset=utf-8', 'cramer-sessione.txt');
    });

    // A page of its own around `corpo`, which any browser opens: the page's
    // styles and fonts inside, nothing to fetch and no script.
    function paginaDi(titolo, corpo) {
      var stili = Array.prototype.map.call(document.querySelectorAll('head style'), function (s) {
        return s.textContent;
      }).filter(function (testo) { return testo.indexOf('.xterm') < 0; });
      return '<!DOCTYPE html>\n<html lang="it">\n<head>\n<meta charset="utf-8">\n' +
        '<meta name="viewport" content="width=device-width, initial-scale=1">\n' +
        '<title>' + titolo + '</title>\n<style>\n' + stili.join('\n') +
        '\nbody { max-width: 60rem; } #svolgimento-file { border: none; }\n</style>\n</head>\n<body>\n' +
        '<section id="svolgimento-file">' + corpo + '</section>\n</body>\n</html>\n';
    }

    // The worked solution as a page of its own: the panel as typeset.
    elementi.salvaSoluzione.addEventListener('click', function () {
      var copia = document.getElementById('svolgimento').cloneNode(true);
      copia.querySelectorAll('#svolgimento-attesa, #svolgimento-stato').forEach(function (e) {
        e.remove();
      });
      copia.querySelectorAll('[id]').forEach(function (e) { e.removeAttribute('id'); });
      copia.removeAttribute('aria-labelledby');
      scarica(paginaDi('cramer: la soluzione svolta', copia.innerHTML), 'text/html;charset=utf-8',
        'cramer-soluzione.html');
    });
    // Printed: the worked solution once there is one, else the session's text.
    window.addEventListener('beforeprint', function () {
      elementi.stampa.textContent = sessione();
      document.body.classList.toggle('stampa-soluzione', elementi.formule.childElementCount > 0);
      // On paper nothing folds: the minors' working is printed too.
      elementi.formule.querySelectorAll('details').forEach(function (d) { d.open = true; });
    });

    return { scarica: scarica, paginaDi: paginaDi };
  }

  return { crea: crea };
})();
