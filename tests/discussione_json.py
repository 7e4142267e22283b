#!/usr/bin/env python3
"""Usage: discussione_json.py COMMAND...
Feeds random singular systems (n 2 to 6, ranks 0 to n - 1, integers,
fractions and decimals, consistent and not) to COMMAND --json and to COMMAND
-e --json, and checks the answer for a zero D against an exact computation
of its own over Python's fractions: the ranks, the fundamental minor (the
leftmost independent columns, the topmost independent rows among them), every
bordered minor and its value, the general solution (which must satisfy
A x = b for random values of the parameters) and the reduced system's D_k.
From a fixed seed."""
import json
import math
import random
import subprocess
import sys
from fractions import Fraction

from frazioni import det, rank

command = sys.argv[1:]
failures = []
def check(ok, what):
    if not ok and len(failures) < 20: failures.append(what)


def solve(rows, rhs):
    """The unique solution of a nonsingular system, by Gauss-Jordan."""
    n = len(rows)
    m = [list(r) + [v] for r, v in zip(rows, rhs)]
    for c in range(n):
        p = next(i for i in range(c, n) if m[i][c] != 0)
        m[c], m[p] = m[p], m[c]
        m[c] = [x / m[c][c] for x in m[c]]
        for i in range(n):
            if i != c and m[i][c] != 0:
                f = m[i][c]
                m[i] = [x - f * y for x, y in zip(m[i], m[c])]
    return [m[i][n] for i in range(n)]

