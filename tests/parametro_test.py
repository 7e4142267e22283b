#!/usr/bin/env python3
"""Usage: parametro_test.py COMMAND...
Systems with a parameter, typed as a student writes them (2k, 1/2k, k/2,
2*k, 2(k - 1), k^2 - 1, blanks between terms), fed to COMMAND -k --json and
checked against the test's own exact computation over Python's fractions:
the entries read, D(k) and each D_i(k) (at more values of k than their
degree), the factors (their product is D, the rest has no rational zero and
integer coefficients), every rational zero of D found with its multiplicity,
the unknowns' reduced fractions (equal to D_i / D, coprime, integer), each
critical value's ranks and general solution (which must satisfy the system at
random values of its parameters), the ranks of a D zero for every k; then a
few entries the grammar refuses. Random systems from a fixed seed, and
textbook exercises."""
import json
import math
import random
import subprocess
import sys
from fractions import Fraction

from frazioni import det, rank
from math import gcd

command = sys.argv[1:]
failures = []
def check(ok, what):
    if not ok and len(failures) < 30: failures.append(what)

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

def at(p, x):
    v = Fraction(0)
    for c in reversed(p): v = v * x + c
    return v

def divmod_poly(p, d):
    p = [Fraction(c) for c in p]
    q = [Fraction(0)] * max(len(p) - len(d) + 1, 0)
    while len(trim(p)) >= len(d):
        p = trim(p)
        s = len(p) - len(d)
        f = p[-1] / d[-1]
        q[s] = f
        for i, c in enumerate(d): p[i + s] -= f * c
        p = trim(p)
    return trim(q), trim(p)

def poly_gcd(p, q):
    p, q = trim(p), trim(q)
    while q:
        p, q = q, divmod_poly(p, q)[1]
    return [c / p[-1] for c in p] if p else p

def divisors(v):
    v = abs(v)
    return [d for d in range(1, v + 1) if v % d == 0]

def rational_zeros(p):
    """By the rational root theorem, on the polynomial made integer."""
    p = trim(p)
    while p and p[0] == 0: p = p[1:]  # k = 0 is tested apart
    if len(p) < 2: return set()
    scale = 1
    for c in p: scale = scale * c.denominator // gcd(scale, c.denominator)
    ints = [int(c * scale) for c in p]
    return {Fraction(s * a, b) for a in divisors(ints[0]) for b in divisors(ints[-1])
            for s in (1, -1) if at(p, Fraction(s * a, b)) == 0}

def frac(text): return Fraction(text)

def poly_text(p):
    """The entry as a student might type it: forms the grammar must take."""
    p = trim(p)
    if not p: return random.choice(['0', '0k', '(k - k)'])
    style = random.randint(0, 3)
    if style == 0 and len(p) == 2 and p[0] != 0 and p[1].denominator == 1:
        # 2(k - 1): a number times a bracket.
        a = p[1]
        return '%s(k %s %s)' % (a, '+' if p[0] / a >= 0 else '-', abs(p[0] / a))
    terms = []
    for i in range(len(p) - 1, -1, -1):
        c = p[i]
        if c == 0: continue
        sign = '-' if c < 0 else '+'
        a = abs(c)
        if i == 0:
            body = str(a)
        else:
            power = 'k' if i == 1 else 'k^%d' % i
            if a == 1: body = power
            elif a.denominator != 1 and a.numerator == 1 and random.random() < 0.5:
                body = '%s/%d' % (power, a.denominator)          # k/2
            elif random.random() < 0.3 and a.denominator == 1:
                body = '%d%s%s' % (a, random.choice(['*', '\u00b7', ' ']), power)
            else:
                body = '%s%s' % (a, power)                        # 2k, 1/2k
        terms.append((sign, body))
    text = ('-' if terms[0][0] == '-' else '') + terms[0][1]
    for sign, body in terms[1:]:
        text += random.choice([' %s ' % sign, sign])
        text += body
    return text

def random_poly(degree):
    return trim([Fraction(random.randint(-3, 3), random.choice([1, 1, 1, 2]))
                 for _ in range(random.randint(0, degree) + 1)])

