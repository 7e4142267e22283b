#!/usr/bin/env python3
"""Usage: scheda_test.py SHEET COMMAND...
Worksheets of every kind and dimension, over several seeds, checked against
exact arithmetic of the test's own (Python's fractions): the ranges of the
coefficients, known terms, determinant and unknowns, the few zeros, the ranks
of the singular kinds, no exercise repeated even with its equations
reordered; the sheet's equations read back against the JSON's A and b; the
key's answers against an exact solve (a general solution must satisfy every
equation for random values of its parameters); the argument errors. SHEET is
the transcript of a sheet every build must reproduce: its exercises are
checked like the others. Recipes with two versions (kinds, sizes and
difficulty alike, numbers different, every answer right in the key and in
its short list), and the faults a sheet must survive."""
import json
import os
import random
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

from frazioni import cramer, det, rank

golden, command = sys.argv[1], sys.argv[2:]
failures = []
def check(ok, what):
    if not ok and len(failures) < 30: failures.append(what)


MINUS = '\u2212'
SUBSCRIPTS = '\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089'

def names(n):
    return list('xyz')[:n] if n <= 3 else ['x' + SUBSCRIPTS[j + 1] for j in range(n)]

def read_equation(text, n):
    """A textbook equation back into its coefficients and known term."""
    left, right = text.split(' = ')
    coefficients = [0] * n
    terms = re.findall('(^|[+' + MINUS + '] |' + MINUS + ')(\\d*)(x[' + SUBSCRIPTS + ']?|[yz])', left)
    for sign, size, name in terms:
        check(name in names(n), 'unknown %r in %r' % (name, text))
        check(size not in ('0', '1'), 'coefficient %r written in %r' % (size, text))
        if name not in names(n): continue
        value = int(size) if size else 1
        coefficients[names(n).index(name)] = -value if MINUS in sign else value
    return coefficients, int(right.replace(MINUS, '-'))

def read_sheet(text):
    """The exercises of a sheet: lists of (A, b)."""
    exercises = []
    for block in text.split('\nEsercizio ')[1:]:
        lines = [l[2:] for l in block.split('\n')[1:] if l.startswith('  ')]
        n = len(lines)
        rows = [read_equation(l, n) for l in lines]
        exercises.append(([r[0] for r in rows], [r[1] for r in rows]))
    return exercises

