#!/usr/bin/env python3
"""Usage: radici_test.py COMMAND...
The zeros of D(k) that are not rational but of a factor of degree 2,
written p ± q√d, and the system discussed there, checked against the test's
own arithmetic in Q(√d) (a + b√d over Python's fractions): every zero the
program writes, in --json and in the dialogue (√ in UTF-8, sqrt() in code
page 850), is a zero of D(k) (or of M(k) when D is zero for every k); d has
no square factor; each factor's multiplicity divides D; the ranks of A and
of (A|b) there are the test's own; the solutions written satisfy the
system for random values of the parameters; the values named in the
sentences are all the exact ones. Systems whose D(k) is known by
construction (triangular, then rows mixed) must have each factor of degree
2 with real zeros found; random ones are checked for what they write."""
import json
import math
import random
import re
import subprocess
import sys
from fractions import Fraction

command = sys.argv[1:]
failures = []


def check(ok, what):
    if not ok and len(failures) < 40: failures.append(what)


class Q2:
    """a + b√d, d > 1 without square factors."""
    __slots__ = ('a', 'b', 'd')

    def __init__(self, a, b=0, d=2):
        self.a, self.b, self.d = Fraction(a), Fraction(b), d

    def __add__(self, o): o = lift(o, self.d); return Q2(self.a + o.a, self.b + o.b, self.d)
    def __sub__(self, o): o = lift(o, self.d); return Q2(self.a - o.a, self.b - o.b, self.d)
    def __neg__(self): return Q2(-self.a, -self.b, self.d)

    def __mul__(self, o):
        o = lift(o, self.d)
        return Q2(self.a * o.a + self.b * o.b * self.d, self.a * o.b + self.b * o.a, self.d)

    def __truediv__(self, o):
        o = lift(o, self.d)
        norm = o.a * o.a - o.b * o.b * self.d
        if norm == 0: raise ZeroDivisionError
        return self * Q2(o.a / norm, -o.b / norm, self.d)

    def zero(self): return self.a == 0 and self.b == 0
    def __eq__(self, o): o = lift(o, self.d); return self.a == o.a and self.b == o.b
    def __hash__(self): return hash((self.a, self.b, self.d))

    def __float__(self): return float(self.a) + float(self.b) * math.sqrt(self.d)

    def __repr__(self): return '%s + %s√%d' % (self.a, self.b, self.d)


def lift(x, d): return x if isinstance(x, Q2) else Q2(x, 0, d)


def at(p, x):
    v = lift(Fraction(0), x.d) if isinstance(x, Q2) else Fraction(0)
    for c in reversed(p): v = v * x + c
    return v


def trim(p):
    p = list(p)
    while p and p[-1] == 0: p.pop()
    return p


def mul(p, q):
    if not p or not q: return []
    r = [Fraction(0)] * (len(p) + len(q) - 1)
    for i, a in enumerate(p):
        for j, b in enumerate(q): r[i + j] += a * b
    return trim(r)


def add(p, q):
    n = max(len(p), len(q))
    return trim([(p[i] if i < len(p) else 0) + (q[i] if i < len(q) else 0) for i in range(n)])


def remainder(p, d):
    p = [Fraction(c) for c in trim(p)]
    while len(p) >= len(d):
        f, s = p[-1] / d[-1], len(p) - len(d)
        for i, c in enumerate(d): p[i + s] -= f * c
        p = trim(p)
    return p


def quotient(p, d):
    p, q = [Fraction(c) for c in trim(p)], [Fraction(0)] * max(len(p) - len(d) + 1, 0)
    while len(p) >= len(d):
        f, s = p[-1] / d[-1], len(p) - len(d)
        q[s] = f
        for i, c in enumerate(d): p[i + s] -= f * c
        p = trim(p)
    return trim(q)


def det_poly(A):
    """By Leibniz over the polynomials: the test's systems are small."""
    n = len(A)
    if n == 1: return A[0][0]
    total = []
    for j in range(n):
        minor = [row[:j] + row[j + 1:] for row in A[1:]]
        term = mul(A[0][j], det_poly(minor))
        total = add(total, term if j % 2 == 0 else [-c for c in term])
    return total


def rank(rows):
    """By Gaussian elimination over Q(√d), the entries Q2."""
    m = [list(r) for r in rows]
    r = 0
    for c in range(len(m[0]) if m else 0):
        p = next((i for i in range(r, len(m)) if not m[i][c].zero()), None)
        if p is None: continue
        m[r], m[p] = m[p], m[r]
        for i in range(r + 1, len(m)):
            f = m[i][c] / m[r][c]
            m[i] = [x - f * y for x, y in zip(m[i], m[r])]
        r += 1
    return r


