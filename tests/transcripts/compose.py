#!/usr/bin/env python3
"""Writes the transcripts' inputs and the outputs the dialogue must give for
them, composed from the program's fixed texts and, for solved systems, from a
separate statement of the expansion: never by running the program. Run it
from anywhere after changing a case; `git diff` then shows what moved."""
import decimal
import functools
import math
import os
import random
import sys
D = os.path.dirname(os.path.abspath(__file__)) + '/'
P = b"Inserisci la dimensione del sistema lineare da risolvere, altrimenti inserisci 0 per uscire dal programma: "
INV = b"\nHai inserito un valore non valido\n\n"
NEG = b"Dimensione inserita non valida.\n"
MH = b"Inserirsci gli elementi della matrice dei coefficienti delle incognite:\n"
TH = b"Inserisci il vettore dei termini noti:\n"
BAD = b"\nValore inserito non valido\n\n"
INF = b"\nIl sistema ha infinite soluzioni.\n\n"
NONE = b"\nIl sistema non ha soluzioni.\n\n"
CLOSE = (b"\nIl determinante del sistema \x8a troppo vicino a zero per i numeri reali: "
         b"il risultato esatto si ottiene con l'opzione -e.\n\n")
END = b"\nInput terminato prima di aver inserito tutti i valori.\n"
MEM = b"Impossibile continuare l'esecuzione: memoria insufficiente.\n"
def err(stage): return b'Errore nella funzione "' + stage + b'". Il programma verr\x85 terminato.\n'
def prompts(n):
    a = b''.join(b'a(%d,%d) = ' % (i, j) for i in range(n) for j in range(n))
    return MH + a
