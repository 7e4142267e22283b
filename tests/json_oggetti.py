#!/usr/bin/env python3
"""Usage: json_oggetti.py COMMAND...
Feeds random systems (n 1 to 5, real and exact, some singular) to COMMAND
--json, parses every line it writes as JSON and checks the fields against
each other: each determinant is the sum of its first-row terms (exactly, for
exact values), the unknowns are D_k / D, the check's residuals are the
equations' values less b, and every real's shortest number reads back to the
value whose six digits are its printed text; every equality of the
working's steps holds by the test's own arithmetic (passi_albero.py), and
the unknowns' steps say ≈ exactly where a printed real is rounded. The same systems typed an
equation per line (-r) give the same objects. From a fixed seed."""
import decimal
import json
import math
import random
import subprocess
import sys
from fractions import Fraction

import passi_albero
from frazioni import det

command = sys.argv[1:]
failures = []
def check(ok, what):
    if not ok and len(failures) < 20: failures.append(what)

def printed(v):
    """A real as the program prints it: six digits, every not-a-number -nan."""
    return '-nan' if math.isnan(v) else '%g' % v

def number(value):
    """A real of the JSON: its text and its number, which must agree."""
    n = value['numero']
    x = float(n) if isinstance(n, str) else float(n)
    if 'esponente' in value:
        # A scaled solve's value: numero times 2^esponente, printed true.
        true = decimal.Decimal(x) * decimal.Decimal(2) ** value['esponente']
        printed_true = decimal.Decimal(value['testo'])
        check(abs(printed_true - true) <= abs(true) * decimal.Decimal('1e-5'),
              'printed %r, true value %s' % (value['testo'], true))
    else:
        check(value['testo'] == printed(x), 'printed %r, number %r' % (value['testo'], n))
    if not isinstance(n, str):
        # The shortest text: as few digits as Python's own shortest repr.
        digits = lambda t: len(t.lower().split('e')[0].replace('-', '').replace('.', '').strip('0'))
        check(digits(json.dumps(n)) <= max(1, digits(repr(x))), 'not shortest: %r' % n)
    return x

def system(rnd, n, exact):
    """Typed lines for A then b, one value per line; now and then a row
    repeated, for a zero D."""
    def entry():
        k = rnd.randint(0, 3)
        if exact and k == 0: return '%d/%d' % (rnd.randint(-9, 9), rnd.randint(1, 9))
        if k == 1: return '%d.%d' % (rnd.randint(-9, 9), rnd.randint(0, 99))
        return '%d' % rnd.randint(-9, 9)
    rows = [[entry() for _ in range(n)] for _ in range(n)]
    b = [entry() for _ in range(n)]
    if n > 1 and rnd.random() < 0.2:
        rows[1] = list(rows[0])
        if rnd.random() < 0.5: b[1] = b[0]
    return [t for row in rows for t in row] + b

def expansion_exact(d, n):
    terms = d['termini']
    check(len(terms) == n, 'terms')
    if n == 1:
        return Fraction(terms[0]['voce'])
    total = sum(t['segno'] * Fraction(t['voce']) * Fraction(t['minore']) for t in terms)
    check(total == Fraction(d['valore']), 'sum of terms %s != %s' % (total, d['valore']))
    return Fraction(d['valore'])

def expansion_real(d, n, decided=False):
    """The solver adds the terms from the first, each a rounded product; a D
    that the exact values of the typed lines decided is 0, whatever the sum."""
    value = number(d['valore'])
    total = 0.0
    for c, t in enumerate(d['termini']):
        voce = number(t['voce'])
        term = voce if n == 1 else (t['segno'] * voce) * number(t['minore'])
        total = term + total
    if decided:
        check(value == 0, 'a zero D decided exactly is 0')
    elif 'esponente' not in d['valore'] and math.isfinite(value):
        check(math.isclose(total, value, rel_tol=1e-12, abs_tol=1e-300),
              'real sum of terms %r != %r' % (total, value))
    return value

