"""Exact linear algebra over Python's fractions, the tests' own: ranks,
determinants and solutions to check the program's answers against."""
from fractions import Fraction


def rank(rows):
    """The rank, by Gaussian elimination over the rationals."""
    m = [[Fraction(x) for x in r] for r in rows]
    r = 0
    for c in range(len(m[0]) if m else 0):
        p = next((i for i in range(r, len(m)) if m[i][c] != 0), None)
        if p is None: continue
        m[r], m[p] = m[p], m[r]
        for i in range(r + 1, len(m)):
            f = m[i][c] / m[r][c]
            m[i] = [x - f * y for x, y in zip(m[i], m[r])]
        r += 1
    return r


def det(rows):
    """The determinant, by Gaussian elimination over the rationals."""
    m = [[Fraction(x) for x in r] for r in rows]
    n, d = len(m), Fraction(1)
    for c in range(n):
        p = next((i for i in range(c, n) if m[i][c] != 0), None)
        if p is None: return Fraction(0)
        if p != c: m[c], m[p], d = m[p], m[c], -d
        d *= m[c][c]
        for i in range(c + 1, n):
            f = m[i][c] / m[c][c]
            m[i] = [x - f * y for x, y in zip(m[i], m[c])]
    return d


def cramer(A, b):
    """The unique solution of a nonsingular system by Cramer's rule, slowly."""
    D = det(A)
    return [det([row[:k] + [b[i]] + row[k + 1:] for i, row in enumerate(A)]) / D
            for k in range(len(A))]
