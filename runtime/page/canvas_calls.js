// Where a draw call of a frame stands on the canvas and how it is drawn on a
// 2D canvas context: shared by the page's backend (web_backend_library.js,
// which gets it ahead of itself) and the page's first frame drawn before the
// program has loaded (first_frame.js), so the two draw the same pixels. Both
// come after view.js, whose view places the calls.
//
// A call comes in scene pixels, as runtime/core/draw_record.h describes it
// (`call` 'fill', 'image', 'text' or 'outline' and its fields); place() puts
// it on the canvas in device pixels. A placed call: `kind` 0 fill, 1
// picture, 2 text, 3 outline; `x`, `y`, `width`, `height` its box (not a
// text's); `colour` [r, g, b]. A picture names its `picture` (a canvas or
// image), `sourceX`, `sourceWidth`, `sourceHeight`; a text its CSS `font`,
// `text`, `align` (0 left, 1 centre, 2 right), `textX` (not yet rounded),
// `baseline`, and `halo` (its width in device pixels, 0 for none) with
// `haloColour`; an outline its `line` width.
var rtCanvasCalls = {
  // The size the canvas' backing store takes, in device pixels, and the
  // device pixels per CSS pixel. A pinch-zoomed page shows each CSS pixel on
  // more of the screen's pixels than devicePixelRatio says; the backing store
  // follows, so the canvas stays sharp, up to 16 million pixels.
  canvasSize: function (canvas) {
    var zoom = window.visualViewport ? Math.max(1, window.visualViewport.scale) : 1;
    var pixelRatio = (window.devicePixelRatio || 1) * zoom;
    var area = canvas.clientWidth * canvas.clientHeight * pixelRatio * pixelRatio;
    var most = 4096 * 4096;
    if (area > most) pixelRatio *= Math.sqrt(most / area);
    return {
      width: Math.max(1, Math.round(canvas.clientWidth * pixelRatio)),
      height: Math.max(1, Math.round(canvas.clientHeight * pixelRatio)),
      ratio: pixelRatio,
    };
  },
  // The window in CSS pixels as the page is laid out in it: a pinch zoom
  // leaves it as it is, the browser's zoom makes it fewer.
  viewport: function () {
    var root = document.documentElement;
    return [root.clientWidth, root.clientHeight];
  },
  // Makes the canvas as tall as a scene of `scene`'s size needs to show at
  // no less than `least` CSS pixels per scene pixel without growing wider
  // than the window (View::surface_for), the page scrolling down it where
  // that is taller than the window; else as tall as the window.
  fitCanvas: function (canvas, scene, least) {
    var viewport = rtCanvasCalls.viewport();
    var height = rtViewSurface(scene, viewport, least)[1];
    var wanted = height > viewport[1] ? height + 'px' : '';
    if (canvas.style.height !== wanted) canvas.style.height = wanted;
  },
  colour: function (c) {
    return 'rgb(' + c[0] + ',' + c[1] + ',' + c[2] + ')';
  },
  // Where a line of text starts: glyphs start on a whole device pixel, as
  // they do on the desktop.
  lineLeft: function (x, align, width) {
    return Math.round(align == 0 ? x : x - (align == 1 ? width / 2 : width));
  },
  // A call placed by `view` (rtView), or null if it draws nothing.
  // `assets.face(name)` gives a face's `family`, `size` (in scene pixels),
  // `unitsPerEm` and `ascender`; `assets.picture(name, frame)` the `image`
  // that holds a picture's frame and the frame's `x`, `width` and `height`
  // in it; each null for none.
  place: function (call, view, assets) {
    switch (call.call) {
    case 'fill':
      // The background fills the canvas, bars and all.
      return { kind: 0, x: 0, y: 0, width: view.surface[0], height: view.surface[1], colour: call.colour };
    case 'image': {
      var picture = assets.picture(call.image, call.frame);
      if (!picture) return null;
      var box = view.rect([call.at[0], call.at[1], picture.width, picture.height]);
      return { kind: 1, x: box[0], y: box[1], width: box[2], height: box[3], picture: picture.image,
        sourceX: picture.x, sourceWidth: picture.width, sourceHeight: picture.height };
    }
    case 'text': {
      var face = assets.face(call.font);
      if (!face || !call.text) return null;
      // As on the desktop: the face at the device pixel size nearest to its
      // scaled size, the top of the line on a whole device pixel, and the
      // baseline below it by the face's own ascent at that size, rounded up
      // as FreeType's size metrics do. The halo scales with the text, and
      // is at least one device pixel.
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
  },
  // Gives the canvas its size in device pixels. Setting either (even to the
  // size it has) clears the canvas and resets its context, so what `state`
  // remembers of the context is forgotten with it: every change of the
  // canvas' size goes through here.
  resize: function (canvas, width, height, state) {
    if (canvas.width == width && canvas.height == height) return;
    canvas.width = width;
    canvas.height = height;
    rtCanvasCalls.forget(state);
  },
  // What a context's `state` remembers: the font last set on it. A context
  // reset, restored or drawn on by others holds another.
  forget: function (state) {
    state.font = '';
  },
  setFont: function (context, font, state) {
    if (state.font !== font) {
      context.font = font;
      state.font = font;
    }
  },
  // The device pixels a placed call covers, [x, y, width, height]; a text's
  // are measured in `context`, a halo included.
  box: function (context, call, state) {
    if (call.kind != 2) return [call.x, call.y, call.width, call.height];
    rtCanvasCalls.setFont(context, call.font, state);
    var metrics = context.measureText(call.text);
    var left = rtCanvasCalls.lineLeft(call.textX, call.align, metrics.width);
    // The glyphs' own extent, the halo's reach beyond it and a pixel for
    // the smoothing of their edges.
    var reach = call.halo + 1;
    var x0 = Math.floor(left - metrics.actualBoundingBoxLeft - reach);
    var y0 = Math.floor(call.baseline - metrics.actualBoundingBoxAscent - reach);
    var x1 = Math.ceil(left + metrics.actualBoundingBoxRight + reach);
    var y1 = Math.ceil(call.baseline + metrics.actualBoundingBoxDescent + reach);
    return [x0, y0, x1 - x0, y1 - y0];
  },
  // Before the calls of a frame.
  begin: function (context) {
    context.imageSmoothingEnabled = false;
    context.fontKerning = 'normal';
  },
  // `state.font` keeps the context's font, which is costly to set again
  // (forget() says when it no longer holds).
  draw: function (context, call, state) {
    var calls = rtCanvasCalls;
    switch (call.kind) {
    case 0:
      context.fillStyle = calls.colour(call.colour);
      context.fillRect(call.x, call.y, call.width, call.height);
      break;
    case 1:
      context.drawImage(call.picture, call.sourceX, 0, call.sourceWidth, call.sourceHeight, call.x, call.y, call.width, call.height);
      break;
    case 2: {
      calls.setFont(context, call.font, state);
      var left = calls.lineLeft(call.textX, call.align, call.align == 0 ? 0 : context.measureText(call.text).width);
      if (call.halo > 0) {
        // A stroke twice the halo's width, centred on the glyphs' edges and
        // rounded at the corners, reaches the same distance all round.
        context.lineJoin = 'round';
        context.lineWidth = 2 * call.halo;
        context.strokeStyle = calls.colour(call.haloColour);
        context.strokeText(call.text, left, call.baseline);
      }
      context.fillStyle = calls.colour(call.colour);
      context.fillText(call.text, left, call.baseline);
      break;
    }
    case 3: {
      var side = call.line, x = call.x, y = call.y, w = call.width, h = call.height;
      context.fillStyle = calls.colour(call.colour);
      context.fillRect(x, y, w, side);
      context.fillRect(x, y + h - side, w, side);
      context.fillRect(x, y + side, side, h - 2 * side);
      context.fillRect(x + w - side, y + side, side, h - 2 * side);
      break;
    }
    }
  },
};
