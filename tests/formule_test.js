// The worked solution's TeX (web/svolgimento.js), for the objects the program
// itself writes with --json for systems of every kind and size the page
// shows: KaTeX typesets every formula without an error and shows no markup
// as text; each value becomes TeX of the same number; the sentences name the
// program's verdict.
// Usage: node formule_test.js CRAMER_JS NODE_MODULES
'use strict';
const path = require('path');
const { oggettiJson, sessione } = require('./sessione_node.js');
const { verifica, fine } = require('./verifica_node.js');
const Svolgimento = require(path.join(__dirname, '../web/svolgimento.js'));

const [programma, moduli] = process.argv.slice(2);
if (!moduli) {
  console.error('usage: node formule_test.js CRAMER_JS NODE_MODULES');
  process.exit(2);
}
const katex = require(path.resolve(moduli, 'katex'));

// A value's text and its TeX.
const VALORI = [
  ['7', '7'], ['-3', '-3'], ['0', '0'], ['1/2', '\\frac{1}{2}'], ['-30/7', '-\\frac{30}{7}'],
  ['12345678901234567890123/7', '\\frac{12345678901234567890123}{7}'],
  [{ testo: '4.5', numero: 4.5 }, '4.5'], [{ testo: '-0.0333333', numero: -0.03333333333333333 }, '-0.0333333'],
  [{ testo: '1.23457e+08', numero: 123456789 }, '{1.23457\\cdot 10^{8}}'],
  [{ testo: '1e-07', numero: 1e-7 }, '10^{-7}'], [{ testo: '-2.5e-300', numero: -2.5e-300 }, '-{2.5\\cdot 10^{-300}}'],
  [{ testo: 'inf', numero: 'inf' }, '\\infty'], [{ testo: '-inf', numero: '-inf' }, '-\\infty'],
  [{ testo: '-nan', numero: 'nan' }, '-\\text{nan}'],
  // Not a number the program writes: shown as text, its TeX characters escaped.
  ['{\\x}_$', '\\text{\\{\\textbackslash{}x\\}\\_\\$}'],
];

// Systems as the dialogue reads them (n, A's rows, b), of every verdict.
function sistemi(esatto) {
  const lista = [
    '1 3 -2', '1 0 5', '1 0 0',
    '2 1 2 3 4 5 6', '2 1 2 2 4 3 7', '2 1 2 2 4 3 6', '2 0 0 0 0 0 0',
    '2 0.5 0.25 -0.1 3 1e-7 123456789',
    '2 1e-300 0 0 1e-300 1e300 1', '2 0.6 0.9 0.4 0.6000000000000001 1 1',
    '2 1e200 1e200 1e200 -1e200 3e200 1e200', '2 1e999 1 2 1 1 1',
    '3 1 2 3 2 4 6 1 0 1 1 2 1', '3 1 2 3 2 4 6 1 0 1 1 3 1',
    '4 2 -1 0 3 1 1 1 1 0 2 -1 1 3 0 1 -2 1 2 3 4',
    '5 2 1 0 0 0 1 2 1 0 0 0 1 2 1 0 0 0 1 2 1 0 0 0 1 2 1 -1 1 -1 1',
  ];
  if (esatto) lista.push('3 1/2 3 1 1 1/3 4 1 5 -2/7 1 0.5 3', '2 1/3 -2/7 5/11 1/13 1/2 -3/4');
  // Random systems, n from 1 to 6.
  let x = esatto ? 7 : 11;
  const caso = () => {
    x = (x * 1103515245 + 12345) % 2147483648;
    return x / 2147483648;
  };
  for (let i = 0; i < 120; ++i) {
    const n = 1 + (i % 6);
    const valori = [];
    for (let k = 0; k < n * n + n; ++k) {
      const v = Math.floor(caso() * 19) - 9;
      valori.push(esatto && caso() < 0.3 ? v + '/' + (1 + Math.floor(caso() * 9)) :
        caso() < 0.2 ? String(v / 8) : String(v));
    }
    lista.push(n + ' ' + valori.join(' '));
  }
  return lista;
}

// The text KaTeX shows: its HTML without tags, the MathML left out.
function visibile(html) {
  return html.replace(/<span class="katex-mathml">[\s\S]*?<\/math><\/span>/g, '')
    .replace(/<[^>]*>/g, '');
}

