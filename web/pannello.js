// The panel beside the terminal: a second run of the program, with --json,
// reads every line the terminal's run reads, and each object it writes
// becomes the worked solution typeset (Svolgimento) and its picture
// (Figura). The panel owns that run and what it shows.
'use strict';
var Pannello = (function () {
  // The panel in the page's `elementi`, its runs workers that
  // `nuovoLavoratore()` makes, its formulas typeset by the KaTeX that
  // `caricaKatex()` promises (fetched with the first solution); systems above
  // `massimoN` unknowns are worked in the terminal only. `avvisi.mostrata()`
  // hears each solution shown whole.
  function crea(elementi, nuovoLavoratore, caricaKatex, massimoN, avvisi) {
    var MASSIMO_N = massimoN;
    var ATTESA = elementi.attesa.textContent;
    var corsa = null;         // the --json run: its worker, decoder, line, objects
    var mostrate = 0;         // worked solutions shown since the page opened
    var fermaFormule = null;  // stops the typesetting under way
    var katex = null;         // KaTeX, once it has come
    var inCoda = Promise.resolve();  // the objects waiting for it, in their order

    // The names and numbers of the notation the switch picks.
    function nomi(n) {
      return Notazione.nomi(n, elementi.notazione.checked);
    }

    // A new run of the program: a new --json run beside it, and the panel
    // empty until its first system.
    function avvia() {
      if (corsa) corsa.lavoratore.terminate();
      var questa = { lavoratore: nuovoLavoratore(), decodifica: new TextDecoder('utf-8'),
        riga: '', risposte: [] };
      corsa = questa;
      svuotaPannello(ATTESA);
      elementi.titoloSvolgimento.textContent = elementi.passi.checked ? 'La soluzione svolta' :
        'La soluzione';
      questa.lavoratore.onmessage = function (evento) { ricevi(questa, evento); };
      // Its failure costs the panel only; the terminal still has the solution.
      questa.lavoratore.onerror = function (evento) {
        evento.preventDefault();
        svuotaPannello('La soluzione svolta non si può mostrare: il suo calcolo si è interrotto. ' +
          'Quella del terminale resta valida.');
      };
      questa.lavoratore.postMessage({ tipo: 'avvia',
        argomenti: ['--json'].concat(elementi.esatto.checked ? ['--esatto'] : [],
          elementi.parametro.checked ? ['-k'] : [], metodo(elementi)) });
    }

    function svuotaPannello(messaggio) {
      if (fermaFormule) fermaFormule();
      fermaFormule = null;
      elementi.formule.replaceChildren();
      elementi.equazioni.replaceChildren();
      elementi.figura.hidden = true;
      elementi.disegno.replaceChildren();
      elementi.verdettoFigura.textContent = '';
      elementi.legenda.replaceChildren();
      elementi.didascalia.textContent = '';
      elementi.statoSvolgimento.textContent = '';
      elementi.attesa.textContent = messaggio;
      elementi.attesa.hidden = false;
    }

    // One object per line of its standard output; each complete one is shown.
    function ricevi(questa, evento) {
      if (evento.data.tipo !== 'uscita' || evento.data.fd !== 1) return;
      var righe = (questa.riga + questa.decodifica.decode(evento.data.byte, { stream: true })).split('\n');
      questa.riga = righe.pop();
      righe.forEach(function (testo) {
        var oggetto;
        try {
          oggetto = JSON.parse(testo);
        } catch (errore) {
          return;  // not an object of the program's: nothing to show
        }
        questa.risposte.push(oggetto);
        mostraQuandoPronta(questa, oggetto);
      });
    }

    // Shown at once where KaTeX is there, else once it has come (each
    // object in its turn, none of a run started again since).
    function mostraQuandoPronta(questa, o) {
      if (katex) {
        mostraSoluzione(o);
        return;
      }
      elementi.attesa.textContent = 'Preparo le formule…';
      inCoda = inCoda.then(caricaKatex).then(function (k) {
        katex = k;
        if (questa === corsa) mostraSoluzione(o);
      }, function () {
        if (questa === corsa) {
          svuotaPannello('Le formule non si sono potute scaricare: la soluzione è nel terminale, ' +
            'in «Il programma».');
        }
      });
    }

    function mostraSoluzione(o) {
      if (fermaFormule) fermaFormule();
      fermaFormule = null;
      elementi.attesa.hidden = true;
      equazioni(o);
      var figura = { titolo: '', svg: null, verdetto: null, legenda: [], frase: null };
      if (o.n > MASSIMO_N && o.esito !== Valori.ESITO.errore) {
        var p = document.createElement('p');
        p.textContent = 'La soluzione svolta si mostra qui per sistemi fino a ' + MASSIMO_N +
          ' incognite: quella di questo sistema è nel terminale.';
        elementi.formule.replaceChildren(p);
        mostrata(o);
      } else {
        fermaFormule = Svolgimento.mostra(elementi.formule, o, elementi.passi.checked, katex,
          function () { mostrata(o); }, elementi.notazione.checked);
        // A system with a parameter has no one picture.
        if (o.modo !== Valori.MODO.parametrico) figura = Figura.disegna(o, elementi.notazione.checked);
      }
      // Two equations with k: the picture at a value of k a slider picks,
      // stopping at each critical value.
      elementi.cursore.hidden = true;
      elementi.kScelto.hidden = true;
      elementi.k.oninput = null;
      elementi.kScritto.onchange = null;
      if (o.modo === Valori.MODO.parametrico && o.n === 2 && o.discussione && !o.discussione.fuori_portata) {
        var valori = Figura.valoriK(o);
        var fissa = Figura.finestraParametro(o, valori);
        var iniziale = valori.findIndex(function (v) { return v.caso >= 0; });
        if (iniziale < 0) iniziale = Math.floor(valori.length / 2);
        elementi.k.max = String(valori.length - 1);
        elementi.k.value = String(iniziale);
        var scegli = function () {
          var scelta = valori[Number(elementi.k.value)];
          elementi.valoreK.textContent = o.parametro + ' = ' + nomi(2).numero(Valori.leggibile(scelta.testo)) +
            (scelta.caso >= 0 ? ' (valore critico)' : '');
          elementi.k.setAttribute('aria-valuetext', elementi.valoreK.textContent);
          mostraFigura(Figura.disegnaParametro(o, scelta, fissa, elementi.notazione.checked));
        };
        elementi.k.oninput = scegli;
        elementi.kScritto.onchange = function () { valoreScritto(o); };
        elementi.kScritto.value = '';
        elementi.kScritto.removeAttribute('aria-invalid');
        elementi.cursore.hidden = false;
        elementi.kScelto.hidden = false;
        scegli();
        return;
      }
      mostraFigura(figura);
    }

    // The system as a student writes it, heading the printed solution; a
    // system with a parameter has its matrices only.
    function equazioni(o) {
      elementi.equazioni.replaceChildren();
      if (o.modo === Valori.MODO.parametrico || o.esito === Valori.ESITO.errore || !o.A ||
          o.n > MASSIMO_N) {
        return;
      }
      var N = nomi(o.n);
      var righe = o.A.map(function (riga, i) {
        return Figura.equazione(riga.map(function (c) { return c.letto; }), o.b[i].letto, N).tex;
      });
      katex.render('\\begin{cases}' + righe.join('\\\\') + '\\end{cases}', elementi.equazioni,
        { throwOnError: false, displayMode: true });
    }

    // The value of k typed into the box beside the slider: the program
    // puts it into the system (exactly) and solves that system, which is
    // drawn with its verdict.
    // Only the last value typed is answered: a slower answer for an earlier
    // one (each is a run of its own) never takes its place.
    var ultimoK = 0;
    function valoreScritto(o) {
      var testo = elementi.kScritto.value.trim();
      if (testo === '') return;
      var questo = ++ultimoK;
      var polinomi = [].concat.apply([], o.A.map(function (riga) {
        return riga.map(function (c) { return c.scritto; });
      })).concat(o.b.map(function (c) { return c.scritto; }));
      var lavoratore = nuovoLavoratore();
      lavoratore.onmessage = function (evento) {
        if (evento.data.tipo !== 'valori') return;
        lavoratore.terminate();
        if (questo !== ultimoK) return;
        var r = evento.data.risposta;
        if (r.errore) {
          elementi.kScritto.setAttribute('aria-invalid', 'true');
          elementi.valoreK.textContent = r.errore + '.';
          return;
        }
        elementi.kScritto.removeAttribute('aria-invalid');
        Esercizi.esegui(nuovoLavoratore, ['--esatto', '--json'], [String(o.n)].concat(r.valori, ['0']))
          .then(function (uscita) {
            if (questo !== ultimoK) return;
            var numerico = JSON.parse(uscita.split('\n')[0]);
            elementi.valoreK.textContent = o.parametro + ' = ' + nomi(2).numero(Valori.leggibile(r.k));
            elementi.k.setAttribute('aria-valuetext', elementi.valoreK.textContent);
            mostraFigura(Figura.disegna(numerico, elementi.notazione.checked));
          }, function () {
            if (questo !== ultimoK) return;
            elementi.valoreK.textContent = 'Il sistema per questo valore non si è potuto risolvere.';
          });
      };
      lavoratore.postMessage({ tipo: 'valori', polinomi: polinomi.join('\n'), k: testo });
    }

    function mostraFigura(figura) {
      elementi.titoloFigura.textContent = figura.titolo;
      elementi.verdettoFigura.textContent = figura.verdetto || '';
      elementi.verdettoFigura.hidden = !figura.verdetto;
      elementi.disegno.innerHTML = figura.svg || '';
      elementi.legenda.replaceChildren.apply(elementi.legenda, figura.legenda.map(function (voce) {
        var riga = document.createElement('li');
        var campione = document.createElement('span');
        campione.className = 'campione' + (voce.tratteggiata ? ' tratteggiata' : '');
        campione.style.borderTopColor = voce.colore;
        riga.append(campione);
        // The equation typeset (its fractions as fractions) for the eye, and
        // as a sentence for a screen reader.
        var equazione = document.createElement('span');
        equazione.setAttribute('aria-hidden', 'true');
        katex.render(voce.tex, equazione, { throwOnError: false, output: 'html' });
        var frase = document.createElement('span');
        frase.className = 'per-lettore';
        frase.textContent = voce.testo;
        riga.append(equazione, frase);
        return riga;
      }));
      elementi.didascalia.textContent = figura.frase || '';
      elementi.figura.hidden = figura.frase === null;
    }

    // All of a system's solution shows: counted (tests wait on the count) and
    // said to a screen reader.
    function mostrata(o) {
      mostrate += 1;
      if (avvisi && avvisi.mostrata) avvisi.mostrata(o);
      elementi.svolgimento.dataset.mostrate = String(mostrate);
      elementi.statoSvolgimento.textContent = o.esito === Valori.ESITO.errore ? '' :
        'Soluzione del sistema di ' + o.n + (o.n === 1 ? ' incognita' : ' incognite') + ' pronta' +
        (verdetto(o) ? ': ' + verdetto(o) : '') + '.';
    }

    // The answer in a sentence, for a screen reader: the unknowns up to four,
    // or the case.
    function verdetto(o) {
      var N = nomi(o.n);
      if (o.modo === Valori.MODO.parametrico) return 'la discussione al variare di ' + o.parametro;
      if (o.esito === Valori.ESITO.una && o.n <= 4) {
        return o.incognite.map(function (x, j) {
          return N.incognita(j) + ' = ' + N.numero(Valori.leggibile(x));
        }).join(N.programma ? ', ' : '; ');
      }
      return { una_soluzione: 'il sistema è determinato', nessuna_soluzione: 'il sistema è impossibile',
        infinite_soluzioni: 'il sistema è indeterminato' }[o.esito] || '';
    }

    return {
      avvia: avvia,
      // A line, or the end of the input, for the --json run as for the other.
      ingresso: function (messaggio) { if (corsa) corsa.lavoratore.postMessage(messaggio); },
      // The objects written since the last start, one per system.
      risposte: function () { return corsa ? corsa.risposte : []; },
      // The last solution again, in the notation the switch now says.
      ridisegna: function () {
        if (katex && corsa && corsa.risposte.length > 0) {
          mostraSoluzione(corsa.risposte[corsa.risposte.length - 1]);
        }
      },
    };
  }

  // The method chosen for the determinants as the program's option: none
  // for the first row, its default, which the textbook's way keeps in the
  // terminal's notation; a line's number as a person counts.
  function metodo(elementi) {
    var scelto = elementi.metodo.value;
    if (scelto === 'prima-riga' || (scelto === 'libro' && elementi.notazione.checked)) return [];
    if (scelto === 'riga' || scelto === 'colonna') {
      var numero = Math.max(1, Math.floor(Number(elementi.numeroLinea.value)) || 1);
      scelto += '=' + numero;
    }
    return ['--metodo', scelto];
  }

  return { crea: crea, metodo: metodo };
})();