def run(systems, letter='k', extra=()):
    lines = []
    for A, b in systems:
        n = len(A)
        lines.append(str(n))
        lines += [poly_text(A[i][j]).replace('k', letter) for i in range(n) for j in range(n)]
        lines += [poly_text(v).replace('k', letter) for v in b]
    lines.append('0')
    result = subprocess.run(command + ['--parametro=' + letter, '--json'] + list(extra), input='\n'.join(lines).encode(),
                            capture_output=True, timeout=600)
    check(result.returncode == 0, 'status %d' % result.returncode)
    return [json.loads(l) for l in result.stdout.decode().splitlines()]

def verify(A, b, o, where):
    n = len(A)
    for i in range(n):
        for j in range(n):
            check([frac(c) for c in o['A'][i][j]['letto']] == trim(A[i][j]),
                  where + ': a(%d,%d) %r read as %s' % (i, j, o['A'][i][j]['scritto'],
                                                       o['A'][i][j]['letto']))
    d = o['discussione']
    D = [frac(c) for c in d['polinomio']]
    degree = sum(max(len(A[i][j]) for j in range(n)) for i in range(n)) + 2
    for t in range(-degree, degree + 1):
        T = Fraction(t, 3)
        M = [[at(A[i][j], T) for j in range(n)] for i in range(n)]
        check(at(D, T) == det(M), where + ': D(%s)' % T)
        for k in range(n):
            Mk = [[at(b[i], T) if j == k else M[i][j] for j in range(n)] for i in range(n)]
            check(at([frac(c) for c in d['Dk'][k]], T) == det(Mk), where + ': D%d(%s)' % (k, T))
    if not D:
        check(d['identicamente_nullo'], where + ': D is zero')
        ra = max(rank([[at(A[i][j], Fraction(t)) for j in range(n)] for i in range(n)])
                 for t in range(20))
        rab = max(rank([[at(A[i][j], Fraction(t)) for j in range(n)] + [at(b[i], Fraction(t))]
                        for i in range(n)]) for t in range(20))
        check((d['ranghi']['A'], d['ranghi']['Ab']) == (ra, rab), where + ': generic ranks')
        critical = [frac(r) for r in d['valori_critici']]
        minor = d['minore']
        check((minor is None) == (ra == 0), where + ': the minor')
        if minor:
            M = [frac(c) for c in minor['valore']]
            rows, cols = minor['righe'], minor['colonne']
            for t in range(-6, 7):
                T = Fraction(t, 2)
                check(at(M, T) == det([[at(A[i][j], T) for j in cols] for i in rows]),
                      where + ': M(%s)' % T)
                if at(M, T) == 0:
                    check(T in critical, where + ': a zero of M, %s, is not critical' % T)
        # Away from the critical values: the generic verdict, and the
        # solutions satisfy the system for random k and parameters.
        g = d['soluzione_generica']
        check((g is not None) == (ra == rab), where + ': generic solutions')
        check(g is None or len(g['parametri']) == len(g['nomi']) == n - ra,
              where + ': %s free for n - rank(A) = %d' % (g and g['nomi'], n - ra))
        for _ in range(4):
            T = Fraction(random.randint(-40, 40), random.randint(1, 5))
            if T in critical or any(abs(float(T) - float(z['numero'])) < 1e-9 for z in d['altri_zeri']):
                continue
            At = [[at(A[i][j], T) for j in range(n)] for i in range(n)]
            bt = [at(v, T) for v in b]
            check((rank(At), rank([r + [bt[i]] for i, r in enumerate(At)])) == (ra, rab),
                  where + ': the ranks at k = %s are not the generic ones' % T)
            if g is None: continue
            params = [Fraction(random.randint(-9, 9)) for _ in g['parametri']]
            value = lambda f: at([frac(c) for c in f['numeratore']], T) / at([frac(c) for c in f['denominatore']], T)
            x = [value(x_[0]) + sum(value(c) * p for c, p in zip(x_[1:], params)) for x_ in g['incognite']]
            check(all(sum(At[i][j] * x[j] for j in range(n)) == bt[i] for i in range(n)),
                  where + ': the generic solution fails at k = %s' % T)
        verify_cases(A, b, d, n, where)
        return
    roots = [frac(r) for r in d['valori_critici']]
    expected = rational_zeros(D) | ({Fraction(0)} if at(D, 0) == 0 else set())
    check(set(roots) == expected and roots == sorted(roots),
          where + ': zeros %s, expected %s' % (roots, sorted(expected)))
    product = [frac(d['costante'])]
    for r, m in zip(roots, d['molteplicita']):
        for _ in range(m): product = mul(product, [-r, Fraction(1)])
    rest_poly = [frac(c) for c in d['resto']]
    check(mul(product, rest_poly) == D, where + ': the factors make D')
    check(all(c.denominator == 1 for c in rest_poly) and rest_poly[-1] > 0 and
          gcd(*[int(c) for c in rest_poly]) == 1 and not rational_zeros(rest_poly) and
          at(rest_poly, 0) != 0, where + ': the rest %s' % rest_poly)
    for r, m in zip(roots, d['molteplicita']):
        check(at(rest_poly, r) != 0, where + ': multiplicity of %s' % r)
    for x in d['altri_zeri']:
        # The nearest real to a zero: the zero lies between the midpoints
        # to its neighbours, where the rest changes sign.
        x = float(x['numero'])
        lo = (Fraction(x) + Fraction(math.nextafter(x, -math.inf))) / 2
        hi = (Fraction(x) + Fraction(math.nextafter(x, math.inf))) / 2
        check(at(rest_poly, lo) * at(rest_poly, hi) < 0, where + ': %r is not the real nearest a zero' % x)
    for k, f in enumerate(d['frazioni']):
        N = [frac(c) for c in f['numeratore']]
        Q = [frac(c) for c in f['denominatore']]
        Dk = [frac(c) for c in d['Dk'][k]]
        check(all(c.denominator == 1 for c in N + Q) and Q[-1] > 0 and
              gcd(*[int(c) for c in N + Q]) == 1 and len(poly_gcd(N, Q)) <= 1,
              where + ': x%d = %s / %s not reduced' % (k, N, Q))
        for t in range(5):
            T = Fraction(random.randint(-50, 50), random.randint(1, 7))
            if at(D, T) == 0: continue
            check(at(N, T) * at(D, T) == at(Dk, T) * at(Q, T), where + ': x%d at %s' % (k, T))
    verify_cases(A, b, d, n, where)

