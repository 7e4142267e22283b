#!/usr/bin/env python3
"""Usage: uguaglianze_console.py SEED COMMAND...
Every equality of the worked solution holds: random systems (integers,
fractions, decimals, D = 0 of both kinds, entries with k, and the textbook
systems whose D(k) has the constant factor -1) go to COMMAND with -e -p, -p
and -k -p, and with each --metodo, exact and real; each line's statements are cut at their top-level " = ", and
every two sides that are expressions (not names such as D0, x1, rango(A))
are evaluated by the test's own reader (uguaglianze.py): exactly, at random
values of k and of the free parameters t, s, u, or, for the reals printed to
six significant digits, as intervals that must meet."""
import random
import re
import subprocess
import sys
from fractions import Fraction

from uguaglianze import NonEspressione, fuori, valuta

seed = int(sys.argv[1])
command = sys.argv[2:]
rng = random.Random(seed)
failures = []
counts = {}

BOX = set('\u250c\u2510\u2502\u2514\u2518')
LETTERE = ['t', 's', 'u', 'v'] + ['t%d' % i for i in range(1, 10)]


def check(ok, what):
    if not ok and len(failures) < 30: failures.append(what)


def righe_formule(block):
    """The block's lines, a line that goes on an expression or a chain
    (it starts with blanks and +, - or =) joined to the one before."""
    lines = []
    for line in block.split('\n'):
        if any(c in BOX for c in line): continue
        stripped = line.lstrip()
        if lines and line != stripped and stripped[:1] in ('+', '-', '='):
            lines[-1] += ' ' + stripped
        else:
            lines.append(line)
    return lines


def valori_a_caso(letter):
    values = {name: Fraction(rng.randint(-60, 60), rng.randint(1, 13)) for name in LETTERE}
    if letter: values[letter] = Fraction(rng.randint(-90, 90), rng.randint(7, 29))
    return values


PAROLA = re.compile(r'[A-Za-z\u00c0-\u00ff]{2,}')
NOME = re.compile(r'^\s*[A-Za-z]+\d*(?:\([a-z]\))?\s*$')


def uguaglianze(block, letter, rounded, where):
    """Checks every equality of one system's block; returns how many. A name
    that a paragraph sets twice (D(k) = its expansion, then D(k) = its
    value; x0 = D0 / D, then the reduced x0) is one chain."""
    evaluated = 0
    nomi = {}
    for line in righe_formule(block):
        if not line.strip(): nomi = {}
        for statement in fuori(line.rstrip('.'), ['; ', ', ', ': ']):
            sides = fuori(statement, [' = '])
            if len(sides) < 2: continue
            # "D(k) = 0 per ogni k": the claim holds at every k.
            sides[-1] = re.sub(r' per ogni [a-z]$', '', sides[-1])
            name = sides[0].strip() if NOME.match(sides[0]) else None
            # A sentence ("D(k) = 0 per k = 1") links no name.
            if any(PAROLA.search(side) for side in sides[1:]): name = None
            if name in nomi: sides = [nomi[name]] + sides[1:]
            for _ in range(3 if letter else 1):
                values = valori_a_caso(letter)
                shown = []
                for side in sides:
                    try:
                        shown.append((side, valuta(side, values, rounded)))
                    except NonEspressione:
                        continue
                    except ZeroDivisionError:
                        # A value of k where a side is undefined: another try.
                        shown = []
                        break
                if name and name not in nomi and shown: nomi[name] = shown[0][0]
                for (a, va), (b, vb) in zip(shown, shown[1:]):
                    evaluated += 1
                    ok = va.incontra(vb) if rounded else va.lo == vb.lo
                    check(ok, '%s: "%s = %s" is false (%r vs %r at %s)' % (
                        where, a.strip(), b.strip(), va, vb,
                        {k: str(v) for k, v in values.items() if k == letter or k in 'tsu'}))
    return evaluated


def corri(mode, systems, arguments, letter=None):
    text = ''.join('%d\n%s\n' % (len(a), '\n'.join(
        [x for row in a for x in row] + list(b))) for a, b in systems) + '0\n'
    run = subprocess.run(command + arguments + ['--utf8'], input=text.encode(),
                         capture_output=True, timeout=600)
    check(run.returncode == 0, '%s: status %d' % (mode, run.returncode))
    out = run.stdout.decode('utf-8')
    blocks = out.split('Inserisci la dimensione del sistema lineare')[1:-1]
    check(len(blocks) == len(systems), '%s: %d systems answered of %d' % (mode, len(blocks), len(systems)))
    total = 0
    for (a, b), block in zip(systems, blocks):
        where = '%s %s | %s' % (mode, a, b)
        found = uguaglianze(block, letter, mode.startswith('reale'), where)
        # D's expansion at least: a system with no equality read was not read
        # (but for a method's D = 0 at once, from a zero row or column).
        nulla = '--metodo' in arguments and (any(all(Fraction(x) == 0 for x in row) for row in a) or
                                             any(all(Fraction(row[j]) == 0 for row in a) for j in range(len(a))))
        check(found > 0 or len(a) == 1 or nulla, where + ': no equality read')
        total += found
    counts[mode] = total


