#!/usr/bin/env python3
"""Usage: equazioni_test.py COMMAND...
Systems typed with -r as a textbook writes them ("2x + 3y = 8", "3y = 2x + 1",
x1 ... xn, x₁, x0 counting from 0, fractions ½ 3/4, decimals, kx with -k):
- a table of textbook lines read by -r -e --json into the A and b written
  beside them by hand;
- random systems written as equations (terms in any order, some moved to the
  other side, a missing unknown), whose --json must be byte for byte the one
  of the same system typed as rows of values, in the real, exact and
  parametric modes: the values read, the solution, every field;
- a table of refused lines, each naming what it could not read."""
import json
import random
import subprocess
import sys
from fractions import Fraction

command = sys.argv[1:]
failures = []


def check(ok, what):
    if not ok and len(failures) < 30:
        failures.append(what)


def run(options, text):
    result = subprocess.run(command + options, input=text.encode('utf-8'), capture_output=True,
                            timeout=600)
    check(result.returncode == 0, '%s: status %d' % (options, result.returncode))
    return result.stdout


def objects(options, text):
    return [json.loads(line) for line in run(options, text).decode().splitlines()]


def exact(entry):
    return Fraction(entry['letto'])


# (the lines, A, b): A and b as a student reads the equations.
F = Fraction
table = [
    (['2x + 3y = 8', 'x - y = -1'], [[2, 3], [1, -1]], [8, -1]),
    (['3y = 2x + 1', '2x = 3y + 4'], [[-2, 3], [2, -3]], [1, 4]),
    (['{ 2x + y = 1', '{x - y = 0'], [[2, 1], [1, -1]], [1, 0]),
    (['½x + ¾y = 1', '3/4 x - 1/2 y = 2'], [[F(1, 2), F(3, 4)], [F(3, 4), F(-1, 2)]], [1, 2]),
    (['4,5x + 4.5y = 9', 'x/2 + y/3 = 1'], [[F(9, 2), F(9, 2)], [F(1, 2), F(1, 3)]], [9, 1]),
    (['x + y + z = 6', 'y = 2', 'z - x = 0'], [[1, 1, 1], [0, 1, 0], [-1, 0, 1]], [6, 2, 0]),
    (['x + 2y - z + t = 1', 't = 4', '2z = 3', 'x = y'],
     [[1, 2, -1, 1], [0, 0, 0, 1], [0, 0, 2, 0], [1, -1, 0, 0]], [1, 4, 3, 0]),
    (['x1 - x2 = 0', 'x1 + x2 = 2'], [[1, -1], [1, 1]], [0, 2]),
    (['x₁ + 2x₂ = 3', 'x_1 - x_2 = 0'], [[1, 2], [1, -1]], [3, 0]),
    # x0 in the second row: the first, read before it, counts from 0 too.
    (['x1 + x2 = 1', 'x0 - x1 = 5', '2x2 = 4'], [[0, 1, 1], [1, -1, 0], [0, 0, 2]], [1, 5, 4]),
    (['2x + 3 = 5y - 1 + x', '−x + 2·y = 0'], [[1, -5], [-1, 2]], [-4, 0]),
    (['0 = x + y - 3', '2*x = 1'], [[-1, -1], [2, 0]], [-3, 1]),
    (['2 2 8', 'x - y = 1'], [[2, 2], [1, -1]], [8, 1]),
]
text = ''
for lines, A, b in table:
    text += '%d\n%s\n' % (len(A), '\n'.join(lines))
o = objects(['-r', '-e', '--json'], text + '0\n')
check(len(o) == len(table), 'table: %d objects for %d systems' % (len(o), len(table)))
for (lines, A, b), got in zip(table, o):
    read_a = [[exact(e) for e in row] for row in got['A']]
    read_b = [exact(e) for e in got['b']]
    check(read_a == [[F(v) for v in row] for row in A] and read_b == [F(v) for v in b],
          '%s: read as %s | %s' % (lines, read_a, read_b))

