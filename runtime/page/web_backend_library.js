// The page's side of the web backend (runtime/web_backend.cpp): the canvas
// and its 2D context, the pictures made into canvases of their own once at
// start, the faces registered from their bytes, and the line that the page
// shows in place of the canvas at the end.
//
// The canvas is one stop of the browser's Tab order: the page tells the
// program when the canvas gets the browser's focus by Tab or Shift+Tab and
// when it loses it. The lines the program announces go to a live region
// outside the canvas, for screen readers.
//
// A test may set `window.corvellaTest` to an object before the page loads:
// the page then counts its frames in `frames`, and with `record: true` keeps
// the draw calls of the last finished frame in `lastFrame`, in scene
// coordinates, as the program made them.

mergeInto(LibraryManager.library, {
  $corvellaPage: {
    canvas: null,
    context: null,
    liveRegion: null,
    // Lines to be written into the live region, and whether that is on its way.
    toSay: [],
    sayingSoon: false,
    // While the page focuses the canvas itself, which brings no stop.
    focusing: false,
    focusWatch: null,
    images: [],
    faces: [],
    font: '',
    drawing: [],
    frames: 0,
    test: null,
    colour: function(r, g, b) {
      return 'rgb(' + r + ',' + g + ',' + b + ')';
    },
  },

  corvella_web_attach__deps: ['$corvellaPage'],
  corvella_web_attach: function(selector, length, liveRegion, liveRegionLength) {
    performance.mark('corvella-main');
    var canvas = document.querySelector(UTF8ToString(selector, length));
    var context = canvas && canvas.getContext('2d', { alpha: false });
    if (!context) return 0;
    corvellaPage.canvas = canvas;
    corvellaPage.context = context;
    corvellaPage.liveRegion = liveRegionLength > 0 ? document.querySelector(UTF8ToString(liveRegion, liveRegionLength)) : null;
    var test = window['corvellaTest'];
    if (test && typeof test == 'object') {
      test['frames'] = 0;
      corvellaPage.test = test;
    }
    return 1;
  },

  corvella_web_recording__deps: ['$corvellaPage'],
  corvella_web_recording: function() {
    return corvellaPage.test && corvellaPage.test['record'] ? 1 : 0;
  },

  corvella_web_add_image__deps: ['$corvellaPage'],
  corvella_web_add_image: function(rgba, width, height) {
    var pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
    var strip = document.createElement('canvas');
    strip.width = width;
    strip.height = height;
    strip.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    corvellaPage.images.push(strip);
    return corvellaPage.images.length - 1;
  },

  corvella_web_add_font__deps: ['$corvellaPage'],
  corvella_web_add_font: function(family, familyLength, bytes, length) {
    var name = UTF8ToString(family, familyLength);
    var face = new FontFace(name, HEAPU8.slice(bytes, bytes + length).buffer);
    var index = corvellaPage.faces.length;
    var loaded = face.load().then(function() {
      document.fonts.add(face);
    }, function(error) {
      throw { index: index, error: error };
    });
    corvellaPage.faces.push({ family: '"' + name + '"', loaded: loaded });
    return index;
  },

  corvella_web_when_fonts_loaded__deps: ['$corvellaPage'],
  corvella_web_when_fonts_loaded: function(done, user) {
    performance.mark('corvella-program-ready');
    function report(failed, reason) {
      var stack = stackSave();
      try {
        var size = lengthBytesUTF8(reason) + 1;
        var text = stackAlloc(size);
        stringToUTF8(reason, text, size);
        {{{ makeDynCall('viii', 'done') }}}(user, failed, text);
      } catch (e) {
        // exit() at a failure unwinds through here.
        if (!(e instanceof ExitStatus)) throw e;
      } finally {
        stackRestore(stack);
      }
    }
    Promise.all(corvellaPage.faces.map(function(entry) { return entry.loaded; })).then(function() {
      performance.mark('corvella-fonts-loaded');
      report(-1, '');
    }, function(failure) {
      var error = failure && failure.error;
      report(failure && failure.index >= 0 ? failure.index : 0, String(error && error.message || error));
    });
  },

  corvella_web_canvas_size__deps: ['$corvellaPage'],
  corvella_web_canvas_size: function(width, height, ratio) {
    var canvas = corvellaPage.canvas;
    var pixelRatio = window.devicePixelRatio || 1;
    HEAP32[width >> 2] = Math.max(1, Math.round(canvas.clientWidth * pixelRatio));
    HEAP32[height >> 2] = Math.max(1, Math.round(canvas.clientHeight * pixelRatio));
    HEAPF64[ratio >> 3] = pixelRatio;
  },

  corvella_web_begin_frame__deps: ['$corvellaPage'],
  corvella_web_begin_frame: function(width, height) {
    var canvas = corvellaPage.canvas;
    var context = corvellaPage.context;
    if (canvas.width != width || canvas.height != height) {
      // Resizing resets the context's state.
      canvas.width = width;
      canvas.height = height;
      corvellaPage.font = '';
    }
    context.imageSmoothingEnabled = false;
    context.fontKerning = 'normal';
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    corvellaPage.drawing = [];
  },

  corvella_web_fill__deps: ['$corvellaPage'],
  corvella_web_fill: function(x, y, width, height, r, g, b) {
    var context = corvellaPage.context;
    context.fillStyle = corvellaPage.colour(r, g, b);
    context.fillRect(x, y, width, height);
  },

  corvella_web_image__deps: ['$corvellaPage'],
  corvella_web_image: function(image, sx, sy, sw, sh, dx, dy, dw, dh) {
    corvellaPage.context.drawImage(corvellaPage.images[image], sx, sy, sw, sh, dx, dy, dw, dh);
  },

  corvella_web_text__deps: ['$corvellaPage'],
  corvella_web_text: function(text, length, face, size, r, g, b, align, x, baseline, haloR, haloG, haloB, haloWidth) {
    var context = corvellaPage.context;
    var font = size + 'px ' + corvellaPage.faces[face].family;
    if (corvellaPage.font !== font) {
      context.font = font;
      corvellaPage.font = font;
    }
    var line = UTF8ToString(text, length);
    var left = x;
    if (align != 0) {
      var width = context.measureText(line).width;
      left -= align == 1 ? width / 2 : width;
    }
    // Glyphs start on a whole device pixel, as they do on the desktop.
    left = Math.round(left);
    if (haloWidth > 0) {
      // A stroke twice the halo's width, centred on the glyphs' edges and
      // rounded at the corners, reaches the same distance all round.
      context.lineJoin = 'round';
      context.lineWidth = 2 * haloWidth;
      context.strokeStyle = corvellaPage.colour(haloR, haloG, haloB);
      context.strokeText(line, left, baseline);
    }
    context.fillStyle = corvellaPage.colour(r, g, b);
    context.fillText(line, left, baseline);
  },

  corvella_web_outline__deps: ['$corvellaPage'],
  corvella_web_outline: function(x, y, width, height, line, r, g, b) {
    var context = corvellaPage.context;
    context.fillStyle = corvellaPage.colour(r, g, b);
    context.fillRect(x, y, width, line);
    context.fillRect(x, y + height - line, width, line);
    context.fillRect(x, y + line, line, height - 2 * line);
    context.fillRect(x + width - line, y + line, line, height - 2 * line);
  },

  corvella_web_end_frame__deps: ['$corvellaPage'],
  corvella_web_end_frame: function() {
    if (++corvellaPage.frames == 1) performance.mark('corvella-first-frame');
    var test = corvellaPage.test;
    if (test) {
      test['frames'] = corvellaPage.frames;
      if (test['record']) test['lastFrame'] = corvellaPage.drawing;
    }
    corvellaPage.drawing = [];
  },

  corvella_web_record_fill__deps: ['$corvellaPage'],
  corvella_web_record_fill: function(r, g, b) {
    corvellaPage.drawing.push({ 'call': 'fill', 'colour': [r, g, b] });
  },

  corvella_web_record_image__deps: ['$corvellaPage'],
  corvella_web_record_image: function(name, nameLength, frame, x, y) {
    corvellaPage.drawing.push({ 'call': 'image', 'image': UTF8ToString(name, nameLength), 'frame': frame, 'at': [x, y] });
  },

  corvella_web_record_text__deps: ['$corvellaPage'],
  corvella_web_record_text: function(text, length, font, fontLength, r, g, b, align, x, y, haloR, haloG, haloB, haloWidth) {
    corvellaPage.drawing.push({
      'call': 'text', 'text': UTF8ToString(text, length), 'font': UTF8ToString(font, fontLength),
      'colour': [r, g, b], 'align': ['left', 'center', 'right'][align], 'at': [x, y],
      'halo': haloWidth < 0 ? null : { 'colour': [haloR, haloG, haloB], 'width': haloWidth },
    });
  },

  corvella_web_record_outline__deps: ['$corvellaPage'],
  corvella_web_record_outline: function(x, y, width, height, r, g, b, line) {
    corvellaPage.drawing.push({ 'call': 'outline', 'rect': [x, y, width, height], 'colour': [r, g, b], 'width': line });
  },

  corvella_web_open_url: function(url, length) {
    window.open(UTF8ToString(url, length), '_blank', 'noopener');
  },

  corvella_web_watch_focus__deps: ['$corvellaPage'],
  corvella_web_watch_focus: function(changed, user) {
    var page = corvellaPage;
    var canvas = page.canvas;
    var watch = page.focusWatch;
    if (watch) {
      window.removeEventListener('keydown', watch.key, true);
      canvas.removeEventListener('focus', watch.focus);
      canvas.removeEventListener('blur', watch.blur);
      page.focusWatch = null;
    }
    if (!changed) return;
    // The way of the last Tab the page saw. A focus that comes from outside
    // the page (the browser's own bar) brings no key with it; it is taken to
    // come the way the keyboard went out, and forwards at first.
    var backwards = false;
    // The window or the tab lost the focus with the canvas still the page's
    // focused element; it gets the focus back with the window, and nothing
    // has moved.
    var away = false;
    function report(how) {
      {{{ makeDynCall('vii', 'changed') }}}(user, how);
    }
    watch = {
      key: function(event) {
        if (event.key === 'Tab') backwards = event.shiftKey;
      },
      focus: function() {
        var back = away;
        away = false;
        if (page.focusing || back) return;
        report(backwards ? 2 : 1);
      },
      blur: function() {
        if (document.activeElement === canvas) {
          away = true;
          return;
        }
        report(0);
      },
    };
    // Seen on the way down, before anything acts on the key.
    window.addEventListener('keydown', watch.key, true);
    canvas.addEventListener('focus', watch.focus);
    canvas.addEventListener('blur', watch.blur);
    page.focusWatch = watch;
  },

  corvella_web_focus_canvas__deps: ['$corvellaPage'],
  corvella_web_focus_canvas: function() {
    var page = corvellaPage;
    page.focusing = true;
    try {
      page.canvas.focus({ preventScroll: true });
    } finally {
      page.focusing = false;
    }
  },

  corvella_web_announce__deps: ['$corvellaPage'],
  corvella_web_announce: function(line, length, fresh) {
    var page = corvellaPage;
    if (!page.liveRegion) return;
    if (fresh) page.toSay = [];
    page.toSay.push(UTF8ToString(line, length));
    if (page.sayingSoon) return;
    // Written once the frame is on the screen: the first text that the page
    // lays out costs Chromium some ten milliseconds, which would otherwise
    // hold back the first frame. The region then says the latest lines.
    page.sayingSoon = true;
    requestAnimationFrame(function() {
      setTimeout(function() {
        page.sayingSoon = false;
        var lines = page.toSay;
        page.toSay = [];
        if (!lines.length) return;
        page.liveRegion.replaceChildren.apply(page.liveRegion, lines.map(function(text) {
          var said = document.createElement('p');
          said.textContent = text;
          return said;
        }));
      });
    });
  },

  corvella_web_show_line__deps: ['$corvellaPage'],
  corvella_web_show_line: function(line, length) {
    var shown = document.createElement('p');
    shown.id = 'corvella-line';
    shown.textContent = UTF8ToString(line, length);
    var canvas = corvellaPage.canvas || document.querySelector('canvas');
    if (canvas) canvas.remove();
    // Said in the live region, which shows it in place of the canvas, and
    // instead of any line still on its way there.
    var region = corvellaPage.liveRegion;
    corvellaPage.toSay = [];
    if (region) {
      region.classList.remove('unseen');
      region.replaceChildren(shown);
    } else {
      document.body.appendChild(shown);
    }
  },
});
