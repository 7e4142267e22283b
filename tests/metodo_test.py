"""--metodo sarrus and --metodo laplace on random 3 x 3 and 4 x 4 systems of
integers and fractions, exact mode: every member of every chain of their
working evaluated here in fractions (each product, each sum, each minor and
each determinant, these by elimination, never by the program's method) and
found equal; each Sarrus product a diagonal of its matrix with its sign;
each Laplace line the one with the most zeros; each matrix the one it
names; and the answer, unknowns and verdict the same bytes as without
--metodo, in the real mode too, where ≈ stands only where the method's sum
prints other digits than D's. Usage: metodo_test.py [EMULATOR] CRAMER"""
import json
import os
import random
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frazioni import det  # noqa: E402

command = sys.argv[1:]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(options, data):
    done = subprocess.run(command + options, input=data.encode(), stdout=subprocess.PIPE,
                          timeout=600, check=False)
    check(done.returncode == 0, f'{options}: exit status {done.returncode}')
    return done.stdout.decode('latin-1')


def entry(rng):
    """An integer, often 0, or a fraction."""
    kind = rng.random()
    if kind < 0.3:
        return Fraction(0)
    if kind < 0.75:
        return Fraction(rng.randint(-9, 9))
    return Fraction(rng.randint(-9, 9), rng.randint(2, 7))


def text(x):
    return str(x.numerator) if x.denominator == 1 else f'{x.numerator}/{x.denominator}'


def minor(m, i, j):
    return [row[:j] + row[j + 1:] for r, row in enumerate(m) if r != i]


def square(flat):
    n = round(len(flat) ** 0.5)
    return [flat[i * n:(i + 1) * n] for i in range(n)]


class Step:
    """The matrix a step works out, as the step itself shows it (its Sarrus
    scheme or its bars), checked against the matrix the step should have."""

    def __init__(self, step, expected, where):
        self.step = step
        self.where = where
        self.matrix = None
        for f in step['formule']:
            if f['nodo'] == 'sarrus':
                self.matrix = square([value(p) for p in f['parti']])
            if f['nodo'] == 'catena':
                for p in f['parti']:
                    if p['nodo'] == 'matrice' and p['barre'] and self.matrix is None:
                        self.matrix = square([value(q) for q in p['parti']])
        check(self.matrix == expected, f'{where}: matrix {self.matrix} is not {expected}')
        self.matrix = expected


def value(f):
    check(f['nodo'] == 'valore', f'a value expected: {f}')
    return Fraction(f['valore'])


def evaluate(f, m):
    """A member's value, m the matrix of the step it belongs to."""
    kind = f['nodo']
    if kind == 'valore':
        return Fraction(f['valore'])
    if kind == 'nome':
        if f['ruolo'] == 'determinante':
            return det(m)
        if f['ruolo'] == 'minore' and 'colonna' in f:
            return det(minor(m, f['indice'], f['colonna']))
        raise ValueError(f'a name not of this working: {f}')
    if kind == 'matrice':
        return det(square([evaluate(p, m) for p in f['parti']]))
    if kind == 'somma':
        return sum((-1 if minus else 1) * evaluate(p, m) for p, minus in zip(f['parti'], f['meno']))
    if kind == 'prodotto':
        result = Fraction(1)
        for p in f['parti']:
            result *= evaluate(p, m)
        return result
    if kind == 'potenza':
        return evaluate(f['parti'][0], m) ** sum(p['indice'] for p in f['parti'][1:])
    raise ValueError(f'a member of an unknown kind: {kind}')


def termwise(chain, m, where):
    """Each product of a sum, signed, equals the signed term after it."""
    parts = chain['parti']
    for left, right in zip(parts, parts[1:]):
        if left['nodo'] != 'somma' or right['nodo'] != 'somma':
            continue
        check(len(left['parti']) == len(right['parti']), f'{where}: terms lost')
        for a, ma, b, mb in zip(left['parti'], left['meno'], right['parti'], right['meno']):
            va = (-1 if ma else 1) * evaluate(a, m)
            vb = (-1 if mb else 1) * evaluate(b, m)
            check(va == vb, f'{where}: term {va} then {vb}')


def sarrus(chain, m, where):
    """Six products: the descending diagonals with +, the ascending with -."""
    products = chain['parti'][1]
    want = []
    for minus in (False, True):
        for t in range(3):
            cols = [(t - r) % 3 if minus else (t + r) % 3 for r in range(3)]
            want.append((minus, sorted(m[r][c] for r, c in enumerate(cols))))
    got = [(minus, sorted(value(p) for p in prod['parti']))
           for prod, minus in zip(products['parti'], products['meno'])]
    check(sorted(got) == sorted(want), f'{where}: Sarrus products {got}, diagonals {want}')


