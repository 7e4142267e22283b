// The checks of the node tests: each failed one is counted and said (the
// first forty), and the test ends with its verdict as the exit status.
'use strict';

let fallimenti = 0;

function verifica(condizione, messaggio) {
  if (condizione) return;
  fallimenti += 1;
  if (fallimenti <= 40) console.log('FAILED: ' + messaggio);
}

// How many have failed so far.
const falliti = () => fallimenti;

// Says ok or how many failed, and exits with 0 or 1.
function fine() {
  console.log(fallimenti === 0 ? 'ok' : fallimenti + ' failed');
  process.exit(fallimenti === 0 ? 0 : 1);
}

module.exports = { verifica, falliti, fine };
