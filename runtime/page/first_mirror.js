// The accessible mirror of the program's first frame, built while the page
// is parsed from what the program told a screen reader of that frame at
// build time (`rtFirstFrame.snapshot`, beside the draw calls that
// first_frame.js draws): its controls, where the program draws them, with
// the browser's focus on the one that the program's focus starts on. A
// reader then finds the focus there when the page has loaded, as on a page
// whose first field takes the focus, instead of reading the whole page
// aloud from the top while the program is still on its way. The program's
// mirror (web_mirror_library.js) puts its own elements in their place when
// it starts, and its focus moves onto them: a reader says the control then
// (the first focus of a page that loads is not said).
//
// Only the controls are made, each named by a label, so that nothing is
// laid out as text on the way to the first frame; their pointer events
// fall through to the canvas, which keeps them for the program
// (first_frame.js), and a reader's presses are kept here until it starts.
(function () {
  var first = window.rtFirstFrame;
  if (!first || !first.snapshot || !first.arrangement) return;
  var snapshot = first.snapshot;
  var canvas = document.getElementById(snapshot.name);
  if (!canvas) return;

  var mirror = { name: snapshot.name, root: rtMirrorNodes.root(snapshot.name, canvas), byKey: {}, groups: {}, focusKey: null };
  var kept = [];
  var press = null;
  function clicked(event) {
    event.preventDefault();
    var entry = event.currentTarget.rtNode;
    if (event.detail > 0 || !entry) return;
    if (press) press(entry.element); else kept.push(entry.element);
  }

  // In CSS pixels of the canvas, as the page's backend places the nodes
  // (web_backend.cpp).
  function build() {
    var arrangement = first.arrangement(snapshot.arrangements);
    var size = rtCanvasCalls.canvasSize(canvas);
    var view = rtView(arrangement.scene, [size.width, size.height]);
    var css = function (offset, scene) { return (offset + scene * view.scale) / size.ratio; };
    var nodes = [];
    (arrangement.described || []).forEach(function (node) {
      if (!node.focusable) return;
      var r = node.area;
      var x = css(view.area[0], r[0]);
      var y = css(view.area[1], r[1]);
      nodes.push({ key: node.element + ':' + node.part, element: node.element, part: node.part,
        pressable: node.part === 0 && r[2] > 0 && r[3] > 0, role: node.role, name: node.name,
        description: node.description, keys: node.keys, group: node.group, expanded: node.expanded,
        checked: node.checked, focusable: node.focusable, focused: node.focused,
        x: x, y: y, width: css(view.area[0], r[0] + r[2]) - x, height: css(view.area[1], r[1] + r[3]) - y });
    });
    rtMirrorNodes.apply(mirror, nodes, clicked, true)();
    for (var key in mirror.byKey) mirror.byKey[key].style.pointerEvents = 'none';
  }
  build();
  var focused = mirror.focusKey && mirror.byKey[mirror.focusKey];
  if (focused) focused.focus({ preventScroll: true });
  window.addEventListener('resize', build);

  // The program is up: presses go to it from now on.
  mirror.take = function (pressByProgram) {
    window.removeEventListener('resize', build);
    press = pressByProgram;
    var presses = kept;
    kept = [];
    presses.forEach(press);
  };
  first.mirror = mirror;
})();
