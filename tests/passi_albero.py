"""The working's steps of one --json object (its field passi) checked with
the test's own arithmetic: every member of every chain that can be valued
(values, sums, products, quotients, forms in the free parameters,
determinants between bars, computed here by cofactors) equals the others,
exactly for exact values and to the printed digits for reals; names stand
for what the test computes itself (D, D_k, x_k, the ranks, b_i) or for what
their own chain shows (a minor); a matrix drawn or between bars holds the
entries of A, A_k or the minor its sentence names; a sentence's numbers are
the test's own (ranks, free unknowns); a general solution solves A x = b for
every value of its n - r parameters."""
from fractions import Fraction

from frazioni import det, rank


class Forma:
    """A constant plus multiples of free parameters: {'': c, 't': a, ...}."""

    def __init__(self, terms=None):
        self.t = {k: v for k, v in (terms or {}).items() if v != 0}

    @staticmethod
    def di(x):
        return x if isinstance(x, Forma) else Forma({'': Fraction(x)})

    def costante(self):
        return all(k == '' for k in self.t)

    def __add__(self, o):
        o = Forma.di(o)
        return Forma({k: self.t.get(k, 0) + o.t.get(k, 0) for k in set(self.t) | set(o.t)})

    def __neg__(self):
        return Forma({k: -v for k, v in self.t.items()})

    def __sub__(self, o):
        return self + (-Forma.di(o))

    def __mul__(self, o):
        o = Forma.di(o)
        if not o.costante():
            if not self.costante(): raise ValueError('a product of two forms in the parameters')
            return o * self
        c = o.t.get('', Fraction(0))
        return Forma({k: v * c for k, v in self.t.items()})

    def __truediv__(self, o):
        o = Forma.di(o)
        if not o.costante() or o.t.get('', 0) == 0: raise ValueError('a quotient by a form or by 0')
        return Forma({k: v / o.t[''] for k, v in self.t.items()})

    def __eq__(self, o):
        return self.t == Forma.di(o).t

    def vicino(self, o, scala):
        o = Forma.di(o)
        return all(abs(self.t.get(k, 0) - o.t.get(k, 0)) <= scala for k in set(self.t) | set(o.t))

    def __repr__(self):
        return ' + '.join('%s%s' % (v, k) for k, v in sorted(self.t.items())) or '0'


def determinante(m):
    """By cofactors along the first row: entries may be forms, one column's."""
    n = len(m)
    if n == 1: return Forma.di(m[0][0])
    total = Forma()
    for c in range(n):
        minor = [row[:c] + row[c + 1:] for row in m[1:]]
        term = Forma.di(m[0][c]) * determinante(minor) if Forma.di(m[0][c]).costante() else \
            determinante(minor) * m[0][c]
        total = total - term if c % 2 else total + term
    return total


