// The page's accessible mirror of the canvas (web_backend.cpp's describe(), beside this file):
// for each thing the scene describes, one transparent element over the
// canvas where the thing is drawn, with its ARIA role, name and states, in
// reading order; the options of one group inside a menu, as radio items,
// which a screen reader keeps in its focus mode, so that the letter keys
// come through to choose (mirror_nodes.js makes the elements). A screen
// reader reads the mirror and a phone's touch exploration finds its
// elements; the drawing never learns of it. It is there from the first
// frame on, with no switch to turn it on: the page builds the first frame's
// mirror while it loads (first_mirror.js), focused where the program starts,
// so that a reader finds the focus on the first control when the page has
// loaded, and the program's elements take its place.
//
// The browser's focus rests on the mirror's element of the scene's focus,
// and follows it: the keys that reach that element go on to the canvas, and
// a reader that moves the focus itself, or presses an element (a click
// event on it), asks the scene to do the same. Only the focused element is
// in the page's Tab order, so Tab past either end of the scene's stops goes
// on to the rest of the page. Pointer events on the elements go on to the
// canvas, whose handlers see them as their own.

mergeInto(LibraryManager.library, {
  $rtMirror__deps: ['$rtPage'],
  $rtMirror: {
    name: '',
    root: null,
    // Element by key ("element:part"), and the key of the focused one.
    byKey: {},
    groups: {},
    focusKey: null,
    // The nodes of the description being received.
    incoming: null,
    // The program's focus is wanted on the page: set once the canvas is
    // given the keys, until they go elsewhere.
    hasKeys: false,
    // While the page itself moves the focus, which asks nothing of the scene.
    moving: false,
    // The first description waits until the first frame is on the screen.
    shown: false,
    pending: null,
    ask: null,
    watch: null,
    first: null,

    // Calls the program back: `how` is 1 (focus) or 2 (press).
    report: function(how, element) {
      if (rtMirror.ask) rtMirror.ask(how, element);
    },

    contains: function(node) {
      var root = rtMirror.root;
      return !!(node && root && root.contains(node));
    },

    focused: function() {
      var key = rtMirror.focusKey;
      return key ? rtMirror.byKey[key] : null;
    },

    // Puts the browser's focus on the scene's focus, asking nothing. Where
    // the page scrolls (a canvas taller than the window), the focused
    // element is brought into view, as far as it must be and no further.
    focusScene: function() {
      var target = rtMirror.focused();
      if (!target || document.activeElement === target) return;
      rtMirror.moving = true;
      try {
        target.focus({ preventScroll: true });
        target.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      } finally {
        rtMirror.moving = false;
      }
    },

    // A click that counts is a pointer's, whose press went to the canvas as
    // the button went down; a reader's press counts none.
    clicked: function(event) {
      event.preventDefault();
      if (event.detail > 0) return;
      var entry = event.currentTarget.rtNode;
      if (entry && entry.pressable) rtMirror.report(2, entry.element);
    },

    apply: function(nodes) {
      var mirror = rtMirror;
      var hadFocus = mirror.contains(document.activeElement);
      var finish;
      mirror.moving = true;
      try {
        finish = rtMirrorNodes.apply(mirror, nodes, mirror.clicked, false);
      } finally {
        mirror.moving = false;
      }
      if (hadFocus || mirror.hasKeys) mirror.focusScene();
      mirror.moving = true;
      try {
        finish();
      } finally {
        mirror.moving = false;
      }
    },
  },

  rt_page_mirror_attach__deps: ['$rtMirror', '$rtPage'],
  rt_page_mirror_attach: function(ask, user) {
    var mirror = rtMirror;
    var canvas = rtPage.canvas;
    mirror.name = rtPage.name;
    var root = rtMirrorNodes.root(rtPage.name, canvas);
    mirror.root = root;
    mirror.ask = function(how, element) {
      {{{ makeDynCall('vidi', 'ask') }}}(user, how, element);
    };
    // The first frame's mirror, if the page built one while the program
    // loaded: its elements give way to the program's own, which take the
    // focus from them, so that a reader says where it is.
    var first = window['rtFirstFrame'] && window['rtFirstFrame']['mirror'];
    mirror.first = first && first['root'] === root ? first : null;

    // Keys go on to the canvas, whose handler takes them or leaves them to
    // the browser (a Tab off either end), as if they had come to it.
    root.addEventListener('keydown', function(event) {
      var copy = new KeyboardEvent('keydown', {
        key: event.key, code: event.code, location: event.location, repeat: event.repeat,
        ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey, metaKey: event.metaKey,
        bubbles: true, cancelable: true,
      });
      if (!canvas.dispatchEvent(copy)) event.preventDefault();
    });
    // So do pointer events, handed straight to the canvas' own handlers,
    // which place them by their position, where they happened. A copy
    // dispatched to the canvas would cost a new event (two, with the mouse
    // event a browser makes of each pointer event) at every move over an
    // element, where most moves change nothing.
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'contextmenu'].forEach(function(type) {
      root.addEventListener(type, function(event) {
        var watch = rtPage.pointerWatch;
        if (watch && watch[type]) watch[type](event);
      }, { passive: false });
    });
    // Moving from the canvas onto the mirror, or back, is no leaving.
    ['mouseleave', 'mouseout', 'pointerleave', 'pointerout'].forEach(function(type) {
      document.addEventListener(type, function(event) {
        var to = event.relatedTarget;
        if (event.target === canvas && mirror.contains(to)) event.stopImmediatePropagation();
        // Off an element and out of both: the canvas hears the pointer leave.
        if (type === 'mouseleave' && event.target.rtNode && to !== canvas && !mirror.contains(to)) {
          canvas.dispatchEvent(new MouseEvent('mouseleave', event));
        }
      }, true);
    });
  },

  rt_page_mirror_begin__deps: ['$rtMirror'],
  rt_page_mirror_begin: function() {
    rtMirror.incoming = [];
  },

  rt_page_mirror_node__deps: ['$rtMirror', '$rtPage'],
  rt_page_mirror_node: function(element, part, role, name, nameLength, description, descriptionLength, keys, keysLength,
      group, groupLength, expanded, checked, focusable, focused, x, y, width, height, face, faceLength, textSize) {
    var drawnIn = rtPage.facesByName[UTF8ToString(face, faceLength)];
    rtMirror.incoming.push({
      key: element + ':' + part, element: element, pressable: part === 0 && width > 0 && height > 0, role: role,
      name: UTF8ToString(name, nameLength), description: UTF8ToString(description, descriptionLength),
      keys: UTF8ToString(keys, keysLength), group: UTF8ToString(group, groupLength),
      expanded: expanded, checked: checked, focusable: !!focusable, focused: !!focused,
      x: x, y: y, width: width, height: height,
      family: drawnIn ? drawnIn.family : '', textSize: textSize,
    });
  },

  rt_page_mirror_end__deps: ['$rtMirror'],
  rt_page_mirror_end: function() {
    var mirror = rtMirror;
    var nodes = mirror.incoming;
    mirror.incoming = null;
    if (mirror.shown) {
      mirror.apply(nodes);
      return;
    }
    // The first: laid out once the first frame is on the screen, as the
    // live region is, so that its text does not hold the frame back.
    var first = mirror.pending === null;
    mirror.pending = nodes;
    if (!first) return;
    requestAnimationFrame(function() {
      setTimeout(function() {
        mirror.shown = true;
        var latest = mirror.pending;
        mirror.pending = null;
        mirror.apply(latest);
      });
    });
  },

  // The keyboard comes to the scene: its focus gets the browser's, now or
  // once the mirror is there.
  rt_page_mirror_take_keys__deps: ['$rtMirror'],
  rt_page_mirror_take_keys: function() {
    rtMirror.hasKeys = true;
    rtMirror.focusScene();
  },

  // Watches the browser's focus in and out of the mirror: `changed` hears 1
  // when the mirror gets it by Tab, 2 by Shift+Tab, 0 when it goes
  // elsewhere. A focus that comes from outside without a Tab is taken to
  // come the way the keyboard went out, and forwards at first.
  // A focus that moves within the mirror, or comes without a Tab, is a
  // reader's and asks for the scene's focus on that element.
  rt_page_mirror_watch_focus__deps: ['$rtMirror'],
  rt_page_mirror_watch_focus: function(changed, user) {
    var mirror = rtMirror;
    var root = mirror.root;
    var watch = mirror.watch;
    if (watch) {
      window.removeEventListener('keydown', watch.key, true);
      root.removeEventListener('focusin', watch.focusin);
      root.removeEventListener('focusout', watch.focusout);
      mirror.watch = null;
    }
    if (!changed) return;
    // The program listens from now on: the presses made on the first
    // frame's mirror while it loaded reach it first.
    if (mirror.first) {
      mirror.first['take'](function(element) { mirror.report(2, element); });
      mirror.first = null;
    }
    var backwards = false;
    var tabbed = false;
    var away = false;
    function report(how) {
      {{{ makeDynCall('vii', 'changed') }}}(user, how);
    }
    watch = {
      key: function(event) {
        if (event.key !== 'Tab') return;
        backwards = event.shiftKey;
        tabbed = true;
        setTimeout(function() { tabbed = false; });
      },
      focusin: function(event) {
        var back = away;
        away = false;
        if (mirror.moving || back) return;
        var entry = event.target.rtNode;
        var from = event.relatedTarget;
        if (!mirror.contains(from) && (tabbed || !entry)) {
          mirror.hasKeys = true;
          report(backwards ? 2 : 1);
          return;
        }
        mirror.hasKeys = true;
        if (entry && entry.focusable && !entry.focused) mirror.report(1, entry.element);
      },
      focusout: function(event) {
        if (mirror.moving) return;
        var to = event.relatedTarget;
        if (mirror.contains(to)) return;
        if (!to && mirror.contains(document.activeElement)) {
          away = true;
          return;
        }
        // The window lost the focus with the mirror still the page's focus.
        setTimeout(function() {
          if (mirror.contains(document.activeElement)) {
            away = true;
            return;
          }
          mirror.hasKeys = false;
          report(0);
        });
      },
    };
    window.addEventListener('keydown', watch.key, true);
    root.addEventListener('focusin', watch.focusin);
    root.addEventListener('focusout', watch.focusout);
    mirror.watch = watch;
  },
});