def testo(x):
    return str(x) if x.denominator != 1 else str(x.numerator)


def voce(kind):
    r = rng.random()
    if r < 0.15: return Fraction(0)
    if kind == 'esatto' and r < 0.4:
        return Fraction(rng.randint(-9, 9), rng.randint(2, 7))
    if r < 0.55 and kind in ('esatto', 'reale'):
        return Fraction(rng.randint(-99, 99), 4 if kind == 'reale' else rng.choice([2, 4, 5, 10]))
    return Fraction(rng.randint(-9, 9))


def decimale(x):
    """x (a fraction of 2s and 5s) as a decimal."""
    if x.denominator == 1: return str(x.numerator)
    s = '%.6f' % x
    return s.rstrip('0')


def sistema(kind):
    n = rng.choice([2, 2, 3, 3, 3, 4]) if rng.random() < 0.9 else 1
    a = [[voce(kind) for _ in range(n)] for _ in range(n)]
    b = [voce(kind) for _ in range(n)]
    shape = rng.random()
    if n >= 2 and shape < 0.4:
        # D = 0: the last row a combination of others; b with it
        # (indeterminate) or not (impossible).
        c = [Fraction(rng.randint(-3, 3), rng.choice([1, 1, 2])) for _ in range(n - 1)]
        if n >= 3 and rng.random() < 0.3: c = [c[0]] + [Fraction(0)] * (n - 2)
        a[-1] = [sum(c[i] * a[i][j] for i in range(n - 1)) for j in range(n)]
        b[-1] = sum(c[i] * b[i] for i in range(n - 1)) + (rng.randint(1, 5) if shape < 0.2 else 0)
    write = decimale if kind == 'reale' else testo
    if kind == 'esatto' and rng.random() < 0.2: write = decimale
    def scrivi(x):
        d = x.denominator
        while d % 2 == 0: d //= 2
        while d % 5 == 0: d //= 5
        return write(x) if d == 1 and x.denominator <= 10**6 else testo(x)
    return [[scrivi(x) for x in row] for row in a], [scrivi(x) for x in b]


POLINOMI = ['k', '-k', '2k', 'k+1', 'k-1', '1-k', '2k-3', '-3k+2', 'k^2', 'k^2-1', '1/2k', 'k/3+1']


def voce_k():
    r = rng.random()
    if r < 0.35: return rng.choice(POLINOMI)
    if r < 0.45: return '0'
    return str(rng.randint(-5, 5))


def sistema_k():
    n = rng.choice([2, 2, 3])
    a = [[voce_k() for _ in range(n)] for _ in range(n)]
    b = [voce_k() for _ in range(n)]
    if rng.random() < 0.15:
        # Proportional rows for every k: D(k) is zero for every k.
        c = rng.choice(['2', '-1', '3'])
        a[-1] = ['%s(%s)' % (c, x) for x in a[0]]
        b[-1] = '%s(%s)' % (c, b[0]) if rng.random() < 0.5 else b[0] + '+1'
    return a, b


# The textbook's systems whose D(k) has the constant factor -1: factorable
# with a double zero, with no rational zero, and of degree one.
LIBRO = [
    ([['1', '1', 'k'], ['1', 'k', '1'], ['k', '1', '1']], ['1', '1', '1']),
    ([['-k', '1', '0'], ['0', 'k', '-1'], ['-4', '23', '2k-17']], ['1', '0', '2']),
    ([['1', '1'], ['k', '1']], ['2', '3']),
]

count = 150
corri('esatto', [sistema('esatto') for _ in range(count)], ['-e', '-p'])
corri('reale', [sistema('reale') for _ in range(count // 2)], ['-p'])
corri('parametro', LIBRO + [sistema_k() for _ in range(count)], ['-k', '-p'], 'k')
# The methods of --metodo: their products, sums and minors, exact and real.
for metodo in ('sarrus', 'laplace', 'riga=2', 'colonna=1'):
    corri('esatto ' + metodo, [sistema('esatto') for _ in range(count // 3)], ['-e', '--metodo', metodo])
    corri('reale ' + metodo, [sistema('reale') for _ in range(count // 6)], ['--metodo', metodo])

print('equalities evaluated: ' + ', '.join('%s %d' % kv for kv in counts.items()))
for f in failures: print('FAILED: ' + f)
print('%d passed, %d failed' % (sum(counts.values()), len(failures)))
sys.exit(1 if failures else 0)
