// Input that comes before the page's program listens, kept from the page's
// first script on, when there may be no canvas yet: each press, move and
// key, copied as it comes, to be sent to the canvas in order once the
// program is up (`take`, from the backend). The page runs this in its head
// with `window.rtEarlyInput = { name }`, the page's name as the program
// gives it (the canvas is the element of that id).
//
// While it keeps, `onPress(event)` and `onKey(event)`, where set, hear each
// press and key as it comes, so that the page can show it at once
// (first_frame.js draws the pressed control); `kept` holds what came.
(function () {
  var early = window.rtEarlyInput;
  if (!early || early.kept) return;
  var kept = early.kept = [];
  function keep(event) {
    kept.push(new event.constructor(event.type, event));
  }
  function ours(event) {
    var canvas = document.getElementById(early.name);
    var target = event.target;
    return !canvas || target === canvas || target === document.documentElement || target === document.body;
  }
  function pointer(event) {
    // The page is the program's alone: no text selection, no mouse events
    // made up after a touch, no long-press menu, as the backend does.
    if (event.type === 'pointerdown' || event.type === 'contextmenu') event.preventDefault();
    if (event.type === 'contextmenu') return;
    // Each element hears a leave of its own: only the canvas' counts.
    if ((event.type === 'pointerleave' || event.type === 'mouseleave') && event.target !== document.getElementById(early.name)) return;
    if (!ours(event)) return;
    keep(event);
    if (event.type === 'pointerdown' && event.isPrimary && event.button === 0 && early.onPress) early.onPress(event);
  }
  function key(event) {
    // Tab stays the browser's: it moves the focus as it always does.
    if (event.key === 'Tab') return;
    keep(event);
    if (early.onKey) early.onKey(event);
  }
  var pointerTypes = ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'pointerleave', 'mouseleave', 'contextmenu'];
  pointerTypes.forEach(function (type) { window.addEventListener(type, pointer, true); });
  window.addEventListener('keydown', key, true);

  // The program listens: what was kept goes to the canvas, in order.
  early.take = function (canvas) {
    if (!early.take) return;
    early.take = null;
    early.onPress = early.onKey = null;
    pointerTypes.forEach(function (type) { window.removeEventListener(type, pointer, true); });
    window.removeEventListener('keydown', key, true);
    var events = kept.splice(0);
    if (canvas) events.forEach(function (event) { canvas.dispatchEvent(event); });
  };
})();