def verify_steps(A, b, o, where):
    """Every chain of the discussion's steps (passi) valued with the test's
    own arithmetic at several k: polynomials, factored forms, determinants
    between bars by cofactors, sums, products, quotients, and the names D(k),
    D_i(k), x_i, the first row's minors M_c, which the test computes from A
    and b; every member that can be valued equals the others. The zeros a
    sentence names are zeros of D(k); each verdict's ranks are the test's."""
    n = len(A)
    D = [frac(c) for c in o['discussione']['polinomio']]
    def mat(T, col=None):
        return [[at(b[i], T) if j == col else at(A[i][j], T) for j in range(n)] for i in range(n)]
    def value(f, T):
        kind = f['nodo']
        if kind == 'valore': return Fraction(f['valore'])
        if kind == 'polinomio': return at([frac(c['valore']) for c in f['parti']], T)
        if kind == 'fattori':
            v = Fraction(f['parti'][0]['valore'])
            for p in f['parti'][1:]:
                v *= at([frac(c['valore']) for c in p['parti']], T) ** p.get('potenza', 1)
            return v
        if kind == 'matrice':
            c = f['colonne']
            vals = [value(e, T) for e in f['parti']]
            return det([vals[r * c:(r + 1) * c] for r in range(c)])
        if kind in ('somma', 'prodotto', 'quoziente'):
            vals = [value(e, T) for e in f['parti']]
            if any(v is None for v in vals): return None
            if kind == 'somma': return sum(-v if m else v for v, m in zip(vals, f['meno']))
            if kind == 'prodotto':
                r = Fraction(1)
                for v in vals: r *= v
                return r
            return None if vals[1] == 0 else vals[0] / vals[1]
        if kind == 'nome':
            role, i = f['ruolo'], f['indice']
            if role == 'parametro': return T
            if role == 'determinante': return det(mat(T, i))
            if role == 'incognita':
                d0 = det(mat(T))
                return None if d0 == 0 else det(mat(T, i)) / d0
            if role == 'minore' and i is not None and 'colonna' not in f:
                return det([[at(A[r][j], T) for j in range(n) if j != i] for r in range(1, n)])
        return None
    zeros = []
    for step in o.get('passi', []):
        if ':' in (step['id'] or ''): continue
        for f in step['formule']:
            if f['nodo'] != 'catena': continue
            for t in range(-4, 5):
                T = Fraction(t, 3) + Fraction(1, 7)
                vals = [value(m, T) for m in f['parti']]
                vals = [v for v in vals if v is not None]
                check(len(set(vals)) <= 1, where + ': step %s at k = %s: %s' % (step['id'], T, vals))
        if step['frase'] in ('kZeri', 'kRanghiCambiano'):
            for item in step['argomenti'][-1]['parti']:
                zeros.append(item['parti'][1])
    for z in zeros:
        if z['nodo'] == 'valore':
            check(not D or at(D, Fraction(z['valore'])) == 0, where + ': %s is no zero of D' % z['valore'])
        else:
            p, q, d = (Fraction(x['valore']) for x in z['parti'])
            factor = [p * p - q * q * d, -2 * p, Fraction(1)]
            _, rest = divmod_poly(D, factor) if D else (None, [])
            check(not trim(rest), where + ': %s ± %s√%s are no zeros of D' % (p, q, d))
    critical = [Fraction(c['k']) for c in o['discussione'].get('casi', [])]
    verdicts = [s for s in o.get('passi', []) if s['id'] and s['id'].endswith(':verdetto')
                and s['argomenti'][1]['nodo'] == 'valore']
    check(len(verdicts) == len(critical), where + ': %d verdicts for %d critical values' % (len(verdicts), len(critical)))
    for s_, r in zip(verdicts, critical):
        check(Fraction(s_['argomenti'][1]['valore']) == r, where + ': verdict at %s' % r)
        M = mat(r)
        ra, rab = rank(M), rank([row + [at(b[i], r)] for i, row in enumerate(M)])
        said = [int(a['valore']) for a in s_['argomenti'][2:]]
        check(said == ([ra, rab] if ra != rab else [ra]), where + ': ranks at %s said %s' % (r, said))

