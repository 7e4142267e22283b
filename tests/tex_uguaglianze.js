// Reading back the page's formulas: the TeX that KaTeX keeps in its
// annotation, cut into statements (at a top-level , or ;) and each statement
// at its top-level = and \approx; every side that is an expression (numbers
// with the decimal comma or point, the parameter's letter, the free
// parameters t, s, u, t_1 ..., + - \cdot, fractions, powers, brackets, and
// determinants written as matrices) is evaluated over exact fractions of
// BigInts, at the values given for the letters; a side that names something
// (D_x, x, \operatorname{rango}, a system's matrices) is left out. A real
// written to six significant digits may also be read as the interval of
// every value that prints so, for the sides that ≈ joins.
'use strict';

function mcd(a, b) {
  a = a < 0n ? -a : a;
  b = b < 0n ? -b : b;
  while (b) [a, b] = [b, a % b];
  return a;
}

// p/q reduced, q > 0.
function Q(p, q = 1n) {
  if (q === 0n) throw new RangeError('division by zero');
  if (q < 0n) { p = -p; q = -q; }
  const g = mcd(p, q) || 1n;
  return { p: p / g, q: q / g };
}
const somma = (a, b) => Q(a.p * b.q + b.p * a.q, a.q * b.q);
const differenza = (a, b) => Q(a.p * b.q - b.p * a.q, a.q * b.q);
const prodotto = (a, b) => Q(a.p * b.p, a.q * b.q);
const quoziente = (a, b) => Q(a.p * b.q, a.q * b.p);
const minore = (a, b) => a.p * b.q < b.p * a.q;
const uguali = (a, b) => a.p === b.p && a.q === b.q;
const testoQ = (a) => a.q === 1n ? String(a.p) : a.p + '/' + a.q;

// Intervals [lo, hi] of fractions; lo and hi the same for an exact value.
const I = (lo, hi = lo) => ({ lo, hi });
const piu = (a, b) => I(somma(a.lo, b.lo), somma(a.hi, b.hi));
const meno = (a, b) => I(differenza(a.lo, b.hi), differenza(a.hi, b.lo));
const opposto = (a) => I(Q(-a.hi.p, a.hi.q), Q(-a.lo.p, a.lo.q));
function per(a, b) {
  const v = [prodotto(a.lo, b.lo), prodotto(a.lo, b.hi), prodotto(a.hi, b.lo), prodotto(a.hi, b.hi)];
  return I(v.reduce((x, y) => (minore(y, x) ? y : x)), v.reduce((x, y) => (minore(x, y) ? y : x)));
}
function diviso(a, b) {
  if (b.lo.p <= 0n && b.hi.p >= 0n) throw new RangeError('division by zero');
  return per(a, I(quoziente(Q(1n), b.hi), quoziente(Q(1n), b.lo)));
}
const esatto = (a) => uguali(a.lo, a.hi);
const incontra = (a, b) => !minore(a.hi, b.lo) && !minore(b.hi, a.lo);
const testoI = (a) => esatto(a) ? testoQ(a.lo) : '[' + testoQ(a.lo) + ', ' + testoQ(a.hi) + ']';

class NonEspressione extends Error {}

// "12", "1{,}25", "1.25" as a fraction.
function frazioneDi(cifre) {
  const [intera, decimali = ''] = cifre.replace('{,}', '.').split('.');
  return Q(BigInt(intera + decimali), 10n ** BigInt(decimali.length));
}

// Six significant digits: the value within half a unit of the sixth.
function arrotondato(v) {
  if (v.p === 0n) return I(v);
  const a = Q(v.p < 0n ? -v.p : v.p, v.q);
  let e = 0;
  const dieci = (k) => (k >= 0 ? Q(10n ** BigInt(k)) : Q(1n, 10n ** BigInt(-k)));
  while (minore(a, dieci(e))) --e;
  while (!minore(a, dieci(e + 1))) ++e;
  const mezzo = quoziente(dieci(e - 5), Q(2n));
  return I(differenza(v, mezzo), somma(v, mezzo));
}

const TOKEN = /\\left|\\right|\\[a-zA-Z]+|\\\\(?:\[[^\]]*\])?|\\[,;! ]|\d+(?:(?:\{,\}|\.)\d+)?|\S/g;