def system(rnd, n, exact):
    """A random n x n system of rank r < n: A = L U, L n x r, U r x n, its
    entries typed exactly (decimals with one digit after the point, or
    fractions with -e); b in A's column space or not."""
    r = rnd.choice([0] + list(range(1, n)) * 3)
    kind = rnd.choice(['intero', 'decimale'] + (['frazione'] if exact else []))
    def small():
        if kind == 'frazione' and rnd.random() < 0.4: return Fraction(rnd.randint(-5, 5), rnd.randint(1, 4))
        return Fraction(rnd.randint(-4, 4))
    L = [[small() for _ in range(r)] for _ in range(n)]
    U = [[Fraction(rnd.randint(-3, 3)) if kind != 'frazione' else small() for _ in range(n)] for _ in range(r)]
    if kind == 'decimale':
        L = [[v / 10 for v in row] for row in L]
    A = [[sum((L[i][k] * U[k][j] for k in range(r)), Fraction(0)) for j in range(n)] for i in range(n)]
    if rnd.random() < 0.5:
        x = [Fraction(rnd.randint(-3, 3)) for _ in range(n)]
        b = [sum((A[i][j] * x[j] for j in range(n)), Fraction(0)) for i in range(n)]
    else:
        b = [Fraction(rnd.randint(-9, 9)) / (10 if kind == 'decimale' else 1) for _ in range(n)]
    def text(v):
        if v.denominator == 1: return '%d' % v.numerator
        if kind == 'frazione': return '%d/%d' % (v.numerator, v.denominator)
        tenths = v * 10
        if tenths.denominator == 1:
            m = abs(tenths.numerator)
            return '%s%d.%d' % ('-' if v < 0 else '', m // 10, m % 10)
        return '%d/%d' % (v.numerator, v.denominator)
    typed = [text(v) for row in A for v in row] + [text(v) for v in b]
    # Decimals of more digits than a real's exact text: the exact grammar only.
    if not exact and any('/' in t for t in typed): return None
    return A, b, typed

def value(v, exact):
    """A value of the object: p/q exactly; a real object's number otherwise."""
    if exact: return Fraction(v)
    x = float(v['numero'])
    return math.ldexp(x, v.get('esponente', 0))

def same(got, want, exact, what):
    if exact:
        check(Fraction(got) == want, '%s: %s, expected %s' % (what, got, want))
    else:
        x = value(got, False)
        check(math.isclose(x, float(want), rel_tol=1e-15, abs_tol=0), '%s: %r, expected %s' % (what, x, want))
        check(got['testo'] == '%g' % x or 'esponente' in got, '%s: text %r' % (what, got['testo']))

def expansion(terms, order, entries, exact, what):
    """The first-row terms of a worked minor: its entries and minors."""
    check(len(terms) == order, what + ': terms')
    for c, t in enumerate(terms[:order]):
        same(t['voce'], entries[0][c], exact, what + ' entry')
        check(t['segno'] == (-1) ** c, what + ' sign')
        if order == 1:
            check(t['minore'] is None, what + ' minor of order 0')
        else:
            sub = [[row[j] for j in range(order) if j != c] for row in entries[1:]]
            same(t['minore'], det(sub), exact, what + ' minor %d' % c)

def verify(obj, A, b, exact):
    n = len(b)
    full = [row + [b[i]] for i, row in enumerate(A)]
    ra, rab = rank(A), rank(full)
    check(obj['esito'] == ('nessuna_soluzione' if rab > ra else 'infinite_soluzioni'), 'esito ' + obj['esito'])
    ranks = obj['ranghi']
    check(ranks['A'] == ra and ranks['Ab'] == rab, 'ranks %r, expected %d %d' % ((ranks['A'], ranks['Ab']), ra, rab))
    # The fundamental minor, by its rule.
    C = []
    for c in range(n):
        if rank([[row[j] for j in C + [c]] for row in A]) > len(C): C.append(c)
    R = []
    for i in range(n):
        if rank([[A[k][j] for j in C] for k in R + [i]]) > len(R): R.append(i)
    sub = lambda rs, cs: [[full[i][j] for j in cs] for i in rs]
    worked = n <= 4
    fm = ranks['minore_fondamentale']
    if ra == 0:
        check(fm is None, 'a fundamental minor of a zero A')
    else:
        check(fm['righe'] == R and fm['colonne'] == C, 'fundamental minor at %r %r, expected %r %r'
              % (fm['righe'], fm['colonne'], R, C))
        same(fm['valore'], det(sub(R, C)), exact, 'fundamental minor')
        check(det(sub(R, C)) != 0, 'a zero fundamental minor')
        expansion(fm['termini'], ra, sub(R, C), exact, 'fundamental minor')
    # Its bordered minors: all of them in A, then with b all of them or the
    # first nonzero one.
    others = [i for i in range(n) if i not in R]
    if ra == 0:
        nz = [i for i in range(n) if b[i] != 0]
        want = [([nz[0]], [n])] if nz else []
    else:
        want = [(sorted(R + [i]), sorted(C + [j])) for i in others for j in range(n) if j not in C]
        with_b = []
        for i in others:
            with_b.append((sorted(R + [i]), C + [n]))
            if det(sub(sorted(R + [i]), C + [n])) != 0:
                with_b = with_b[-1:]
                break
        want += with_b
    got = ranks['orlati']
    check([(o['righe'], o['colonne']) for o in got] == want,
          'bordered minors %r, expected %r' % ([(o['righe'], o['colonne']) for o in got], want))
    for o in got:
        d = det(sub(o['righe'], o['colonne']))
        same(o['valore'], d, exact, 'bordered minor %r %r' % (o['righe'], o['colonne']))
        if o['colonne'][-1] != n: check(d == 0, 'a nonzero bordered minor in A')
        check(('termini' in o) == (worked or ra == 0), 'terms of a bordered minor where worked')
        if 'termini' in o:
            expansion(o['termini'], len(o['righe']), sub(o['righe'], o['colonne']), exact, 'bordered minor')
    general = obj.get('soluzione_generale')
    if rab > ra:
        check(general is None, 'a general solution of an impossible system')
        return
    F = [j for j in range(n) if j not in C]
    p = len(F)
    names = ['t', 's', 'u'][:p] if p <= 3 else ['t%d' % (k + 1) for k in range(p)]
    check(general['parametri'] == [{'nome': names[k], 'incognita': j} for k, j in enumerate(F)], 'parameters')
    # x_C = M^-1 (b_R - A_RF t), column by column of the parameters.
    M = sub(R, C)
    constant = solve(M, [b[i] for i in R]) if ra else []
    per = [solve(M, [-A[i][j] for i in R]) if ra else [] for j in F]
    want_x = [None] * n
    for k, j in enumerate(F): want_x[j] = (Fraction(0), [Fraction(int(g == k)) for g in range(p)])
    for c, j in enumerate(C): want_x[j] = (constant[c], [per[k][c] for k in range(p)])
    exprs = general['espressioni']
    check(len(exprs) == n, 'an expression per unknown')
    for j in range(n):
        same(exprs[j]['costante'], want_x[j][0], exact, 'x%d constant' % j)
        check(len(exprs[j]['coefficienti']) == p, 'x%d coefficients' % j)
        for k in range(p): same(exprs[j]['coefficienti'][k], want_x[j][1][k], exact, 'x%d coefficient %d' % (j, k))
    if exact:
        # Every equation, the dropped ones too, for random parameters.
        for _ in range(3):
            t = [Fraction(random.randint(-50, 50), random.randint(1, 7)) for _ in range(p)]
            x = [Fraction(e['costante']) + sum(Fraction(c) * v for c, v in zip(e['coefficienti'], t)) for e in exprs]
            for i in range(n):
                check(sum(A[i][j] * x[j] for j in range(n)) == b[i], 'equation %d fails at %r' % (i, t))
    reduced = general['sistema_ridotto']
    if ra == 0:
        check(reduced is None, 'a reduced system of a zero A')
        return
    check(reduced['righe'] == R and reduced['colonne'] == C, 'reduced system')
    same(reduced['D'], det(M), exact, 'reduced D')
    for c, dk in enumerate(reduced['Dk']):
        j = C[c]
        check(dk['incognita'] == j, 'D_k of x%d' % j)
        same(dk['valore']['costante'], det(M) * want_x[j][0], exact, 'D%d constant' % j)
        for k in range(p): same(dk['valore']['coefficienti'][k], det(M) * want_x[j][1][k], exact, 'D%d coefficient' % j)
        check(('termini' in dk) == worked, 'terms of D%d where worked' % j)

rnd = random.Random(32)
for exact in (False, True):
    systems = []
    while len(systems) < 120:
        n = rnd.randint(2, 6)
        made = system(rnd, n, exact)
        if made is not None: systems.append(made)
    data = ''.join('%d\n' % len(b) + ''.join(t + '\n' for t in typed) for A, b, typed in systems) + '0\n'
    run = subprocess.run(command + ['--json'] + (['-e'] if exact else []), input=data.encode(),
                         stdout=subprocess.PIPE, timeout=600)
    check(run.returncode == 0, 'exit status %d' % run.returncode)
    out = [json.loads(line) for line in run.stdout.decode().splitlines()]
    check(len(out) == len(systems), '%d objects for %d systems' % (len(out), len(systems)))
    for obj, (A, b, typed) in zip(out, systems):
        before = len(failures)
        verify(obj, A, b, exact)
        if len(failures) > before: failures.append('  in %s' % ' '.join(typed))

for failure in failures: print(failure)
sys.exit(1 if failures else 0)