def square_free(d):
    f = 2
    while f * f <= d:
        if d % (f * f) == 0: return False
        f += 1
    return d > 1


def discriminant_zeros(q):
    """The zeros of c k^2 + e k + f as Q2, when real and not rational."""
    f, e, c = q
    disc = e * e - 4 * c * f
    if disc <= 0: return None
    num, den = disc.numerator * disc.denominator, disc.denominator ** 2
    root = 1
    for p in range(2, 2000):
        while num % (p * p) == 0: num //= p * p; root *= p
    if num == 1: return None
    s = Fraction(root, den)  # √disc = s √num
    return [Q2(-e / (2 * c), -s / (2 * c), num), Q2(-e / (2 * c), s / (2 * c), num)]


# --- the dialogue's text read back -----------------------------------------

TOKEN = re.compile(r'\s*(?:(\d+)|√(\d+)|sqrt\((\d+)\)|([a-z]\d*)|(.))')


def evaluate(text, d, names):
    """The value of an expression of the dialogue over Q(√d): numbers, √n
    or sqrt(n) (n must be d), the names given, + - / · and brackets, a
    product also written side by side (3√2, (1 + √5)/2·t)."""
    toks = []
    for number, root, sq, name, other in TOKEN.findall(text.strip()):
        if number: toks.append(('n', Fraction(int(number))))
        elif root or sq:
            radicand = int(root or sq)
            if radicand != d: raise ValueError('√%d in a number of Q(√%d): %r' % (radicand, d, text))
            toks.append(('n', Q2(0, 1, d)))
        elif name: toks.append(('v', name))
        elif other.strip(): toks.append(('o', other))
    pos = [0]
    peek = lambda: toks[pos[0]] if pos[0] < len(toks) else (None, None)

    def take():
        pos[0] += 1
        return toks[pos[0] - 1]

    def total():
        v = product()
        while peek() in (('o', '+'), ('o', '-')):
            op = take()[1]
            w = product()
            v = v + w if op == '+' else v - w
        return v

    def product():
        v = unary()
        while True:
            t = peek()
            if t in (('o', '·'), ('o', '*'), ('o', '/')):
                take()
                w = unary()
                v = v / w if t[1] == '/' else v * w
            elif t[0] in ('n', 'v') or t == ('o', '('):
                v = v * power()
            else:
                return v

    def unary():
        if peek() in (('o', '-'), ('o', '+')):
            sign = take()[1]
            return -unary() if sign == '-' else unary()
        return power()

    def power():
        v = atom()
        if peek() == ('o', '^'):
            take()
            kind, e = take()
            if kind != 'n' or isinstance(e, Q2): raise ValueError(text)
            r = lift(Fraction(1), d)
            for _ in range(int(e)): r = r * v
            return r
        return v

    def atom():
        kind, value = take()
        if kind == 'n': return lift(value, d)
        if kind == 'v': return lift(names[value], d)
        if value == '(':
            v = total()
            if take() != ('o', ')'): raise ValueError(text)
            return v
        raise ValueError('unexpected %r in %r' % (value, text))

    v = total()
    if pos[0] != len(toks): raise ValueError('left over in %r' % text)
    return v


def radicand(text):
    m = re.search(r'√(\d+)|sqrt\((\d+)\)', text)
    return int(m.group(1) or m.group(2)) if m else None


def values(text):
    """The numbers a text of the values names: one, or two for p ± q√d."""
    d = radicand(text) or 2
    if '±' in text:
        return [evaluate(text.replace('±', sign), d, {}) for sign in '-+']
    return [evaluate(text, d, {})]


def paragraphs(block):
    """The block's paragraphs, each as its lines."""
    return [p.split('\n') for p in block.split('\n\n') if p.strip()]


def ranks_at(A, b, k):
    n = len(A)
    Ak = [[at(A[r][j], k) for j in range(n)] for r in range(n)]
    bk = [at(v, k) for v in b]
    return Ak, bk, (rank(Ak), rank([row + [bk[r]] for r, row in enumerate(Ak)]))