def verify_cases(A, b, d, n, where):
    for case in d['casi']:
        r = frac(case['k'])
        Ar = [[at(A[i][j], r) for j in range(n)] for i in range(n)]
        br = [at(v, r) for v in b]
        ra, rab = rank(Ar), rank([row + [br[i]] for i, row in enumerate(Ar)])
        check((case['ranghi']['A'], case['ranghi']['Ab']) == (ra, rab), where + ': ranks at %s' % r)
        check(case['esito'] == ('infinite_soluzioni' if ra == rab else 'nessuna_soluzione'),
              where + ': outcome at %s' % r)
        g = case['soluzione_generale']
        check((g is not None) == (ra == rab), where + ': general solution at %s' % r)
        if g is None: continue
        for _ in range(3):
            params = [Fraction(random.randint(-9, 9)) for _ in g['parametri']]
            x = [frac(e['costante']) + sum(frac(c) * p for c, p in zip(e['coefficienti'], params))
                 for e in g['espressioni']]
            check(all(sum(Ar[i][j] * x[j] for j in range(n)) == br[i] for i in range(n)),
                  where + ': the general solution at %s fails' % r)

P = lambda *c: trim([Fraction(v) for v in c])
K = P(0, 1)
textbook = [
    ([[K, P(1)], [P(1), K]], [P(1), P(1)]),                           # kx + y = 1, x + ky = 1
    ([[K, P(1), P(1)], [P(1), K, P(1)], [P(1), P(1), K]], [P(1), P(1), P(1)]),
    ([[P(1), P(1), P(1)], [P(1), K, P(1)], [P(1), P(1), P(0, 0, 1)]], [P(1), K, P(0, 0, 1)]),
    ([[K, K], [P(1), P(1)]], [K, P(1)]),                              # D zero for every k
    ([[P(1), P(-2, 0, 1)], [P(1), P(1)]], [K, P(2)]),                 # D = -(k^2 - 3)
    ([[K, P(2)], [P(1), K]], [P(1), P(1)]),                           # D = k^2 - 2
    ([[K, K], [P(1), P(1)]], [P(1), P(1)]),                           # D zero, compatible at k = 1
    ([[P(1), K, P(1)], [P(2), P(0, 2), P(2)], [P(1), P(1), P(1)]], [K, P(0, 2), P(2)]),
    ([[P(0)] * 2, [P(0)] * 2], [K, P(-1, 0, 1)]),                     # A zero: b decides
    ([[P(-1, 0, 0, 1), P(1)], [P(0), P(-2, 0, 1)]], [P(1), P(1)]),     # (k^3 - 1)(k^2 - 2)
    ([[P(0)] * 3] * 3, [P(0)] * 3),                                  # A and b zero: all free
]
random.seed(34)
systems = list(textbook)
for _ in range(60):
    n = random.randint(1, 4)
    A = [[random_poly(2 if n <= 3 else 1) for _ in range(n)] for _ in range(n)]
    if random.random() < 0.2:  # a row a multiple of another: D zero at some k or always
        A[-1] = [mul(c, P(random.randint(1, 2))) for c in A[0]]
        A[-1][0] = A[-1][0] if random.random() < 0.5 else mul(A[-1][0], K)
    b = [random_poly(1) for _ in range(n)]
    systems.append((A, b))
