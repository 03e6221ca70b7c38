// The page's side of the web backend (web_backend.cpp, beside this file): the
// canvas and its 2D context, the pictures made into canvases of their own once
// at start, the faces registered from their bytes, each frame drawn from the
// one list of calls it gets, and the line that the page shows in place of the
// canvas at the end.
//
// A frame comes whole, with the rectangles where it differs from the frame on
// the canvas: each is cleared to black and every call that meets it drawn
// again, clipped to it, which leaves the pixels of the frame drawn whole.
//
// The canvas' accessible mirror, which holds the browser's focus for the
// program, is in web_mirror_library.js. The lines the program announces go
// to a live region outside the canvas, for screen readers.
//
// The program names the page (`name` below, in rt_page_attach). A test may set
// `window[name + 'Test']` to an object before the page loads: the page then
// counts the frames the program finishes in `frames` and those that changed
// the canvas in `painted`, keeps the rectangles the last of them redrew in
// `redrawn` and the scene's size in `scene`, counts the pointer's moves
// handled (drawn or held back) in `moves`, and with `record: true` keeps the draw calls of the last
// finished frame in `lastFrame`, in scene coordinates, as the program made
// them. Performance marks `<name>-main`, `-program-ready`, `-fonts-loaded`,
// `-first-frame` and `-input` (the program takes input from here on) say how
// far the start has come.

