// The worked solution typeset: from one --json object of the program, the
// system as matrices, then the program's steps (its field passi): each
// sentence of its table, each formula tree in TeX, for a system with or
// without a parameter. blocchi() says what to show (sentences and TeX);
// mostra() puts it in the page with KaTeX. Every number is the program's
// own text.
'use strict';
var Svolgimento = (function () {
  var V = typeof Valori !== 'undefined' ? Valori : require('./valori.js');
  var Nomi = typeof Notazione !== 'undefined' ? Notazione : require('./notazione.js');
  var F = typeof Frasi !== 'undefined' ? Frasi : require('./frasi.js');
  var INTERO_O_FRAZIONE = /^(-?)(\d+)(?:\/(\d+))?$/;
  var DECIMALE = /^(-?)(\d+(?:\.\d+)?)(?:e([+-])(\d+))?$/;
  var COLORE_NOTI = '#1a7f37';
  // Sarrus's diagonals: descending ones added, ascending ones subtracted.
  var COLORE_PIU = '#0b5cad';
  var COLORE_MENO = '#b3261e';
  var APICI = '\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079';

  // Text that is not a number, shown as it is.
  function comeTesto(testo) {
    return '\\text{' + testo.replace(/[\\{}$&#^_%~]/g, function (c) {
      return c === '\\' ? '\\textbackslash{}' : c === '~' ? '\\textasciitilde{}' :
        c === '^' ? '\\textasciicircum{}' : '\\' + c;
    }) + '}';
  }

  // A free parameter's name as the program chose it ("t", "s", "t4") in
  // TeX: its number as a subscript.
  function parametro(nome) {
    return nome.replace(/^([a-z])([0-9]+)$/, '$1_{$2}');
  }

  // A form { costante, coefficienti } of the general solution in TeX: the
  // constant, then each parameter with its coefficient, zeros left out.
  function lineare(l) {
    var parti = [];
    if (!V.zero(l.costante)) parti.push([V.negativo(l.costante), tex(assoluto(l.costante))]);
    l.coefficienti.forEach(function (c, j) {
      if (V.zero(c)) return;
      parti.push([V.negativo(c), (V.uno(c) ? '' : tex(assoluto(c))) + parametro(l.nomi[j])]);
    });
    if (parti.length === 0) return '0';
    return parti.map(function (parte, i) {
      return (i === 0 ? (parte[0] ? '-' : '') : parte[0] ? ' - ' : ' + ') + parte[1];
    }).join('');
  }

  function eLineare(valore) {
    return valore !== null && typeof valore === 'object' && 'costante' in valore;
  }

  function assoluto(valore) {
    return V.testo(valore).replace(/^-/, '');
  }

  // A value in TeX: fractions as fractions (`alta`: full size, inside another
  // fraction), 1.5e-07 as 1.5·10^-7; a form in the parameters as one.
  function tex(valore, alta) {
    if (eLineare(valore)) return lineare(valore);
    var t = V.testo(valore);
    var m = INTERO_O_FRAZIONE.exec(t);
    if (m) return m[1] + (m[3] ? (alta ? '\\dfrac{' : '\\frac{') + m[2] + '}{' + m[3] + '}' : m[2]);
    m = DECIMALE.exec(t);
    if (m) {
      if (!m[4]) return m[1] + m[2];
      var potenza = '10^{' + (m[3] === '-' ? '-' : '') + String(Number(m[4])) + '}';
      return m[1] + (m[2] === '1' ? potenza : '{' + m[2] + '\\cdot ' + potenza + '}');
    }
    if (/^-?nan$/.test(t)) return (t.charAt(0) === '-' ? '-' : '') + '\\text{nan}';
    if (/^-?inf$/.test(t)) return (t.charAt(0) === '-' ? '-' : '') + '\\infty';
    return comeTesto(t);
  }

  // Rows of TeX between brackets ("bmatrix") or bars ("vmatrix"); `colorata`
  // is the column drawn in the known terms' colour.
  function matrice(righe, ambiente, colorata) {
    // Rows of full-size fractions apart, so that none touches the next.
    var frazioni = righe.some(function (riga) { return riga.some(function (c) { return /frac/.test(c); }); });
    return '\\begin{' + ambiente + '}' + righe.map(function (riga) {
      return riga.map(function (cella, j) {
        return j === colorata ? '\\textcolor{' + COLORE_NOTI + '}{' + cella + '}' : cella;
      }).join(' & ');
    }).join(frazioni ? ' \\\\[6pt] ' : ' \\\\ ') + '\\end{' + ambiente + '}';
  }

  // A real whose printed digits are not its value, as the program says; a
  // form in the parameters with such a real in it.
  function approssimato(valore) {
    if (eLineare(valore)) return approssimato(valore.costante) || valore.coefficienti.some(approssimato);
    return valore !== null && typeof valore === 'object' && valore.approssimato === true;
  }

  // A name of the program's steps (src/passi.hpp) by its role, in TeX, of
  // a system of n unknowns.
  function nomeTex(f, N, n) {
    var i = f.indice;
    if (f.funzione) return nomeTex(Object.assign({}, f, { funzione: false }), N, n) + '(' + N.lettera + ')';
    switch (f.ruolo) {
      case 'parametro': return N.lettera;
      case 'incognita': return N.incognitaTex(i);
      case 'determinante': return i === null ? 'D' : N.determinanteTex(i);
      case 'minore':
        if (f.colonna !== undefined) {
          return f.lettera + '_{' + N.indice(i) + (N.programma ? ',' : '') + N.indice(f.colonna) + '}';
        }
        return i === null ? f.lettera : f.lettera + '_{' + N.indice(i) + '}';
      case 'orlato': return 'O_{' + i + '}';
      case 'noto': return N.notoTex(i);
      case 'libero': return parametro(f.nome);
      case 'indice': return i === n ? 'b' : N.indice(i);
      case 'rango': return '\\operatorname{rango}(' + (i === 0 ? 'A' : 'A|b') + ')';
      default: return comeTesto(nomeTesto(f, N, n));
    }
  }

  // The same name in a sentence's text.
  function nomeTesto(f, N, n) {
    var i = f.indice;
    if (f.funzione) return nomeTesto(Object.assign({}, f, { funzione: false }), N, n) + '(' + N.lettera + ')';
    switch (f.ruolo) {
      case 'parametro': return N.lettera;
      case 'incognita': return N.incognita(i);
      case 'determinante': return i === null ? 'D' : N.determinante(i);
      case 'minore':
        if (f.colonna !== undefined) {
          return N.programma ? f.lettera + '(' + N.indice(i) + ',' + N.indice(f.colonna) + ')' :
            f.lettera + N.indice(i) + N.indice(f.colonna);
        }
        return i === null ? f.lettera : f.lettera + N.indice(i);
      case 'orlato': return 'O' + i;
      case 'noto': return N.noto(i);
      case 'libero': return f.nome;
      case 'indice': return i === n ? 'b' : N.indice(i);
      case 'matrice': return N.matrice(i);
      case 'colonna': return N.colonna(i);
      case 'rango': return i === 0 ? 'rango(A)' : 'rango(A|b)';
      case 'ordinale': return F.frasi.kOrdinali.split(' ')[i] || String(i + 1) + '\u00aa';
    }
    throw new Error('a name of an unknown role: ' + f.ruolo);
  }

  // A form of the steps (a constant, then each coefficient and its
  // parameter's name) as lineare() takes one.
  function formaDi(f) {
    var forma = { costante: f.parti[0].valore, coefficienti: [], nomi: [] };
    for (var j = 1; j + 1 < f.parti.length; j += 2) {
      forma.coefficienti.push(f.parti[j].valore);
      forma.nomi.push(f.parti[j + 1].nome);
    }
    return forma;
  }

  // A polynomial node's coefficients, the constant first, as texts.
  function coefficienti(f) {
    return f.parti.map(function (c) { return c.valore; });
  }

  // A polynomial factored (a fattori node): its constant, then each factor
  // in brackets with its power; a factor of degree 2 or more alone, after
  // no constant, without them.
  function fattoriTex(f, l) {
    var fattori = f.parti.slice(1);
    var costante = f.parti[0].valore;
    var t = tex(costante);
    if (V.uno(costante) && fattori.length > 0) t = V.negativo(costante) ? '-' : '';
    fattori.forEach(function (p) {
      var c = coefficienti(p);
      var solo = t === '' && fattori.length === 1 && !(p.potenza > 1) && c.length > 2;
      var k = c.length === 2 && V.zero(c[0]) && V.uno(c[1]) && !V.negativo(c[1]);
      var corpo = solo || k ? polinomio(c, l) : '\\left(' + polinomio(c, l) + '\\right)';
      t += p.potenza > 1 ? (k ? corpo : '{' + corpo + '}') + '^{' + p.potenza + '}' : corpo;
    });
    return t;
  }

  // A form in the free parameters whose coefficients may be polynomials,
  // fractions of them or numbers with roots: each such in brackets.
  function lineareTex(f, N, n) {
    var parti = [];
    var costante = f.parti[0];
    if (!zeroFormula(costante)) parti.push(formulaTex(costante, N, n));
    for (var j = 1; j + 1 < f.parti.length; j += 2) {
      var c = f.parti[j];
      var nome = parametro(f.parti[j + 1].nome);
      if (zeroFormula(c)) continue;
      if (c.nodo === 'valore') {
        var meno = V.negativo(c.valore);
        parti.push((parti.length ? (meno ? ' - ' : ' + ') : (meno ? '-' : '')) +
          (V.uno(assoluto(c.valore)) ? '' : tex(assoluto(c.valore))) + nome);
        continue;
      }
      var t = formulaTex(c, N, n);
      var negativo = /^-/.test(t) && !/ [+-] /.test(t);
      if (negativo) t = t.slice(1);
      var composto = / [+-] |\\pm/.test(t) || c.nodo === 'quoziente' && /[+-]/.test(t);
      if (t === '1') t = '';
      parti.push((parti.length ? (negativo ? ' - ' : ' + ') : (negativo ? '-' : '')) +
        (composto ? '\\left(' + t + '\\right)' : t) + nome);
    }
    return parti.join('') || '0';
  }

  function zeroFormula(f) {
    if (f.nodo === 'valore') return V.zero(f.valore);
    if (f.nodo === 'polinomio') return f.parti.length === 0;
    if (f.nodo === 'radice') return V.zero(f.parti[0].valore) && V.zero(f.parti[1].valore);
    return false;
  }

  // A sum's terms, each braced (`graffe`) where a line may break between
  // terms, never inside one.
  function sommaTex(f, N, n, graffe) {
    return f.parti.map(function (parte, t) {
      var termine = formulaTex(parte, N, n);
      return (f.meno[t] ? (t === 0 ? '-' : ' - ') : t === 0 ? '' : ' + ') +
        (graffe ? '{' + termine + '}' : termine);
    }).join('');
  }

  // A factor of a product: in brackets when it has a sign or terms (a sum's
  // unbraced: between brackets a line does not break).
  function fattoreTex(f, N, n) {
    var t = f.nodo === 'somma' ? sommaTex(f, N, n, false) : formulaTex(f, N, n);
    var composto = f.nodo === 'somma' || (f.nodo === 'lineare' && /^-| [+-] /.test(t)) ||
      (f.nodo === 'valore' && V.negativo(f.valore)) || (f.nodo === 'polinomio' && /^-| [+-] /.test(t));
    return composto ? '\\left(' + t + '\\right)' : t;
  }

  // A formula of the program's steps, a tree (src/passi.hpp), in TeX: names
  // in the notation N, of n unknowns; values as tex writes them (at full
  // size inside a fraction or a matrix); ≈ where the program says the digits
  // are only near, in a textbook's notation (the terminal's writes =
  // throughout).
  function formulaTex(f, N, n, alta) {
    switch (f.nodo) {
      case 'valore':
        // A residual of rounding alone, as a textbook would write it.
        if (f.valore.trascurabile && !N.programma) return '\\approx 0';
        return tex(f.valore, alta);
      case 'nome': return nomeTex(f, N, n);
      case 'quoziente':
        return '\\frac{' + formulaTex(f.parti[0], N, n, true) + '}{' + formulaTex(f.parti[1], N, n, true) + '}';
      case 'catena':
        return f.parti.map(function (parte, i) {
          var r = f.relazioni[i - 1];
          var relazione = i === 0 ? '' : r === 'quasi' || (r === 'circa' && !N.programma) ? ' \\approx ' : ' = ';
          // A product whole, as a sum's terms are: no line ends on its ⋅.
          return relazione + (parte.nodo === 'prodotto' ? '{' + formulaTex(parte, N, n) + '}' : formulaTex(parte, N, n));
        }).join('');
      case 'somma': return sommaTex(f, N, n, true);
      case 'prodotto':
        return f.parti.map(function (parte) { return fattoreTex(parte, N, n); }).join('\\cdot ');
      case 'matrice': {
        var righe = [];
        for (var i = 0; i < f.parti.length; i += f.colonne) {
          righe.push(f.parti.slice(i, i + f.colonne).map(function (v) { return formulaTex(v, N, n, true); }));
        }
        return matrice(righe, f.barre ? 'vmatrix' : 'bmatrix', f.colorata === null ? undefined : f.colorata);
      }
      case 'lineare':
        return f.parti.every(function (p) { return p.nodo === 'valore' || p.nodo === 'nome'; }) ?
          lineare(formaDi(f)) : lineareTex(f, N, n);
      case 'elenco': return comeTesto(formulaTesto(f, N, n));
      case 'polinomio': return polinomio(coefficienti(f), N.lettera);
      case 'fattori': return fattoriTex(f, N.lettera);
      case 'radice':
        return radiceTex({ p: f.parti[0].valore, q: f.parti[1].valore }, V.testo(f.parti[2].valore),
          f.doppia ? '\\pm' : undefined);
      case 'sistema': {
        var entrate = [];
        var noti = [];
        var incognite = [];
        for (var r = 0; r < f.colonne; ++r) {
          entrate.push(f.parti.slice(r * f.colonne, (r + 1) * f.colonne).map(function (v) { return formulaTex(v, N, n, true); }));
          noti.push([formulaTex(f.parti[f.colonne * f.colonne + r], N, n, true)]);
          incognite.push([N.incognitaTex(r)]);
        }
        return matrice(entrate, 'bmatrix') + matrice(incognite, 'bmatrix') + ' = ' + matrice(noti, 'bmatrix', 0);
      }
      case 'frase': return comeTesto(formulaTesto(f, N, n));
      case 'potenza':
        return '(-1)^{' + f.parti.slice(1).map(function (p) { return formulaTex(p, N, n); }).join('+') + '}';
      case 'sarrus': {
        // As TeX where no drawing is made: the bars, then the two columns again.
        var voci = f.parti.map(function (v) { return formulaTex(v, N, n, true); });
        var righe3 = [0, 1, 2].map(function (r) { return voci.slice(3 * r, 3 * r + 3); });
        return matrice(righe3, 'vmatrix', f.colorata === null ? undefined : f.colorata) +
          matrice(righe3.map(function (r) { return r.slice(0, 2); }), 'matrix',
            f.colorata === null ? undefined : f.colorata);
      }
    }
    throw new Error('a step\'s formula of an unknown kind: ' + f.nodo);
  }

  // A formula in a sentence's text: values as the page writes them, names
  // in the notation, lists with their commas.
  function formulaTesto(f, N, n) {
    switch (f.nodo) {
      case 'valore': return V.leggibile(f.valore);
      case 'nome': return nomeTesto(f, N, n);
      case 'elenco':
        return f.parti.map(function (parte, k) {
          var tra = k === 0 ? '' : f.congiunta && k === f.parti.length - 1 ? ' e ' : ', ';
          return tra + formulaTesto(parte, N, n);
        }).join('');
      case 'catena':
        return f.parti.map(function (parte) { return formulaTesto(parte, N, n); }).join(' = ');
      case 'somma':
        return f.parti.map(function (parte, t) {
          return (f.meno[t] ? (t === 0 ? '\u2212' : ' \u2212 ') : t === 0 ? '' : ' + ') + formulaTesto(parte, N, n);
        }).join('');
      case 'prodotto':
        return f.parti.map(function (parte) {
          var t = formulaTesto(parte, N, n);
          return /^[-\u2212]|[ /]/.test(t) ? '(' + t + ')' : t;
        }).join('\u00b7');
      case 'quoziente':
        return f.parti.map(function (parte) { return formulaTesto(parte, N, n); }).join(' / ');
      case 'polinomio': return polinomioTesto(coefficienti(f), N.lettera);
      case 'radice':
        return radiceTesto({ p: f.parti[0].valore, q: f.parti[1].valore }, V.testo(f.parti[2].valore), f.doppia);
      case 'frase': return frase(f.frase, f.parti.map(function (parte) { return formulaTesto(parte, N, n); }));
      case 'potenza':
        return '(\u22121)^(' + f.parti.slice(1).map(function (p) { return formulaTesto(p, N, n); }).join('+') + ')';
      case 'lineare': {
        var forma = formaDi(f);
        var parti = [[forma.costante, '']].concat(forma.coefficienti.map(function (c, j) { return [c, forma.nomi[j]]; }))
          .filter(function (p) { return !V.zero(p[0]); });
        return parti.map(function (p, k) {
          var meno = V.negativo(p[0]);
          var corpo = p[1] && V.uno(assoluto(p[0])) ? p[1] : V.leggibile(assoluto(p[0])) + p[1];
          return (k === 0 ? (meno ? '\u2212' : '') : meno ? ' \u2212 ' : ' + ') + corpo;
        }).join('') || '0';
      }
    }
    throw new Error('a sentence\'s value of a kind the page does not write: ' + f.nodo);
  }

  // A sentence about formulas ("…; b₁ = 5, residuo 0") typeset whole: its
  // words as text, its values as TeX.
  function fraseTex(p, N, n) {
    return F.frasi[p.frase].split(/(%[1-9])/).map(function (parte) {
      var m = /^%([1-9])$/.exec(parte);
      if (m) return formulaTex(p.argomenti[Number(m[1]) - 1], N, n);
      // Its punctuation as TeX's, which ends a statement of the formula.
      var segni = /^[;,]*/.exec(parte)[0];
      var parole = parte.slice(segni.length);
      return segni + (parole === '' ? '' : comeTesto(parole));
    }).join('');
  }

  // The steps (of n unknowns, names in the notation N, formulas named with
  // `prefisso`; `titoli`, a heading of the table's before the step of each
  // id) as the page shows them: each sentence as text (a heading where
  // it opens a paragraph and does not end a statement), each formula typeset
  // under its step's id (but for the terminal's drawing of a matrix, whose
  // bars follow), the steps that work out a formula folded after it.
  function passiBlocchi(passi, n, N, prefisso, titoli) {
    var lista = [];
    var nome = function (id) { return (prefisso || '') + (id || 'passo'); };
    passi.forEach(function (p) {
      if (titoli && p.id in titoli) lista.push(titolo(frase(titoli[p.id])));
      if (p.frase && p.argomenti.some(function (a) { return a.nodo === 'catena'; })) {
        lista.push(formula(nome(p.id), fraseTex(p, N, n)));
      } else if (p.frase) {
        var t = frase(p.frase, p.argomenti.map(function (a) { return formulaTesto(a, N, n); }));
        lista.push(p.stacco && !/\.$/.test(t) ? titolo(t) : testo(t));
      }
      var dettagli = p.dettagli.length > 0;
      p.formule.forEach(function (f) {
        if (f.nodo === 'matrice' && !f.barre) return;
        if (f.nodo === 'sarrus') {
          // Named, as the chain under it names its determinant.
          var catena = p.formule.filter(function (g) { return g.nodo === 'catena'; })[0];
          lista.push({ tipo: 'sarrus', nome: nome(p.id), colorata: f.colorata,
            etichetta: catena ? formulaTesto(catena.parti[0], N, n) : '',
            voci: f.parti.map(function (v) { return formulaTesto(v, N, n); }) });
          return;
        }
        lista.push(formula(nome(p.id), formulaTex(f, N, n)));
        if (dettagli) {
          lista.push({ tipo: 'dettagli', testo: frase(p.sommario || 'kMinoriSviluppati', [formulaTesto(f.parti[0], N, n)]),
            blocchi: passiBlocchi(p.dettagli, n, N, prefisso) });
          dettagli = false;
        }
      });
    });
    return lista;
  }

  // " = ", or in a textbook's notation " ≈ " where any of `valori` (one
  // value or a list) is printed rounded: what is computed from it, or
  // compared with it, is then near it, not equal (the terminal writes =
  // throughout).
  function uguale(valori, N) {
    return !N.programma && [].concat(valori).some(approssimato) ? ' \\approx ' : ' = ';
  }

  function apice(k) {
    return String(k).split('').map(function (c) { return APICI.charAt(Number(c)); }).join('');
  }

  function testo(t) { return { tipo: 'testo', testo: t }; }
  function titolo(t) { return { tipo: 'titolo', testo: t.replace(/:\s*$/, '') }; }

  // One of the program's sentences (src/frasi.inc) with its values, set as
  // the page sets text: the typographic apostrophe, ≥, ∞ with its power,
  // and the page's switch where the terminal names its option.
  function frase(nome, valori) {
    return F.riempi(F.frasi[nome], valori || []).replace(/'/g, '\u2019').replace(/>=/g, '\u2265')
      .replace(/infinito\^(\d+)/g, function (tutto, p) { return '\u221e' + apice(p); })
      .replace(/l\u2019opzione -e/g, '«Frazioni esatte» (-e)');
  }
  function formula(nome, t) { return { tipo: 'formula', nome: nome, tex: t }; }

  // A polynomial of the program's (its coefficients, lowest power first,
  // each as the program writes it) in TeX, in the letter `l`.
  function polinomio(c, l) {
    var parti = [];
    for (var i = c.length - 1; i >= 0; --i) {
      if (V.zero(c[i])) continue;
      var potenza = i === 0 ? '' : i === 1 ? l : l + '^{' + i + '}';
      var corpo = i > 0 && V.uno(assoluto(c[i])) ? potenza : tex(assoluto(c[i])) + potenza;
      parti.push((parti.length === 0 ? (V.negativo(c[i]) ? '-' : '') :
        (V.negativo(c[i]) ? ' - ' : ' + ')) + '{' + corpo + '}');
    }
    return parti.length === 0 ? '0' : parti.join('');
  }

  // The same polynomial as text, for a sentence: 2k² − 1.
  function polinomioTesto(c, l) {
    var parti = [];
    for (var i = c.length - 1; i >= 0; --i) {
      if (V.zero(c[i])) continue;
      var potenza = i === 0 ? '' : l + (i === 1 ? '' : String(i).split('').map(function (d) {
        return '\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079'.charAt(Number(d));
      }).join(''));
      var corpo = i > 0 && V.uno(assoluto(c[i])) ? potenza : V.leggibile(assoluto(c[i])) + potenza;
      parti.push((parti.length === 0 ? (V.negativo(c[i]) ? '\u2212' : '') :
        (V.negativo(c[i]) ? ' \u2212 ' : ' + ')) + corpo);
    }
    return parti.length === 0 ? '0' : parti.join('');
  }

  // A number p + q√d of the program's (p and q rational texts) in TeX;
  // `segno` '\\pm' writes the pair p ± q√d of a factor's two zeros.
  function radiceTex(x, d, segno) {
    var zeroP = V.zero(x.p);
    var zeroQ = V.zero(x.q);
    if (zeroQ) return tex(x.p);
    var radice = '\\sqrt{' + d + '}';
    var comune = stessoDenominatore(x);
    if (comune) {
      return '\\frac{' + comune.p + ' ' + (segno || (V.negativo(x.q) ? '-' : '+')) + ' ' +
        (comune.q === '1' ? '' : comune.q) + radice + '}{' + comune.c + '}';
    }
    var q = assoluto(x.q);
    var m = /^(\d+)\/(\d+)$/.exec(q);
    var termine = m ? '\\frac{' + (m[1] === '1' ? '' : m[1]) + radice + '}{' + m[2] + '}' :
      (q === '1' ? '' : q) + radice;
    var prima = segno || (V.negativo(x.q) ? '-' : '+');
    if (zeroP) return (prima === '+' ? '' : prima === '-' ? '-' : prima + ' ') + termine;
    return tex(x.p) + ' ' + prima + ' ' + termine;
  }

  // p = a/c and q = ±b/c with one denominator c > 1: { p: a, q: b, c }, for
  // (a ± b√d)/c as a textbook writes it; else null.
  function stessoDenominatore(x) {
    var p = /^(-?\d+)\/(\d+)$/.exec(V.testo(x.p));
    var q = /^-?(\d+)\/(\d+)$/.exec(V.testo(x.q));
    if (!p || !q || p[2] !== q[2]) return null;
    return { p: p[1], q: q[1], c: p[2] };
  }

  // The same as text, for a heading: ±√2, (1 ± √5)/2, 1 − √3/2 (p and q as
  // the program writes them).
  function radiceTesto(x, d, pm) {
    var comune = stessoDenominatore(x);
    if (comune) {
      return '(' + comune.p.replace(/^-/, '\u2212') + ' ' + (pm ? '\u00b1' : V.negativo(x.q) ? '\u2212' : '+') + ' ' +
        (comune.q === '1' ? '' : comune.q) + '\u221a' + d + ')/' + comune.c;
    }
    var q = assoluto(x.q);
    var m = /^(\d+)\/(\d+)$/.exec(q);
    var termine = m ? (m[1] === '1' ? '' : m[1]) + '\u221a' + d + '/' + m[2] : (q === '1' ? '' : q) + '\u221a' + d;
    var segno = pm ? '\u00b1' : V.negativo(x.q) ? '\u2212' : '+';
    if (V.zero(x.p)) return (segno === '+' ? '' : segno) + termine;
    return V.leggibile(x.p) + ' ' + segno + ' ' + termine;
  }

  // A system with a parameter: the system, then its steps as the program
  // gives them (D(k) expanded and factored, its zeros, the unknowns for
  // every other value, each critical value's case), the worked ones only
  // with `passi`.
  function parametrico(o, passi, N) {
    var l = o.parametro;
    var n = o.n;
    if (o.esito === V.ESITO.gradoEccessivo) {
      return [testo(frase('kGradoEccessivo', [o.grado, l, o.grado_massimo]))];
    }
    N = Object.create(N);
    N.lettera = l;
    var celle = o.A.map(function (riga) {
      return riga.map(function (cella) { return polinomio(cella.letto, l); });
    });
    var incognite = [];
    for (var k = 0; k < n; ++k) incognite.push([N.incognitaTex(k)]);
    var lista = [titolo(frase('kIlSistemaAlVariare', [l]))];
    lista.push(formula('sistema', matrice(celle, 'bmatrix') + matrice(incognite, 'bmatrix') + ' = ' +
      matrice(o.b.map(function (cella) { return [polinomio(cella.letto, l)]; }), 'bmatrix', 0)));
    lista.push(titolo(frase('kIlDeterminante')));
    var mostrati = o.passi.filter(function (p) { return passi || !p.svolto; });
    return lista.concat(passiBlocchi(mostrati, n, N, ''));
  }

  // The sentence of each reason --json gives for a pass without a result.
  var ERRORI = { input_terminato: 'kInputTerminato', memoria_insufficiente: 'kMemoriaNonBasta' };

  // A cell of the system as it was typed (0,7 stays 0,7, 1e3 stays 1e3),
  // when the text is a number this page writes; else as the program read it.
  function scritto(cella) {
    var t = cella.scritto.trim().replace(',', '.');
    return INTERO_O_FRAZIONE.test(t) || DECIMALE.test(t) ? tex(t, true) : tex(cella.letto, true);
  }

  // A system's working: the system, D, each D_k and the unknowns with their
  // check; or the ranks and the general solution when D = 0.
  function risolto(o, passi, N) {
    var lista = [];
    var n = o.n;
    var incognite = [];
    for (var k = 0; k < n; ++k) incognite.push([N.incognitaTex(k)]);
    var comeScritto = function (cella) { return N.programma ? tex(cella.letto, true) : scritto(cella); };
    var valori = o.A.map(function (riga) { return riga.map(comeScritto); });
    lista.push(titolo(frase('kIlSistema')));
    lista.push(formula('sistema', matrice(valori, 'bmatrix') + matrice(incognite, 'bmatrix') +
      ' = ' + matrice(o.b.map(function (cella) { return [comeScritto(cella)]; }), 'bmatrix', 0)));

    if (o.esito === V.ESITO.valoreFuoriIntervallo) {
      lista.push(testo(frase('kValoreFuoriIntervalloFrase')));
      return lista;
    }
    if (o.esito === V.ESITO.fuoriIntervallo || o.esito === V.ESITO.quasiSingolare) {
      lista.push(testo(frase(o.esito === V.ESITO.fuoriIntervallo ? 'kFuoriIntervalloFrase' :
        'kQuasiSingolareFrase')));
      return lista;
    }

    if (!passi) {
      if (o.esito === V.ESITO.una) {
        lista.push(titolo(frase(n === 1 ? 'kLIncognita' : 'kLeIncognite')));
        for (k = 0; k < n; ++k) {
          lista.push(formula('x' + k, N.incognitaTex(k) + uguale(o.incognite[k], N) + tex(o.incognite[k])));
        }
      } else {
        lista.push(testo(frase(o.esito === V.ESITO.nessuna ? 'kNessunaSoluzioneFrase' : 'kInfiniteSoluzioniFrase')));
      }
      return lista;
    }

    // The unknowns' quotients under a heading of the page's, which the
    // terminal's blank line stands for.
    var titoli = o.esito === V.ESITO.una ? { x0: n === 1 ? 'kLIncognita' : 'kLeIncognite' } : {};
    return lista.concat(passiBlocchi(o.passi, n, N, '', titoli));
  }

  // The list in the notation's numbers: decimal commas in TeX and in text.
  function inNotazione(lista, N) {
    return lista.map(function (blocco) {
      if (blocco.tipo === 'formula') return formula(blocco.nome, N.tex(blocco.tex));
      if (blocco.tipo === 'sarrus') {
        return { tipo: 'sarrus', nome: blocco.nome, colorata: blocco.colorata, etichetta: blocco.etichetta,
          voci: blocco.voci.map(N.numero) };
      }
      var fatto = { tipo: blocco.tipo, testo: N.numero(blocco.testo) };
      if (blocco.blocchi) fatto.blocchi = inNotazione(blocco.blocchi, N);
      return fatto;
    });
  }

  // What to show for one object: a list of { tipo: 'titolo' | 'testo',
  // testo } and { tipo: 'formula', nome, tex }. Without `passi` (the
  // "Soluzione svolta" switch off) only the system and its answer; with
  // `programma` in the terminal's notation, else in a textbook's.
  function blocchi(o, passi, programma) {
    var N = Nomi.nomi(o.n, Boolean(programma));
    if (o.esito === V.ESITO.errore) return [testo(frase(ERRORI[o.motivo] || 'kNonRisolto'))];
    return inNotazione(o.modo === V.MODO.parametrico ? parametrico(o, passi, N) : risolto(o, passi, N), N);
  }

  // A 3 x 3 by Sarrus's rule as a textbook draws it, in SVG: between bars,
  // its first two columns again on its right in grey, each descending
  // diagonal in blue with + under its end, each ascending one in red with −
  // over its end; scaled down to the width there is, never up.
  function schemaSarrus(documento, blocco) {
    var SVG = 'http://www.w3.org/2000/svg';
    var larga = Math.max.apply(null, blocco.voci.map(function (v) { return v.length; }));
    var cella = Math.max(44, 10 * larga + 18);
    var alta = 40;
    var margine = 14;
    var sopra = 24;
    var stacco = 12;  // room for the bar between the matrix and its two columns
    var nome = blocco.etichetta ? blocco.etichetta + ' =' : '';
    var sinistra = margine + (nome ? 10 * nome.length + 8 : 0);
    var x = function (j) { return sinistra + cella * j + cella / 2 + (j >= 3 ? stacco : 0); };
    var y = function (i) { return sopra + alta * i + alta / 2; };
    var larghezza = sinistra + margine + 5 * cella + stacco;
    var altezza = 2 * sopra + 3 * alta;
    var svg = documento.createElementNS(SVG, 'svg');
    svg.setAttribute('viewBox', '0 0 ' + larghezza + ' ' + altezza);
    svg.setAttribute('width', String(larghezza));
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', 'Regola di Sarrus: le prime due colonne riscritte a destra, ' +
      'le diagonali discendenti con +, le ascendenti con −');
    svg.setAttribute('class', 'sarrus');
    svg.dataset.formula = blocco.nome;
    var aggiungi = function (nome, attributi, testo) {
      var e = documento.createElementNS(SVG, nome);
      Object.keys(attributi).forEach(function (k) { e.setAttribute(k, String(attributi[k])); });
      if (testo !== undefined) e.textContent = testo;
      svg.appendChild(e);
      return e;
    };
    [0, 1, 2].forEach(function (t) {
      [[0, 2, COLORE_PIU, '+', altezza - 6], [2, 0, COLORE_MENO, '\u2212', 18]].forEach(function (d) {
        var dx = (x(t + 2) - x(t)) / 2 * 0.22;
        var dy = (y(d[1]) - y(d[0])) / 2 * 0.22;
        aggiungi('line', { class: 'diagonale', x1: x(t) - dx, y1: y(d[0]) - dy, x2: x(t + 2) + dx, y2: y(d[1]) + dy,
          stroke: d[2], 'stroke-width': 2.5, 'stroke-opacity': 0.55, 'stroke-linecap': 'round' });
        aggiungi('text', { class: 'segno', x: x(t + 2), y: d[4], fill: d[2], 'text-anchor': 'middle', 'font-size': 18,
          'font-weight': 'bold' }, d[3]);
      });
    });
    if (nome) aggiungi('text', { x: margine, y: y(1) + 6, 'font-size': 17, fill: 'currentColor' }, nome);
    [sinistra + 4, sinistra + 3 * cella + stacco / 2].forEach(function (xb) {
      aggiungi('line', { x1: xb, y1: sopra + 2, x2: xb, y2: sopra + 3 * alta - 2, stroke: 'currentColor',
        'stroke-width': 1.5 });
    });
    for (var i = 0; i < 3; ++i) {
      for (var j = 0; j < 5; ++j) {
        var nota = blocco.colorata !== null && blocco.colorata !== undefined && j % 3 === blocco.colorata;
        aggiungi('text', { class: 'voce', x: x(j), y: y(i) + 6, 'text-anchor': 'middle', 'font-size': 17,
          fill: nota ? COLORE_NOTI : j >= 3 ? '#5f6368' : 'currentColor', stroke: 'Canvas',
          'stroke-width': 4, 'paint-order': 'stroke' }, blocco.voci[3 * i + j % 3]);
      }
    }
    var contenitore = documento.createElement('div');
    contenitore.className = 'sarrus';
    contenitore.dataset.formula = blocco.nome;
    contenitore.appendChild(svg);
    return contenitore;
  }

  // The object's solution in `contenitore`, typeset by `katex` a few
  // formulas at a time, between which the page answers; `fatto` is called
  // once all show; `programma` as for blocchi(). Returns what stops it, for
  // a newer object.
  function mostra(contenitore, o, passi, katex, fatto, programma) {
    var documento = contenitore.ownerDocument;
    var formule = [];
    var elementoDi = function (blocco) {
      var elemento;
      if (blocco.tipo === 'dettagli') {
        elemento = documento.createElement('details');
        var sommario = documento.createElement('summary');
        sommario.textContent = blocco.testo;
        elemento.append.apply(elemento, [sommario].concat(blocco.blocchi.map(elementoDi)));
      } else if (blocco.tipo === 'sarrus') {
        elemento = schemaSarrus(documento, blocco);
      } else if (blocco.tipo === 'titolo') {
        elemento = documento.createElement('h3');
        elemento.textContent = blocco.testo;
      } else if (blocco.tipo === 'testo') {
        elemento = documento.createElement('p');
        elemento.textContent = blocco.testo;
      } else {
        elemento = documento.createElement('div');
        elemento.className = 'formula';
        elemento.dataset.formula = blocco.nome;
        formule.push({ elemento: elemento, tex: blocco.tex });
      }
      return elemento;
    };
    var figli = blocchi(o, passi, programma).map(elementoDi);
    contenitore.replaceChildren.apply(contenitore, figli);
    var fermato = false;
    var prossima = 0;
    (function componi() {
      if (fermato) return;
      var inizio = Date.now();
      while (prossima < formule.length) {
        var f = formule[prossima++];
        // Inline, not display, so that a long chain breaks after = and +.
        katex.render('\\displaystyle ' + f.tex, f.elemento, { throwOnError: false });
        if (Date.now() - inizio >= 30) break;
      }
      if (prossima < formule.length) setTimeout(componi, 0);
      else if (fatto) fatto();
    })();
    return function () { fermato = true; };
  }

  return { blocchi: blocchi, mostra: mostra, tex: tex, passi: passiBlocchi };
})();

if (typeof module !== 'undefined') module.exports = Svolgimento;