objects = run(systems)
check(len(objects) == len(systems), '%d objects for %d systems' % (len(objects), len(systems)))
for k, ((A, b), o) in enumerate(zip(systems, objects)):
    verify(A, b, o, 'system %d' % k)
    verify_steps(A, b, o, 'system %d' % k)
# D(k) and each D_i(k) by Sarrus and by Laplace: every chain of theirs valued
# as above, the discussion itself the same as along the first row.
for method in ('sarrus', 'laplace', 'colonna=1'):
    worked = run(systems, extra=('--metodo', method))
    check(len(worked) == len(systems), '%s: %d objects' % (method, len(worked)))
    for k, ((A, b), o, base) in enumerate(zip(systems, worked, objects)):
        where = '--metodo %s, system %d' % (method, k)
        verify_steps(A, b, o, where)
        check({**o['discussione'], 'casi': None} == {**base['discussione'], 'casi': None},
              where + ': the discussion differs')
        # A 3 x 3 D(k) by Sarrus draws its scheme, unless a zero line or a
        # triangle gives it at once.
        n = len(A)
        nil = lambda i, j: not trim(A[i][j])
        at_once = any(all(nil(i, j) for j in range(n)) for i in range(n)) or \
            any(all(nil(i, j) for i in range(n)) for j in range(n)) or \
            all(nil(i, j) for i in range(n) for j in range(i)) or \
            all(nil(i, j) for i in range(n) for j in range(i + 1, n))
        first = next((s_ for s_ in o['passi'] if s_['id'] == 'D_sviluppo'), None)
        if method == 'sarrus' and n == 3 and not at_once:
            check(first is not None and any(f['nodo'] == 'sarrus' for f in first['formule']),
                  where + ': D(k) without its Sarrus scheme')


# The free parameters' names never take the parameter's letter: with
# --parametro=t, at a critical value, for every t and at a zero with a root.
named = [([[P(1), P(1)], [K, P(1)]], [P(1), K]),                       # indeterminate at t = 1
         ([[K, K], [P(1), P(1)]], [K, P(1)]),                           # for every t
         ([[P(0)] * 2] * 2, [P(0)] * 2),
         ([[K, P(2)], [P(1), K]], [P(0), P(0)]),                        # at t = ±√2
         ([[P(1)] * 4] * 4, [P(1)] * 4)]                               # 3 free: s, u, v
