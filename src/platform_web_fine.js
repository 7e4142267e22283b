// Appended to the program's script (--post-js): main's return reaches exit()
// even when main has waited for its host on the way. Asyncify resumes such a
// main from JavaScript, where its return would otherwise be lost, and with it
// the exit status and the runtime's end.
function cramerFineDopoAttesa() {
  if (Asyncify.currData && !Asyncify.asyncPromiseHandlers) {
    Asyncify.whenDone().then(function (stato) { exit(stato); });
  }
}
var cramerCallMain = callMain;
callMain = function (args) {
  var risultato = cramerCallMain(args);
  cramerFineDopoAttesa();
  return risultato;
};
if (Module['callMain']) Module['callMain'] = callMain;
// A main already started, and now waiting.
cramerFineDopoAttesa();