function tokens(tex) {
  return (tex.match(TOKEN) || []).filter((t) => t !== '\\left' && t !== '\\right' &&
    t !== '\\displaystyle' && t !== '\\,' && t !== '\\!');
}

// The tokens cut where `taglia(token)` says, outside every bracket.
function fuori(lista, taglia) {
  const parti = [[]];
  const separatori = [];
  let profondita = 0;
  for (const t of lista) {
    if (t === '{' || t === '(' || t === '\\begin') ++profondita;
    else if (t === '}' || t === ')' || t === '\\end') --profondita;
    if (profondita === 0 && taglia(t)) {
      separatori.push(t);
      parti.push([]);
    } else {
      parti[parti.length - 1].push(t);
    }
  }
  return { parti, separatori };
}

// The value of a side, `lettere` the values of its letters; `arrotondati`
// reads each number as an interval of rounding.
function valuta(lista, lettere, arrotondati) {
  let i = 0;
  const guarda = () => lista[i];
  const prendi = () => {
    if (i >= lista.length) throw new NonEspressione('ends early');
    return lista[i++];
  };
  const atteso = (t) => {
    if (prendi() !== t) throw new NonEspressione('expected ' + t);
  };
  const gruppo = () => {
    atteso('{');
    const v = espressione();
    atteso('}');
    return v;
  };
  const nome = () => {
    atteso('{');
    let testo = '';
    while (guarda() !== '}') testo += prendi();
    atteso('}');
    return testo;
  };
  function espressione() {
    let v;
    if (guarda() === '-') {
      prendi();
      v = opposto(termine());
    } else {
      if (guarda() === '+') prendi();
      v = termine();
    }
    while (guarda() === '+' || guarda() === '-') {
      const op = prendi();
      const w = termine();
      v = op === '+' ? piu(v, w) : meno(v, w);
    }
    return v;
  }
  const iniziaFattore = (t) => t !== undefined && (/^\d/.test(t) || /^[a-zA-Z]$/.test(t) ||
    t === '(' || t === '{' || t === '\\frac' || t === '\\dfrac' || t === '\\begin' ||
    t === '\\textcolor');
  function termine() {
    let v = fattore();
    for (;;) {
      if (guarda() === '\\cdot' || guarda() === '\\times') {
        prendi();
        v = per(v, fattore());
      } else if (iniziaFattore(guarda())) {
        // Side by side: 2k, \frac{1}{2}t, (k + 2)(k - 1).
        v = per(v, fattore());
      } else {
        return v;
      }
    }
  }
  function fattore() {
    const inizio = i;
    let v = primario();
    // A power's base and exponent are exact: 10^{-7}, not a rounded 10.
    if (guarda() === '^' && i === inizio + 1 && /^\d/.test(lista[inizio])) v = I(frazioneDi(lista[inizio]));
    while (guarda() === '^') {
      prendi();
      const tondi = arrotondati;
      arrotondati = false;
      const e = guarda() === '{' ? gruppo() : numero(prendi());
      arrotondati = tondi;
      if (!esatto(e) || e.lo.q !== 1n || e.lo.p < 0n || e.lo.p > 64n) {
        // 10^{-7} and the like: only exact powers of an exact base.
        if (!esatto(v) || !esatto(e) || e.lo.q !== 1n) throw new NonEspressione('power');
        const n = e.lo.p < 0n ? -e.lo.p : e.lo.p;
        const p = Q(v.lo.p ** n, v.lo.q ** n);
        v = I(e.lo.p < 0n ? quoziente(Q(1n), p) : p);
        continue;
      }
      let r = I(Q(1n));
      for (let k = 0n; k < e.lo.p; ++k) r = per(r, v);
      v = r;
    }
    return v;
  }
  function numero(t) {
    if (!/^\d/.test(t)) throw new NonEspressione('number ' + t);
    const v = frazioneDi(t);
    return arrotondati ? arrotondato(v) : I(v);
  }
  function primario() {
    const t = prendi();
    if (/^\d/.test(t)) return numero(t);
    if (t === '-') return opposto(fattore());
    if (t === '{') {
      const v = espressione();
      atteso('}');
      return v;
    }
    if (t === '(') {
      const v = espressione();
      atteso(')');
      return v;
    }
    if (t === '\\frac' || t === '\\dfrac') {
      const a = gruppo();
      return diviso(a, gruppo());
    }
    if (t === '\\textcolor') {
      nome();
      return gruppo();
    }
    if (t === '\\begin') {
      if (nome() !== 'vmatrix') throw new NonEspressione('a matrix that is not a determinant');
      const righe = [[]];
      for (;;) {
        righe[righe.length - 1].push(espressione());
        const s = prendi();
        if (s === '&') continue;
        if (s.startsWith('\\\\')) { righe.push([]); continue; }
        if (s === '\\end') { nome(); break; }
        throw new NonEspressione('matrix');
      }
      if (righe.some((r) => r.length !== righe.length)) throw new NonEspressione('not square');
      return determinante(righe);
    }
    if (/^[a-zA-Z]$/.test(t)) {
      let lettera = t;
      if (guarda() === '_') {
        prendi();
        lettera += '_' + nome();
      }
      if (!(lettera in lettere)) throw new NonEspressione('the name ' + lettera);
      return I(lettere[lettera]);
    }
    throw new NonEspressione('the token ' + t);
  }
  const v = espressione();
  if (i !== lista.length) throw new NonEspressione('more after the expression');
  return v;
}