def read_dialogue(block, n, A, b, critical, where):
    """Checks what one system's text says of the critical values (zeros of
    `critical`, a predicate): returns the exact values it names, as Q2."""
    text = ' '.join(block.split('\n'))
    named = []
    m = re.search(r'D\(k\) = 0 per (?!ogni)(.*?)\.(?:\s|$)', text) or \
        re.search(r'I ranghi possono cambiare per (.*?)\.(?:\s|$)', text)
    if m:
        for item in re.split(r', per | e per ', m.group(1)):
            check(item.startswith('k = '), where + ': %r' % item)
            named += values(item[4:])
    for v in named:
        check(critical(v), where + ': %r is no critical value' % v)
    # The heading for the other values names every exact one.
    h = re.search(r'Per k diverso (.*?) il sistema', text)
    heading = []
    if h:
        for item in re.split(r', | e ', h.group(1)):
            if item.startswith('da '): heading += values(item[3:])
    check(set(heading) == set(named), where + ': the heading names %s, the values %s' % (heading, named))
    # Each case: its ranks, and its solutions, at its value.
    lines = block.split('\n')
    for i, line in enumerate(lines):
        c = re.match(r'Per k = (.*?): rango\(A\) = (?:(\d+) e rango\(A\|b\) = (\d+)|rango\(A\|b\) = (\d+))', line)
        if not c: continue
        (k,) = values(c.group(1))
        ra, rab = (int(c.group(2)), int(c.group(3))) if c.group(2) else (int(c.group(4)),) * 2
        Ak, bk, expect = ranks_at(A, b, k)
        check((ra, rab) == expect, where + ': at k = %s the ranks %s, expected %s' % (c.group(1), (ra, rab), expect))
        # The verdict, on the line or, broken, on the next.
        if line.endswith(':'): i += 1
        check(lines[i].endswith('impossibile.' if expect[0] != expect[1] else 'indeterminato.'),
              where + ': ' + lines[i])
        if ra != rab: continue
        head = re.match(r'Le soluzioni, per ogni valore reale di (.*):', lines[i + 1])
        check(head is not None, where + ': no solutions after ' + line)
        if head is None: continue
        params = re.split(r', | e ', head.group(1))
        rows, j = [], i + 2
        while len(rows) < n and j < len(lines):
            if lines[j].startswith(' '): rows[-1] += ' ' + lines[j].strip()
            else: rows.append(lines[j])
            j += 1
        while j < len(lines) and lines[j].startswith(' '):
            rows[-1] += ' ' + lines[j].strip()
            j += 1
        for _ in range(3):
            names = {p: Fraction(random.randint(-9, 9), random.randint(1, 4)) for p in params}
            x = [evaluate(r.split(' = ', 1)[1], k.d, names) for r in rows]
            check(all((sum((Ak[r][j] * x[j] for j in range(n)), Q2(0, 0, k.d)) - bk[r]).zero()
                      for r in range(n)), where + ': the solutions at k = %s fail: %s' % (c.group(1), rows))
    return named


def widths(block, where):
    for line in block.split('\n'):
        check(len(line) <= 80, where + ': a line of %d columns: %r' % (len(line), line))


# --- one system ------------------------------------------------------------

def poly_text(p):
    terms = []
    for i in range(len(p) - 1, -1, -1):
        c = p[i]
        if c == 0: continue
        a = abs(c)
        body = str(a) if i == 0 else ('' if a == 1 else ('(%s)' % a if a.denominator != 1 else str(a))) + \
            ('k' if i == 1 else 'k^%d' % i)
        terms.append(('-' if c < 0 else '+', body))
    if not terms: return '0'
    text = ('-' if terms[0][0] == '-' else '') + terms[0][1]
    for sign, body in terms[1:]: text += ' %s %s' % (sign, body)
    return text


def run(systems, arguments):
    lines = []
    for A, b in systems:
        n = len(A)
        lines.append(str(n))
        lines += [poly_text(A[i][j]) for i in range(n) for j in range(n)] + [poly_text(v) for v in b]
    lines.append('0')
    return subprocess.run(command + arguments, input=('\n'.join(lines) + '\n').encode(),
                          capture_output=True, timeout=600)


