// What a paste into the grid reads as (web/incolla.js): blocks of values
// and textbook equations as rows of cell texts, equations the grid cannot
// take refused with the reason, a single value left to the browser.
// Usage: node incolla_test.js
'use strict';
const path = require('path');
const { verifica, fine } = require('./verifica_node.js');
const Incolla = require(path.join(__dirname, '../web/incolla.js'));

// The text pasted, then the rows it fills (or the start of the refusal, or
// null), and whether they are equations.
const CASI = [
  ['1 2 5\n3 4 6', [['1', '2', '5'], ['3', '4', '6']], false],
  ['1\t2\t5\r\n3\t4\t6\r\n', [['1', '2', '5'], ['3', '4', '6']], false],
  ['1; -2,5 ;3', [['1', '-2,5', '3']], false],
  ['  7  ', null],
  ['', null],
  ['2x + 3y = 5\nx \u2212 y = 1', [['2', '3', '5'], ['1', '-1', '1']], true],
  ['3x - z = 0\ny + z = 2\nx + y + z = 6', [['3', '0', '-1', '0'], ['0', '1', '1', '2'], ['1', '1', '1', '6']], true],
  ['x\u2081 + 2x\u2082 = 1\n-x_1 + x2 = 0.5', [['1', '2', '1'], ['-1', '1', '0.5']], true],
  ['1/2x + 0.5\u00b7y = 3\nx - y = 1/3', [['1/2', '0.5', '3'], ['1', '-1', '1/3']], true],
  ['2x + 3 = 5\nx - y = 1', 'Nell\u2019equazione «2x + 3 = 5» il termine «+3» non ha incognite'],
  ['x + x = 2\nx - y = 1', 'Nell\u2019equazione «x + x = 2» un\u2019incognita compare due volte'],
  ['x + y = 2\nx = y', 'Nell\u2019equazione «x = y» le incognite stanno a sinistra'],
  ['x + w = 2\nx - y = 1', 'Le incognite si scrivono x, y, z, t'],
  ['x + y + z = 1\nx - y = 0', 'Il sistema incollato ha 2 equazioni e 3 incognite: serve un sistema quadrato.'],
];

for (const [testo, atteso, equazioni] of CASI) {
  const letto = Incolla.leggi(testo);
  const dove = JSON.stringify(testo) + ' read as ' + JSON.stringify(letto);
  if (atteso === null) {
    verifica(letto === null, dove);
  } else if (typeof atteso === 'string') {
    verifica(letto && letto.errore && letto.errore.startsWith(atteso), dove);
  } else {
    verifica(letto && JSON.stringify(letto.righe) === JSON.stringify(atteso) && letto.equazioni === equazioni, dove);
  }
}
fine();