// Along the first row, as a student would: fine for the small matrices shown.
function determinante(m) {
  if (m.length === 1) return m[0][0];
  let d = I(Q(0n));
  m[0].forEach((voce, c) => {
    const sotto = m.slice(1).map((riga) => riga.filter((_, j) => j !== c));
    const termine = per(voce, determinante(sotto));
    d = c % 2 ? meno(d, termine) : piu(d, termine);
  });
  return d;
}

// The equalities of one formula, evaluated at each assignment of `valori`
// (a list of { letter: fraction }): { sinistra, destra, relazione, ok,
// dove } for each two sides read, ok when they agree at every assignment
// tried (a side undefined there is tried at the next). `=` must be exact,
// unless `rilassato` (reals the page writes with = as the terminal does);
// `≈` within the rounding of the numbers printed.
function uguaglianze(tex, valori, rilassato) {
  const risultati = [];
  const dichiarazioni = fuori(tokens(tex), (t) => t === ',' || t === ';').parti;
  for (const dichiarazione of dichiarazioni) {
    const { parti, separatori } = fuori(dichiarazione, (t) => t === '=' || t === '\\approx');
    if (parti.length < 2) continue;
    // Each side read, or null: the relation between two read sides is ≈
    // when any relation between them is.
    let precedente = null;
    let circa = false;
    parti.forEach((parte, k) => {
      if (k > 0 && separatori[k - 1] === '\\approx') circa = true;
      const lato = parte.filter((t) => !/^\\q?quad$/.test(t) && t !== '\\ ');
      let leggibile = true;
      try {
        valuta(lato, valori[0], false);
      } catch (e) {
        if (e instanceof NonEspressione) leggibile = false;
        else if (!(e instanceof RangeError)) throw e;
      }
      if (!leggibile) return;
      if (precedente) {
        const approssimato = circa || rilassato;
        let ok = true;
        let provati = 0;
        let dove = '';
        for (const lettere of valori) {
          let a, b;
          try {
            a = valuta(precedente, lettere, approssimato);
            b = valuta(lato, lettere, approssimato);
          } catch (e) {
            if (e instanceof RangeError) continue;
            throw e;
          }
          ++provati;
          const giusto = approssimato ? incontra(a, b) : uguali(a.lo, b.lo);
          if (!giusto) {
            ok = false;
            dove = testoI(a) + ' vs ' + testoI(b) + ' at ' +
              Object.entries(lettere).map(([l, v]) => l + '=' + testoQ(v)).join(' ');
            break;
          }
        }
        if (provati > 0) {
          risultati.push({ sinistra: precedente.join(' '), destra: lato.join(' '),
            relazione: circa ? '\u2248' : '=', ok, dove });
        }
      }
      precedente = lato;
      circa = false;
    });
  }
  return risultati;
}

module.exports = { uguaglianze, Q };