def most_zeros(m):
    lines = [(False, i, row) for i, row in enumerate(m)] + \
            [(True, j, [row[j] for row in m]) for j in range(len(m))]
    best = max(sum(1 for x in line if x == 0) for _, _, line in lines)
    return next((col, i) for col, i, line in lines if sum(1 for x in line if x == 0) == best)


def laplace(chain, m, line, where):
    """Every nonzero entry of the line once, with its (-1)^(i+j) and minor."""
    col, k = line
    terms = chain['parti'][2]
    want = sorted((i, j) for i in range(len(m)) for j in range(len(m))
                  if (j == k if col else i == k) and m[i][j] != 0)
    got = []
    for prod in terms['parti']:
        e, sign, name = prod['parti']
        i, j = name['indice'], name['colonna']
        got.append((i, j))
        check(value(e) == m[i][j], f'{where}: entry of ({i},{j})')
        check([p['indice'] for p in sign['parti'][1:]] == [i, j], f'{where}: sign of ({i},{j})')
    check(sorted(got) == want, f'{where}: terms {got}, line entries {want}')


def steps(passi, matrices, method, where):
    """The steps of a working: each determinant's own matrix by id."""
    sentence = None
    for p in passi:
        if p['frase'] in ('kLungoRigaZeri', 'kLungoColonnaZeri', 'kLungoSenzaZeri'):
            sentence = p
        if p['id'] is None or p['id'] not in matrices:
            continue
        s = Step(p, matrices[p['id']], f'{where} {p["id"]}')
        m = s.matrix
        children = {}
        for d in p['dettagli']:
            if d['id'] is None:
                continue
            first = next(f for f in d['formule'] if f['nodo'] == 'catena')['parti'][0]
            children[d['id']] = minor(m, first['indice'], first['colonna'])
        chains = [f for f in p['formule'] if f['nodo'] == 'catena']
        for chain in chains:
            check(all(r == 'uguale' for r in chain['relazioni']), f'{s.where}: {chain["relazioni"]}')
            # The chain's head names the determinant of the step's own matrix.
            head = chain['parti'][0]
            check(head['nodo'] == 'nome', f'{s.where}: a chain not headed by its name')
            values = [det(m)] + [evaluate(part, m) for part in chain['parti'][1:]]
            check(all(v == det(m) for v in values), f'{s.where}: members {values}, det {det(m)}')
            termwise(chain, m, s.where)
        scheme = any(f['nodo'] == 'sarrus' for f in p['formule'])
        if scheme:
            sarrus(chains[0], m, s.where)
        expanded = bool(p['dettagli'])
        if expanded and method == 'laplace':
            check(sentence is not None, f'{s.where}: no line said')
            col, k = sentence['frase'] == 'kLungoColonnaZeri', sentence['argomenti'][1]['indice']
            check((col, k) == most_zeros(m), f'{s.where}: line {(col, k)}, most zeros {most_zeros(m)}')
            none = all(x != 0 for row in m for x in row)
            check(none == (sentence['frase'] == 'kLungoSenzaZeri'), f'{s.where}: {sentence["frase"]} said')
            laplace(chains[0], m, (col, k), s.where)
        if method == 'sarrus' and len(m) == 3:
            triangular = all(m[i][j] == 0 for i in range(3) for j in range(i)) or \
                all(m[i][j] == 0 for i in range(3) for j in range(i + 1, 3))
            zero_line = any(all(x == 0 for x in r) for r in m) or \
                any(all(r[j] == 0 for r in m) for j in range(3))
            check(scheme or triangular or zero_line, f'{s.where}: a 3 x 3 not by Sarrus')
        sentence = None
        steps(p['dettagli'], children, method, s.where)


def after(transcript):
    """Each system's text from its unknowns' quotients, or from a zero D's
    sentence, on."""
    blocks = transcript.split('Inserisci la dimensione')[1:-1]
    cut = [b.split('\nx0 = D0 / D') if '\nx0 = D0 / D' in b else b.split('\nD = 0: la regola') for b in blocks]
    check(all(len(c) == 2 for c in cut), 'a system without its answer')
    return [c[-1] for c in cut]


def without_steps(o):
    return {k: v for k, v in o.items() if k != 'passi'}


def systems(rng, n, count):
    data = []
    for _ in range(count):
        values = [entry(rng) for _ in range(n * n + n)]
        data.append((n, values))
    return data


