// The program's first frame, drawn while the page is parsed, before the
// program itself has loaded: the build ran the program to its first frame
// and wrote down its draw calls (in scene pixels), the faces they use (cut to
// the characters they show) and the picture frames they show (as hidden
// images of the page, named in it). This script gets that as
// `rtFirstFrame.snapshot` and draws it on the canvas as the page's backend
// draws a frame: by the core's view (view.js) and the backend's own placing
// and drawing of each call (canvas_calls.js), both of which come before this
// script. The program's own first frame then covers
// it with the same pixels.
//
// Input that comes before the program listens is kept from the page's first
// script on (early_input.js), and handed to the program in order once it
// does (the backend calls rtFirstFrame.started(), then the keeper's take()):
// a press made while the program loads is not lost. It is seen at once:
// the control pressed is drawn as the program draws it with the pointer on
// it (each arrangement's `pressed`: a control's element, its area and the
// calls that differ then, by index), for a key Enter or Space the control
// that has the focus.
//
// The snapshot names the page (`name`, as the program names it): the canvas
// is the element of that id. `window.rtFirstFrame.drawn` counts the times the
// snapshot was drawn, and the performance mark `<name>-snapshot-frame` says
// when it was first. `window.rtFirstFrame.shown` is a promise, settled once
// that frame is on the screen: the page may wait for it before it compiles
// and starts the program, which hold its thread for tens of milliseconds,
// so that they do not hold back the way of the frame to the screen.
(function () {
  var first = window.rtFirstFrame;
  if (!first || !first.snapshot) return;
  var snapshot = first.snapshot;
  var canvas = document.getElementById(snapshot.name);
  var context = canvas && canvas.getContext('2d', { alpha: false });
  if (!context) return;
  first.drawn = 0;
  // The program's first frame stands in for the page's line that says it
  // is loading (the backend removes the line). Gone before anything reads
  // the canvas' size, it is never laid out: the first text that the page
  // lays out costs Chromium some ten milliseconds.
  var loadingLine = document.getElementById(snapshot.name + '-loading');
  if (loadingLine) loadingLine.style.display = 'none';

  // The arrangement the program starts in on this window, by its rule
  // (app::layout::choose): the first, in their order, for the window's
  // shape that fits it at its least scale, else the last, for which the
  // canvas grows taller than the window, as the backend makes it. The
  // canvas is fitted to it here.
  first.arrangement = function (arrangements) {
    var rule = snapshot.rule;
    var viewport = rtCanvasCalls.viewport();
    var touch = !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
    var leastText = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
    var shape = viewport[1] > viewport[0] ? 'tall' : 'wide';
    var least = function (arrangement) {
      var scale = arrangement.screens == 'small' ? leastText / rule.bodyText : 1;
      return touch ? Math.max(scale, rule.fingerTarget / rule.leastTarget) : scale;
    };
    var chosen = arrangements[arrangements.length - 1];
    for (var i = 0; i < arrangements.length; ++i) {
      var a = arrangements[i], scale = least(a);
      if (a.window == shape && a.scene[0] * scale <= viewport[0] + 0.5 && a.scene[1] * scale <= viewport[1] + 0.5) {
        chosen = a;
        break;
      }
    }
    rtCanvasCalls.fitCanvas(canvas, chosen.scene, least(chosen));
    return chosen;
  };

  function bytes(base64) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
    var text = atob(base64);
    var out = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) out[i] = text.charCodeAt(i);
    return out;
  }

  var faces = {};
  var loading = [];
  Object.keys(snapshot.faces).forEach(function (name) {
    var face = snapshot.faces[name];
    var font = new FontFace(face.family, bytes(face.data).buffer);
    document.fonts.add(font);
    faces[name] = face;
    if (font.status !== 'loaded') loading.push(font.load());
  });

  // Chromium's parser has decoded them already: they stand before this
  // script. Another browser's may still be at it, and the frame waits.
  var pictures = {};
  Object.keys(snapshot.pictures).forEach(function (name) {
    var picture = snapshot.pictures[name];
    var image = document.getElementById(picture.element);
    // A broken image cannot be drawn (a canvas throws).
    if (!image || (image.complete && !image.naturalWidth)) return;
    pictures[name] = { image: image, width: picture.width, height: picture.height };
    if (!image.complete) {
      loading.push(new Promise(function (loaded, failed) {
        image.addEventListener('load', loaded);
        image.addEventListener('error', failed);
      }));
    }
  });

  // What rtCanvasCalls.place() draws the snapshot's calls with.
  var assets = {
    face: function (name) {
      return faces[name] || null;
    },
    picture: function (name, frame) {
      var picture = pictures[name + '/' + frame];
      return picture ? { image: picture.image, x: 0, width: picture.width, height: picture.height } : null;
    },
  };

  function draw() {
    var arrangement = first.arrangement(snapshot.arrangements);
    var size = rtCanvasCalls.canvasSize(canvas);
    var width = size.width, height = size.height;
    var view = rtView(arrangement.scene, [width, height]);
    var state = { font: '' };
    rtCanvasCalls.resize(canvas, width, height, state);
    rtCanvasCalls.begin(context);
    // Black until the background's fill covers it.
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    var look = (arrangement.pressed || []).filter(function (control) { return control.element === pressed; })[0];
    var calls = arrangement.calls.slice();
    if (look) look.calls.forEach(function (change) { calls[change[0]] = change[1]; });
    calls.forEach(function (call) {
      var placed = rtCanvasCalls.place(call, view, assets);
      if (placed) rtCanvasCalls.draw(context, placed, state);
    });
    ++first.drawn;
    if (first.drawn == 1) {
      performance.mark(snapshot.name + '-snapshot-frame');
      onScreen();
    }
  }

  // The frame is on the screen when the page has its first contentful
  // paint (nothing else paints before it). A page that is not shown paints
  // nothing, and a browser without paint timing gets the next frame and the
  // task after it. A quarter of a second is the most it waits, whatever
  // becomes of the frame.
  var shown;
  first.shown = new Promise(function (resolve) { shown = resolve; });
  setTimeout(shown, 250);
  function onScreen() {
    if (document.visibilityState === 'hidden') return shown();
    document.addEventListener('visibilitychange', shown);
    var types = (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes) || [];
    if (types.indexOf('paint') < 0) {
      requestAnimationFrame(function () { setTimeout(shown, 0); });
      return;
    }
    var observer = new PerformanceObserver(function (list) {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      shown();
    });
    observer.observe({ type: 'paint', buffered: true });
  }
  first.shown.then(function () { document.removeEventListener('visibilitychange', shown); });

  // Until the program is up: its frame is the one that counts from then on.
  var live = true;
  function redraw() {
    if (live) draw();
  }
  // Faces or pictures that do not load leave the frame to the program.
  if (loading.length) Promise.all(loading).then(redraw, function () { shown(); });
  else draw();
  window.addEventListener('resize', redraw);

  // The element of the control drawn pressed, if any.
  var pressed = null;
  function press(element) {
    if (element === null || element === pressed) return;
    pressed = element;
    // Before the faces and pictures are in, the first drawing shows it.
    if (first.drawn) redraw();
  }
  // The control whose area holds a point of the page, in the arrangement
  // drawn.
  function controlAt(clientX, clientY) {
    var arrangement = first.arrangement(snapshot.arrangements);
    var size = rtCanvasCalls.canvasSize(canvas);
    var view = rtView(arrangement.scene, [size.width, size.height]);
    var box = canvas.getBoundingClientRect();
    var x = ((clientX - box.left) * size.ratio - view.area[0]) / view.scale;
    var y = ((clientY - box.top) * size.ratio - view.area[1]) / view.scale;
    var found = (arrangement.pressed || []).filter(function (control) {
      var r = control.area;
      return x >= r[0] && x < r[0] + r[2] && y >= r[1] && y < r[1] + r[3];
    })[0];
    return found ? found.element : null;
  }
  // The control that Enter or Space presses: the one with the browser's
  // focus in the first frame's mirror (first_mirror.js), else the one the
  // program's focus starts on.
  function focusedControl(arrangement) {
    var at = document.activeElement;
    if (at && at.rtNode) return at.rtNode.element;
    var node = (arrangement.described || []).filter(function (node) { return node.focused; })[0];
    return node ? node.element : null;
  }
  var early = window.rtEarlyInput;
  if (early && early.take) {
    early.onPress = function (event) { press(controlAt(event.clientX, event.clientY)); };
    early.onKey = function (event) {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      press(focusedControl(first.arrangement(snapshot.arrangements)));
    };
    // A press that came before this script: the latest one shows.
    early.kept.forEach(function (event) {
      if (event.type === 'pointerdown' && event.isPrimary && event.button === 0) early.onPress(event);
      else if (event.type === 'keydown') early.onKey(event);
    });
  }

  // The program listens: it draws from now on, and gets what was kept.
  first.started = function () {
    if (!live) return;
    live = false;
    window.removeEventListener('resize', redraw);
    if (early) early.onPress = early.onKey = null;
    shown();
    // The pictures are the program's from now on.
    Object.keys(snapshot.pictures).forEach(function (name) {
      var image = document.getElementById(snapshot.pictures[name].element);
      if (image) image.remove();
    });
  };
})();