def verify(A, b, o, where, expected=None):
    """The object's exact zeros against the test's arithmetic; `expected`,
    the factors of degree 2 D is known to have (each with its multiplicity)."""
    n = len(A)
    d = o['discussione']
    D = [Fraction(c) for c in d['polinomio']]
    M = [Fraction(c) for c in d['minore']['valore']] if not D and d['minore'] else []
    found = {}
    for z in d.get('radici_irrazionali', []):
        p, q, rd = Fraction(z['p']), Fraction(z['q']), z['d']
        check(square_free(rd) and q != 0, where + ': %s + %s√%d' % (p, q, rd))
        k = Q2(p, q, rd)
        factor = [Fraction(c) for c in z['fattore']]
        check(len(factor) == 3 and all(c.denominator == 1 for c in factor) and factor[2] > 0 and
              math.gcd(*[int(c) for c in factor]) == 1, where + ': factor %s' % factor)
        Ak, bk, (ra, rab) = ranks_at(A, b, k)
        m = z['molteplicita']
        if D:
            check(at(factor, k).zero() and at(D, k).zero(), where + ': %r is no zero' % k)
            power = [Fraction(1)]
            for _ in range(m): power = mul(power, factor)
            check(not remainder(D, power) and remainder(D, mul(power, factor)),
                  where + ': multiplicity %d of %s' % (m, factor))
        else:
            # Where M(k) vanishes, or the ranks leave their generic values.
            check(at(factor, k).zero() and ((M and at(M, k).zero()) or
                                            (ra, rab) != (d['ranghi']['A'], d['ranghi']['Ab'])),
                  where + ': %r is no critical value' % k)
        # The real nearest the zero: the zero lies between the midpoints to its neighbours.
        x = float(z['reale']['numero'])
        lo = (Fraction(x) + Fraction(math.nextafter(x, -math.inf))) / 2
        hi = (Fraction(x) + Fraction(math.nextafter(x, math.inf))) / 2
        check(at(factor, lo) * at(factor, hi) < 0, where + ': %r is not the real nearest %r' % (x, k))
        check(any(e['numero'] == z['reale']['numero'] for e in d['altri_zeri']),
              where + ': %r not among altri_zeri' % x)
        check((z['ranghi']['A'], z['ranghi']['Ab']) == (ra, rab), where + ': ranks at %r' % k)
        check(z['esito'] == ('infinite_soluzioni' if ra == rab else 'nessuna_soluzione'),
              where + ': outcome at %r' % k)
        g = z['soluzione_generale']
        check((g is not None) == (ra == rab), where + ': general solution at %r' % k)
        if g is not None:
            check(len(g['parametri']) == n - ra, where + ': %d parameters at %r' % (len(g['parametri']), k))
            for _ in range(3):
                t = [Fraction(random.randint(-9, 9), random.randint(1, 5)) for _ in g['parametri']]
                num = lambda e: Q2(Fraction(e['p']), Fraction(e['q']), rd)
                xs = [num(e['costante']) + sum((num(c) * v for c, v in zip(e['coefficienti'], t)), Q2(0, 0, rd))
                      for e in g['espressioni']]
                check(all((sum((Ak[i][j] * xs[j] for j in range(n)), Q2(0, 0, rd)) - bk[i]).zero()
                          for i in range(n)), where + ': the solutions at %r fail' % k)
                for f, par in enumerate(g['parametri']):
                    check(xs[par['incognita']] == t[f], where + ': parameter %s' % par['nome'])
        found[k] = (tuple(factor), m)
    zeros = [float(k) for k in found]
    check(zeros == sorted(zeros), where + ': not ascending: %s' % zeros)
    if expected is not None:
        want = {}
        for factor, m in expected:
            for z in discriminant_zeros(factor) or []: want[z] = m
        check({k: m for k, (f, m) in found.items()} == want,
              where + ': found %s, expected %s' % ({k: m for k, (f, m) in found.items()}, want))
    return set(found)


P = lambda *c: trim([Fraction(v) for v in c])
K = P(0, 1)

# D(k) by construction: an upper triangular A with these diagonals, its rows
# then mixed; b chosen for a compatible system (indeterminate at the zeros)
# or at random. Each: the diagonal, and the factors of degree 2 with real
# zeros that D has, with their multiplicities.
QUADRATICS = [P(-2, 0, 1), P(-1, -1, 1), P(-8, 0, 1), P(13, -16, 4), P(-2, 2, 1), P(-3, 0, 1),
              P(-1, 2, 2), P(1, 0, 1), P(-5, 1, 3)]