// Exact fractions of BigInt, enough for the minors' determinants.
function frazione(testo) {
  const m = /^(-?)(?:\\d?frac\{(\d+)\}\{(\d+)\}|(\d+))$/.exec(testo);
  if (!m) return null;
  const p = BigInt(m[2] || m[4]) * (m[1] ? -1n : 1n);
  return [p, BigInt(m[3] || 1)];
}
const per = (a, b) => [a[0] * b[0], a[1] * b[1]];
const piu = (a, b) => [a[0] * b[1] + b[0] * a[1], a[1] * b[1]];
const uguali = (a, b) => a[0] * b[1] === b[0] * a[1];
function determinante(m) {
  if (m.length === 1) return m[0][0];
  let somma = [0n, 1n];
  m[0].forEach((voce, j) => {
    const minore = determinante(m.slice(1).map((riga) => riga.filter((_, c) => c !== j)));
    const termine = per(voce, minore);
    somma = piu(somma, j % 2 ? [-termine[0], termine[1]] : termine);
  });
  return somma;
}

// The minors between bars in an exact D or D_k of n = 3 or 4: each is the
// determinant the program's expansion names (the displayed entries' own).
// The cells of a matrix's TeX (rows apart or not, a column coloured) as
// fractions.
function celle(tex) {
  return tex.split(/ \\\\(?:\[6pt\])? /).map((riga) => riga.split(' & ').map((cella) =>
    frazione(cella.replace(/^\\textcolor\{[^}]*\}\{(.*)\}$/, '$1'))));
}

function controllaMinori(formula, sviluppo, dove) {
  const blocchi = [...formula.matchAll(/\\begin\{vmatrix\}(.*?)\\end\{vmatrix\}/g)].slice(1);
  verifica(blocchi.length === sviluppo.termini.length, dove + ': ' + blocchi.length + ' minors shown');
  blocchi.forEach((blocco, c) => {
    const righe = celle(blocco[1]);
    const atteso = frazione(Svolgimento.tex(sviluppo.termini[c].minore));
    const quadrata = righe.every((riga) => riga.length === righe.length && riga.every(Boolean));
    verifica(quadrata && atteso && uguali(determinante(righe), atteso),
      dove + ': minor ' + c + ' shown as ' + blocco[1] + ', its value is ' + sviluppo.termini[c].minore);
  });
}

// Typesets each formula of `blocchi`; none may fail or show markup.
function typeset(blocchi, dove) {
  // The folded blocks' formulas too.
  const tutte = blocchi.flatMap((b) => b.tipo === 'dettagli' ? b.blocchi : [b]);
  for (const b of tutte.filter((b) => b.tipo === 'formula')) {
    let html = '';
    try {
      html = katex.renderToString('\\displaystyle ' + b.tex, { throwOnError: true });
    } catch (errore) {
      verifica(false, dove + ', ' + b.nome + ': ' + errore.message + '\n  ' + b.tex);
      continue;
    }
    const testo = visibile(html);
    verifica(!/[\\{}$^_&]|begin|frac|cdot/.test(testo), dove + ', ' + b.nome + ' shows markup: ' + testo);
    // KaTeX breaks a line only between its "base" boxes: none may end on a
    // product sign, which would leave a factor alone at the end of a line.
    const basi = html.replace(/<span class="katex-mathml">[\s\S]*?<\/math><\/span>/g, '')
      .split(/<span class="(?:katex-)?base">/).slice(1).map((parte) => parte.replace(/<[^>]*>/g, '').trim());
    const spezzata = basi.find((base) => base.endsWith('\u22c5'));
    verifica(spezzata === undefined, dove + ', ' + b.nome + ': a line may break after a product: ' + spezzata);
  }
}