def reals(rng):
    """The real mode: the same answer as without --metodo; a chain's last
    relation 'quasi' (≈ everywhere) only at a determinant's end, where the
    method's sum prints other digits than D's, and then with its sentence."""
    cases = []
    for n in (3, 4) * 40:
        cases.append((n, [f'{rng.randint(-99, 99) / 10}' for _ in range(n * n + n)]))
    data = ''.join(f'{n}\n' + ''.join(v + '\n' for v in values) for n, values in cases) + '0\n'
    plain = [json.loads(line) for line in run(['--json'], data).splitlines()]
    near = 0
    for method in ('sarrus', 'laplace'):
        objects = [json.loads(line) for line in run(['--json', '--metodo', method], data).splitlines()]
        check(len(objects) == len(cases), f'real {method}: {len(objects)} objects')
        for number, (o, base) in enumerate(zip(objects, plain)):
            where = f'real {method} system {number}'
            check(without_steps(o) == without_steps(base), f'{where}: the answer differs')
            passi = o['passi']
            for at, p in enumerate(passi):
                chains = [f for f in p['formule'] if f['nodo'] == 'catena']
                for c, chain in enumerate(chains):
                    quasi = [k for k, r in enumerate(chain['relazioni']) if r == 'quasi']
                    if not quasi:
                        continue
                    near += 1
                    last = len(chain['relazioni']) - 1
                    check(quasi == [last] and c == len(chains) - 1 and p['id'] in ['D'] + [f'D{k}' for k in range(o['n'])],
                          f'{where}: ≈ inside {p["id"]}')
                    sum_text = chain['parti'][-2]['valore']['testo']
                    d_text = chain['parti'][-1]['valore']['testo']
                    check(sum_text != d_text, f'{where}: ≈ between equal digits {sum_text}')
                    check(at + 1 < len(passi) and passi[at + 1]['frase'] == 'kSommaQuasi',
                          f'{where}: ≈ without its sentence')
    check(near > 0, 'no real sum with other digits than D met: the ≈ went untested')


def main():
    rng = random.Random(43)
    cases = systems(rng, 3, 60) + systems(rng, 4, 40)
    # A triangular one and one with a zero column, which each method says.
    cases.append((3, [Fraction(x) for x in [2, 1, 3, 0, 5, 1, 0, 0, 4, 1, 2, 3]]))
    cases.append((4, [Fraction(x) for x in [1, 0, 2, 3, 4, 0, 5, 6, 7, 0, 8, 1, 2, 0, 3, 4,
                                              1, 2, 3, 4]]))
    data = ''.join(f'{n}\n' + ''.join(text(v) + '\n' for v in values) for n, values in cases) + '0\n'
    plain = [json.loads(line) for line in run(['-e', '--json'], data).splitlines()]
    check(len(plain) == len(cases), f'{len(plain)} objects for {len(cases)} systems')
    console = run(['-e', '-p'], data)
    for method in ('sarrus', 'laplace'):
        objects = [json.loads(line) for line in run(['-e', '--json', '--metodo', method], data).splitlines()]
        check(len(objects) == len(cases), f'{method}: {len(objects)} objects')
        for number, ((n, values), o, base) in enumerate(zip(cases, objects, plain)):
            where = f'{method} system {number}'
            check(without_steps(o) == without_steps(base), f'{where}: the answer differs')
            a = square(values[:n * n])
            b = values[n * n:]
            matrices = {'D': a}
            for k in range(n):
                matrices[f'D{k}'] = [row[:k] + [b[i]] + row[k + 1:] for i, row in enumerate(a)]
            ids = [p['id'] for p in o['passi']]
            check('D' in ids, f'{where}: no step D')
            steps(o['passi'], matrices, method, where)
        # The unknowns and the check, or a zero D's discussion, as the console
        # writes them, byte for byte.
        worked = run(['-e', '--metodo', method], data)
        check(after(worked) == after(console), f'{method}: the console\'s answers differ')
    # The textbook's way: each 3 x 3 by Sarrus, each 4 x 4 by Laplace, a 2 x 2
    # along its first row.
    textbook = [json.loads(line) for line in run(['-e', '--json', '--metodo', 'libro'], data).splitlines()]
    by = {m: [json.loads(line) for line in run(['-e', '--json', '--metodo', m], data).splitlines()]
          for m in ('sarrus', 'laplace')}
    for number, ((n, _), o) in enumerate(zip(cases, textbook)):
        kind = 'sarrus' if n == 3 else 'laplace'
        check(o == by[kind][number], f'libro system {number}: not the {kind} working')
    two = '2\n3\n-1\n2\n5\n1\n4\n0\n'
    check(run(['-e', '--json', '--metodo', 'libro'], two) == run(['-e', '--json'], two),
          'libro on a 2 x 2 is not the first row\'s working')
    reals(rng)
    for f in failures[:30]:
        print(f)
    print(f'{len(cases)} systems, 2 methods: {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