def constructed(diagonal, compatible, rng):
    n = len(diagonal)
    A = [[diagonal[i] if i == j else (P(rng.randint(-2, 2), rng.randint(-1, 1)) if j > i else [])
          for j in range(n)] for i in range(n)]
    for _ in range(2 * n):
        i, j = rng.sample(range(n), 2) if n > 1 else (0, 0)
        if i == j: continue
        c = Fraction(rng.randint(-2, 2))
        A[i] = [add(A[i][c_], [c * v for v in A[j][c_]]) for c_ in range(n)]
    if compatible:
        x = [P(rng.randint(-2, 2), rng.randint(-1, 1)) for _ in range(n)]
        b = [[] for _ in range(n)]
        for i in range(n):
            for j in range(n): b[i] = add(b[i], mul(A[i][j], x[j]))
    else:
        b = [P(rng.randint(-3, 3), rng.randint(-1, 1)) for _ in range(n)]
    return A, b


def expected_factors(diagonal):
    counts = {}
    for entry in diagonal:
        for q in QUADRATICS:
            e = entry
            while len(e) >= 3 and not remainder(e, q):
                if discriminant_zeros(q): counts[tuple(q)] = counts.get(tuple(q), 0) + 1
                e = quotient(e, q)
    return list(counts.items())


rng = random.Random(7)
random.seed(7)
TABLE = [
    # kx + y = 1, 2x + ky = 3: impossible at ±√2.
    (([[K, P(1)], [P(2), K]], [P(1), P(3)]), [((-2, 0, 1), 1)]),
    # Rows proportional at ±√2 with their known terms: indeterminate.
    (([[K, P(2)], [P(1), K]], [K, P(1)]), [((-2, 0, 1), 1)]),
    # k^2 - k - 1: (1 ± √5)/2.
    (([[K, P(1)], [P(1), P(-1, 1)]], [P(1), P(2)]), [((-1, -1, 1), 1)]),
    # 4k^2 - 16k + 13: 2 ± √3/2; k^2 - 8: ±2√2.
    (([[P(13, -16, 4), P(0)], [P(1), P(-8, 0, 1)]], [P(1), K]), [((13, -16, 4), 1), ((-8, 0, 1), 1)]),
    # (k - 1)(k^2 - 2)(k^3 - 2): a rational zero, two of degree 2, one real only.
    (([[P(-1, 1), P(1), P(0)], [P(0), P(-2, 0, 1), P(1)], [P(0), P(0), P(-2, 0, 0, 1)]], [P(1), P(1), P(1)]),
     [((-2, 0, 1), 1)]),
    # (k^2 - 2)^2 with rank 1 at ±√2: two parameters.
    (([[K, P(2), P(0)], [P(1), K, P(0)], [P(0), P(0), P(-2, 0, 1)]], [K, P(1), P(0)]), [((-2, 0, 1), 2)]),
    # D zero for every k, M(k) = k^2 - 2.
    (([[P(-2, 0, 1), P(-2, 0, 1)], [P(1), P(1)]], [P(-2, 0, 1), P(1)]), [((-2, 0, 1), 1)]),
    # k^2 + 1 has no real zero; k^2 - 4 two rational ones.
    (([[P(1, 0, 1), P(0)], [P(0), P(-4, 0, 1)]], [P(1), P(1)]), []),
    # A radicand of three primes near 2^20, past what trial division tells:
    # the zeros as reals, or written with a radicand without squares.
    (([[P(-1048573 * 1048571 * 1048559, 0, 1)]], [P(1)]), None),
]
for _ in range(14):
    n = rng.choice([2, 2, 3, 3, 4])
    diagonal = [rng.choice([P(1), P(2), P(-1, 1), P(3, 1)] + QUADRATICS[:7]) for _ in range(n)]
    if rng.random() < 0.3: diagonal[0] = mul(diagonal[0], rng.choice(QUADRATICS[:7]))
    system = constructed(diagonal, rng.random() < 0.5, rng)
    TABLE.append((system, [(tuple(q), m) for q, m in expected_factors(diagonal)]))
# Random systems of small entries: whatever they write must hold.
for _ in range(40):
    n = rng.choice([2, 2, 3])
    A = [[trim([Fraction(rng.randint(-3, 3)) for _ in range(rng.randint(1, 3))]) for _ in range(n)]
         for _ in range(n)]
    TABLE.append(((A, [P(rng.randint(-2, 2), rng.randint(-1, 1)) for _ in range(n)]), None))