// The fundamental minor and each bordered minor typeset; exact ones of
// order 3 and 4 with the minors between bars the program names.
function controllaOrlati(o, blocchi, nomi, dove) {
  const r = o.ranghi;
  const formula = (nome) => blocchi.find((b) => b.nome === nome).tex;
  verifica(nomi.includes('M') === (r.minore_fondamentale !== null), dove + ': fundamental minor');
  r.orlati.forEach((minore, k) => {
    if (r.A === 0) return;
    verifica(nomi.includes('O' + (k + 1)), dove + ': bordered minor ' + (k + 1) + ' missing');
    const ordine = minore.righe.length;
    // The whole of A is D, which the working has shown zero: not worked again.
    if (ordine === o.n && !minore.colonne.includes(o.n)) {
      verifica(formula('O' + (k + 1)) === 'O_{' + (k + 1) + '} = D = 0' &&
        [o.D.valore, o.D.valore.testo].includes('0'),
        dove + ', O' + (k + 1) + ': the whole of A written as ' + formula('O' + (k + 1)));
      return;
    }
    if (o.modo === 'esatto' && minore.termini && (ordine === 3 || ordine === 4)) {
      controllaMinori(formula('O' + (k + 1)), minore, dove + ', O' + (k + 1));
    }
  });
}

function controlla(o, dove) {
  // Without the working: the system and its answer only.
  const breve = Svolgimento.blocchi(o, false);
  typeset(breve, dove + ' (answer only)');
  const nomiBreve = breve.filter((b) => b.tipo === 'formula').map((b) => b.nome);
  verifica(!nomiBreve.some((nome) => /^D|verifica|rango/.test(nome)),
    dove + ': the working shows without it: ' + nomiBreve);
  if (o.esito === 'una_soluzione') {
    verifica(nomiBreve.filter((nome) => /^x/.test(nome)).length === o.n, dove + ': unknowns missing');
  }

  const blocchi = Svolgimento.blocchi(o, true);
  typeset(blocchi, dove);
  const frasi = blocchi.filter((b) => b.tipo === 'testo').map((b) => b.testo).join(' ');
  const nomi = blocchi.filter((b) => b.tipo === 'formula').map((b) => b.nome);
  if (o.esito === 'una_soluzione') {
    const attesi = ['sistema', 'D'];
    for (let k = 0; k < o.n; ++k) attesi.push('D' + k);
    for (let k = 0; k < o.n; ++k) attesi.push('x' + k);
    for (let k = 0; k < o.n; ++k) attesi.push('verifica' + k);
    // A 4x4's D and D_k in two formulas: by names, then by values.
    verifica(JSON.stringify([...new Set(nomi)]) === JSON.stringify(attesi), dove + ': formulas ' + nomi);
    verifica(frasi.includes('determinato'), dove + ': one solution, not said');
    if (o.modo === 'esatto' && (o.n === 3 || o.n === 4)) {
      const formula = (nome) => blocchi.find((b) => b.nome === nome).tex;
      controllaMinori(formula('D'), o.D, dove + ', D');
      o.Dk.forEach((sviluppo, k) => controllaMinori(formula('D' + k), sviluppo, dove + ', D' + k));
    }
    if (o.modo === 'esatto' && o.n === 4) {
      // Each 3x3 minor worked in a folded block: its bars hold the minor
      // whose determinant (computed here) is the value it ends with.
      const piegati = blocchi.filter((b) => b.tipo === 'dettagli');
      verifica(piegati.length === 5, dove + ': ' + piegati.length + ' folded blocks of minors');
      [['D', o.D]].concat(o.Dk.map((s, k) => ['D' + k, s])).forEach(([chiave, sviluppo]) => {
        const piegato = piegati.find((p) => p.blocchi[0].nome === chiave + '_M0');
        sviluppo.termini.forEach((termine, c) => {
          const f = piegato && piegato.blocchi.find((b) => b.nome === chiave + '_M' + c);
          const barre = f && /\\begin\{vmatrix\}(.*?)\\end\{vmatrix\}/.exec(f.tex);
          const righe = barre && celle(barre[1]);
          const atteso = frazione(Svolgimento.tex(termine.minore));
          verifica(righe && righe.length === 3 && uguali(determinante(righe), atteso) &&
            f.tex.endsWith('= ' + Svolgimento.tex(termine.minore)),
            dove + ', ' + chiave + ': minor ' + c + ' worked as ' + (f && f.tex));
          // Its own 2x2 minors, as the program gives them: those of its rows 2
          // and 3 (computed here), each shown.
          const due = (termine.sottominori || []).map((v) => frazione(Svolgimento.tex(v)));
          verifica(righe && due.length === 3 && due.every((v, t) => {
            const m = righe.slice(1).map((riga) => riga.filter((x, j) => j !== t));
            return v && uguali(determinante(m), v) && f.tex.includes(Svolgimento.tex(termine.sottominori[t]));
          }), dove + ', ' + chiave + ': minor ' + c + "'s 2x2 minors " + JSON.stringify(termine.sottominori));
        });
      });
    }
  } else if (o.esito === 'nessuna_soluzione') {
    verifica(frasi.includes('impossibile') && nomi.includes('rango_A') && nomi.includes('rango_Ab'),
      dove + ': no solution, not said');
    controllaOrlati(o, blocchi, nomi, dove);
  } else if (o.esito === 'infinite_soluzioni') {
    const libere = o.n - o.ranghi.A;
    verifica(frasi.includes('indeterminato') && frasi.includes(libere + (libere === 1 ?
      ' incognita libera' : ' incognite libere')), dove + ': infinitely many, not said: ' + frasi);
    controllaOrlati(o, blocchi, nomi, dove);
    // Every unknown in the parameters, and the reduced system's D_k.
    const g = o.soluzione_generale;
    for (let k = 0; k < o.n; ++k) {
      verifica(nomi.includes('x' + k), dove + ': x' + k + ' of the general solution missing');
    }
    (g.sistema_ridotto ? g.sistema_ridotto.Dk : []).forEach((dk) => verifica(
      nomi.includes('ridotto_D' + dk.incognita) && nomi.includes('ridotto_x' + dk.incognita),
      dove + ': D' + dk.incognita + ' of the reduced system missing'));
  } else if (o.esito === 'errore') {
    verifica(nomi.length === 0 && frasi.length > 0, dove + ': an error without its sentence');
  } else {
    verifica(frasi.includes('-e'), dove + ': ' + o.esito + ' without the way out');
  }
}