def check_exercise(A, b, kind, where):
    n = len(A)
    flat = [v for row in A for v in row]
    check(all(-9 <= v <= 9 for v in flat), where + ': a coefficient beyond 9')
    check(all(-99 <= v <= 99 for v in b), where + ': a known term beyond 99')
    check(any(b), where + ': every known term zero')
    check(all(any(row) for row in A) and all(any(A[i][j] for i in range(n)) for j in range(n)),
          where + ': a zero row or column')
    check(flat.count(0) <= n // 2, where + ': %d zeros' % flat.count(0))
    D = det(A)
    ra, rab = rank(A), rank([row + [b[i]] for i, row in enumerate(A)])
    if kind == 'determinato':
        check(1 <= abs(D) <= (99 if n <= 4 else 999), where + ': D = %s' % D)
        x = cramer(A, b)
        check(all(v.denominator == 1 and -9 <= v <= 9 for v in x), where + ': x = %s' % x)
    elif kind == 'impossibile':
        check(D == 0 and ra in (n - 1, n - 2) and (ra == n - 1 or n >= 3) and rab == ra + 1,
              where + ': ranks %d %d' % (ra, rab))
    else:
        check(D == 0 and ra in (n - 1, n - 2) and (ra == n - 1 or n >= 3) and rab == ra,
              where + ': ranks %d %d' % (ra, rab))
    return D

def unwrap(text):
    """The key's lines as written before they were kept within 80 columns: a
    line four or more blanks in (a command's after its backslash) goes on
    the one before."""
    return re.sub(r'( \\)?\n    +', ' ', text)

def run(*args, expect=0):
    result = subprocess.run(command + list(args), capture_output=True, timeout=600)
    check(result.returncode == expect, '%s: status %d' % (' '.join(args), result.returncode))
    return result

def value(text):
    return Fraction(text.replace(MINUS, '-'))

def check_answer(line, A, b, kind, where):
    """The key's answer against the exercise, exactly."""
    n = len(A)
    if kind == 'determinato':
        expected = ', '.join('%s = %s' % (name, str(v).replace('-', MINUS))
                             for name, v in zip(names(n), cramer(A, b)))
        check(line == 'Risposta: %s.' % expected, where + ': ' + line)
        return
    ra, rab = rank(A), rank([row + [b[i]] for i, row in enumerate(A)])
    if kind == 'impossibile':
        check(line == 'Risposta: il sistema \u00e8 impossibile (rango(A) = %d, rango(A|b) = %d).'
              % (ra, rab), where + ': ' + line)
        return
    head, _, body = line.partition(':\n  ')
    check(head.startswith('Risposta: il sistema \u00e8 indeterminato (rango(A) = rango(A|b) = %d)'
                          % ra), where + ': ' + head)
    parameters = ['t', 's', 'u'][:n - ra]
    # Each unknown as a linear form, then the equations at random parameters.
    forms = []
    for part in body.rstrip('.').split(', '):
        name, _, expression = part.partition(' = ')
        terms = re.findall('(^|[+' + MINUS + '] ?|' + MINUS + ')([\\d/]*)(\u00b7?)([tsu]?)',
                           expression.replace(' ', ''))
        f = {}
        for sign, size, dot, p in terms:
            if not size and not p: continue
            c = Fraction(size) if size else Fraction(1)
            f[p] = f.get(p, 0) + (-c if MINUS in sign else c)
        forms.append(f)
    check(len(forms) == n, where + ': ' + body)
    for _ in range(3):
        at = {p: Fraction(random.randint(-20, 20)) for p in parameters}
        at[''] = Fraction(1)
        x = [sum(c * at[p] for p, c in f.items()) for f in forms]
        check(all(sum(A[i][j] * x[j] for j in range(n)) == b[i] for i in range(n)),
              where + ': the general solution fails ' + body)

# The working's names: the program's own (x0, D0, A0, b(0)) never reach the key.
PROGRAM_NAMES = re.compile(r'\b[xDA]\d|\bb\(')

def check_working(working, A, b, where):
    """A determined exercise's working: each "x = Dx / D = p / q = v" line in
    the sheet's names, p and q the determinants computed here, v the unknown."""
    n = len(A)
    m = PROGRAM_NAMES.search(working)
    check(m is None, where + ': the program\'s notation in the key: ' + (m and working[m.start() - 20:m.end() + 20] or ''))
    D = det(A)
    for k, name in enumerate(names(n)):
        d_name = 'D' + (name if n <= 3 else name[1:])
        line = re.search('\n' + name + ' = ' + d_name + r' / D = \(?([-\d/]+)\)? / \(?([-\d/]+)\)? = ([-\d/]+)\n', working)
        check(line is not None, where + ': no line for ' + name)
        if line is None: continue
        Ak = [[b[i] if j == k else A[i][j] for j in range(n)] for i in range(n)]
        got = [Fraction(g) for g in line.groups()]
        check(got == [det(Ak), D, Fraction(det(Ak), D)], where + ': ' + line.group(0).strip())

random.seed(2026)
for n in range(2, 7):
    for kind in ['determinato', 'impossibile', 'indeterminato', 'misto']:
        for seed in [1, 77, 4503599627370496]:
            args = ['--genera', '8', '--dimensione', str(n), '--tipo', kind, '--seme', str(seed)]
            where = ' '.join(args)
            objects = [json.loads(l) for l in run(*args, '--json').stdout.decode().splitlines()]
            check(len(objects) == 8, where + ': %d objects' % len(objects))
            with tempfile.TemporaryDirectory() as directory:
                key_path = os.path.join(directory, 'chiave.txt')
                sheet = run(*args, '--chiave', key_path).stdout.decode()
                key = open(key_path, encoding='utf-8').read()
            check(sheet.startswith('Esercizi sui sistemi lineari\n\nNome ') and
                  'cramer' not in sheet and '--seme' not in sheet, where + ': header ' + sheet[:80])
            check(unwrap(key).startswith('Chiave degli esercizi\nComando: cramer ' + where + '\n'),
                  where + ': the key\'s header ' + key[:120])
            check(all(len(l) <= 80 and '\t' not in l for l in (sheet + key).split('\n')) and
                  sheet.endswith('\n') and key.endswith('\n'), where + ': lines over 80 columns, or tabs')
            exercises = read_sheet(sheet)
            check(len(exercises) == 8, where + ': %d exercises' % len(exercises))
            answers = re.findall('\nRisposta: .*(?:\n  .*)?', unwrap(key))
            check(len(answers) == 8, where + ': %d answers' % len(answers))
            workings = [w.partition('\nSvolgimento:\n')[2] for w in key.split('\nEsercizio ')[1:]]
            seen = set()
            for k, (o, (A, b), answer) in enumerate(zip(objects, exercises, answers)):
                w = '%s #%d' % (where, k + 1)
                check(o['numero'] == k + 1 and o['n'] == n and o['seme'] == seed, w + ': fields')
                check(kind == 'misto' and o['tipo'] != 'misto' or o['tipo'] == kind, w + ': tipo')
                check((o['A'], o['b']) == (A, b), w + ': the sheet differs from the JSON')
                check_exercise(A, b, o['tipo'], w)
                check_answer(answer[1:], A, b, o['tipo'], w)
                if o['tipo'] == 'determinato': check_working(workings[k], A, b, w)
                else: check(PROGRAM_NAMES.search(workings[k]) is None, w + ': the program\'s notation')
                check(o['soluzione'] == answer[1:], w + ': the JSON answer differs from the key')
                check([read_equation(e, n) for e in o['equazioni']] == list(zip(A, b)),
                      w + ': the JSON equations differ from A and b')
                esito = {'determinato': 'una_soluzione', 'impossibile': 'nessuna_soluzione',
                         'indeterminato': 'infinite_soluzioni'}[o['tipo']]
                check(o['risposta']['esito'] == esito, w + ': esito ' + o['risposta']['esito'])
                shape = tuple(sorted(tuple(row + [b[i]]) for i, row in enumerate(A)))
                check(shape not in seen, w + ': repeated')
                seen.add(shape)

# Systems with k: the program's texts read back here, D(k) computed here at
# more values of k than its degree, its zeros one or two whole numbers in
# -9..9 and nothing else; the key's answer for every other k evaluated at
# random k against Cramer's rule done here.
def value_of(text, k):
    """A text of the sheet or the key (2k^2 - 3/2k + 1, (k − 2)/(k − 1)) at k."""
    t = text.replace(MINUS, '-').replace('^', '**')
    t = re.sub(r'(\d+)', r'Fraction(\1)', t)
    t = re.sub(r'(\))\s*(k|\()', r'\1*\2', t)
    t = t.replace('k', '(k)')
    t = re.sub(r'\)\s*\(', ')*(', t)
    return eval(t, {'Fraction': Fraction, 'k': Fraction(k)})

def check_parametric(o, w):
    """The answer for every k but the critical ones, at random k, against
    Cramer's rule done here."""
    A = lambda t: [[value_of(v, t) for v in row] for row in o['A']]
    b = lambda t: [value_of(v, t) for v in o['b']]
    first = o['soluzione'].split(';')[0].split(':\n  ')[1]
    for t in (Fraction(1, 3), Fraction(-7, 2), Fraction(11)):
        if det(A(t)) == 0: continue
        x = cramer(A(t), b(t))
        got = [value_of(part.split(' = ')[1], t) for part in first.split(', ')]
        check(got == x, w + ': the answer at k = %s: %s' % (t, first))

for n in (2, 3):
    for seed in (3, 8):
        args = ['--genera', '6', '--dimensione', str(n), '--tipo', 'parametrico', '--seme', str(seed)]
        objects = [json.loads(l) for l in run(*args, '--json').stdout.decode().splitlines()]
        check(len(objects) == 6, ' '.join(args) + ': %d objects' % len(objects))
        with tempfile.TemporaryDirectory() as directory:
            key_path = os.path.join(directory, 'chiave.txt')
            sheet = run(*args, '--chiave', key_path).stdout.decode()
            key = open(key_path, encoding='utf-8').read()
        check('Discuti al variare del parametro reale k' in sheet, 'the parametric instruction')
        for o in objects:
            w = ' '.join(args) + ' #%d' % o['numero']
            check(o['tipo'] == 'parametrico' and all(e in sheet for e in o['equazioni']),
                  w + ': the sheet holds its equations')
            A = lambda t: [[value_of(v, t) for v in row] for row in o['A']]
            b = lambda t: [value_of(v, t) for v in o['b']]
            d = o['risposta']['discussione']
            D = [Fraction(c) for c in d['polinomio']]
            check(all(value_of(' + '.join('(%s)*k^%d' % (c, i) for i, c in enumerate(d['polinomio'])) or '0', t)
                      == det(A(t)) for t in range(-12, 13)), w + ': D(k)')
            zeros = [r for r in range(-9, 10) if det(A(r)) == 0]
            check(1 <= len(zeros) <= 2 and [int(Fraction(r)) for r in d['valori_critici']] == zeros and
                  len(d['resto']) == 1 and sum(d['molteplicita']) == len(D) - 1,
                  w + ': zeros %s, %s' % (zeros, d['valori_critici']))
            check_parametric(o, w)
            check(o['soluzione'] in unwrap(key), w + ': the key holds the answer')
        check(PROGRAM_NAMES.search(key) is None, ' '.join(args) + ': the program\'s notation in the key')

# Not always a determinant of 1 or -1; the same seed, the same sheet.
determinants = [check_exercise(A, b, 'determinato', 'D')
                for A, b in read_sheet(run('--genera', '30', '--seme', '9').stdout.decode())]
check(sum(abs(d) > 1 for d in determinants) >= 15, 'D is mostly 1: %s' % determinants)
check(run('--genera', '5', '--seme', '3').stdout == run('--genera', '5', '--seme', '3').stdout,
      'one seed, two sheets')
# Without a seed one is drawn and named on standard error (not on the
# student's sheet), and makes the sheet again.
drawn = run('--genera', '3')
seed = re.match(r'cramer: scheda del seme (\d+) ', drawn.stderr.decode()).group(1)
check(run('--genera', '3', '--seme', seed).stdout == drawn.stdout, 'the drawn seed')

# The sheet every build reproduces holds exercises like the others.
sheet = open(golden, encoding='utf-8').read()
for k, (A, b) in enumerate(read_sheet(sheet)):
    check_exercise(A, b, ['determinato', 'impossibile', 'indeterminato'][
                       (det(A) == 0) * (1 + (rank(A) == rank([r + [b[i]] for i, r in enumerate(A)])))],
                   'golden #%d' % (k + 1))

# Recipes with two versions: each place the same kind and size in both, as
# hard (the band of |D|, of the answer's largest numerator, the zeros, the
# rank) and with other numbers; every answer right, in the key and in
# «Soluzioni in breve»; the points; no seed on the sheet.
def band(value):
    value = abs(Fraction(value).numerator)
    return len(str(value)) if value else 0

def hardness(o):
    A, b = o['A'], o['b']
    n = len(A)
    if o['tipo'] == 'parametrico':
        return (len(o['risposta']['discussione']['valori_critici']), 0,
                sum(v == '0' for row in A for v in row), 0)
    zeros = sum(v == 0 for row in A for v in row)
    D = det(A)
    if o['tipo'] == 'determinato':
        return (band(D), max(band(x) for x in cramer(A, b)), zeros, 0)
    answer = 0
    if o['tipo'] == 'indeterminato':
        g = o['risposta']['soluzione_generale']['espressioni']
        answer = max(band(c) for e in g for c in [e['costante']] + e['coefficienti'])
    return (band(D), answer, zeros, rank(A))

def points(o):
    return o['n'] + (o['tipo'] != 'determinato')

KINDS = ['determinato', 'impossibile', 'indeterminato', 'misto', 'parametrico', '']
for r in range(200):
    items = []
    for _ in range(random.randint(1, 3)):
        kind = random.choice(KINDS)
        n = random.choice([2, 2, 3, 3, 4] if kind != 'parametrico' else [2, 3])
        items.append((random.randint(1, 3), n, kind))
    recipe = ', '.join(('%d %dx%d %s' % (c, n, n, kind)).strip() for c, n, kind in items)
    args = ['--genera', recipe, '--versioni', '2', '--punti', '--seme', str(r)]
    where = ' '.join(args)
    objects = [json.loads(l) for l in run(*args, '--json').stdout.decode().splitlines()]
    with tempfile.TemporaryDirectory() as directory:
        key_path = os.path.join(directory, 'chiave.txt')
        sheet = run(*args, '--chiave', key_path).stdout.decode()
        key = open(key_path, encoding='utf-8').read()
    places = sum(item[0] for item in items)
    check(len(objects) == 2 * places, where + ': %d objects' % len(objects))
    if len(objects) != 2 * places: continue
    versions = [objects[:places], objects[places:]]
    # The kinds in the recipe's order; a mixed item half determined, a
    # quarter of each other kind.
    at = 0
    for count, n, kind in items:
        got = [o['tipo'] for o in versions[0][at:at + count]]
        if kind == 'misto':
            check(sorted(got) == sorted(['determinato'] * ((count + 1) // 2) + ['impossibile'] * ((count + 2) // 4) +
                                       ['indeterminato'] * (count - (count + 1) // 2 - (count + 2) // 4)),
                  where + ': misto gave ' + str(got))
        else:
            check(got == [kind or 'determinato'] * count, where + ': kinds ' + str(got))
        check(all(o['n'] == n for o in versions[0][at:at + count]), where + ': sizes')
        at += count
    for p, (a, b) in enumerate(zip(*versions)):
        w = '%s, place %d' % (where, p + 1)
        check((a['fila'], b['fila'], a['posto'], b['posto']) == ('A', 'B', p + 1, p + 1), w + ': fila, posto')
        check((a['n'], a['tipo']) == (b['n'], b['tipo']), w + ': kinds %s, %s' % (a['tipo'], b['tipo']))
        check((a['A'], a['b']) != (b['A'], b['b']), w + ': the same numbers in both versions')
        check(hardness(a) == hardness(b), w + ': as hard? %s, %s' % (hardness(a), hardness(b)))
        check(a['punti'] == points(a) and b['punti'] == points(b), w + ': points')
        for o in (a, b):
            if o['tipo'] == 'parametrico':
                check_parametric(o, w)
            else:
                check_exercise(o['A'], o['b'], o['tipo'], w)
                check_answer(o['soluzione'], o['A'], o['b'], o['tipo'], w)
    # The key: its command, the short answers (the JSON's, on one line), then
    # each version's workings with the same answers.
    plain = unwrap(key)
    check(plain.startswith('Chiave della verifica\nComando: cramer ' + where.replace(recipe, '"%s"' % recipe)),
          where + ': the key\'s header ' + key[:200])
    short = plain.partition('\nSoluzioni in breve\n')[2]
    for v, letter in enumerate('AB'):
        lines = short.partition('Fila %s\n' % letter)[2].split('\n')
        for p, o in enumerate(versions[v]):
            expected = '  %d. %s' % (p + 1, o['soluzione'][len('Risposta: '):].replace('\n  ', ' '))
            check(p < len(lines) and lines[p] == expected, where + ': short answer %s%d: %r, not %r' % (
                letter, p + 1, lines[p] if p < len(lines) else None, expected))
            check(o['soluzione'] in plain, where + ': the key lacks ' + o['soluzione'])
    check(all(len(l) <= 80 and '\t' not in l for l in (sheet + key).split('\n')), where + ': over 80 columns')
    # The student's sheets: «Verifica», the version, name, class and date,
    # the points; neither the command nor the seed.
    sheets = sheet.split('\f')
    check(len(sheets) == 2, where + ': %d sheets' % len(sheets))
    for v, (text, letter) in enumerate(zip(sheets, 'AB')):
        total = sum(points(o) for o in versions[v])
        check(text.startswith('Verifica sui sistemi lineari, fila %s\n\nNome ' % letter) and
              'Classe' in text and 'Data' in text and 'Totale: %d punti.' % total in text and
              'cramer' not in text and 'seme' not in text, where + ': sheet ' + letter + ' ' + text[:200])
        for p, o in enumerate(versions[v]):
            head = 'Esercizio %d (%d punti).\n' % (p + 1, points(o))
            check(head + ''.join('  %s\n' % e for e in o['equazioni']) in text,
                  where + ': sheet %s lacks %s' % (letter, head.strip()))

# What cannot be made is refused before anything is written, never a loop:
# a key that is the sheet's own file, more different exercises than exist,
# a key that cannot be opened or written (the system's reason said, and no
# sheet then).
with tempfile.TemporaryDirectory() as directory:
    same = os.path.join(directory, 'same.txt')
    for key in (same, '/dev/stdout'):
        with open(same, 'wb') as out:
            result = subprocess.run(command + ['--genera', '3', '--chiave', key], stdout=out,
                                    stderr=subprocess.PIPE, timeout=600)
        check(result.returncode == 2 and os.path.getsize(same) == 0 and
              result.stderr.decode().startswith("cramer: la chiave '%s' e la scheda sarebbero lo stesso file" % key),
              key + ' as the key of the sheet\'s own file: %d %r' % (result.returncode, result.stderr))
    # Only 864 indeterminate 2x2 systems of the generator's kind exist.
    result = run('--genera', '1000', '--dimensione', '2', '--tipo', 'indeterminato', expect=2)
    check(result.stdout == b'' and b'non ci sono abbastanza esercizi diversi' in result.stderr,
          'more exercises than exist: %r' % result.stderr)
    result = run('--genera', '3 2x2 indeterminato', '--versioni', '4', '--seme', '5')
    check(len(result.stdout.split(b'\f')) == 4, 'four versions')
    for key, reason in (('/dev/full', 'No space left on device'),
                        (os.path.join(directory, 'none', 'k.txt'), 'No such file or directory')):
        result = run('--genera', '3', '--chiave', key, expect=2)
        check(result.stdout == b'' and result.stderr.decode() ==
              "cramer: impossibile scrivere '%s': %s\n" % (key, reason), key + ': %r' % result.stderr)

# Bad arguments: a message, status 2, nothing on standard output.
for args, message in [
        (['--genera', '0'], "numero di esercizi non valido '0' (da 1 a 1000)"),
        (['--genera', '1001'], "numero di esercizi non valido '1001' (da 1 a 1000)"),
        (['--genera', 'tre'], "numero di esercizi non valido 'tre' (da 1 a 1000)"),
        (['--genera', '2', '--tipo', 'facile'],
         "tipo non valido 'facile' (determinato, impossibile, indeterminato, misto o parametrico)"),
        (['--genera', '2', '--dimensione', '7'], "dimensione non valida '7' (da 2 a 6)"),
        (['--genera', '2', '--dimensione', '1'], "dimensione non valida '1' (da 2 a 6)"),
        (['--genera', '2', '--seme', '1.5'],
         "seme non valido '1.5' (un numero intero da 0 a 9007199254740991)"),
        (['--genera', '2', '--seme', '9007199254740992'],
         "seme non valido '9007199254740992' (un numero intero da 0 a 9007199254740991)"),
        (['--tipo', 'misto'], "l'opzione '--tipo' vale solo con --genera"),
        (['--genera', '2', '-r'], "l'opzione '--genera' non vale con -r"),
        (['--genera'], "l'opzione '--genera' vuole un argomento"),
        (['--genera', '2 2x3'], "ricetta non valida: '2 2x3' (quanti, la dimensione come 3x3 e il tipo, "
                                "come in \"2 2x2, 1 3x3 impossibile\")"),
        (['--genera', '2 3x3 facile, 1 2x2'], "ricetta non valida: '2 3x3 facile' (quanti, la dimensione "
                                             "come 3x3 e il tipo, come in \"2 2x2, 1 3x3 impossibile\")"),
        (['--genera', '600 2x2, 401 3x3'], "ricetta non valida: oltre 1000 esercizi"),
        (['--genera', '2', '--versioni', '5'], "numero di versioni non valido '5' (da 2 a 4)"),
        (['--punti'], "l'opzione '--punti' vale solo con --genera")]:
    result = run(*args, expect=2)
    check(result.stdout == b'', ' '.join(args) + ': wrote ' + repr(result.stdout[:60]))
    check(result.stderr.decode().replace('\r', '').split('\n')[0] == 'cramer: ' + message,
          ' '.join(args) + ': ' + repr(result.stderr))

if failures:
    print('\n'.join(failures))
    sys.exit(1)