# With a parameter: the entries as polynomials, lowest power first.
k_table = [
    (['kx + y = 1', 'x + ky = k'], [[[0, 1], [1]], [[1], [0, 1]]], [[1], [0, 1]]),
    (['(k − 1)x + 2y = k', 'k^2 y = 1'], [[[-1, 1], [2]], [[], [0, 0, 1]]], [[0, 1], [1]]),
    (['2kx + (k+1)/2 y = 3k - 1', 'x = y'], [[[0, 2], [F(1, 2), F(1, 2)]], [[1], [-1]]],
     [[-1, 3], []]),
]
text = ''.join('%d\n%s\n' % (len(A), '\n'.join(lines)) for lines, A, b in k_table)
o = objects(['-k', '-r', '--json'], text + '0\n')
check(len(o) == len(k_table), '-k table: %d objects' % len(o))
for (lines, A, b), got in zip(k_table, o):
    read_a = [[[F(c) for c in e['letto']] for e in row] for row in got['A']]
    read_b = [[F(c) for c in e['letto']] for e in got['b']]
    want_a = [[[F(c) for c in e] for e in row] for row in A]
    want_b = [[F(c) for c in e] for e in b]
    check(read_a == want_a and read_b == want_b, '%s: read as %s | %s' % (lines, read_a, read_b))

# Random systems, as rows of values and as equations: the same answers.
rng = random.Random(46)
LETTERS = 'xyzt'


def value_text(v, real):
    if v.denominator == 1:
        return str(v.numerator)
    if real and v.denominator in (2, 4, 5):
        return str(float(v)).replace('.', rng.choice('.,'))
    return '%d/%d' % (v.numerator, v.denominator)


def unknown_name(j, n, style):
    if style == 'lettere':
        return LETTERS[j]
    index = j if style == 'zero' else j + 1
    return {'x1': 'x%d', 'x_1': 'x_%d', 'zero': 'x%d'}[style] % index if style != 'pedice' else \
        'x' + ''.join(chr(0x2080 + int(d)) for d in str(index))


def term(size, name):
    """A term from its coefficient's size as text; the sign is the caller's."""
    if size == '1' and rng.random() < 0.8:
        return name
    return size + rng.choice(['', ' ', '*']) + name


def equation(row, known, n, style, texts):
    """The equation of one row: each term on a random side, in random order."""
    pieces = []  # (side, negative, text)
    for j in range(n):
        if row[j] == 0 and rng.random() < 0.8:
            continue  # a missing unknown is 0
        side = rng.random() < 0.3
        pieces.append((side, (row[j] < 0) != side, term(texts[j], unknown_name(j, n, style))))
    side = rng.random() < 0.3
    pieces.append((not side, (known < 0) != side, texts[n]))
    rng.shuffle(pieces)
    sides = []
    for s in (False, True):
        mine = [(neg, t) for side, neg, t in pieces if side == s]
        if not mine:
            sides.append('0')
            continue
        out = ''
        for i, (neg, t) in enumerate(mine):
            out += ('-' if neg else '') if i == 0 else (' - ' if neg else ' + ')
            out += t
        sides.append(out)
    return sides[0] + ' = ' + sides[1]


def random_system(n, real):
    # A row of values in the real mode takes no fraction: only decimals.
    denominators = [1, 1, 1, 2, 4, 5] if real else [1, 1, 1, 2, 3, 4, 5]
    A = [[F(rng.randint(-9, 9), rng.choice(denominators)) for _ in range(n)]
         for _ in range(n)]
    b = [F(rng.randint(-20, 20), rng.choice([1, 1, 2])) for _ in range(n)]
    return A, b


for mode in (['-r', '--json'], ['-r', '-e', '--json']):
    real = '-e' not in mode
    fields, equations = '', ''
    for count in range(60):
        n = rng.choice([1, 2, 2, 3, 3, 4, 5])
        style = rng.choice(['lettere', 'x1', 'x_1', 'pedice', 'zero'] if n <= 4 else
                           ['x1', 'x_1', 'pedice', 'zero'])
        if n == 1 and style == 'zero':
            style = 'x1'
        A, b = random_system(n, real)
        fields += '%d\n' % n
        equations += '%d\n' % n
        if style == 'zero':
            # x0 first, so that no row is read before the system says it
            # counts from 0 (the rows read before it are the table's case).
            A[0][0] = A[0][0] or F(1)
        for i in range(n):
            texts = [value_text(abs(v), real) for v in A[i] + [b[i]]]
            typed = [('-' if v < 0 else '') + t for v, t in zip(A[i] + [b[i]], texts)]
            fields += ' '.join(typed) + '\n'
            equations += equation(A[i], b[i], n, style, texts) + '\n'
    a = run(mode, fields + '0\n')
    e = run(mode, equations + '0\n')
    got_a, got_e = a.decode().splitlines(), e.decode().splitlines()
    check(len(got_a) == 60 and len(got_e) == 60, '%s: %d and %d objects' % (mode, len(got_a), len(got_e)))
    for i, (x, y) in enumerate(zip(got_a, got_e)):
        if x != y:
            check(False, '%s: system %d differs as equations:\n%s\n%s' % (mode, i, x[:300], y[:300]))
            break

