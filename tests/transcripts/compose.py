#!/usr/bin/env python3
"""Writes the transcripts' inputs and the outputs the dialogue must give for
them, composed from the program's fixed texts and, for solved systems, from a
separate statement of the expansion: never by running the program. Run it
from anywhere after changing a case; `git diff` then shows what moved."""
import functools
import os
import random
D = os.path.dirname(os.path.abspath(__file__)) + '/'
P = b"Inserisci la dimensione del sistema lineare da risolvere, altrimenti inserisci 0 per uscire dal programma: "
INV = b"\nHai inserito un valore non valido\n\n"
NEG = b"Dimensione inserita non valida.\n"
MH = b"Inserirsci gli elementi della matrice dei coefficienti delle incognite:\n"
TH = b"Inserisci il vettore dei termini noti:\n"
BAD = b"\nValore inserito non valido\n\n"
INF = b"\nIl sistema ha infinite soluzioni.\n\n"
NONE = b"\nIl sistema non ha soluzioni.\n\n"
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
def steps(d, ds): return b'\nD = ' + d + b'\n' + b''.join(b'D%d = ' % k + v + b'\n' for k, v in enumerate(ds))
def exact(A, b):
    """det(A), the determinants of Cramer's rule and the unknowns, by Gaussian
    elimination over the rationals; None for the last two when det(A) = 0."""
    n = len(b)
    def det(m):
        m = [row[:] for row in m]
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
    rows = [A[i * n:(i + 1) * n] for i in range(n)]
    d = det(rows)
    if d == 0: return d, None, None
    ds = [det([[b[i] if j == k else rows[i][j] for j in range(n)] for i in range(n)]) for k in range(n)]
    return d, ds, [dk / d for dk in ds]

write('passi', b'2\n1\n2\n3\n4\n5\n6\n1\n0\n3\n0\n',
      P + prompts(2) + bprompts(2) + drawing(2, [b'1', b'2', b'3', b'4'], [b'5', b'6'])
      + steps(b'-2', [b'8', b'-9']) + sol([b'-4', b'4.5'])
      + P + prompts(1) + bprompts(1) + drawing(1, [b'0'], [b'3']) + steps(b'0', []) + NONE + P)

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

d, ds, xs = exact([Fraction(v) for v in (1, 2, 3, 4)], [Fraction(5), Fraction(6)])
write('esatto_passi', b'2\n1\n2\n3\n4\n5\n6\n2\n1\n2\n2\n4\n3\n6\n0\n',
      P + prompts(2) + bprompts(2) + drawing(2, [b'1', b'2', b'3', b'4'], [b'5', b'6'])
      + steps(frac(d), [frac(v) for v in ds]) + sol([frac(x) for x in xs])
      + P + prompts(2) + bprompts(2) + drawing(2, [b'1', b'2', b'2', b'4'], [b'3', b'6'])
      + steps(b'0', []) + INF + P)

write('aiuto', b'', b"""Uso: cramer [OPZIONI]
Risolve sistemi lineari quadrati A x = b con la regola di Cramer. Chiede la
dimensione, poi i coefficienti e i termini noti, un valore per riga; la
dimensione 0 termina il programma.

  -p, --passi     mostra i determinanti: D, poi D0 ... D(n-1), ciascuno con
                  la colonna k sostituita dai termini noti
  -e, --esatto    aritmetica razionale esatta: valori come 0.1, 2,5e-3 o 1/3
                  (esponenti fino a 1000), risultati come interi o frazioni
                  ridotte
  -h, --help      mostra questo aiuto ed esce
      --version   mostra la versione ed esce

Stato di uscita: 0 se il programma termina normalmente, 1 in caso di errore,
2 se la riga di comando non \x8a valida.
""")

# An unknown option: a message on standard error, and nothing read.
write('opzione_ignota', b'2\n', b'')
open(D + 'opzione_ignota.err', 'wb').write(
    b"cramer: opzione non riconosciuta '--tutto'\nUsa 'cramer --help' per l'elenco delle opzioni.\n")
