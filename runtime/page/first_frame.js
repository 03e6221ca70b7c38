// The program's first frame, drawn while the page is parsed, before the
// program itself has loaded: the build ran the program to its first frame
// and wrote down its draw calls (in scene pixels), the faces they use (cut to
// the characters they show) and the picture frames they show. This script
// gets that as `rtFirstFrame.snapshot` and draws it on the canvas laid out as
// the page's backend lays out a frame (web_backend.cpp), by the core's view
// (view.js) and the backend's own drawing of each call (canvas_calls.js), both
// of which come before this script. The program's own first frame then covers
// it with the same pixels.
//
// Input that comes before the program listens is kept, and handed to the
// program in order once it does (rtFirstFrame.started(), from the backend):
// a press made while the program loads is not lost.
//
// The snapshot names the page (`name`, as the program names it): the canvas
// is the element of that id. `window.rtFirstFrame.drawn` counts the times the
// snapshot was drawn, and the performance mark `<name>-snapshot-frame` says
// when it was first.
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

  // The arrangement the program starts in on a canvas of that size: the one
  // it drew for a window of that shape.
  first.arrangement = function (arrangements, width, height) {
    var shape = height > width ? 'tall' : 'wide';
    for (var i = 0; i < arrangements.length; ++i) {
      if (arrangements[i].window == shape) return arrangements[i];
    }
    return arrangements[0];
  };

  function bytes(base64) {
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

  var pictures = {};
  Object.keys(snapshot.pictures).forEach(function (name) {
    var picture = snapshot.pictures[name];
    var strip = document.createElement('canvas');
    strip.width = picture.width;
    strip.height = picture.height;
    var pixels = new Uint8ClampedArray(bytes(picture.rgba).buffer);
    strip.getContext('2d').putImageData(new ImageData(pixels, picture.width, picture.height), 0, 0);
    pictures[name] = strip;
  });

  // A call of the snapshot placed on the canvas as the page's backend places
  // it (web_backend.cpp), for rtCanvasCalls.draw; null if it draws nothing.
  function place(call, view) {
    switch (call.call) {
    case 'fill': {
      var area = view.area;
      return { kind: 0, x: area[0], y: area[1], width: area[2], height: area[3], colour: call.colour };
    }
    case 'image': {
      var strip = pictures[call.image + '/' + call.frame];
      if (!strip) return null;
      var box = view.rect([call.at[0], call.at[1], strip.width, strip.height]);
      return { kind: 1, x: box[0], y: box[1], width: box[2], height: box[3], picture: strip,
        sourceX: 0, sourceWidth: strip.width, sourceHeight: strip.height };
    }
    case 'text': {
      var face = faces[call.font];
      if (!face || !call.text) return null;
      var size = Math.max(1, view.length(face.size));
      return { kind: 2, colour: call.colour, font: size + 'px "' + face.family + '"', text: call.text,
        align: ['left', 'center', 'right'].indexOf(call.align), textX: view.exactX(call.at[0]),
        baseline: view.y(call.at[1]) + Math.ceil(face.ascender * size / face.unitsPerEm),
        halo: call.halo ? Math.max(1, view.length(call.halo.width)) : 0, haloColour: call.halo ? call.halo.colour : [0, 0, 0] };
    }
    case 'outline': {
      var rect = view.rect(call.rect);
      return { kind: 3, x: rect[0], y: rect[1], width: rect[2], height: rect[3], colour: call.colour,
        line: Math.max(1, view.length(call.width)) };
    }
    }
    return null;
  }

  function draw() {
    var size = rtCanvasCalls.canvasSize(canvas);
    var width = size.width, height = size.height;
    var arrangement = first.arrangement(snapshot.arrangements, width, height);
    var view = rtView(arrangement.scene, [width, height]);
    if (canvas.width != width || canvas.height != height) {
      canvas.width = width;
      canvas.height = height;
    }
    rtCanvasCalls.begin(context);
    // The letterbox bars are black.
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    var state = { font: '' };
    arrangement.calls.forEach(function (call) {
      var placed = place(call, view);
      if (placed) rtCanvasCalls.draw(context, placed, state);
    });
    ++first.drawn;
    if (first.drawn == 1) performance.mark(snapshot.name + '-snapshot-frame');
  }

  // Until the program is up: its frame is the one that counts from then on.
  var live = true;
  function redraw() {
    if (live) draw();
  }
  if (loading.length) Promise.all(loading).then(redraw, function () {});
  else draw();
  window.addEventListener('resize', redraw);

  // What comes before the program listens, in order: each event copied as
  // it comes, to be sent to the canvas again.
  var kept = [];
  function keep(event) {
    kept.push(new event.constructor(event.type, event));
  }
  function keepPointer(event) {
    // As the backend does with a press: no text selection, no mouse events
    // made up after a touch; the press is the program's.
    if (event.type === 'pointerdown' || event.type === 'contextmenu') event.preventDefault();
    if (event.type !== 'contextmenu') keep(event);
  }
  function keepKey(event) {
    // Tab stays the browser's: it moves the focus as it always does.
    if (event.key !== 'Tab') keep(event);
  }
  var pointerTypes = ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'pointerleave', 'mouseleave', 'contextmenu'];
  pointerTypes.forEach(function (type) { canvas.addEventListener(type, keepPointer); });
  window.addEventListener('keydown', keepKey);

  // The program listens: it draws from now on, and gets what was kept.
  first.started = function () {
    if (!live) return;
    live = false;
    window.removeEventListener('resize', redraw);
    pointerTypes.forEach(function (type) { canvas.removeEventListener(type, keepPointer); });
    window.removeEventListener('keydown', keepKey);
    var events = kept;
    kept = [];
    events.forEach(function (event) { canvas.dispatchEvent(event); });
  };
})();