class Verifica:
    def __init__(self, obj, exact, read, A, b, check):
        self.n = obj['n']
        self.exact = exact
        self.read = read
        self.check = check
        n = self.n
        self.rows = [A[i * n:(i + 1) * n] for i in range(n)]
        self.b = b
        self.ab = [self.rows[i] + [b[i]] for i in range(n)]
        self.nomi = {}
        self.d = det(self.rows)
        self.nomi[('determinante', None)] = Forma.di(self.d)
        self.nomi[('rango', 0)] = Forma.di(rank(self.rows))
        self.nomi[('rango', 1)] = Forma.di(rank(self.ab))
        for i in range(n): self.nomi[('noto', i)] = Forma.di(b[i])
        self.cramer = [[[b[i] if j == k else self.rows[i][j] for j in range(n)] for i in range(n)]
                       for k in range(n)]
        if self.d != 0:
            for k in range(n):
                dk = det(self.cramer[k])
                self.nomi[('determinante', k)] = Forma.di(dk)
                self.nomi[('incognita', k)] = Forma.di(Fraction(dk) / Fraction(self.d))

    def chiave(self, f):
        r = f['ruolo']
        if r == 'libero': return ('libero', f['nome'])
        if r == 'minore': return ('minore', f['lettera'], f['indice'])
        return (r, f['indice'])

    def valore(self, f):
        """A formula's value, or None where it names what is not known."""
        kind = f['nodo']
        if kind == 'valore':
            v = f['valore']
            # An exact value, in either mode (a rank), is its text.
            x = Fraction(v) if isinstance(v, str) else self.read(v)
            if not self.exact and isinstance(v, dict) and 'esponente' in v:
                x = Fraction(x) * Fraction(2) ** v['esponente']
            return Forma.di(Fraction(x))
        if kind == 'nome':
            key = self.chiave(f)
            if key[0] == 'libero': return Forma({key[1]: Fraction(1)})
            return self.nomi.get(key)
        if kind == 'lineare':
            parts = f['parti']
            form = self.valore(parts[0])
            for j in range(1, len(parts), 2):
                form = form + Forma({parts[j + 1]['nome']: Fraction(1)}) * self.valore(parts[j])
            return form
        if kind == 'matrice':
            if not f['barre']: return None
            m = self.voci(f)
            return None if any(v is None for row in m for v in row) else determinante(m)
        values = [self.valore(p) for p in f['parti']]
        if any(v is None for v in values): return None
        if kind == 'somma':
            total = Forma()
            for v, minus in zip(values, f['meno']): total = total - v if minus else total + v
            return total
        if kind == 'prodotto':
            product = Forma.di(1)
            for v in values: product = product * v
            return product
        if kind == 'quoziente':
            return values[0] / values[1]
        return None

    def voci(self, f):
        c = f['colonne']
        values = [self.valore(p) for p in f['parti']]
        return [values[i * c:(i + 1) * c] for i in range(c)]

    def uguali(self, x, y):
        if self.exact: return x == y
        scala = max([abs(v) for v in list(x.t.values()) + list(y.t.values())] + [Fraction(1)])
        return x.vicino(y, scala * Fraction(1, 10 ** 5))

    def catena(self, f, where):
        parts = f['parti']
        first = parts[0]
        # A minor's name is given by its own chain, D's M0 is not D_0's.
        if first['nodo'] == 'nome' and first['ruolo'] in ('minore', 'orlato'):
            self.nomi.pop(self.chiave(first), None)
        try:
            values = [self.valore(p) for p in parts]
        except ValueError as e:
            self.check(False, '%s: %s' % (where, e))
            return None
        known = [v for v in values if v is not None]
        for v in known[1:]:
            self.check(self.uguali(v, known[0]), '%s: %r and %r in one chain' % (where, known[0], v))
        if first['nodo'] == 'nome' and values[0] is None and len(known) > 0:
            self.nomi[self.chiave(first)] = known[-1]
        return known[-1] if known else None

    def passo(self, s, where):
        # A 4 x 4's minors, which its formulas name.
        for d in s['dettagli']: self.passo(d, where + '/' + (d['id'] or ''))
        # A sentence's chains hold as a formula's do.
        for f in s['argomenti'] + s['formule']:
            if f['nodo'] == 'catena':
                self.catena(f, where)
            elif f['nodo'] == 'matrice' and not f['barre']:
                k = int(s['id'][1:]) if s['id'] and s['id'][1:].isdigit() else None
                self.check(k is not None and self.voci(f) == [[Forma.di(v) for v in row] for row in self.cramer[k]],
                           '%s: the drawn matrix is not A_%s' % (where, k))

    def dove(self, s, nxt):
        """The minor its sentence places (rows, columns of A|b) between the
        bars of the next step, whose id it is."""
        args = s['argomenti']
        rows, cols = ([p['indice'] for p in a['parti']] for a in args[-2:])
        want = [[Forma.di(self.ab[i][j]) for j in cols] for i in rows]
        chain = nxt['formule'][0]
        bars = [p for p in chain['parti'] if p['nodo'] == 'matrice']
        if bars:
            got = self.voci(bars[0])
            self.check(len(got) == len(want) and all(self.uguali(x, y) for r, s in zip(got, want) for x, y in zip(r, s)),
                       'step %s: not the minor of rows %r, columns %r' % (nxt['id'], rows, cols))
        else:
            # Its value alone: of the minor placed, or D for the whole of A.
            self.check(self.uguali(self.valore(chain['parti'][-1]), determinante(want)),
                       'step %s: its value is not the minor of rows %r, columns %r'
                       % (nxt['id'], rows, cols))

    def generale(self, passi):
        """The unknowns of a general solution: A x = b for every value of its
        parameters, n - r of them."""
        xs = {}
        for s in passi:
            if s['id'] and s['id'][0] == 'x' and s['id'][1:].isdigit():
                xs[int(s['id'][1:])] = self.valore(s['formule'][0]['parti'][-1])
        if len(xs) != self.n: return
        params = set(k for x in xs.values() for k in x.t if k)
        r = rank(self.rows)
        self.check(len(params) == self.n - r, 'general solution in %r, rank %d' % (params, r))
        for i in range(self.n):
            lhs = Forma()
            for j in range(self.n): lhs = lhs + xs[j] * self.rows[i][j]
            self.check(self.uguali(lhs, Forma.di(self.b[i])), 'general solution: equation %d gives %r' % (i, lhs))
        for k, x in xs.items(): self.nomi[('incognita', k)] = x

    # A sentence's numbers that the test knows: the ranks, the free unknowns.
    def frase(self, s):
        name = s['frase']
        args = [self.valore(a) for a in s['argomenti']]
        ra, rab = rank(self.rows), rank(self.ab)
        expected = {'kMNonNullo': [ra], 'kOrlatiInANulli': [ra], 'kOrlatiConBNulli': [rab],
                    'kIndeterminato': [self.n - ra]}.get(name)
        if name == 'kOrlatoNonNullo': expected = [args[0], rab]
        if name == 'kVerificaResiduo':
            # The residual is the equation's value less b.
            value, known = (self.valore(a['parti'][-1]) for a in s['argomenti'][:2])
            self.check(self.uguali(args[2], value - known), 'residual %r of %r - %r' % (args[2], value, known))
        if expected is not None:
            self.check(args == [Forma.di(v) for v in expected], '%s: %r, not %r' % (name, args, expected))

    def tutti(self, passi):
        self.generale(passi)
        for i, s in enumerate(passi):
            if s['frase'] is not None: self.frase(s)
            if s['frase'] in ('kMinoreFondamentale', 'kMinoreFondamentaleUno', 'kOrlato'):
                worked = [t for t in passi[i + 1:] if t['id'] is not None][:1]
                self.check(len(worked) == 1 and worked[0]['formule'], 'a minor placed, not worked')
                if worked and worked[0]['formule']: self.dove(s, worked[0])
            if s['frase'] == 'kCramerRidotto':
                # The reduced system's own D, D_k and unknowns from here on.
                m = self.nomi.get(('minore', 'M', None))
                self.check(m is not None and self.valore(s['argomenti'][0]) == m, 'D = M, M not %r' % m)
                self.nomi[('determinante', None)] = m
                for k in range(self.n): self.nomi.pop(('determinante', k), None)
            self.passo(s, s['id'] or s['frase'])


def verifica(obj, exact, read, A, b, check):
    Verifica(obj, exact, read, A, b, check).tutti(obj['passi'])