# With a parameter: each coefficient a polynomial typed in brackets before
# its unknown; the same discussion as the rows typed with semicolons (what
# was typed aside: an equation's values are written in one form).
def poly(rng):
    return [rng.randint(-4, 4) for _ in range(rng.choice([1, 2, 2, 3]))]


def poly_text(p):
    terms = ['%+d%s' % (c, '' if i == 0 else 'k' if i == 1 else 'k^%d' % i)
             for i, c in enumerate(p) if c != 0]
    return ' '.join(terms) if terms else '0'


def unwritten(o):
    for side in ('A', 'b'):
        for e in (x for row in o[side] for x in (row if side == 'A' else [row])):
            e.pop('scritto')
    return o


fields, equations = '', ''
for count in range(30):
    n = rng.choice([2, 2, 3])
    A = [[poly(rng) for _ in range(n)] for _ in range(n)]
    b = [poly(rng) for _ in range(n)]
    fields += '%d\n' % n
    equations += '%d\n' % n
    for i in range(n):
        fields += '; '.join(poly_text(p) for p in A[i] + [b[i]]) + '\n'
        left = ' + '.join('(%s)%s' % (poly_text(p), LETTERS[j]) for j, p in enumerate(A[i]))
        equations += '%s = %s\n' % (left, poly_text(b[i]))
a = [unwritten(x) for x in objects(['-k', '-r', '--json'], fields + '0\n')]
e = [unwritten(x) for x in objects(['-k', '-r', '--json'], equations + '0\n')]
check(len(a) == 30 and a == e, '-k: the equations read otherwise than the rows')

# Refused lines, each naming what the program could not read; the row is then
# asked again, and the right line after it is read.
refused = [
    ('2x + 3w = 1', '\xae3w\xaf'),
    ('2x + 3y = 1 = 2', 'un solo segno ='),
    ('2x + = 1', 'manca un termine'),
    ('= 4', 'manca un membro'),
    ('x + x2 = 1', 'in un modo solo'),
    ('x3 + x1 = 1', '\xaex3\xaf'),
    ('2xy = 1', '\xae2xy\xaf'),
    ('3½x = 1', 'da sola'),
    ('x/0 = 1', '\xaex/0\xaf'),
]
for line, said in refused:
    out = run(['-r', '-e'], '2\n%s\nx + y = 2\nx - y = 0\n0\n' % line).decode('cp850')
    check('Equazione non valida: ' in out and said.encode('latin-1').decode('cp850') in out and
          'x0 = 1\nx1 = 1' in out, '%r: not refused as %r:\n%s' % (line, said, out[-400:]))
# The parameter's letter may not name an unknown, and rows that count from 0
# and from 1 do not mix.
out = run(['-r', '--parametro=y'], '2\nyx + y = 1\n1 1 1\n1 -1 1\n0\n').decode('cp850')
check('lettera del parametro \xaby\xbb' in out, '--parametro=y beside y: %s' % out[-300:])
out = run(['-r', '-e'], '3\nx0 + x1 = 1\nx3 = 1\nx2 = 2\nx1 = 0\n0\n').decode('cp850')
check('contano le incognite da 0' in out and 'x0 = 1\nx1 = 0\nx2 = 2' in out,
      'x0 then x3: %s' % out[-400:])
# Lines without "=" keep their meaning, the -kr rows with blanks included.
o = objects(['-k', '-r', '--json'], '2\n3-k 1 2k+1\n1 k 0\n0\n')
check(o and [e['letto'] for e in o[0]['A'][0]] == [['3', '-1'], ['1']], '-kr row: %s' % o)

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