def verify(obj, exact):
    n = obj['n']
    check(obj['modo'] == ('esatto' if exact else 'reale'), 'mode')
    check(len(obj['A']) == n and all(len(r) == n for r in obj['A']) and len(obj['b']) == n, 'shape')
    read = Fraction if exact else number
    A = [read(e['letto']) for row in obj['A'] for e in row]
    b = [read(e['letto']) for e in obj['b']]
    if exact:
        for e in [e for row in obj['A'] for e in row] + obj['b']:
            text = e['scritto'].split('\0')[0]
            value = Fraction(text.split('/')[0].replace(',', '.')) / (Fraction(text.split('/')[1]) if '/' in text else 1)
            check(value == Fraction(e['letto']), 'typed %r read %r' % (text, e['letto']))
    if obj['D'] is None:
        check(obj['esito'] in ('fuori_intervallo', 'quasi_singolare'), 'no D: ' + obj['esito'])
        return
    passi_albero.verifica(obj, exact, read, A, b, check)
    expand = expansion_exact if exact else expansion_real
    if exact:
        d = expand(obj['D'], n)
    else:
        d = expand(obj['D'], n, obj['esito'] != 'una_soluzione')
    if obj['esito'] != 'una_soluzione':
        check(obj['esito'] in ('nessuna_soluzione', 'infinite_soluzioni'), obj['esito'])
        r = obj['ranghi']
        check(r is not None and r['A'] < n and r['A'] <= r['Ab'] <= r['A'] + 1, 'ranks %r' % r)
        check((r['Ab'] > r['A']) == (obj['esito'] == 'nessuna_soluzione'), 'verdict and ranks')
        check(obj['incognite'] is None and obj['Dk'] == [], 'unknowns without D')
        return
    check(obj['ranghi'] is None, 'ranks with D')
    dks = [expand(dk, n) for dk in obj['Dk']]
    xs = [read(x) for x in obj['incognite']]
    check(len(dks) == n and len(xs) == n, 'count of Dk')
    for k in range(n):
        if exact:
            check(xs[k] == dks[k] / d, 'x%d = %s, D%d / D = %s' % (k, xs[k], k, dks[k] / d))
        else:
            check(math.isclose(xs[k], dks[k] / d, rel_tol=1e-12, abs_tol=1e-300), 'x%d' % k)
    unknowns(obj['passi'], n, exact)
    for i, row in enumerate(obj['verifica']):
        value, residual = read(row['valore']), read(row['residuo'])
        if exact:
            check(residual == 0 and value == b[i], 'check of equation %d' % i)
        else:
            lhs = 0.0
            for j in range(n): lhs = A[i * n + j] * xs[j] + lhs
            check(lhs == value and residual == value - b[i], 'check of equation %d' % i)

def unknowns(passi, n, exact):
    """The steps of the unknowns: x_k = D_k / D = (its value) / (D's value) =
    x_k, names by role, and = between the values exactly when every printed
    digit is the number itself (else ≈, "circa")."""
    found = [s for s in passi if s['id'] in ['x%d' % k for k in range(n)]]
    check([s['id'] for s in found] == ['x%d' % k for k in range(n)], 'step ids %r' % [s['id'] for s in passi])
    name = lambda ruolo, k: {'nodo': 'nome', 'ruolo': ruolo, 'indice': k}
    for k, s in enumerate(found):
        chain = s['formule'][0]
        parts = chain['parti']
        check(len(s['formule']) == 1 and chain['nodo'] == 'catena' and
              [p['nodo'] for p in parts] == ['nome', 'quoziente', 'quoziente', 'valore'] and
              parts[0] == name('incognita', k) and
              parts[1]['parti'] == [name('determinante', k), name('determinante', None)],
              'step x%d: %r' % (k, chain))
        values = [v['valore'] for v in parts[2]['parti']] + [parts[3]['valore']]
        near = [not exact and any(v.get('approssimato') for v in values[:k]) for k in (2, 3)]
        check(chain['relazioni'] == ['uguale'] + ['circa' if x else 'uguale' for x in near],
              'step x%d: relations %r for %r' % (k, chain['relazioni'], values))

def objects(options, lines, count):
    """What the program writes for `lines`, parsed, one object per system."""
    data = ('\n'.join(lines) + '\n0\n').encode('latin-1')
    run = subprocess.run(command + ['--json'] + options, input=data, stdout=subprocess.PIPE,
                         timeout=600)
    check(run.returncode == 0, 'exit status %d' % run.returncode)
    check(run.stdout.isascii(), 'a byte beyond ASCII')
    out = [json.loads(line) for line in run.stdout.decode('ascii', 'replace').splitlines()]
    check(len(out) == count, '%d objects for %d systems' % (len(out), count))
    return out

rnd = random.Random(26)
for exact in (False, True):
    mode = ['-e'] if exact else []
    # Determinants beyond the reals: solved with the rows scaled.
    systems = [] if exact else [(2, ['1e-200', '0', '0', '1e-200', '1', '1']),
                                (2, ['2e200', '1', '1e200', '3e200', '1', '1'])]
    for _ in range(150):
        n = rnd.randint(1, 5)
        systems.append((n, system(rnd, n, exact)))
    # A typed line may hold any bytes after a NUL, which ends what is read.
    lines = [line for n, typed in systems for line in ['%d' % n] + typed]
    out = objects(mode, lines + ['1', '2\0\xc3\xa9\xff"\\', '3'], len(systems) + 1)
    for obj in out:
        verify(obj, exact)
    # UTF-8 as its character, a stray byte as its code page 850 one.
    check(out[-1]['A'][0][0]['scritto'] == '2\0\u00e9\u00a0"\\', 'raw bytes: %r' % out[-1]['A'][0][0]['scritto'])
    # The same systems an equation per line: the same objects.
    rows = []
    for n, typed in systems:
        rows += ['%d' % n] + [' '.join(typed[i * n:(i + 1) * n] + [typed[n * n + i]]) for i in range(n)]
    check(objects(mode + ['-r'], rows, len(systems)) == out[:-1], '-r gives other objects')

for failure in failures: print(failure)
sys.exit(1 if failures else 0)
