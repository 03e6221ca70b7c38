// The canvas' size and how one call of a frame is drawn on a 2D canvas
// context, once it has been placed in device pixels: shared by the page's backend (web_backend_library.js,
// which gets it ahead of itself) and the page's first frame drawn before the
// program has loaded (first_frame.js), so the two draw the same pixels.
//
// A placed call: `kind` 0 fill, 1 picture, 2 text, 3 outline; `x`, `y`,
// `width`, `height` its box; `colour` [r, g, b]. A picture names its
// `picture` (a canvas or image), `sourceX`, `sourceWidth`, `sourceHeight`;
// a text its CSS `font`, `text`, `align` (0 left, 1 centre, 2 right), `textX`
// (not yet rounded), `baseline`, and `halo` (its width in device pixels, 0
// for none) with `haloColour`; an outline its `line` width.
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
  colour: function (c) {
    return 'rgb(' + c[0] + ',' + c[1] + ',' + c[2] + ')';
  },
  // Where a line of text starts: glyphs start on a whole device pixel, as
  // they do on the desktop.
  lineLeft: function (x, align, width) {
    return Math.round(align == 0 ? x : x - (align == 1 ? width / 2 : width));
  },
  // Before the calls of a frame.
  begin: function (context) {
    context.imageSmoothingEnabled = false;
    context.fontKerning = 'normal';
  },
  // `state.font` keeps the context's font, which is costly to set again.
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
      if (state.font !== call.font) {
        context.font = call.font;
        state.font = call.font;
      }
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