mergeInto(LibraryManager.library, {
  $rtPage: {
    name: '',
    // The areas pointer moves are held against (null: none are held) and
    // the latest move held back.
    placeWatch: null,
    pointerAreas: null,
    heldMove: null,
    canvas: null,
    context: null,
    liveRegion: null,
    // Lines to be written into the live region, and whether that is on its way.
    toSay: [],
    sayingSoon: false,
    // The pictures' strips and the faces, by name: each face's `family`,
    // `size`, `unitsPerEm`, `ascender` and the promise of its loading.
    images: {},
    faces: [],
    facesByName: {},
    // The context's font, which is costly to set again: rtCanvasCalls keeps
    // it and forgets it whenever the canvas is resized.
    font: '',
    frames: 0,
    painted: 0,
    test: null,
    // The pointer's and the view's listeners, while the program takes input.
    pointerWatch: null,
    viewWatch: null,
    // Says the line through the live region; `fresh` starts its lines afresh.
    say: function(text, fresh) {
      var page = rtPage;
      if (!page.liveRegion) return;
      if (fresh) page.toSay = [];
      page.toSay.push(text);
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
    // What rtCanvasCalls.place() draws with.
    assets: {
      face: function(name) {
        return rtPage.facesByName[name] || null;
      },
      picture: function(name, frame) {
        var strip = rtPage.images[name];
        if (!strip || !(frame >= 0 && frame < strip.frames)) return null;
        return { image: strip.canvas, x: frame * strip.width, width: strip.width, height: strip.height };
      },
    },
    // The view of the last frame's sizes, kept while they stay.
    lastView: null,
    view: function(sceneWidth, sceneHeight, width, height) {
      var view = rtPage.lastView;
      if (!view || view.sizes[0] != sceneWidth || view.sizes[1] != sceneHeight || view.sizes[2] != width || view.sizes[3] != height) {
        view = rtView([sceneWidth, sceneHeight], [width, height]);
        view.sizes = [sceneWidth, sceneHeight, width, height];
        rtPage.lastView = view;
      }
      return view;
    },
    // The calls of `count` records (rtDrawRecord, which reads what
    // runtime/core/draw_record.h writes) from `records`, a text of them
    // from `strings`.
    reader: function(records, count, strings) {
      var numbers = HEAPF64.subarray(records >> 3, (records >> 3) + count * rtDrawRecord.size);
      var string = function(offset, length) {
        return UTF8ToString(strings + offset, length);
      };
      return function(i) {
        return rtDrawRecord.read(numbers, i * rtDrawRecord.size, string);
      };
    },
  },

  rt_page_attach__deps: ['$rtPage'],
  rt_page_attach: function(name, nameLength, selector, length, liveRegion, liveRegionLength) {
    rtPage.name = UTF8ToString(name, nameLength);
    performance.mark(rtPage.name + '-main');
    var canvas = document.querySelector(UTF8ToString(selector, length));
    var context = canvas && canvas.getContext('2d', { alpha: false });
    if (!context) return 0;
    rtPage.canvas = canvas;
    rtPage.context = context;
    rtPage.liveRegion = liveRegionLength > 0 ? document.querySelector(UTF8ToString(liveRegion, liveRegionLength)) : null;
    var test = window[rtPage.name + 'Test'];
    if (test && typeof test == 'object') {
      test['frames'] = 0;
      test['painted'] = 0;
      rtPage.test = test;
    }
    return 1;
  },

  rt_page_record_size: function() {
    return rtDrawRecord.size;
  },

  rt_page_watched__deps: ['$rtPage'],
  rt_page_watched: function() {
    return rtPage.test ? 1 : 0;
  },

  rt_page_add_image__deps: ['$rtPage'],
  rt_page_add_image: function(name, nameLength, rgba, width, height, frames) {
    var pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
    var strip = document.createElement('canvas');
    strip.width = width;
    strip.height = height;
    strip.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    rtPage.images[UTF8ToString(name, nameLength)] = { canvas: strip, frames: frames, width: width / frames, height: height };
  },

  rt_page_add_font__deps: ['$rtPage'],
  rt_page_add_font: function(family, familyLength, fontName, fontNameLength, bytes, length, size, unitsPerEm, ascender) {
    var name = UTF8ToString(family, familyLength);
    var face = new FontFace(name, HEAPU8.slice(bytes, bytes + length).buffer);
    var index = rtPage.faces.length;
    var loaded = face.load().then(function() {
      document.fonts.add(face);
    }, function(error) {
      throw { index: index, error: error };
    });
    var entry = { family: name, size: size, unitsPerEm: unitsPerEm, ascender: ascender, loaded: loaded };
    rtPage.faces.push(entry);
    rtPage.facesByName[UTF8ToString(fontName, fontNameLength)] = entry;
    return index;
  },

  rt_page_when_fonts_loaded__deps: ['$rtPage'],
  rt_page_when_fonts_loaded: function(done, user) {
    performance.mark(rtPage.name + '-program-ready');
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
    Promise.all(rtPage.faces.map(function(entry) { return entry.loaded; })).then(function() {
      performance.mark(rtPage.name + '-fonts-loaded');
      report(-1, '');
    }, function(failure) {
      var error = failure && failure.error;
      report(failure && failure.index >= 0 ? failure.index : 0, String(error && error.message || error));
    });
  },

  // The window in CSS pixels, whether the user points with a finger, and the
  // browser's default font size, which the user may have made larger.
  rt_page_metrics: function(width, height, touch, leastText) {
    var viewport = rtCanvasCalls.viewport();
    HEAPF64[width >> 3] = viewport[0];
    HEAPF64[height >> 3] = viewport[1];
    HEAP32[touch >> 2] = window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
    HEAPF64[leastText >> 3] = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
  },

  rt_page_fit_canvas__deps: ['$rtPage'],
  rt_page_fit_canvas: function(sceneWidth, sceneHeight, least) {
    rtCanvasCalls.fitCanvas(rtPage.canvas, [sceneWidth, sceneHeight], least);
  },

  rt_page_canvas_size__deps: ['$rtPage'],
  rt_page_canvas_size: function(width, height, ratio) {
    var size = rtCanvasCalls.canvasSize(rtPage.canvas);
    HEAP32[width >> 2] = size.width;
    HEAP32[height >> 2] = size.height;
    HEAPF64[ratio >> 3] = size.ratio;
  },

  // The mouse, a finger and a pen through one path: `changed` hears 0 for a
  // move, 1 for the mouse's press, 2 when the pointer has gone (a mouse off
  // the canvas, a finger lifted), 3 when a finger or a pen goes down, 4 when
  // it lifts, 5 when its touch is cancelled (a second finger, or the
  // browser's scroll or zoom), with the place in CSS pixels from the canvas'
  // corner. A null `changed` stops watching.
  rt_page_watch_pointer__deps: ['$rtPage'],
  rt_page_watch_pointer: function(changed, user) {
    var page = rtPage;
    var canvas = page.canvas;
    var watch = page.pointerWatch;
    if (watch) {
      for (var type in watch) canvas.removeEventListener(type, watch[type]);
      window.removeEventListener('resize', page.placeWatch);
      window.removeEventListener('scroll', page.placeWatch);
      page.pointerWatch = null;
    }
    page.heldMove = null;
    if (!changed) return;
    function report(how, event) {
      var box = canvas.getBoundingClientRect();
      {{{ makeDynCall('vidd', 'changed') }}}(user, how, event.clientX - box.left, event.clientY - box.top);
    }
    // A move that goes into or out of none of the program's pointer areas
    // is held back (rt_page_pointer_areas): the program would change
    // nothing for it. `last` is the last move that went in, in client
    // pixels, as the canvas' place is, which is read again only when the
    // window changes or the page scrolls: reading it at every move would lay
    // the page out.
    var last = null;
    var place = null;
    page.placeWatch = function() { place = null; last = null; };
    window.addEventListener('resize', page.placeWatch);
    window.addEventListener('scroll', page.placeWatch, { passive: true });
    // Whether a point is as far inside or outside every area as `last`,
    // and a pixel off each edge, where the program decides.
    function sameSide(x, y, lx, ly) {
      var areas = page.pointerAreas;
      for (var i = 0; i < areas.length; i += 4) {
        var dx = Math.min(x - areas[i], areas[i] + areas[i + 2] - x);
        var dy = Math.min(y - areas[i + 1], areas[i + 1] + areas[i + 3] - y);
        if (dx > -1 && dx < 1 || dy > -1 && dy < 1) return false;
        var ldx = Math.min(lx - areas[i], areas[i] + areas[i + 2] - lx);
        var ldy = Math.min(ly - areas[i + 1], areas[i + 1] + areas[i + 3] - ly);
        if ((dx > 0 && dy > 0) !== (ldx > 0 && ldy > 0)) return false;
      }
      return true;
    }
    function holds(event) {
      if (!page.pointerAreas || !last) return false;
      if (!place) place = canvas.getBoundingClientRect();
      var x = event.clientX - place.left, y = event.clientY - place.top;
      if (!sameSide(x, y, last[0] - place.left, last[1] - place.top)) return false;
      page.heldMove = [x, y];
      return true;
    }
    // A finger's lift is its press; it leaves nothing hovered behind.
    function lifted(event) {
      if (event.pointerType === 'mouse') return;
      report(event.type === 'pointerup' ? 4 : 5, event);
      report(2, event);
    }
    watch = {
      'pointerdown': function(event) {
        if (!event.isPrimary) {
          // A second finger: the first one's touch is a pinch now.
          if (event.pointerType !== 'mouse') report(5, event);
          return;
        }
        // No text selection, no mouse events made up after a touch. The
        // browser's own scroll and zoom still come, as touch-action says.
        event.preventDefault();
        if (event.pointerType !== 'mouse') report(3, event);
        else report(event.button === 0 ? 1 : 0, event);
      },
      'pointermove': function(event) {
        if (!event.isPrimary) return;
        if (!holds(event)) {
          last = [event.clientX, event.clientY];
          page.heldMove = null;
          report(0, event);
        }
        if (page.test) page.test['moves'] = (page.test['moves'] || 0) + 1;
      },
      'pointerup': function(event) {
        if (event.isPrimary) lifted(event);
      },
      'pointercancel': function(event) {
        if (event.isPrimary) lifted(event);
      },
      'pointerleave': function(event) {
        if (event.isPrimary && event.pointerType === 'mouse') report(2, event);
      },
      // The accessible mirror tells a mouse leaving from one of its elements so.
      'mouseleave': function(event) {
        report(2, event);
      },
      // No long-press menu on the canvas.
      'contextmenu': function(event) {
        event.preventDefault();
      },
    };
    for (var type in watch) canvas.addEventListener(type, watch[type]);
    page.pointerWatch = watch;
  },

  // `changed` hears when the canvas may need other pixels: the window
  // resized or turned, the screen's pixel ratio changed (the page zoomed, the
  // window moved to another screen), the page pinch-zoomed.
  rt_page_watch_view__deps: ['$rtPage'],
  rt_page_watch_view: function(changed, user) {
    var page = rtPage;
    var watch = page.viewWatch;
    if (watch) {
      window.removeEventListener('resize', watch.report);
      if (window.visualViewport) window.visualViewport.removeEventListener('resize', watch.report);
      if (watch.ratio) watch.ratio.removeEventListener('change', watch.rearm);
      page.viewWatch = null;
    }
    if (!changed) return;
    watch = {
      ratio: null,
      report: function() {
        {{{ makeDynCall('vi', 'changed') }}}(user);
      },
      // A query matches one ratio; each change asks about the new one.
      rearm: function() {
        if (watch.ratio) watch.ratio.removeEventListener('change', watch.rearm);
        watch.ratio = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        watch.ratio.addEventListener('change', watch.rearm);
        if (page.viewWatch === watch) watch.report();
      },
    };
    window.addEventListener('resize', watch.report);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', watch.report);
    watch.rearm();
    page.viewWatch = watch;
  },

  // The box on the canvas of a frame's one call, in its record: x, y, width
  // and height into `box`.
  rt_page_call_box__deps: ['$rtPage'],
  rt_page_call_box: function(sceneWidth, sceneHeight, width, height, record, strings, box) {
    var page = rtPage;
    var call = page.reader(record, 1, strings)(0);
    var placed = call && rtCanvasCalls.place(call, page.view(sceneWidth, sceneHeight, width, height), page.assets);
    var found = placed ? rtCanvasCalls.box(page.context, placed, page) : [0, 0, 0, 0];
    HEAP32.set(found, box >> 2);
  },

  rt_page_draw__deps: ['$rtPage'],
  rt_page_draw: function(sceneWidth, sceneHeight, width, height, records, count, strings, boxes, rects, rectCount) {
    var page = rtPage;
    var test = page.test;
    ++page.frames;
    if (test) test['frames'] = page.frames;
    if (rectCount == 0) return;
    var canvas = page.canvas;
    var context = page.context;
    rtCanvasCalls.resize(canvas, width, height, page);
    rtCanvasCalls.begin(context);
    var read = page.reader(records, count, strings);
    var view = page.view(sceneWidth, sceneHeight, width, height);
    var box = HEAP32.subarray(boxes >> 2, (boxes >> 2) + 4 * count);
    var area = HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * rectCount);
    // Each call placed once, when a rectangle first needs it.
    var placed = [];
    for (var r = 0; r < rectCount; ++r) {
      var rx = area[4 * r], ry = area[4 * r + 1], rw = area[4 * r + 2], rh = area[4 * r + 3];
      context.save();
      context.beginPath();
      context.rect(rx, ry, rw, rh);
      context.clip();
      // Black until the background's fill covers it.
      context.fillStyle = '#000';
      context.fillRect(rx, ry, rw, rh);
      for (var i = 0; i < count; ++i) {
        var x = box[4 * i], y = box[4 * i + 1], w = box[4 * i + 2], h = box[4 * i + 3];
        if (w <= 0 || h <= 0 || x >= rx + rw || rx >= x + w || y >= ry + rh || ry >= y + h) continue;
        if (placed[i] === undefined) {
          var call = read(i);
          placed[i] = call && rtCanvasCalls.place(call, view, page.assets);
        }
        if (placed[i]) rtCanvasCalls.draw(context, placed[i], page);
      }
      // Restoring the clip restores the font as well.
      context.restore();
      rtCanvasCalls.forget(page);
    }
    if (++page.painted == 1) {
      performance.mark(page.name + '-first-frame');
      // The page's own line that says it is loading, if it has one.
      var loading = document.getElementById(page.name + '-loading');
      if (loading) loading.remove();
    }
    if (!test) return;
    test['painted'] = page.painted;
    test['redrawn'] = Array.from(area);
    test['scene'] = [sceneWidth, sceneHeight];
    if (!test['record']) return;
    var recorded = [];
    for (var i = 0; i < count; ++i) recorded.push(read(i));
    test['lastFrame'] = recorded;
  },

  rt_page_started_afresh__deps: ['$rtPage'],
  rt_page_started_afresh: function() {
    window.dispatchEvent(new Event(rtPage.name + '-fresh-start'));
  },

  // Called inside the event of the press that asks for it (a mouse's button
  // going down, a finger's lift, a key), which lets the page open a window.
  rt_page_open_url: function(url, length) {
    window.open(UTF8ToString(url, length), '_blank', 'noopener');
  },

  rt_page_pointer_areas__deps: ['$rtPage'],
  rt_page_pointer_areas: function(areas, count) {
    rtPage.pointerAreas = count < 0 ? null : Array.from(HEAPF64.subarray(areas >> 3, (areas >> 3) + 4 * count));
  },

  rt_page_held_move__deps: ['$rtPage'],
  rt_page_held_move: function(x, y) {
    var held = rtPage.heldMove;
    if (!held) return 0;
    rtPage.heldMove = null;
    HEAPF64[x >> 3] = held[0];
    HEAPF64[y >> 3] = held[1];
    return 1;
  },

  // The page may have drawn the program's first frame before it loaded
  // (first_frame.js beside this file) and kept the input that came meanwhile
  // (early_input.js); the program takes over from here.
  rt_page_started__deps: ['$rtPage'],
  rt_page_started: function() {
    performance.mark(rtPage.name + '-input');
    var first = window['rtFirstFrame'];
    if (first && first['started']) first['started']();
    // What came before, from the page's first script on (early_input.js).
    var early = window['rtEarlyInput'];
    if (early && early['take']) early['take'](rtPage.canvas);
  },

  rt_page_announce__deps: ['$rtPage'],
  rt_page_announce: function(line, length, fresh) {
    rtPage.say(UTF8ToString(line, length), fresh);
  },

  // The text onto the clipboard through the Clipboard API, which a browser
  // offers a page in a secure context and grants while the key that asked
  // is fresh; the line that says how it went comes once the browser answers.
  rt_page_copy__deps: ['$rtPage'],
  rt_page_copy: function(text, length, copied, copiedLength, refused, refusedLength) {
    var content = UTF8ToString(text, length);
    var done = UTF8ToString(copied, copiedLength);
    var failed = UTF8ToString(refused, refusedLength);
    var clipboard = navigator.clipboard;
    if (!clipboard || !clipboard.writeText) {
      rtPage.say(failed, 1);
      return;
    }
    clipboard.writeText(content).then(function() { rtPage.say(done, 1); }, function() { rtPage.say(failed, 1); });
  },

  rt_page_show_line__deps: ['$rtPage', '$rtMirror'],
  rt_page_show_line: function(line, length) {
    var shown = document.createElement('p');
    shown.id = rtPage.name + '-line';
    shown.textContent = UTF8ToString(line, length);
    var canvas = rtPage.canvas || document.querySelector('canvas');
    if (canvas) canvas.remove();
    var loading = document.getElementById(rtPage.name + '-loading');
    if (loading) loading.remove();
    // And its accessible mirror (web_mirror_library.js).
    if (rtMirror.root) rtMirror.root.remove();
    // Said in the live region, which shows it in place of the canvas, and
    // instead of any line still on its way there.
    var region = rtPage.liveRegion;
    rtPage.toSay = [];
    if (region) {
      region.classList.remove('unseen');
      region.replaceChildren(shown);
    } else {
      document.body.appendChild(shown);
    }
  },
});