def bprompts(n): return TH + b''.join(b'b(%d) = ' % i for i in range(n))
def drawing(n, A, b):
    out = b"Il programma proseguir\x85 alla risoluzione del seguente sistema:\n"
    out += b'\xda' + b'\t' * n + b' \xbf \xda    \xbf   \xda \t \xbf\n'
    for i in range(n):
        out += b'\xb3 ' + b''.join(A[i * n + j] + b'\t' for j in range(n))
        out += b' \xb3 \xb3 x%d \xb3 ' % i + (b'=' if i == n // 2 else b' ') + b' \xb3 ' + b[i] + b'\t \xb3\n'
    out += b'\xc0' + b'\t' * n + b' \xd9 \xc0    \xd9   \xc0 \t \xd9\n'
    return out
# The exact mode's drawing: each column, the known terms' too, tabbed to the
# stop a tab reaches after its widest entry (stops every 8 columns), and the
# unknowns' indices padded to the widest; the same bytes as drawing() where
# every entry fits its tab.
def stop_after(col): return (col // 8 + 1) * 8
def tabs(col, stop):
    out = b''
    while col < stop:
        out += b'\t'
        col = stop_after(col)
    return out
def column_ends(n, A):
    ends, start = [], 2
    for j in range(n):
        start = stop_after(start + max(len(A[i * n + j]) for i in range(n)))
        ends.append(start)
    return ends
def matrix_rows(n, A, ends):
    rows = []
    for i in range(n):
        line, col = b'\xb3 ', 2
        for j in range(n):
            line += A[i * n + j] + tabs(col + len(A[i * n + j]), ends[j])
            col = ends[j]
        rows.append(line)
    return rows
def aligned(n, A, b):
    ends = column_ends(n, A)
    w = len(b'%d' % (n - 1))
    at_b = ends[-1] + 13 + w  # where the known terms start
    b_end = stop_after(at_b + max(len(v) for v in b))
    gap = b' ' * (3 + w)
    out = b"Il programma proseguir\x85 alla risoluzione del seguente sistema:\n"
    out += b'\xda' + tabs(1, ends[-1]) + b' \xbf \xda' + gap + b'\xbf   \xda ' + tabs(at_b, b_end) + b' \xbf\n'
    for i, row in enumerate(matrix_rows(n, A, ends)):
        out += (row + b' \xb3 \xb3 x' + (b'%d' % i).ljust(w) + b' \xb3 ' + (b'=' if i == n // 2 else b' ')
                + b' \xb3 ' + b[i] + tabs(at_b + len(b[i]), b_end) + b' \xb3\n')
    out += b'\xc0' + tabs(1, ends[-1]) + b' \xd9 \xc0' + gap + b'\xd9   \xc0 ' + tabs(at_b, b_end) + b' \xd9\n'
    return out
def sol(xs): return b''.join(b'\nx%d = ' % k + x for k, x in enumerate(xs)) + b'\n\n'
def write(name, inp, out):
    open(D + name + '.in', 'wb').write(inp)
    open(D + name + '.out', 'wb').write(out)

# The dialogue of the main loop, step by step.
write('dialogue', b'abc\n-2\n2\n1\n2\n3\n4\n5\n6\n0\n',
      P + INV + P + NEG + P + prompts(2) + bprompts(2)
      + drawing(2, [b'1', b'2', b'3', b'4'], [b'5', b'6']) + sol([b'-4', b'4.5']) + P)

# A refused coefficient is asked again; the worked example's system.
write('entry_retry', b'2\n2\ndue\n1\n1\n3\n3\n5\n0\n',
      P + MH + b'a(0,0) = a(0,1) = ' + BAD + b'a(0,1) = a(1,0) = a(1,1) = ' + bprompts(2)
      + drawing(2, [b'2', b'1', b'1', b'3'], [b'3', b'5']) + sol([b'0.8', b'1.4']) + P)

# Files saved with CRLF line ends read the same.
write('crlf', b'2\r\n2\r\n1\r\n1\r\n3\r\n3\r\n5\r\n0\r\n',
      P + prompts(2) + bprompts(2)
      + drawing(2, [b'2', b'1', b'1', b'3'], [b'3', b'5']) + sol([b'0.8', b'1.4']) + P)

# An over-long line is refused, and the line after it is read as usual.
write('overlong_line', b'1' * 250 + b'\n1\n' + b'0.' + b'0' * 250 + b'1\n4\n-2\n0\n',
      P + INV + P + MH + b'a(0,0) = ' + BAD + b'a(0,0) = ' + bprompts(1)
      + drawing(1, [b'4'], [b'-2']) + sol([b'-0.5']) + P)

# A line of exactly 199 characters is read whole.
write('longest_line', b'1\n' + b' ' * 197 + b'+3\n' + b'0' * 198 + b'6\n0',
      P + prompts(1) + bprompts(1) + drawing(1, [b'3'], [b'6']) + sol([b'2']) + P)

# The input ends in the middle of the entry: nothing is made up.
write('end_during_entry', b'2\n1\n',
      P + MH + b'a(0,0) = a(0,1) = ' + END + err(b'prendiMatrice'))
write('end_during_terms', b'1\n1\n', P + prompts(1) + TH + b'b(0) = ' + END + err(b'prendiNoti'))

# The input ends at the dimension prompt: the program just ends. The last line
# needs no line feed.
write('end_at_dimension', b'1\n5\n10', P + prompts(1) + bprompts(1)
      + drawing(1, [b'5'], [b'10']) + sol([b'2']) + P)
write('empty_input', b'', P)

# Dimensions beyond 32 bits are refused, not wrapped round.
write('huge_dimension', b'2147483648\n-2147483648\n4294967298\n-0\n',
      P + INV + P + INV + P + INV + P)

# Exponents beyond 32 bits saturate.
write('huge_exponent', b'1\n1e99999999999\n-1e-99999999999\n1\n0e99999999999\n5\n0\n',
      P + prompts(1) + bprompts(1) + drawing(1, [b'inf'], [b'-0']) + sol([b'-0'])
      + P + prompts(1) + bprompts(1) + drawing(1, [b'-nan'], [b'5']) + sol([b'-nan']) + P)

# Determinants beyond the range of a real: 1e-200 squared underflows and
# 1e200 squared overflows, yet each system has one solution; the third one's
# x0 = 1e600 is beyond the reals themselves.
OUT = b"\nI determinanti del sistema escono dall'intervallo dei numeri reali: il risultato esatto si ottiene con l'opzione -e.\n\n"
write('fuori_scala', b'2\n1e-200\n0\n0\n1e-200\n1\n1\n2\n1e200\n0\n0\n1e200\n3\n-7\n'
      b'2\n1e-300\n0\n0\n1e-300\n1e300\n1\n0\n',
      P + prompts(2) + bprompts(2) + drawing(2, [b'1e-200', b'0', b'0', b'1e-200'], [b'1', b'1'])
      + sol([b'1e+200', b'1e+200'])
      + P + prompts(2) + bprompts(2) + drawing(2, [b'1e+200', b'0', b'0', b'1e+200'], [b'3', b'-7'])
      + sol([b'3e-200', b'-7e-200'])
      + P + prompts(2) + bprompts(2) + drawing(2, [b'1e-300', b'0', b'0', b'1e-300'], [b'1e+300', b'1'])
      + OUT + P)

# Every not-a-number is written -nan, whatever sign bit the processor left on
# it: here x1 passes through a negation of b(0)'s.
write('nan_sign', b'2\n1\n2\n3\n4\n0e999\n1\n0\n',
      P + prompts(2) + bprompts(2) + drawing(2, [b'1', b'2', b'3', b'4'], [b'-nan', b'1'])
      + sol([b'-nan', b'-nan']) + P)

# A singular system: no solution, or infinitely many.
write('singular', b'2\n1\n1\n1\n1\n1\n2\n2\n1\n1\n1\n1\n2\n2\n1\n0\n3\n0\n',
      P + prompts(2) + bprompts(2) + drawing(2, [b'1'] * 4, [b'1', b'2']) + NONE
      + P + prompts(2) + bprompts(2) + drawing(2, [b'1'] * 4, [b'2', b'2']) + INF
      + P + prompts(1) + bprompts(1) + drawing(1, [b'0'], [b'3']) + NONE + P)

# A dimension whose matrix cannot even be sized ends in the error exit.
write('matrix_too_large', b'2147483647\n',
      P + b'Indirizzo = 0\n' + MEM + err(b'prendiMatrice'))

# The solver's working memory for 40 unknowns cannot be had: reported, not a crash.
n = 40
write('solver_out_of_memory', b'40\n' + b'1\n' * (n * n) + b'2\n' * n + b'0\n',
      P + prompts(n) + bprompts(n) + drawing(n, [b'1'] * (n * n), [b'2'] * n) + MEM + err(b'risolvi'))

# Larger systems, the unknowns worked out here by the expansion itself: the
# plain recursion for order 9, and for order 12 the same expansion with each
# minor remembered by its columns.
def expansion(a, n):
    if n == 1: return a[0]
    m = n - 1
    minors = []
    for c in range(n):
        minors.append([a[r * n + j] for r in range(1, n) for j in range(n) if j != c])
    s = 0.0
    for c in range(n):
        t = (-1.0) ** c * a[c]
        s = expansion(minors[c], m) * t + s
    return s
def remembered(a, n):
    @functools.lru_cache(maxsize=None)
    def minor(cols):
        r = n - len(cols)
        if len(cols) == 1: return a[r * n + cols[0]]
        s = 0.0
        for i, c in enumerate(cols):
            t = (-1.0) ** i * a[r * n + c]
            s = minor(cols[:i] + cols[i + 1:]) * t + s
        return s
    return minor(tuple(range(n)))
def fmt(v): return (b'%g' % v)
def solved(name, n, seed, determinant):
    rnd = random.Random(seed)
    A = [float(rnd.randint(-9, 9)) for _ in range(n * n)]
    b = [float(rnd.randint(-9, 9)) for _ in range(n)]
    d = determinant(A, n)
    assert d != 0
    xs = []
    for k in range(n):
        ak = [b[i] if j == k else A[i * n + j] for i in range(n) for j in range(n)]
        xs.append(fmt(determinant(ak, n) / d))
    inp = b'%d\n' % n + b''.join(fmt(v) + b'\n' for v in A + b) + b'0\n'
    write(name, inp, P + prompts(n) + bprompts(n) + drawing(n, [fmt(v) for v in A], [fmt(v) for v in b])
          + sol(xs) + P)
solved('order_9', 9, 9, expansion)
solved('order_12', 12, 12, remembered)

# The modes of the command line. Exact values are worked out here with
# Python's own fractions.
from fractions import Fraction
def frac(v): return b'%d' % v.numerator if v.denominator == 1 else b'%d/%d' % (v.numerator, v.denominator)
# The determinant of the n x n row-major M by Gaussian elimination over the
# rationals.
def fdet(M, n):
    m = [M[i * n:(i + 1) * n] for i in range(n)]
    d = Fraction(1)
    for c in range(n):
        p = next((r for r in range(c, n) if m[r][c] != 0), None)
        if p is None: return Fraction(0)
        if p != c: m[c], m[p] = m[p], m[c]; d = -d
        d *= m[c][c]
        for r in range(c + 1, n):
            f = m[r][c] / m[c][c]
            m[r] = [m[r][j] - f * m[c][j] for j in range(n)]
    return d
def exact(A, b):
    """det(A), the determinants of Cramer's rule and the unknowns, by Gaussian
    elimination over the rationals; None for the last two when det(A) = 0."""
    n = len(b)
    def det(m): return fdet([x for row in m for x in row], n)
    rows = [A[i * n:(i + 1) * n] for i in range(n)]
    d = det(rows)
    if d == 0: return d, None, None
    ds = [det([[b[i] if j == k else rows[i][j] for j in range(n)] for i in range(n)]) for k in range(n)]
    return d, ds, [dk / d for dk in ds]

# The 6x6 Hilbert matrix typed as fractions, b all ones; then values read as
# the numbers their text denotes, after three refused lines.
n = 6
H = [Fraction(1, i + j + 1) for i in range(n) for j in range(n)]
d, ds, xs = exact(H, [Fraction(1)] * n)
assert xs == [-6, 210, -1680, 5040, -6300, 2772]
text = [b'1/%d' % (i + j + 1) for i in range(n) for j in range(n)]
out = P + prompts(n) + bprompts(n) + aligned(n, [frac(v) for v in H], [b'1'] * n) + sol([frac(x) for x in xs])
A2, b2 = [Fraction(1, 10)], [Fraction(1, 4)]
out += (P + MH + b'a(0,0) = ' + BAD + b'a(0,0) = ' + BAD + b'a(0,0) = ' + BAD + b'a(0,0) = '
        + bprompts(1) + aligned(1, [b'1/10'], [b'1/4']) + sol([frac(exact(A2, b2)[2][0])]) + P)
write('esatto', b'6\n' + b'\n'.join(text) + b'\n' + b'1\n' * n
      + b'1\n1/0\n1e1001\n1/2/3\n0.1\n2,5e-1\n0\n', out)

# The worked solution of -p, stated here on its own: each determinant
# expanded along its first row, its minors as values (for n = 3 first as
# product differences of the entries), then the quotients, the unknowns and
# the check. Reals come from the expansion with each minor remembered by its
# columns (the same bits as the plain recursion), exact values from Gaussian
# elimination over the rationals, every minor worked out on its own.
def rank(rows):
    m = [[Fraction(v) for v in row] for row in rows]
    r = 0
    for c in range(len(m[0])):
        p = next((i for i in range(r, len(m)) if m[i][c] != 0), None)
        if p is None: continue
        m[r], m[p] = m[p], m[r]
        for i in range(r + 1, len(m)):
            f = m[i][c] / m[r][c]
            m[i] = [m[i][j] - f * m[r][j] for j in range(len(m[0]))]
        r += 1
    return r
def op(t): return b'(' + t + b')' if t.startswith(b'-') or b'/' in t or b' ' in t else t
def minor_of(M, n, c): return [M[r * n + j] for r in range(1, n) for j in range(n) if j != c]
def cramer_matrix(A, b, n, k): return [b[i] if j == k else A[i * n + j] for i in range(n) for j in range(n)]
# Reals beyond the range of a double: the program scales each row by the power
# of two that brings its largest coefficient into [1, 2), expands the scaled
# matrices and shows every value times the power of two it was scaled by, in
# decimal with its true exponent.
def ilogb(x): return math.frexp(x)[1] - 1
def row_exponents(A, n): return [ilogb(max(abs(v) for v in A[i * n:(i + 1) * n])) if any(A[i * n:(i + 1) * n]) else 0 for i in range(n)]
def ldexp(x, e):
    """As C's: an overflow is an infinity."""
    try:
        return math.ldexp(x, e)
    except OverflowError:
        return math.copysign(math.inf, x)
def scaled_rows(M, n, es): return [ldexp(M[i * n + j], -es[i]) for i in range(n) for j in range(n)]
def true_text(v, e):
    if e == 0 or v == 0 or not math.isfinite(v): return fmt(v)
    try:
        w = math.ldexp(v, e)
        if abs(w) >= sys.float_info.min and math.isfinite(w): return fmt(w)
    except OverflowError:
        pass
    mantissa, exponent = format(decimal.Decimal(v) * decimal.Decimal(2) ** e, '.5e').split('e')
    if '.' in mantissa: mantissa = mantissa.rstrip('0').rstrip('.')  # as %g drops them
    return (mantissa + 'e' + exponent).encode()
COLS = 80
def line(head, pieces):
    """head and pieces as one line, broken before a piece that would pass 80
    columns; each continuation under the first piece, its leading blank gone."""
    out, cur = b'', head
    for k, p in enumerate(pieces):
        if k and len(cur) + len(p) > COLS:
            out += cur + b'\n'
            cur = b' ' * len(head) + (p[1:] if p.startswith(b' ') else p)
        else:
            cur += p
    return out + cur + b'\n'
def sign(c): return b'' if c == 0 else (b' - ' if c % 2 else b' + ')
def three(name, T, show, det, value):
    """A 3x3 determinant, row-major T, worked as at n = 3: each 2x2 minor as
    its product difference, then their values, then its value."""
    pad = b' ' * (len(name) + 1)
    e = lambda i, col: op(show(T[i * 3 + col]))
    def difference(c):
        j, l = [col for col in range(3) if col != c]
        return b'(' + e(1, j) + b'\xfa' + e(2, l) + b' - ' + e(1, l) + b'\xfa' + e(2, j) + b')'
    products = [sign(c) + e(0, c) + b'\xfa' + difference(c) for c in range(3)]
    values = [sign(c) + e(0, c) + b'\xfa' + op(show(det(minor_of(T, 3, c), 2))) for c in range(3)]
    return line(name + b' = ', products) + line(pad + b'= ', values) + pad + b'= ' + value + b'\n'
def expansion_text(name, M, n, show, det, es=None, value=None, sub=b'M'):
    """The expansion of det(M); with es, the powers of two taken out of M's
    rows, worked on the scaled rows and shown true; with value, the value
    shown at its end. At n = 4 (not scaled) each minor Mc is worked first."""
    if es is None: es = [0] * n
    S = scaled_rows(M, n, es) if any(es) else M
    tv = true_text if any(es) else (lambda v, e: show(v))
    if value is None: value = tv(det(S, n), sum(es))
    if n == 1: return name + b' = ' + value + b'\n'
    def terms(minor): return [sign(c) + op(tv(S[c], es[0])) + b'\xfa' + minor(c) for c in range(n)]
    values = terms(lambda c: op(tv(det(minor_of(S, n, c), n - 1), sum(es) - es[0])))
    pad = b' ' * (len(name) + 1)
    if n == 4 and not any(es):
        out = line(name + b' = ', terms(lambda c: sub + b'%d' % c))
        for c in range(4):
            T = minor_of(M, 4, c)
            out += three(sub + b'%d' % c, T, show, det, show(det(T, 3)))
        return out + line(name + b' = ', values) + pad + b'= ' + value + b'\n'
    if n != 3: return line(name + b' = ', values + [b' = ' + value])
    def difference(c):
        j, l = [col for col in range(3) if col != c]
        e = lambda i, col: op(show(M[i * 3 + col]))
        return b'(' + e(1, j) + b'\xfa' + e(2, l) + b' - ' + e(1, l) + b'\xfa' + e(2, j) + b')'
    return line(name + b' = ', terms(difference)) + line(pad + b'= ', values) + pad + b'= ' + value + b'\n'
def matrix_drawing(n, T):
    ends = column_ends(n, T)
    out = b'\xda' + tabs(1, ends[-1]) + b' \xbf\n'
    out += b''.join(row + b' \xb3\n' for row in matrix_rows(n, T, ends))
    return out + b'\xc0' + tabs(1, ends[-1]) + b' \xd9\n'
VER = b'Verifica, con la soluzione sostituita nelle equazioni:\n'
def case(n, ra, rab):
    """The textbook's name for a zero D's case."""
    if rab > ra: return b'Il sistema \x8a impossibile: rango(A) < rango(A|b).\n'
    free = n - ra
    return (b'Il sistema \x8a indeterminato: infinito^%d soluzioni, %d %s.\n'
            % (free, free, b'incognita libera' if free == 1 else b'incognite libere'))
# The whole answer for a zero D, stated on its own: the fundamental minor
# found by trying columns from the left and then rows from the top, each
# kept when it raises the rank; its bordered minors by elimination; the
# reduced system solved by Cramer's rule with linear forms in the
# parameters, each determinant by its cofactor expansion.
class Lin:
    """c + sum k[j] * parameter j."""
    def __init__(self, c, k): self.c, self.k = Fraction(c), [Fraction(v) for v in k]
    def __add__(self, o):
        o = o if isinstance(o, Lin) else Lin(o, [0] * len(self.k))
        return Lin(self.c + o.c, [x + y for x, y in zip(self.k, o.k)])
    __radd__ = __add__
    def __neg__(self): return Lin(-self.c, [-x for x in self.k])
    def __sub__(self, o): return self + (-o)
    def __rsub__(self, o): return (-self) + o
    def __mul__(self, o):
        if isinstance(o, Lin):
            if not any(o.k): o = o.c
            else:
                assert not any(self.k)
                return o * self.c
        return Lin(self.c * o, [x * o for x in self.k])
    __rmul__ = __mul__
    def __truediv__(self, o): return Lin(self.c / o, [x / o for x in self.k])
    def __eq__(self, o): return isinstance(o, Lin) and self.c == o.c and self.k == o.k
def names(p): return [b't', b's', b'u'][:p] if p <= 3 else [b't%d' % (j + 1) for j in range(p)]
def lin_text(v, show):
    """'1 - 3t', '-t', '1/2 - 3/2\xfat': the constant, then each parameter."""
    out = b''
    def add(x, name):
        nonlocal out
        mag = show(abs(x))
        if name:
            mag = name if abs(x) == 1 else mag + (b'' if mag.isdigit() else b'\xfa') + name
        if not out: out = (b'-' if x < 0 else b'') + mag
        else: out += (b' - ' if x < 0 else b' + ') + mag
    if v.c != 0: add(v.c, b'')
    for x, name in zip(v.k, names(len(v.k))):
        if x != 0: add(x, name)
    return out or b'0'
def cdet(M, n):
    """The cofactor expansion along the first row, terms added from column 0."""
    if n == 1: return M[0]
    s = 0
    for c in range(n): s = s + (-1) ** c * (M[c] * cdet(minor_of(M, n, c), n - 1))
    return s
def fundamental(n, A):
    """The fundamental minor's columns and rows."""
    rows_a = [A[i * n:(i + 1) * n] for i in range(n)]
    C = []
    for c in range(n):
        if rank([[r[j] for j in C + [c]] for r in rows_a]) > len(C): C.append(c)
    R = []
    for i in range(n):
        if rank([[rows_a[k][j] for j in C] for k in R + [i]]) > len(R): R.append(i)
    return C, R
def discussion(n, A, b, show):
    """What -p writes for a zero D from 'D = 0: ...' up to its closing verdict,
    A and b exact (as typed)."""
    C, R = fundamental(n, A)
    r = len(C)
    full = lambda i, j: b[i] if j == n else A[i * n + j]
    sub = lambda rs, cs: [full(i, j) for i in rs for j in cs]
    idx = lambda vs: [(b', ' if k else b'') + (b'b' if v == n else b'%d' % v) for k, v in enumerate(vs)]
    where = lambda rs, cs: ([b'riga ' if len(rs) == 1 else b'righe '] + idx(rs)
                            + [b' e colonna ' if len(cs) == 1 else b' e colonne '] + idx(cs))
    worked_all = n <= 4
    def minor_text(name, M, order, worked):
        if not worked: return name + b' = ' + show(fdet(M, order)) + b'\n'
        head = b'(Nc: il minore di ' + name + b' senza la prima riga e la colonna c)\n' if order == 4 else b''
        return head + expansion_text(name, M, order, show, fdet, sub=b'N')
    out = (b"\nD = 0: la regola di Cramer non si applica all'intero sistema.\n"
           b'Per il teorema di Rouch\x82-Capelli decidono i ranghi, trovati con i minori\n'
           b'orlati (teorema di Kronecker).\n')
    rab = r
    if r == 0:
        out += b'\nOgni coefficiente \x8a nullo: rango(A) = 0.\n'
        nz = [i for i in range(n) if b[i] != 0]
        if nz:
            rab = 1
            out += b'b(%d) = ' % nz[0] + show(b[nz[0]]) + b' \x8a diverso da 0: rango(A|b) = 1.\n'
        else:
            out += b'Ogni termine noto \x8a nullo: rango(A|b) = 0.\n'
    else:
        M = sub(R, C)
        out += b'\n' + line(b'Minore fondamentale M: ', where(R, C) + [b' di A.'])
        out += minor_text(b'M', M, r, True)
        out += b'M \x8a diverso da 0: rango(A) >= %d.\n' % r
        out += b'\nOrlati di M in A, con una riga e una colonna in pi\x97:\n'
        k = 0
        other_rows = [i for i in range(n) if i not in R]
        for i in other_rows:
            for j in [j for j in range(n) if j not in C]:
                k += 1
                rs, cs = sorted(R + [i]), sorted(C + [j])
                assert fdet(sub(rs, cs), r + 1) == 0
                out += line(b'O%d: ' % k, where(rs, cs)) + minor_text(b'O%d' % k, sub(rs, cs), r + 1, worked_all)
        out += b'Ogni orlato di M in A \x8a nullo: rango(A) = %d.\n' % r
        out += b'\nOrlati di M con la colonna b dei termini noti:\n'
        with_b = []
        for i in other_rows:
            rs, cs = sorted(R + [i]), C + [n]
            with_b.append((rs, cs))
            if fdet(sub(rs, cs), r + 1) != 0:
                with_b, rab = [(rs, cs)], r + 1
                break
        for rs, cs in with_b:
            k += 1
            out += line(b'O%d: ' % k, where(rs, cs)) + minor_text(b'O%d' % k, sub(rs, cs), r + 1, worked_all)
        out += (b'O%d \x8a diverso da 0: rango(A|b) = %d.\n' % (k, rab) if rab > r else
                b'Ogni orlato con i termini noti \x8a nullo: rango(A|b) = %d.\n' % rab)
    out += b'\nrango(A) = %d\nrango(A|b) = %d\n' % (r, rab) + case(n, r, rab)
    if rab > r: return out
    F = [j for j in range(n) if j not in C]
    p = len(F)
    unit = lambda f: [1 if g == f else 0 for g in range(p)]
    xs = [None] * n
    for f, j in enumerate(F): xs[j] = Lin(0, unit(f))
    lt = lambda v: lin_text(v, show)
    if r == 0:
        out += b'\nOgni incognita \x8a un parametro:\n'
    else:
        terms = [Lin(b[i], [-A[i * n + j] for j in F]) for i in R]
        with_ = [(b' con ' if f == 0 else b', ') + b'x%d = ' % j + names(p)[f] for f, j in enumerate(F)]
        head = ([b"Sistema ridotto all'equazione " if r == 1 else b'Sistema ridotto alle equazioni '] + idx(R)
                + [b', la riga di M,' if r == 1 else b', le righe di M,'] + with_)
        head[-1] += b':'
        out += b'\n' + line(b'', head)
        for q, i in enumerate(R):
            out += line(b'', [(b' + ' if c else b'') + op(show(A[i * n + j])) + b'\xfax%d' % j for c, j in enumerate(C)]
                        + [b' = ' + lt(terms[q])])
        d = fdet(sub(R, C), r)
        out += b'Regola di Cramer sul sistema ridotto, con D = M = ' + show(d) + b':\n'
        ds = []
        for c, j in enumerate(C):
            T = [terms[q] if cc == c else Lin(A[i * n + jj], [0] * p) for q, i in enumerate(R) for cc, jj in enumerate(C)]
            dk = cdet(T, r)
            ds.append(dk)
            if worked_all:
                out += expansion_text(b'D%d' % j, T, r, lt, cdet, value=lt(dk), sub=b'N')
            else:
                out += b'D%d = ' % j + lt(dk) + b'\n'
            xs[j] = dk / d
        for c, j in enumerate(C):
            out += line(b'x%d = D%d / D = ' % (j, j), [op(lt(ds[c])), b' / ' + op(show(d)), b' = ' + lt(xs[j])])
        out += b'\n' + line(b'Le soluzioni, per ogni valore reale di ',
                            [(b'' if f == 0 else (b' e ' if f + 1 == p else b', ')) + names(p)[f] for f in range(p)] + [b':'])
    out += b''.join(b'x%d = ' % j + lt(xs[j]) + b'\n' for j in range(n))
    out += b'\n' + VER
    for i in range(n):
        lhs = sum((A[i * n + j] * xs[j] for j in range(n)), Lin(0, [0] * p))
        assert lhs == Lin(b[i], [0] * p)
        out += line(b'', [(b' + ' if j else b'') + op(show(A[i * n + j])) + b'\xfa' + op(lt(xs[j])) for j in range(n)]
                    + [b' = ' + lt(lhs), b' = b(%d)' % i])
    return out + (b'Ogni equazione \x8a soddisfatta per ogni valore di t.\n' if p == 1 else
                  b'Ogni equazione \x8a soddisfatta per ogni valore dei parametri.\n')
def singular_scale(A, b, n):
    """The powers of two the real solver takes out of the rows when its D is
    zero, or a D_k beyond the reals: it solves the scaled system again."""
    ds = [remembered(A, n)] + [remembered(cramer_matrix(A, b, n, k), n) for k in range(n)]
    return row_exponents(A, n) if ds[0] == 0 or not all(math.isfinite(v) for v in ds) else [0] * n
VALUE_OUT = (b"\nUn valore inserito esce dall'intervallo dei numeri reali: il risultato nei reali\n"
             b"non ha significato. Il risultato esatto si ottiene con l'opzione -e.\n\n")
DETERMINED = b'\nD \x8a diverso da 0: il sistema \x8a determinato, con una sola soluzione.\n'
def worked(n, A, b, exact_mode, TA=None, Tb=None):
    """What -p writes after the drawing, up to the next dimension prompt.
    TA and Tb: the typed values as fractions, when they are not A and b."""
    show = frac if exact_mode else fmt
    if not exact_mode and not all(math.isfinite(v) for v in A + b): return VALUE_OUT
    if not exact_mode and fdet(TA, n) == 0:
        # Exactly singular as typed, whatever the reals' expansion gives.
        ra, rab = rank([TA[i * n:(i + 1) * n] for i in range(n)]), rank([TA[i * n:(i + 1) * n] + [Tb[i]] for i in range(n)])
        es = singular_scale(A, b, n)
        out = b'\n' + (b'Determinanti sviluppati lungo la prima riga:\n' if n >= 2 else b'') + (b'(Mc: il minore senza la prima riga e la colonna c)\n' if n == 4 and not any(es) else b'')
        out += expansion_text(b'D', A, n, show, lambda M, m: remembered(M, m), es=es, value=b'0')
        out += discussion(n, TA, Tb, lambda v: fmt(float(v)))
        return out + (NONE if rab > ra else INF)
    det = fdet if exact_mode else (lambda M, m: remembered(M, m))
    es = [0] * n
    if not exact_mode:
        # Determinants out of the reals' range, or zero, with finite entries:
        # the system is solved again with its rows scaled.
        ds = [det(A, n)] + [det(cramer_matrix(A, b, n, k), n) for k in range(n)]
        if ds[0] == 0 or not all(math.isfinite(v) for v in ds):
            es = row_exponents(A, n)
            sa, sb = scaled_rows(A, n, es), [ldexp(b[i], -es[i]) for i in range(n)]
            ds = [det(sa, n)] + [det(cramer_matrix(sa, sb, n, k), n) for k in range(n)]
            if ds[0] != 0 and not all(math.isfinite(v) for v in ds): return OUT
    tv = true_text if any(es) else (lambda v, e: show(v))
    out = b'\n' + (b'Determinanti sviluppati lungo la prima riga:\n' if n >= 2 else b'')
    if n == 4 and not any(es): out += b'(Mc: il minore senza la prima riga e la colonna c)\n'
    out += expansion_text(b'D', A, n, show, det, es)
    d = det(scaled_rows(A, n, es), n) if any(es) else det(A, n)
    if not exact_mode:
        # A nonzero D as typed: the reals' one must give it to within 2^-24.
        true = fdet(TA, n)
        if abs(Fraction(d) * Fraction(2) ** sum(es) - true) * 2**24 > abs(true): return CLOSE
    if d == 0:
        ra, rab = rank([A[i * n:(i + 1) * n] for i in range(n)]), rank([A[i * n:(i + 1) * n] + [b[i]] for i in range(n)])
        out += discussion(n, A, b, show)
        return out + (NONE if rab > ra else INF)
    out += DETERMINED
    if n > 8: out += b'\nLe matrici A0 ... A%d non sono disegnate oltre la dimensione 8.\n' % (n - 1)
    ds = []
    for k in range(n):
        ak = cramer_matrix(A, b, n, k)
        out += b'\nA%d: A con la colonna %d sostituita dai termini noti\n' % (k, k)
        if n <= 8: out += matrix_drawing(n, [show(v) for v in ak])
        out += expansion_text(b'D%d' % k, ak, n, show, det, es)
        ds.append(det(scaled_rows(ak, n, es), n) if any(es) else det(ak, n))
    xs = [dk / d for dk in ds]
    out += b'\n' + b''.join(line(b'x%d = D%d / D = ' % (k, k), [op(tv(ds[k], sum(es))), b' / ' + op(tv(d, sum(es))),
                                                              b' = ' + show(xs[k])]) for k in range(n))
    out += sol([show(x) for x in xs]) + VER
    for i in range(n):
        lhs = Fraction(0) if exact_mode else 0.0
        for j in range(n): lhs = A[i * n + j] * xs[j] + lhs
        terms = [(b' + ' if j else b'') + op(show(A[i * n + j])) + b'\xfa' + op(show(xs[j])) for j in range(n)]
        if exact_mode:
            assert lhs == b[i]
            out += line(b'', terms + [b' = ' + show(lhs), b' = b(%d)' % i])
        else:
            out += line(b'', terms + [b' = ' + show(lhs) + b';', b' b(%d) = ' % i + show(b[i]) + b',',
                                      b' residuo ' + show(lhs - b[i])])
    if exact_mode: out += b'Ogni equazione \x8a soddisfatta esattamente.\n'
    return out + b'\n'
def passi(name, systems, exact_mode):
    """A run of -p (with -e when exact_mode) over systems of (typed A, typed b)."""
    inp, out = b'', b''
    for ta, tb in systems:
        n = len(tb)
        value = (lambda t: Fraction(t.decode())) if exact_mode else float
        A, b = [value(t) for t in ta], [value(t) for t in tb]
        show = frac if exact_mode else fmt
        inp += b'%d\n' % n + b''.join(t + b'\n' for t in ta + tb)
        draw = aligned  # with -p the system is drawn as its Cramer matrices are
        TA, Tb = [Fraction(t.decode()) for t in ta], [Fraction(t.decode()) for t in tb]
        out += P + prompts(n) + bprompts(n) + draw(n, [show(v) for v in A], [show(v) for v in b]) + worked(n, A, b, exact_mode, TA, Tb)
    write(name, inp + b'0\n', out + P)
def typed(values): return [b'%s' % v.encode() if isinstance(v, str) else b'%d' % v for v in values]
# n = 1, 2, 3, 4; the 3x3 is the one whose D is 2(-19) - 3(-3) + 1(4).
def system(a, b): return (typed(a), typed(b))
ONE = system([4], [2])
TWO = system([1, 2, 3, 4], [5, 6])
THREE = system([2, 3, 1, 1, 1, 4, 1, 5, 1], [1, 2, 3])
FOUR = system([2, -1, 0, 3, 1, 4, -2, 0, 0, 5, 1, -3, 7, 0, 2, 1], [1, -2, 3, 0])
NO_SOLUTION = system([1, 1, 1, 1], [1, 2])
INFINITELY_MANY = system([1, 2, 3, 2, 4, 6, 1, 0, 1], [1, 2, 1])
# n = 2 with a singular system after it: 0 x = 3, or two equal rows.
passi('passi', [TWO, system([0], [3])], False)
passi('esatto_passi', [TWO, system([1, 2, 2, 4], [3, 6])], True)
for mode, exact_mode in (('passi', False), ('esatto_passi', True)):
    passi(mode + '_1', [ONE], exact_mode)
    passi(mode + '_3', [THREE], exact_mode)
    passi(mode + '_4', [FOUR], exact_mode)
    passi(mode + '_singolari', [NO_SOLUTION, INFINITELY_MANY], exact_mode)
# Negative fractions: as decimals in the floating mode, as p/q in the exact
# one, where the long ones also test the padded drawings.
passi('passi_frazioni', [system(['-0.5', '1.25', '0', '0.75', '-2', '0.125', '-1.5', '0.25', '-3'],
                                ['-1.5', '0.25', '-0.625'])], False)
passi('esatto_passi_frazioni', [system(['-1/2', '5/4', '0', '3/4', '-123456/7', '1/8', '-3/2', '1/4', '-3'],
                                       ['-3/2', '1/4', '-98765/4321'])], True)
# Determinants beyond the range of a real: shown with their true exponents,
# or, where even the scaled ones leave it, only the closing message. Values
# are 1e-120 times powers of two, which the reader and float() take alike.
passi('passi_fuori_scala', [system(['1e-200', 0, 0, '1e-200'], [1, 1]),
                            system(['1e200', 0, 0, '1e200'], [3, -7]),
                            system(['2e-120', '1e-120', '-4e-120', '1e-120', '4e-120', '1e-120', '-1e-120', '2e-120', '4e-120'],
                                   ['1e-120', '2e-120', '-4e-120']),
                            system(['1e-300', 0, 0, '1e-300'], ['1e300', 1])], False)
# Exactly singular as typed, though not in binary: 0.7 * 0.3 - 0.1 * 2.1 is
# -2.78e-17 in reals. Never unknowns: the exact ranks decide. Then a system
# with a D too small for reals to see, and one whose small D they see.
DECIMALS = [system(['0.7', '0.1', '2.1', '0.3'], [1, 3]),
            system(['1.2', '0.4', '3.6', '1.2'], [2, 6]),
            system(['0.6', '0.9', '0.4', '0.6'], [1, 1]),
            system(['0.1', '0.2', '0.3', '0.4', '0.5', '0.6', '0.7', '0.8', '0.9'], [1, 0, 0])]
NEAR = [system(['0.6', '0.9', '0.4', '0.6000000000000001'], [1, 1]),
        system(['1', '1', '1', '1.0000001'], [2, '2.0000001'])]
def verdicts(name, systems):
    """The default mode's answers to systems whose D is zero or nearly."""
    inp, out = b'', b''
    for ta, tb in systems:
        n = len(tb)
        TA, Tb = [Fraction(t.decode()) for t in ta], [Fraction(t.decode()) for t in tb]
        inp += b'%d\n' % n + b''.join(t + b'\n' for t in ta + tb)
        out += P + prompts(n) + bprompts(n) + drawing(n, [fmt(float(t)) for t in ta], [fmt(float(t)) for t in tb])
        if fdet(TA, n) == 0:
            rows = [TA[i * n:(i + 1) * n] for i in range(n)]
            out += NONE if rank([r + [Tb[i]] for i, r in enumerate(rows)]) > rank(rows) else INF
        else:
            w = worked(n, [float(t) for t in ta], [float(t) for t in tb], False, TA, Tb)
            out += CLOSE if w == CLOSE else w[w.rindex(b'\nx0 = ', 0, w.index(VER)):w.index(VER)]
    write(name, inp + b'0\n', out + P)
verdicts('decimali_singolari', DECIMALS + NEAR)
passi('passi_decimali_singolari', DECIMALS[:1] + DECIMALS[2:] + NEAR, False)

# The whole answer for a zero D, as textbooks set it: 3x3 systems with one
# and with two free unknowns and an impossible one, a first column of zeros,
# 4x4 systems of rank 2 and 3, every coefficient zero, a 5x5 whose bordered
# minors are only given as values, decimals. Then values typed beyond the
# reals' range, whatever D would be: the working has no meaning.
DISCUSSED = [system([1, 1, 1, 1, -1, 2, 2, 0, 3], [6, 5, 11]),
             system([1, 2, -1, 2, 4, -2, -3, -6, 3], [4, 8, -12]),
             system([1, 1, 1, 2, 2, 2, 1, -1, 0], [1, 3, 0]),
             system([0, 1, 2, 0, 2, 4, 0, 1, 1], [3, 6, 2]),
             system([1, 2, 0, 1, 0, 1, 1, 1, 1, 3, 1, 2, 1, -1, -1, 0], [3, 2, 5, 1]),
             system([2, 1, 0, 1, 1, 0, 1, 2, 0, 1, 1, 1, 3, 2, 2, 4], [1, 2, 3, 6]),
             system([0, 0, 0, 0], [0, 0]),
             system([0, 0, 0, 0, 0, 0, 0, 0, 0], [0, 2, 0]),
             system([1, 2, 3, 4, 5, 2, 4, 6, 8, 10, 0, 1, 1, 1, 1, 1, 3, 4, 5, 6, 1, 1, 1, 1, 2],
                    [1, 2, 3, 4, 5])]
passi('passi_discussione', DISCUSSED + [system(['0.5', '1.5', '0.2', '0.6'], ['2.5', 1]),
                                        system(['0.5', '1.5', '0.2', '0.6'], ['2.5', 2]),
                                        system(['1e400', 1, 1, 1], [1, 2]),
                                        system([1, 1, 1, 1], ['1e99999', 2])], False)
passi('esatto_passi_discussione', DISCUSSED + [system(['1/2', '3/2', '1/5', '3/5'], ['5/2', 1])], True)

# Beyond the order where the Cramer matrices are drawn.
rnd = random.Random(15)
NINE = system([rnd.randint(-9, 9) for _ in range(81)], [rnd.randint(-9, 9) for _ in range(9)])
passi('passi_9', [NINE], False)
passi('esatto_passi_9', [NINE], True)

write('aiuto', b'', b"""Uso: cramer [OPZIONI]
Risolve sistemi lineari quadrati A x = b con la regola di Cramer. Chiede la
dimensione, poi i coefficienti e i termini noti, un valore per riga; la
dimensione 0 termina il programma.

  -p, --passi     mostra la soluzione svolta: D sviluppato lungo la prima
                  riga (i minori di un 4x4 svolti a loro volta), il caso del
                  sistema, ogni matrice Ak (A con la colonna k sostituita dai
                  termini noti; disegnata fino a n = 8) con il suo determinante
                  Dk, poi xk = Dk / D e la verifica delle equazioni; se D = 0,
                  i ranghi di A e di A|b giustificati da un minore non nullo
                  e dai suoi orlati e, se il sistema \x8a indeterminato, le
                  soluzioni nei parametri t, s, ...; righe entro 80 colonne
  -e, --esatto    aritmetica razionale esatta: valori come 0.1, 2,5e-3 o 1/3
                  (esponenti fino a 1000), risultati come interi o frazioni
                  ridotte
  -k, --parametro[=LETTERA]
                  sistemi con un parametro k (o LETTERA, non e n\x82 E): i valori
                  sono polinomi come 2k + 1, k^2 - 1, 1/2k, k/2, 2(k - 1);
                  discute il sistema al variare del parametro, in modo esatto
  -r, --righe     un'equazione per riga: i coefficienti e il termine noto
                  separati da spazi (2 3 8 per 2 x0 + 3 x1 = 8), o
                  l'equazione come sul libro: 2x + 3y = 8, 3y = 2x + 1,
                  x1 - x2 = 1/2 (x, y, z, t fino a 4 incognite; con -k anche
                  kx + (k - 1)y = 1); su un terminale, dopo il disegno,
                  chiede se correggere una riga
      --json      al posto del dialogo, per ogni sistema un oggetto JSON su una
                  riga: A e b come scritti e come letti, D e ogni Dk con i
                  termini dello sviluppo, l'esito, i ranghi con i loro minori,
                  la soluzione generale, le incognite e la verifica; reali come
                  stampati e nel testo pi\x97 breve che rilegge lo stesso numero
      --utf8      scrive il dialogo in UTF-8 anche in un file o in una pipe
                  (senza, vi scrive i byte della code page 850)
      --salva FILE
                  scrive in FILE (UTF-8) una copia della sessione come appare,
                  con i valori inseriti, da stampare o consegnare
      --genera N  al posto del dialogo scrive in UTF-8 una scheda di N esercizi
                  (da 1 a 1000) da risolvere a mano, o una RICETTA come
                  "3 2x2, 1 3x3 impossibile" (quanti, la dimensione, il
                  tipo); con --json un oggetto JSON per esercizio
      --dimensione N
                  la dimensione dei sistemi della scheda, da 2 a 6 (3)
      --tipo T    determinato (il predefinito), impossibile, indeterminato,
                  misto o parametrico (con k, per -k)
      --seme S    rif\x85 la stessa scheda (senza, il seme \x8a estratto e
                  scritto in testa alla chiave, o sullo standard error)
      --chiave FILE
                  scrive in FILE la chiave: per ogni esercizio lo svolgimento
                  esatto e la risposta
      --versioni N
                  da 2 a 4 versioni (fila A, B, ...) della stessa scheda, di
                  pari difficolt\x85 esercizio per esercizio
      --punti     i punti di ogni esercizio e il totale
      --metodo NOME
                  come svolgere i determinanti (con -p, che sottintende; anche
                  in --json e nella chiave di --genera): prima-riga (il
                  predefinito), sarrus (un 3x3 con le prime due colonne
                  riscritte e le sei diagonali; da 4x4 la prima riga fino ai
                  minori 3x3), laplace (lungo la riga o la colonna con pi\x97
                  zeri), riga=N o colonna=N (Laplace lungo quella, da 1);
                  con -k lo svolgimento resta quello della prima riga
  -h, --help      mostra questo aiuto ed esce
      --version   mostra la versione ed esce

Per leggere i valori da un file, scritti come si scriverebbero al terminale:
  cramer < sistema.txt
  cramer -r < sistema.txt    (la dimensione, poi un'equazione per riga)

Per una scheda di esercizi e la sua chiave:
  cramer --genera 5 --tipo misto --chiave chiave.txt > scheda.txt
  cramer --genera "3 2x2, 2 3x3, 1 3x3 impossibile" --versioni 2 --punti \x5c
         --chiave chiave.txt > verifica.txt

Stato di uscita: 0 se il programma termina normalmente, 1 in caso di errore,
2 se la riga di comando non \x8a valida.
""")

# An unknown option: a message on standard error, and nothing read.
write('opzione_ignota', b'2\n', b'')
open(D + 'opzione_ignota.err', 'wb').write(
    b"cramer: opzione non riconosciuta '--tutto'\nUsa 'cramer --help' per l'elenco delle opzioni.\n")

# An equation per line (-r): each row's coefficients and known term on one
# line, the row asked again after a refused line. Fed from a file, nobody is
# asked to mend a row.
RH = b"Inserisci le righe del sistema: coefficienti e termine noto separati da spazi:\n"
def row_prompt(n, i):
    coefficients = b'a(%d,0) ' % i
    if n >= 3: coefficients += b'... '
    if n >= 2: coefficients += b'a(%d,%d) ' % (i, n - 1)
    return b'riga %d (' % i + coefficients + b'b(%d)) = ' % i
def rows(n): return RH + b''.join(row_prompt(n, i) for i in range(n))
# The second system is singular as typed though not in binary: the exact
# decision reads the rows' values in the order of the entry one per line.
write('righe', b'2\n1 2 5\n3 4 6\n2\n0.7 0.1 1\n 2.1\t0.3  3 \n0\n',
      P + rows(2) + drawing(2, [b'1', b'2', b'3', b'4'], [b'5', b'6']) + sol([b'-4', b'4.5'])
      + P + rows(2) + drawing(2, [b'0.7', b'0.1', b'2.1', b'0.3'], [b'1', b'3']) + INF + P)
# Too few values, too many, one that is no number, an over-long line, a lone
# sign; and a dimension no line of 199 characters can hold.
R0 = row_prompt(2, 0)
write('righe_errate', b'100\n2\n1 2\n1 2 5 7\n1 x 5\n' + b'1 ' * 125 + b'\n- 2 5\n1 2 5\n3 4 6\n0\n',
      P + b'Dimensione inserita non valida: con -r la dimensione massima \x8a 99.\n'
      + P + RH + (R0 + BAD) * 5 + R0 + row_prompt(2, 1)
      + drawing(2, [b'1', b'2', b'3', b'4'], [b'5', b'6']) + sol([b'-4', b'4.5']) + P)
write('righe_finite', b'2\n1 2 5\n', P + rows(2) + END + err(b'prendiRighe'))
# Fractions in the exact mode; q = 0 is refused.
A2 = [Fraction(1, 2), Fraction(1, 3), Fraction(1, 4), Fraction(1, 5)]
write('righe_esatto', b'2\n1/2 1/3 1\n1/4 1/0 1\n1/4 0,2 1\n0\n',
      P + RH + row_prompt(2, 0) + row_prompt(2, 1) + BAD + row_prompt(2, 1)
      + aligned(2, [frac(v) for v in A2], [b'1', b'1'])
      + sol([frac(x) for x in exact(A2, [Fraction(1)] * 2)[2]]) + P)
# With the working, as after the entry one value per line.
write('righe_passi', b'2\n1 2 5\n3 4 6\n0\n',
      P + rows(2) + aligned(2, [b'1', b'2', b'3', b'4'], [b'5', b'6'])
      + worked(2, [1.0, 2.0, 3.0, 4.0], [5.0, 6.0], False, [Fraction(v) for v in (1, 2, 3, 4)],
               [Fraction(5), Fraction(6)]) + P)

# --json: one object per system, stated here from its fields. A real is its
# printed text and the shortest number that reads back to it, as C++'s
# std::to_chars writes it: the fewest digits, in fixed or exponent form,
# whichever is shorter (fixed on a tie, a whole number with all its digits).
class Raw(str):
    """Text that stands in the JSON as it is: a number."""
def shortest(v):
    if math.isnan(v): return 'nan'
    if math.isinf(v): return '-inf' if v < 0 else 'inf'
    sign = '-' if math.copysign(1, v) < 0 else ''
    digits, exponent = repr(abs(v)).split('e') if 'e' in repr(abs(v)) else (repr(abs(v)), '0')
    t = decimal.Decimal(digits).as_tuple()
    ds = ''.join(map(str, t.digits)).lstrip('0') or '0'
    e = int(exponent) + t.exponent + len(''.join(map(str, t.digits))) - 1 - (len(''.join(map(str, t.digits))) - len(ds))
    ds = ds.rstrip('0') or '0'
    if ds == '0': e = 0
    sci = ds[0] + ('.' + ds[1:] if len(ds) > 1 else '') + 'e%s%02d' % ('-' if e < 0 else '+', abs(e))
    if e < 0: fixed = '0.' + '0' * (-e - 1) + ds
    elif len(ds) <= e + 1: fixed = '%d' % int(abs(v))
    else: fixed = ds[:e + 1] + '.' + ds[e + 1:]
    return sign + (fixed if len(fixed) <= len(sci) else sci)
def approximated(text, v, e=0):
    """Whether the printed digits are not the number v times 2^e itself."""
    if not math.isfinite(v): return False
    try: exact = math.ldexp(v, e)
    except OverflowError: return True
    back = float(text)
    return not (math.isfinite(back) and back == exact)
def real(v, e=0, text=None):
    text = text if text is not None else '-nan' if math.isnan(v) else fmt(v).decode()
    o = {'testo': text, 'numero': Raw(shortest(v)) if math.isfinite(v) else shortest(v)}
    if e: o['esponente'] = e
    if approximated(text, v, e): o['approssimato'] = True
    return o
def negligible(row, xs, bi, r):
    """A residual not zero but within the rounding of its equation's sum."""
    sizes = abs(bi)
    for a, x in zip(row, xs): sizes += abs(a * x)
    return r != 0 and math.isfinite(sizes) and abs(r) <= 2.0 * float(len(xs) + 1) * 2.0 ** -53 * sizes
def dumps(o):
    if isinstance(o, Raw): return str(o)
    if isinstance(o, dict): return '{' + ','.join('"%s":%s' % (k, dumps(v)) for k, v in o.items()) + '}'
    if isinstance(o, list): return '[' + ','.join(dumps(v) for v in o) + ']'
    if o is None: return 'null'
    if isinstance(o, bool): return 'true' if o else 'false'
    if isinstance(o, int): return '%d' % o
    return '"' + o.replace('\\', '\\\\').replace('"', '\\"') + '"'
def expansion_json(M, n, show, det):
    """D's value and its first-row terms: entry, sign, minor (none at n = 1)."""
    return {'valore': show(det(M, n)),
            'termini': [{'voce': show(M[c]), 'segno': -1 if c % 2 else 1,
                         'minore': show(det(minor_of(M, n, c), n - 1)) if n > 1 else None}
                        for c in range(n)]}
def discussion_json(n, A, b, show):
    """The ranks with their minors, and the general solution (or None), as
    the object holds them."""
    C, R = fundamental(n, A)
    r, worked_all = len(C), n <= 4
    full = lambda i, j: b[i] if j == n else A[i * n + j]
    sub = lambda rs, cs: [full(i, j) for i in rs for j in cs]
    def minor(rs, cs, worked):
        M, m = sub(rs, cs), len(rs)
        o = {'righe': rs, 'colonne': cs, 'valore': show(fdet(M, m))}
        if worked: o['termini'] = expansion_json(M, m, show, fdet)['termini']
        return o
    bordered, rab = [], r
    if r == 0:
        nz = [i for i in range(n) if b[i] != 0]
        if nz: bordered, rab = [minor([nz[0]], [n], True)], 1
    else:
        other = [i for i in range(n) if i not in R]
        bordered = [minor(sorted(R + [i]), sorted(C + [j]), worked_all) for i in other for j in range(n) if j not in C]
        with_b = []
        for i in other:
            with_b.append(minor(sorted(R + [i]), C + [n], worked_all))
            if fdet(sub(sorted(R + [i]), C + [n]), r + 1) != 0:
                with_b, rab = with_b[-1:], r + 1
                break
        bordered += with_b
    ranks = {'A': r, 'Ab': rab, 'minore_fondamentale': minor(R, C, True) if r else None, 'orlati': bordered}
    if rab > r: return ranks, None
    F = [j for j in range(n) if j not in C]
    p = len(F)
    lin = lambda v: {'costante': show(v.c), 'coefficienti': [show(x) for x in v.k]}
    xs = [None] * n
    for f, j in enumerate(F): xs[j] = Lin(0, [1 if g == f else 0 for g in range(p)])
    general = {'parametri': [{'nome': names(p)[f].decode(), 'incognita': j} for f, j in enumerate(F)]}
    if r == 0:
        general['espressioni'], general['sistema_ridotto'] = [lin(x) for x in xs], None
        return ranks, general
    terms = [Lin(b[i], [-A[i * n + j] for j in F]) for i in R]
    d = fdet(sub(R, C), r)
    dks = []
    for c, j in enumerate(C):
        T = [terms[q] if cc == c else Lin(A[i * n + jj], [0] * p) for q, i in enumerate(R) for cc, jj in enumerate(C)]
        dk = cdet(T, r)
        xs[j] = dk / d
        o = {'incognita': j, 'valore': lin(dk)}
        if worked_all:
            o['termini'] = [{'voce': lin(T[c2]), 'segno': -1 if c2 % 2 else 1,
                             'minore': lin(cdet(minor_of(T, r, c2), r - 1)) if r > 1 else None} for c2 in range(r)]
        dks.append(o)
    general['espressioni'] = [lin(x) for x in xs]
    general['sistema_ridotto'] = {'righe': R, 'colonne': C, 'termini_noti': [lin(t) for t in terms],
                                  'D': show(d), 'Dk': dks}
    return ranks, general
def answer(ta, tb, exact_mode):
    """The object of one system typed as ta, tb (never scaled, never in doubt)."""
    n = len(tb)
    value = (lambda t: Fraction(t.decode())) if exact_mode else (lambda t: float(t.decode()))
    show = (lambda v: frac(v).decode()) if exact_mode else real
    det = fdet if exact_mode else (lambda M, m: remembered(M, m))
    A, b = [value(t) for t in ta], [value(t) for t in tb]
    d = det(A, n)
    expansion = expansion_json(A, n, show, det)
    if not exact_mode and fdet([Fraction(t.decode()) for t in ta], n) == 0:
        # Decided zero as typed; the reals' expansion is the scaled rows' one.
        es = singular_scale(A, b, n)
        S = scaled_rows(A, n, es)
        scaled = lambda v, e: real(v, e, true_text(v, e).decode()) if e else real(v)
        expansion = {'valore': scaled(0.0, sum(es)),
                     'termini': [{'voce': scaled(S[c], es[0]), 'segno': -1 if c % 2 else 1,
                                  'minore': scaled(remembered(minor_of(S, n, c), n - 1), sum(es) - es[0]) if n > 1 else None}
                                 for c in range(n)]}
        d = 0
    o = {'n': n, 'modo': 'esatto' if exact_mode else 'reale', 'esito': None,
         'A': [[{'scritto': ta[i * n + j].decode(), 'letto': show(A[i * n + j])} for j in range(n)] for i in range(n)],
         'b': [{'scritto': t.decode(), 'letto': show(v)} for t, v in zip(tb, b)],
         'D': expansion, 'Dk': [], 'ranghi': None, 'incognite': None, 'verifica': None}
    if d == 0:
        rows = [A[i * n:(i + 1) * n] for i in range(n)]
        ra, rab = rank(rows), rank([r + [b[i]] for i, r in enumerate(rows)])
        o['esito'] = 'nessuna_soluzione' if rab > ra else 'infinite_soluzioni'
        TA = [Fraction(t.decode()) for t in ta] if not exact_mode else A
        Tb = [Fraction(t.decode()) for t in tb] if not exact_mode else b
        o['ranghi'], general = discussion_json(n, TA, Tb, show if exact_mode else (lambda v: real(float(v))))
        if general is not None:
            o = {k: v for k, v in o.items() if k not in ('incognite', 'verifica')}
            o['soluzione_generale'] = general
            o['incognite'], o['verifica'] = None, None
        return dumps(o).encode() + b'\n'
    o['esito'] = 'una_soluzione'
    o['Dk'] = [expansion_json(cramer_matrix(A, b, n, k), n, show, det) for k in range(n)]
    xs = [det(cramer_matrix(A, b, n, k), n) / d for k in range(n)]
    o['incognite'] = [show(x) for x in xs]
    o['verifica'] = []
    for i in range(n):
        lhs = Fraction(0) if exact_mode else 0.0
        for j in range(n): lhs = A[i * n + j] * xs[j] + lhs
        check = {'valore': show(lhs), 'residuo': show(lhs - b[i])}
        if not exact_mode and negligible(A[i * n:(i + 1) * n], xs, b[i], lhs - b[i]):
            check['trascurabile'] = True
        o['verifica'].append(check)
    return dumps(o).encode() + b'\n'
def answers(name, systems, exact_mode):
    write(name, b''.join(b'%d\n' % len(tb) + b''.join(t + b'\n' for t in ta + tb) for ta, tb in systems) + b'0\n',
          b''.join(answer(ta, tb, exact_mode) for ta, tb in systems))
# A real 2x2 typed in several ways; one with a known term beyond the reals,
# whose infinity is a string and whose result has no meaning; a singular
# one, its ranks told with their minors.
REAL_JSON = [system(['1', '2.0', '3', '4e0'], [5, 6]),
             system(['0.5', '0.25', '-0.1', '3'], ['1e-7', '123456789']),
             system([2, 0, 0, 4], ['1e999', 1]),
             NO_SOLUTION]
# Exact, with fractions and a decimal read as one; and a singular one.
answers('json_esatto', [system(['1/2', 3, 1, 1, '1/3', 4, 1, 5, '-2/7'], [1, '0.5', 3]),
                        INFINITELY_MANY], True)
# Determinants that even scaled rows leave beyond the reals, and a D too
# close to zero for reals (exact as typed, it is not zero): no working, the
# verdict says -e is needed.
def unworked(ta, tb, verdict):
    n = len(tb)
    o = {'n': n, 'modo': 'reale', 'esito': verdict,
         'A': [[{'scritto': ta[i * n + j].decode(), 'letto': real(float(ta[i * n + j]))} for j in range(n)] for i in range(n)],
         'b': [{'scritto': t.decode(), 'letto': real(float(t))} for t in tb],
         'D': None, 'Dk': [], 'ranghi': None, 'incognite': None, 'verifica': None}
    return dumps(o).encode() + b'\n'
BEYOND, CLOSE_TO_ZERO = system(['1e-300', 0, 0, '1e-300'], ['1e300', 1]), NEAR[0]
assert worked(2, [float(t) for t in BEYOND[0]], [float(t) for t in BEYOND[1]], False,
              [Fraction(t.decode()) for t in BEYOND[0]], [Fraction(t.decode()) for t in BEYOND[1]]) == OUT
assert worked(2, [float(t) for t in CLOSE_TO_ZERO[0]], [float(t) for t in CLOSE_TO_ZERO[1]], False,
              [Fraction(t.decode()) for t in CLOSE_TO_ZERO[0]], [Fraction(t.decode()) for t in CLOSE_TO_ZERO[1]]) == CLOSE
write('json_reale', b''.join(b'%d\n' % len(tb) + b''.join(t + b'\n' for t in ta + tb) for ta, tb in REAL_JSON) + b'0\n',
      answer(*REAL_JSON[0], False) + answer(*REAL_JSON[1], False)
      + unworked(*REAL_JSON[2], 'valore_fuori_intervallo') + answer(*REAL_JSON[3], False))
write('json_reali_insufficienti',
      b''.join(b'2\n' + b''.join(t + b'\n' for t in ta + tb) for ta, tb in (BEYOND, CLOSE_TO_ZERO)) + b'0\n',
      unworked(*BEYOND, 'fuori_intervallo') + unworked(*CLOSE_TO_ZERO, 'quasi_singolare'))
# The whole answer for a zero D in both modes: the minors and the general
# solution, with one, two and every unknown free.
answers('json_discussione', DISCUSSED[1:3] + DISCUSSED[7:8] + [system(['0.5', '1.5', '0.2', '0.6'], ['2.5', 1])], False)
answers('json_discussione_esatto', DISCUSSED[:3] + DISCUSSED[6:], True)
# The input ends mid-system: the object of the error, and the status 1.
write('json_finito', b'2\n1\n', b'{"n":2,"esito":"errore","fase":"prendiMatrice","motivo":"input_terminato"}\n')
# A matrix that cannot even be sized: the same status, memory the reason.
write('json_memoria', b'2147483647\n',
      b'{"n":2147483647,"esito":"errore","fase":"prendiMatrice","motivo":"memoria_insufficiente"}\n')

# Systems with a parameter (-k): the drawing, then D(k) with its factors,
# its zeros, the unknowns for every other k and each zero's case. A zero
# that is not rational but of a factor of degree 2 is written with its root:
# in code page 850, which has no √, as sqrt(2); where the text goes out in
# UTF-8 as the program's byte for √ (ROOT), which becomes the character.
ROOT = b'\x1e'
PM = b'\xf1'
def root(d, letters, m=b''):
    """m√d, or m·sqrt(d) in letters."""
    if letters: return (m + b'\xfa' if m else b'') + b'sqrt(' + d + b')'
    return m + ROOT + d
def verdict(k, ra, rab):
    head = b'Per k = ' + k + b': '
    if ra != rab:
        return line(b'', [head, b'rango(A) = %d e rango(A|b) = %d:' % (ra, rab), b' il sistema \x8a impossibile.'])
    return line(b'', [head, b'rango(A) = rango(A|b) = %d:' % ra, b' il sistema \x8a indeterminato.'])
def solutions(xs, params=b't'):
    return (b'Le soluzioni, per ogni valore reale di ' + params + b':\n'
            + b''.join(b'x%d = ' % j + x + b'\n' for j, x in enumerate(xs)))
def determined(heading, xs):
    """The paragraph for every other k: its heading's pieces, then the unknowns."""
    return (line(b'', [b'Per k diverso'] + heading + [b' il sistema \x8a determinato,', b' con una sola soluzione:'])
            + b''.join(b'x%d = ' % j + x + b'\n' for j, x in enumerate(xs)))
def k_pass(n, A, b, text, entry=None):
    """One system of -k typed one value per line (or as `entry` says)."""
    return P + (entry if entry is not None else prompts(n) + bprompts(n)) + aligned(n, A, b) + b'\n' + text + b'\n'
UNO = (b'D(k) = k^2 - 1 = (k + 1)(k - 1)\nD(k) = 0 per k = -1 e per k = 1.\n\n'
       + determined([b' da -1 e da 1'], [b'1 / (k + 1)'] * 2) + b'\n'
       + verdict(b'-1', 1, 2) + b'\n' + verdict(b'1', 1, 1) + solutions([b'1 - t', b't']))
def sqrt2_impossible(letters):
    """kx + 2y = 1, x + ky = 1: D(k) = k^2 - 2, impossible at both zeros."""
    r2 = root(b'2', letters)
    return (b'D(k) = k^2 - 2\nD(k) = 0 per k = ' + PM + r2 + b'.\n\n'
            + determined([b' da ' + PM + r2], [b'(k - 2) / (k^2 - 2)', b'(k - 1) / (k^2 - 2)']) + b'\n'
            + verdict(b'-' + r2, 1, 2) + b'\n' + verdict(r2, 1, 2))
write('parametro', b'2\nk\n1\n1\nk\n1\n1\n3\n1\n1\n1\n1\nk\n1\n1\n1\nk^2\n1\nk\nk^2\n'
      b'2\nk\nk\n1\n1\nk\n1\n2\nk\n2\n1\nk\n1\n1\n0\n',
      k_pass(2, [b'k', b'1', b'1', b'k'], [b'1', b'1'], UNO)
      + k_pass(3, [b'1', b'1', b'1', b'1', b'k', b'1', b'1', b'1', b'k^2'], [b'1', b'k', b'k^2'],
               b'D(k) = k^3 - k^2 - k + 1 = (k + 1)(k - 1)^2\nD(k) = 0 per k = -1 e per k = 1.\n\n'
               + determined([b' da -1 e da 1'], [b'-1', b'1', b'1']) + b'\n'
               + verdict(b'-1', 2, 2) + solutions([b'-t', b'1', b't']) + b'\n'
               + verdict(b'1', 1, 1) + solutions([b'1 - t - s', b't', b's'], b't e s'))
      + k_pass(2, [b'k', b'k', b'1', b'1'], [b'k', b'1'],
               b'D(k) = 0 per ogni k: la regola di Cramer non si applica all\'intero sistema.\n'
               b'Per k generico rango(A) = 1 e rango(A|b) = 1, dal minore M della riga 0\n'
               b'e della colonna 0 di A:\nM(k) = k\nI ranghi possono cambiare per k = 0.\n\n'
               b'Per k diverso da 0 il sistema \x8a indeterminato.\n' + solutions([b'1 - t', b't']) + b'\n'
               + verdict(b'0', 1, 1) + solutions([b'1 - t', b't']))
      + k_pass(2, [b'k', b'2', b'1', b'k'], [b'1', b'1'], sqrt2_impossible(True)) + P)
# The same by rows (-r), a polynomial without blanks or between semicolons.
def k_rows(n): return rows(n)
write('parametro_righe', b'2\nk 1 1\n1; k ; 1\n2\n3-k 1 2k+1\nk^2-1; 2(k-1); k\n2\n2kk 1 1\nk 1\nk 2 1\n1 k 1\n0\n',
      k_pass(2, [b'k', b'1', b'1', b'k'], [b'1', b'1'], UNO, rows(2))
      + k_pass(2, [b'-k + 3', b'1', b'k^2 - 1', b'2k - 2'], [b'2k + 1', b'k'],
               b'D(k) = -3k^2 + 8k - 5 = -3(k - 1)(k - 5/3)\nD(k) = 0 per k = 1 e per k = 5/3.\n\n'
               + determined([b' da 1 e da 5/3'], [b'(-4k^2 + 3k + 2) / (3k^2 - 8k + 5)',
                                                 b'(2k^3 + 2k^2 - 5k - 1) / (3k^2 - 8k + 5)']) + b'\n'
               + verdict(b'1', 1, 2) + b'\n' + verdict(b'5/3', 1, 2), rows(2))
      + k_pass(2, [b'k', b'2', b'1', b'k'], [b'1', b'1'], sqrt2_impossible(True),
               RH + (R0 + BAD) * 2 + R0 + row_prompt(2, 1)) + P)
# The zeros written with roots: ±√2 where the system is impossible and where
# it is indeterminate (its solutions over Q(√2)); (1 ± √5)/2; beside a
# rational zero and a zero of k^3 - 2 known only as a real, in ascending
# order; and M(k) = k^2 - 2 when D(k) is zero for every k. In code page 850
# and, with --utf8, in UTF-8.
def radici(letters):
    r2, r5 = root(b'2', letters), root(b'5', letters)
    return (k_pass(2, [b'k', b'1', b'2', b'k'], [b'1', b'3'],
                   b'D(k) = k^2 - 2\nD(k) = 0 per k = ' + PM + r2 + b'.\n\n'
                   + determined([b' da ' + PM + r2], [b'(k - 3) / (k^2 - 2)', b'(3k - 2) / (k^2 - 2)']) + b'\n'
                   + verdict(b'-' + r2, 1, 2) + b'\n' + verdict(r2, 1, 2))
            + k_pass(2, [b'k', b'2', b'1', b'k'], [b'k', b'1'],
                     b'D(k) = k^2 - 2\nD(k) = 0 per k = ' + PM + r2 + b'.\n\n'
                     + determined([b' da ' + PM + r2], [b'1', b'0']) + b'\n'
                     + verdict(b'-' + r2, 1, 1) + solutions([b'1 + ' + r2 + b'\xfat', b't']) + b'\n'
                     + verdict(r2, 1, 1) + solutions([b'1 - ' + r2 + b'\xfat', b't']))
            + k_pass(2, [b'k', b'1', b'1', b'k - 1'], [b'1', b'2'],
                     b'D(k) = k^2 - k - 1\nD(k) = 0 per k = (1 ' + PM + b' ' + r5 + b')/2.\n\n'
                     + determined([b' da (1 ' + PM + b' ' + r5 + b')/2'],
                                  [b'(k - 3) / (k^2 - k - 1)', b'(2k - 1) / (k^2 - k - 1)']) + b'\n'
                     + verdict(b'(1 - ' + r5 + b')/2', 1, 2) + b'\n' + verdict(b'(1 + ' + r5 + b')/2', 1, 2))
            + k_pass(3, [b'k - 1', b'1', b'0', b'0', b'k^2 - 2', b'1', b'0', b'0', b'k^3 - 2'], [b'k - 1', b'1', b'k^3 - 2'],
                     b'D(k) = k^6 - k^5 - 2k^4 + 2k^2 + 4k - 4 = (k - 1)(k^2 - 2)(k^3 - 2)\n'
                     b'D(k) = 0 per k = 1 e per k = ' + PM + r2 + b'.\n'
                     + line(b'', [b'D(k) si annulla anche per', b' k = 1.25992,', b' valore non razionale:',
                                  b' la discussione in quel valore non si svolge in modo esatto.']) + b'\n'
                     + determined([b' da 1,', b' da ' + PM + r2, b' e dagli altri zeri di D(k)'], [b'1', b'0', b'1']) + b'\n'
                     + verdict(b'-' + r2, 2, 2) + solutions([b'1 - (1 - ' + r2 + b')\xfat', b't', b'1']) + b'\n'
                     + verdict(b'1', 2, 2) + solutions([b't', b'0', b'1']) + b'\n'
                     + verdict(r2, 2, 2) + solutions([b'1 - (1 + ' + r2 + b')\xfat', b't', b'1']))
            + k_pass(2, [b'k^2 - 2', b'k^2 - 2', b'1', b'1'], [b'k^2 - 2', b'1'],
                     b'D(k) = 0 per ogni k: la regola di Cramer non si applica all\'intero sistema.\n'
                     b'Per k generico rango(A) = 1 e rango(A|b) = 1, dal minore M della riga 0\n'
                     b'e della colonna 0 di A:\nM(k) = k^2 - 2\nI ranghi possono cambiare per k = ' + PM + r2 + b'.\n\n'
                     b'Per k diverso da ' + PM + r2 + b' il sistema \x8a indeterminato.\n' + solutions([b'1 - t', b't']) + b'\n'
                     + verdict(b'-' + r2, 1, 1) + solutions([b'1 - t', b't']) + b'\n'
                     + verdict(r2, 1, 1) + solutions([b'1 - t', b't']))
            + P)
RADICI_IN = (b'2\nk\n1\n2\nk\n1\n3\n' b'2\nk\n2\n1\nk\nk\n1\n' b'2\nk\n1\n1\nk - 1\n1\n2\n'
             b'3\nk - 1\n1\n0\n0\nk^2 - 2\n1\n0\n0\nk^3 - 2\nk - 1\n1\nk^3 - 2\n'
             b'2\nk^2 - 2\nk^2 - 2\n1\n1\nk^2 - 2\n1\n0\n')
write('parametro_radici', RADICI_IN, radici(True))
write('parametro_radici_utf8', RADICI_IN,
      ''.join('\u221a' if c == ROOT[0] else bytes([c]).decode('cp850') for c in radici(False)).encode('utf-8'))

# --utf8: the same dialogue in UTF-8, to a pipe or a file; and --help in
# UTF-8 where the locale says so (run.sh sets it).
def utf8(name, source):
    write(name, open(D + source + '.in', 'rb').read(),
          open(D + source + '.out', 'rb').read().decode('cp850').encode('utf-8'))
utf8('utf8', 'dialogue')
utf8('utf8_passi', 'esatto_passi_discussione')
open(D + 'aiuto_utf8.in', 'wb').write(b'')
open(D + 'aiuto_utf8.out', 'wb').write(open(D + 'aiuto.out', 'rb').read().decode('cp850').encode('utf-8'))