(async () => {
  VALORI.forEach(([valore, atteso]) => {
    const ottenuto = Svolgimento.tex(valore);
    verifica(ottenuto === atteso, JSON.stringify(valore) + ' as TeX: ' + ottenuto + ', not ' + atteso);
    try {
      const testo = visibile(katex.renderToString(ottenuto, { throwOnError: true }));
      verifica(!/textbackslash|frac|cdot/.test(testo), ottenuto + ' shows markup: ' + testo);
    } catch (errore) {
      verifica(false, ottenuto + ': ' + errore.message);
    }
  });
  const esiti = new Set();
  for (const esatto of [false, true]) {
    const lista = sistemi(esatto);
    const righe = lista.flatMap((s) => s.split(' ')).concat(['0']);
    const oggetti = await oggettiJson(programma, esatto ? ['--esatto'] : [], righe);
    verifica(oggetti.length === lista.length, 'one object per system: ' + oggetti.length);
    oggetti.forEach((o, i) => {
      esiti.add(o.esito);
      controlla(o, (esatto ? 'exact ' : 'real ') + lista[i]);
    });
  }
  // A system cut short, and one too large.
  for (const righe of [['2', '1'], ['2147483647']]) {
    const [o] = await oggettiJson(programma, [], righe);
    esiti.add(o.esito);
    controlla(o, righe.join(' '));
  }
  verifica(esiti.size === 7, 'every verdict met: ' + [...esiti]);

  // The sentences the page shows are the program's own (src/frasi.inc):
  // every one read, and those of a D = 0 worked in the dialogue word for
  // word, its lines joined.
  const Frasi = require(path.join(__dirname, '../web/frasi.js'));
  const inc = require('fs').readFileSync(path.join(__dirname, '../src/frasi.inc'), 'utf8');
  verifica(Object.keys(Frasi.frasi).length === (inc.match(/^FRASE\(/gm) || []).length,
    'every sentence of frasi.inc read: ' + Object.keys(Frasi.frasi).length);
  const dialogo = (await sessione(programma, ['--esatto', '--passi'], '2 1 2 2 4 3 7 0'.split(' '))).testo
    .replace(/\n/g, ' ');
  for (const nome of ['kDNullo', 'kImpossibile', 'kOrlatiInA', 'kOrlatiConB']) {
    verifica(dialogo.includes(Frasi.frasi[nome]), 'the dialogue lacks ' + nome + ': ' + Frasi.frasi[nome]);
  }
  verifica(dialogo.includes(Frasi.riempi(Frasi.frasi.kOrlatoNonNullo, [2, 2])), 'the dialogue lacks O2\'s sentence');
  // Every sentence of the table as a step of the page: its words, its values
  // where it has them, no mark or %n left; a heading (without its colon)
  // or a paragraph.
  const Nomi = require(path.join(__dirname, '../web/notazione.js'));
  const valori = ['11', '22', '33', '44', '55'].map((v) => ({ nodo: 'valore', valore: v }));
  for (const [nome, modello] of Object.entries(Frasi.frasi)) {
    const passo = { id: null, frase: nome, argomenti: valori, formule: [], dettagli: [], stacco: true };
    let scritti = [];
    try {
      scritti = Svolgimento.passi([passo], 3, Nomi.nomi(3, true));
    } catch (errore) {
      verifica(false, nome + ' on the page: ' + errore.message);
      continue;
    }
    const t = scritti.length === 1 ? scritti[0].testo : '';
    const parole = modello.split(/%[1-9]/).map((p) => p.replace(/'/g, '\u2019').replace(/>=/g, '\u2265').replace(/:\s*$/, '').trim())
      .filter((p) => p && !/infinito|opzione/.test(p));
    const usati = [...modello.matchAll(/%([1-9])/g)].map((m) => ['11', '22', '33', '44', '55'][m[1] - 1]);
    verifica(t && !/%[1-9]|[\t\v]/.test(t) && parole.every((p) => t.includes(p)) && usati.every((v) => t.includes(v)),
      nome + ' on the page: ' + JSON.stringify(scritti));
  }
  verifica(dialogo.includes(Frasi.riempi(Frasi.frasi.kMinoreFondamentaleUno, [0, 0])),
    'the dialogue lacks the fundamental minor\'s sentence');

  // The notations: a textbook's by default, the terminal's on request.
  // 0.7x + y = 1, x + 3y = 2 in reals: D is 1.0999999999999996, written 1.1;
  // equation 1's residual is one rounding, 2.2e-16.
  const [reale] = await oggettiJson(programma, [], ['2', '0.7', '1', '1', '3', '1', '2', '0']);
  const tex = (lista) => Object.fromEntries(lista.filter((b) => b.tipo === 'formula').map((b) => [b.nome, b.tex]));
  const titoli = (lista) => lista.filter((b) => b.tipo === 'titolo').map((b) => b.testo);
  const libro = Svolgimento.blocchi(reale, true);
  const f = tex(libro);
  for (const [nome, parte] of [['sistema', '0{,}7'], ['sistema', '\\begin{bmatrix}x \\\\ y\\end{bmatrix}'],
    ['D', '\\approx 1{,}1'], ['D0', 'D_{x} = '], ['x0', 'x = \\frac{D_{x}}{D}'], ['x0', '\\approx 0{,}909091'],
    ['x1', 'y = \\frac{D_{y}}{D}'], ['verifica0', 'b_{1} = 1'], ['verifica0', 'residuo }\\approx 0'],
    ['verifica1', 'b_{2}']]) {
    verifica(f[nome] && f[nome].includes(parte), 'textbook notation: ' + nome + ' lacks ' + parte + ': ' + f[nome]);
  }
  verifica(titoli(libro).includes('Ax: A con la colonna di x sostituita dai termini noti'),
    'textbook notation: ' + titoli(libro));
  const programmaF = tex(Svolgimento.blocchi(reale, true, true));
  for (const [nome, parte] of [['sistema', '0.7'], ['D', ' = 1.1'], ['x0', 'x_{0} = \\frac{D_{0}}{D}'],
    ['verifica0', 'b_{0} = 1'], ['verifica0', 'residuo }{2.22045\\cdot 10^{-16}}']]) {
    verifica(programmaF[nome].includes(parte), 'the program\'s notation: ' + nome + ' lacks ' + parte + ': ' +
      programmaF[nome]);
  }
  verifica(!Object.values(programmaF).some((t) => t.includes('\\approx') || t.includes('{,}')),
    'the program\'s notation has no ≈ and no decimal comma');
  // A 3x3's minors worked as ad - bc, each from its own entries.
  const [tre] = await oggettiJson(programma, ['--esatto'], '3 2 1 0 1 3 2 0 1 4 1 1 1 0'.split(' '));
  const d3 = tex(Svolgimento.blocchi(tre, true)).D;
  verifica(['\\left(3\\cdot 4 - 2\\cdot 1\\right)', '\\left(1\\cdot 4 - 2\\cdot 0\\right)',
    '\\left(1\\cdot 1 - 3\\cdot 0\\right)'].every((parte) => d3.includes(parte)), 'the minors as ad - bc: ' + d3);
  // Beyond three unknowns x₁ … xₙ and D₁ … Dₙ; rows counted from 1.
  const [quattro] = await oggettiJson(programma, ['--esatto'],
    '4 2 -1 0 3 1 1 1 1 0 2 -1 1 3 0 1 -2 1 2 3 4 0'.split(' '));
  const f4 = tex(Svolgimento.blocchi(quattro, true));
  verifica(f4.x3.startsWith('x_{4} = \\frac{D_{4}}{D}') && f4.verifica3.includes('b_{4}'),
    'four unknowns: ' + f4.x3 + ' ' + f4.verifica3);
  // Zeros of D(k) written with roots: ±√2 and (1 ± √5)/2 named, each case
  // shown (impossible; indeterminate with √2 in its solution), KaTeX happy,
  // and no "not discussed" for them.
  const radici = await oggettiJson(programma, ['-k'],
    ['2', 'k', '1', '2', 'k', '1', '3', '2', 'k', '2', '1', 'k', 'k', '1',
     '2', 'k', '1', '1', 'k - 1', '1', '2', '0']);
  verifica(radici.length === 3, 'three systems with roots: ' + radici.length);
  const attesi = [['\u00b1\u221a2', ['\u2212\u221a2', '\u221a2'], 'impossibile'],
    ['\u00b1\u221a2', ['\u2212\u221a2', '\u221a2'], 'indeterminato'],
    ['(1 \u00b1 \u221a5)/2', ['(1 \u2212 \u221a5)/2', '(1 + \u221a5)/2'], 'impossibile']];
  radici.forEach((o, i) => {
    const blocchi = Svolgimento.blocchi(o, true);
    typeset(blocchi, 'roots ' + i);
    const testi = blocchi.filter((b) => b.tipo !== 'formula').map((b) => b.testo);
    const [nome, casi, esito] = attesi[i];
    verifica(testi.some((t) => t.includes('D(k) = 0 per k = ' + nome)) &&
      testi.some((t) => t.startsWith('Per k diverso da ' + nome)) &&
      casi.every((c) => testi.some((t) => t.startsWith('Per k = ' + c + ': rango'))) &&
      testi.some((t) => t.includes(esito)) && !testi.some((t) => t.includes('non si svolge')),
      'roots ' + i + ': ' + JSON.stringify(testi));
    if (esito === 'indeterminato') {
      const f = tex(blocchi);
      verifica(Object.keys(f).some((k) => k.includes(':generale') && f[k].includes('\\sqrt{2}')),
        'the solution at ±√2 holds √2: ' + JSON.stringify(f));
    }
  });
  // A and b zero for every k: every unknown free, named as the program
  // names them (t, s; beyond three t1 … t4, with their number below).
  const nulli = await oggettiJson(programma, ['-k'], ['2', '0', '0', '0', '0', '0', '0',
    '4'].concat(Array(20).fill('0')).concat(['0']));
  [[['x = t', 'y = s'], 'Le soluzioni, per ogni valore reale di t e s:'],
    [['x_{1} = t_{1}', 'x_{4} = t_{4}'], 'Le soluzioni, per ogni valore reale di t1, t2, t3 e t4:']].forEach(([attese, frase], i) => {
    const blocchi = Svolgimento.blocchi(nulli[i], true);
    typeset(blocchi, 'A and b zero ' + i);
    const f = Object.values(tex(blocchi));
    verifica(attese.every((t) => f.includes(t)) &&
      blocchi.some((b) => b.tipo !== 'formula' && b.testo === frase),
      'A and b zero ' + i + ': ' + JSON.stringify(f) + ' ' + JSON.stringify(blocchi.map((b) => b.testo)));
  });
  // --metodo: every method's working typeset in both notations, its folded
  // minors (to any depth) too; each Sarrus scheme a drawing of the 3x3 its
  // step names, the repeated columns the page's own; a minor of a line named
  // by its row and column; ≈ in either notation where a real sum's digits
  // are not the solver's.
  const tutti = (blocchi) => blocchi.flatMap((b) => b.tipo === 'dettagli' ? tutti(b.blocchi) : [b]);
  const metodi = [
    ['3 2 1 -1 -3 -1 2 -2 1 2 8 -11 -3', ['-e', '--metodo', 'sarrus']],
    ['4 1 0 2 0 0 3 0 1 2 1 0 4 0 0 1 5 3 2 1 7', ['-e', '--metodo', 'laplace']],
    ['4 1 0 2 0 0 3 0 1 2 1 0 4 0 0 1 5 3 2 1 7', ['--metodo', 'sarrus']],
    ['5 2 1 0 0 3 1 2 1 0 0 0 1 2 1 0 4 0 1 2 1 1 0 0 1 2 1 -1 1 -1 1', ['-e', '--metodo', 'riga=2']],
    ['3 1 2 3 0 4 5 0 0 6 1 2 3', ['--metodo', 'colonna=3']],
  ];
  // The program's Sarrus schemes, to any depth of its steps.
  const schemiDi = (passi) => passi.reduce((somma, p) =>
    somma + p.formule.filter((f) => f.nodo === 'sarrus').length + schemiDi(p.dettagli), 0);
  for (const [sistema, opzioni] of metodi) {
    const [o] = await oggettiJson(programma, opzioni, sistema.split(' ').concat(['0']));
    const schemi = schemiDi(o.passi);
    verifica(schemi > 0 || opzioni.includes('colonna=3'), opzioni.join(' ') + ': no scheme to draw');
    for (const programmaNomi of [false, true]) {
      const dove = opzioni.join(' ') + (programmaNomi ? ', terminal notation' : '');
      const blocchi = Svolgimento.blocchi(o, true, programmaNomi);
      typeset(tutti(blocchi), dove);
      const disegni = tutti(blocchi).filter((b) => b.tipo === 'sarrus');
      verifica(disegni.length === schemi, dove + ': ' + disegni.length + ' of ' + schemi + ' Sarrus schemes drawn');
      verifica(disegni.every((d) => d.voci.length === 9 && d.voci.every((v) => v !== '')), dove + ': a scheme\'s entries');
      if (opzioni.includes('laplace')) {
        const formule = tutti(blocchi).filter((b) => b.tipo === 'formula').map((b) => b.tex);
        verifica(formule.some((t) => t.includes(programmaNomi ? 'M_{0,0}' : 'M_{11}') && t.includes('(-1)^{')),
          dove + ': minors by row and column, with their sign: ' + JSON.stringify(formule.slice(0, 3)));
        verifica(blocchi.some((b) => b.tipo === 'dettagli' && b.testo.startsWith('I minori di D, ciascuno svolto')),
          dove + ': the minors folded under their summary');
      }
    }
  }
  const [quasi] = await oggettiJson(programma, ['--metodo', 'sarrus'],
    '3 0.3 8.4 0.9 -8.3 -6.6 -4.7 -4.1 8.7 -9.3 -7.6 -6.1 -7.3 0'.split(' '));
  const dQuasi = tex(Svolgimento.blocchi(quasi, true, true)).D0 || '';
  verifica(/\\approx -1056\.71$/.test(dQuasi), 'a real sum\'s digits not D0\'s: ≈ even in the terminal\'s notation: ' + dQuasi);
  const Notazione = require(path.join(__dirname, '../web/notazione.js'));
  const nomi = Notazione.nomi(10, false);
  verifica(nomi.coefficiente(1, 2) === 'a\u2082\u2083' && nomi.coefficiente(0, 9) === 'a\u2081,\u2081\u2080' &&
    Notazione.nomi(10, true).coefficiente(0, 9) === 'a(0,9)', 'coefficient names');
  fine();
})().catch((errore) => {
  console.log('FAILED: ' + (errore && errore.stack || errore));
  process.exit(1);
});