systems = [s for s, _ in TABLE]
result = run(systems, ['-k', '--json'])
check(result.returncode == 0, 'json: status %d' % result.returncode)
objects = [json.loads(l) for l in result.stdout.decode().splitlines()]
check(len(objects) == len(systems), '%d objects for %d systems' % (len(objects), len(systems)))
exact = []
for i, (((A, b), expected), o) in enumerate(zip(TABLE, objects)):
    where = 'system %d' % i
    # D(k) is the test's own determinant.
    D = [Fraction(c) for c in o['discussione']['polinomio']]
    check(D == det_poly(A), where + ': D(k)')
    exact.append(verify(A, b, o, where, expected))

# The dialogue, in UTF-8 and in code page 850, names those same values.
for arguments, encoding in ((['-k', '--utf8'], 'utf-8'), (['-k', '-p', '--utf8'], 'utf-8'), (['-k'], 'cp850')):
    mode = ' '.join(arguments)
    result = run(systems, arguments)
    check(result.returncode == 0, mode + ': status %d' % result.returncode)
    check(b'\x1e' not in result.stdout, mode + ': the byte that stands for √ went out')
    out = result.stdout.decode(encoding)
    check(('√' in out) == (encoding == 'utf-8') and ('sqrt(' in out) == (encoding == 'cp850'),
          mode + ': the roots are not written as the encoding has them')
    blocks = out.split('Inserisci la dimensione del sistema lineare')[1:-1]
    check(len(blocks) == len(systems), '%s: %d systems answered' % (mode, len(blocks)))
    for i, (((A, b), _), block, o) in enumerate(zip(TABLE, blocks, objects)):
        d = o['discussione']
        D = [Fraction(c) for c in d['polinomio']]
        if D:
            critical = lambda v, D=D: at(D, v).zero()
        else:
            # Where M(k) vanishes, or the ranks leave their generic values.
            M = [Fraction(c) for c in d['minore']['valore']] if d['minore'] else []
            generic = (d['ranghi']['A'], d['ranghi']['Ab'])
            critical = lambda v, A=A, b=b, M=M, g=generic: (M and at(M, v).zero()) or ranks_at(A, b, v)[2] != g
        block = block.split('\u2518\n', 1)[-1]  # after the drawing
        widths(block, '%s, system %d' % (mode, i))
        try:
            named = read_dialogue(block, len(A), A, b, critical, '%s, system %d' % (mode, i))
        except (ValueError, IndexError, KeyError) as e:
            check(False, '%s, system %d: not read: %s' % (mode, i, e))
            continue
        irrational = {v for v in named if isinstance(v, Q2) and v.b != 0}
        check(irrational == exact[i], '%s, system %d: names %s, the object %s' % (mode, i, irrational, exact[i]))
        # "D(k) = ... = (k^2 - 3)(k^2 - 2)": both sides at rational k.
        joined = re.sub(r'\n +', ' ', block)
        for line in joined.split('\n'):
            # Not the expansion along the first row (its minors by name, with -p).
            if line.startswith('D(k) = ') and ' per ' not in line and '\u00b7' not in line:
                sides = line[len('D(k) = '):].split(' = ')
                for t in range(-3, 4):
                    names = {'k': Fraction(t, 2)}
                    vals = [evaluate(s, 2, names) for s in sides]
                    check(all(v == at(D, Fraction(t, 2)) for v in vals), '%s, system %d: %r' % (mode, i, line))

# The roots' texts, exactly as a student reads them.
texts = {'(1 ± √5)/2': [((-1, -1, 1), 1)], '2 ± √3/2': [((13, -16, 4), 1)], '±2√2': [((-8, 0, 1), 1)],
         '-1 ± √3': [((-2, 2, 1), 1)], '(-1 ± √3)/2': [((-1, 2, 2), 1)], '(-1 ± √61)/6': [((-5, 1, 3), 1)]}
for text, factors in texts.items():
    q = [Fraction(c) for c in factors[0][0]]
    check(set(values(text)) == set(discriminant_zeros(q)), 'the test reads %r wrongly' % text)
    result = run([([[q]], [P(1)])], ['-k', '--utf8'])
    check('per k = %s.' % text in result.stdout.decode(), 'D(k) = %s: %r not written' % (q, text))
    result = run([([[q]], [P(1)])], ['-k'])
    sqrt_text = re.sub(r'(\d*)√(\d+)', lambda m: (m.group(1) + '·' if m.group(1) else '') + 'sqrt(%s)' % m.group(2), text)
    check('per k = %s.' % sqrt_text in result.stdout.decode('cp850'), 'D(k) = %s: %r not written' % (q, sqrt_text))

if failures:
    print('\n'.join(failures))
    sys.exit(1)
print('%d systems checked' % len(systems))