for k, ((A, b), o) in enumerate(zip(named, run(named, 't'))):
    d = o['discussione']
    solutions = [d.get('soluzione_generica')]
    solutions += [c['soluzione_generale'] for c in d.get('casi', []) + d.get('radici_irrazionali', [])]
    names = [g['nomi'] if 'nomi' in g else [p['nome'] for p in g['parametri']]
             for g in solutions if g is not None]
    check(names and all(len(set(ns)) == len(ns) and not any(x.startswith('t') for x in ns) for ns in names),
          '--parametro=t, system %d: free parameters named %s' % (k, names))

# An equation per line (-r): the row's values separated by blanks, each
# polynomial then without blanks, or by semicolons; the same discussion.
def rows_run(systems, semicolons):
    lines = []
    for A, b in systems:
        n = len(A)
        lines.append(str(n))
        for i in range(n):
            values = [poly_text(v) for v in A[i] + [b[i]]]
            lines.append('; '.join(values) if semicolons else ' '.join(v.replace(' ', '') for v in values))
    lines.append('0')
    result = subprocess.run(command + ['-kr', '--json'], input='\n'.join(lines).encode(),
                            capture_output=True, timeout=600)
    check(result.returncode == 0, '-r: status %d' % result.returncode)
    return [json.loads(l) for l in result.stdout.decode().splitlines()]

for semicolons in (False, True):
    by_rows = rows_run(systems[:20], semicolons)
    check(len(by_rows) == 20, '-r: %d objects' % len(by_rows))
    for k, (o, r) in enumerate(zip(objects, by_rows)):
        check(o['discussione'] == r['discussione'] and
              [[e['letto'] for e in row] for row in o['A']] == [[e['letto'] for e in row] for row in r['A']],
              '-r%s: system %d differs' % (' with semicolons' if semicolons else '', k))

# Past what the discussion does exactly, it says so: determinants of degree
# over 40 are not worked; coefficients too large to find D's zeros exactly
# leave the cases unsaid, never guessed.
limits = '3\n' + 'k^20\n1\n1\n1\nk^20\n1\n1\n1\nk^20\n' + '1\n1\n1\n'
limits += '2\n1e999k + 1\n2\n3\n1e999k + 4\n5\n6\n0\n'
result = subprocess.run(command + ['-k', '--json'], input=limits.encode(), capture_output=True,
                        timeout=600)
o = [json.loads(l) for l in result.stdout.decode().splitlines()]
check(len(o) == 2 and o[0]['esito'] == 'grado_eccessivo' and o[0]['grado'] == 60 and
      o[0]['grado_massimo'] == 40,
      'degree 60: %s' % (o[0] if o else None))
check(len(o) == 2 and o[1]['discussione']['fuori_portata'] and 'casi' not in o[1]['discussione'],
      'huge coefficients: %s' % (o[1]['discussione'].keys() if len(o) == 2 else None))

# Huge and tiny coefficients beside high powers of k (found by fuzzing: it
# ran for minutes): the discussion says they are out of reach, and ends.
nasty = '4\nk^10\n1e-999\n3\n1\n2\nk^9+1e999\n1\n5\n1e-500\n7\nk^10-3\n2\n1\n1\n1e300\nk^10\n1\n1e-999\n2\nk\n0\n'
result = subprocess.run(command + ['-k', '-p', '--utf8'], input=nasty.encode(), capture_output=True, timeout=600)
check(result.returncode == 0 and 'I coefficienti di D(k) sono troppo grandi' in result.stdout.decode(),
      'huge coefficients: %d %r' % (result.returncode, result.stdout[-300:]))

# Entries the grammar refuses are asked again, with the dialogue's message.
refused = ['2kk', 'k^', 'x', 'k^-1', '(k', '2(k', 'k)', '1/0k', '*k', 'k^99', 'k/0', '(k + 1)/0']
result = subprocess.run(command + ['-k'], input=('1\n' + '\n'.join(refused) + '\nk\n1\n0\n').encode(),
                        capture_output=True, timeout=60)
out = result.stdout.decode('cp850')
check(out.count('Valore inserito non valido') == len(refused) and result.returncode == 0,
      'refused entries: %d messages' % out.count('Valore inserito non valido'))

if failures:
    print('\n'.join(failures))
    sys.exit(1)
