"""Reading back the equalities of a worked solution: an expression of
numbers, the parameter's and the free parameters' letters, + - · * / ^ and
brackets (a product may be written without its sign: 3k, (k + 1)(k - 1)),
parsed and evaluated over Python's fractions, exactly or, for reals printed
to six significant digits, as the interval of every value that prints so.
Shared by the tests of the console's equalities."""
import re
from fractions import Fraction

TOKEN = re.compile(r'\s*(?:(\d+(?:\.\d+)?(?:e[+-]\d+)?)|([A-Za-z]\w*)|(.))')


class NonEspressione(Exception):
    """The text is not an expression of the grammar (a name, a sentence)."""


def tokens(text):
    out = []
    for number, name, other in TOKEN.findall(text.strip()):
        if number: out.append(('n', number))
        elif name: out.append(('v', name))
        elif other.strip(): out.append(('o', other))
    return out


class Intervallo:
    """[lo, hi] over the fractions; lo == hi for an exact value."""
    __slots__ = ('lo', 'hi')

    def __init__(self, lo, hi=None):
        self.lo, self.hi = lo, lo if hi is None else hi

    def __add__(self, o): return Intervallo(self.lo + o.lo, self.hi + o.hi)
    def __sub__(self, o): return Intervallo(self.lo - o.hi, self.hi - o.lo)
    def __neg__(self): return Intervallo(-self.hi, -self.lo)

    def __mul__(self, o):
        p = [self.lo * o.lo, self.lo * o.hi, self.hi * o.lo, self.hi * o.hi]
        return Intervallo(min(p), max(p))

    def __truediv__(self, o):
        if o.lo <= 0 <= o.hi: raise ZeroDivisionError
        return self * Intervallo(1 / o.hi, 1 / o.lo)

    def esatto(self): return self.lo == self.hi

    def incontra(self, o): return self.lo <= o.hi and o.lo <= self.hi

    def __repr__(self):
        return str(self.lo) if self.esatto() else '[%s, %s]' % (self.lo, self.hi)


def numero(text, arrotondati):
    """A number's value; with `arrotondati`, every real that %g prints so."""
    value = Fraction(text)
    if not arrotondati or value == 0: return Intervallo(value)
    # Six significant digits: half a unit of the sixth.
    e = 0
    while Fraction(10) ** e > abs(value): e -= 1
    while Fraction(10) ** (e + 1) <= abs(value): e += 1
    half = Fraction(10) ** (e - 5) / 2
    return Intervallo(value - half, value + half)


def valuta(text, valori, arrotondati=False):
    """The value of `text` with the letters of `valori` (name: Fraction);
    NonEspressione where the text is not an expression of the grammar."""
    toks = tokens(text)
    if not toks: raise NonEspressione(text)
    pos = [0]

    def peek():
        return toks[pos[0]] if pos[0] < len(toks) else (None, None)

    def take():
        t = toks[pos[0]]
        pos[0] += 1
        return t

    def somma():
        v = prodotto()
        while peek() in (('o', '+'), ('o', '-')):
            op = take()[1]
            w = prodotto()
            v = v + w if op == '+' else v - w
        return v

    def prodotto():
        v = unario()
        while True:
            t = peek()
            if t in (('o', '\u00b7'), ('o', '*'), ('o', '/')):
                take()
                w = unario()
                v = v / w if t[1] == '/' else v * w
            elif t[0] == 'v' or t == ('o', '('):
                # Written side by side: 3k, (k + 2)(k - 1).
                v = v * potenza()
            else:
                return v

    def unario():
        if peek() == ('o', '-'):
            take()
            return -unario()
        return potenza()

    def potenza():
        v = atomo()
        if peek() == ('o', '^'):
            take()
            t = take()
            if t[0] != 'n' or not t[1].isdigit(): raise NonEspressione(text)
            r = Intervallo(Fraction(1))
            for _ in range(int(t[1])): r = r * v
            return r
        return v

    def atomo():
        if pos[0] >= len(toks): raise NonEspressione(text)
        kind, value = take()
        if kind == 'n': return numero(value, arrotondati)
        if kind == 'v':
            if value not in valori: raise NonEspressione(text)
            return Intervallo(valori[value])
        if value == '(':
            v = somma()
            if take() != ('o', ')'): raise NonEspressione(text)
            return v
        raise NonEspressione(text)

    try:
        v = somma()
    except IndexError:
        raise NonEspressione(text)
    if pos[0] != len(toks): raise NonEspressione(text)
    return v


def fuori(text, separatori):
    """`text` cut at each separator that stands outside brackets."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(text):
        c = text[i]
        if c in '([{': depth += 1
        elif c in ')]}': depth -= 1
        elif depth == 0:
            hit = next((s for s in separatori if text.startswith(s, i)), None)
            if hit:
                parts.append(text[start:i])
                i += len(hit)
                start = i
                continue
        i += 1
    parts.append(text[start:])
    return parts
