// The page's accessible mirror of the canvas (web_backend.cpp's describe(), beside this file):
// for each thing the scene describes, one transparent element over the
// canvas where the thing is drawn, with its ARIA role, name and states, in
// reading order; options of one group inside a radio group. A screen reader
// reads the mirror and a phone's touch exploration finds its elements; the
// drawing never learns of it. It is there from the first frame on, with no
// switch to turn it on.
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
    roles: ['button', 'radio', 'link', null, 'heading'],

    // Calls the program back: `how` is 1 (focus) or 2 (press), or a focus
    // change of the keyboard (10 + 0 out, 1 in by Tab, 2 by Shift+Tab).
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

    // Puts the browser's focus on the scene's focus, asking nothing.
    focusScene: function() {
      var target = rtMirror.focused();
      if (!target || document.activeElement === target) return;
      rtMirror.moving = true;
      try {
        target.focus({ preventScroll: true });
      } finally {
        rtMirror.moving = false;
      }
    },

    make: function(node) {
      var made = document.createElement('div');
      made.className = rtPage.name + '-mirror-node';
      made.dataset.key = node.key;
      made.style.cssText = 'position:absolute;margin:0;padding:0;border:0;overflow:hidden;color:transparent;'
        + 'background:transparent;outline:none;white-space:nowrap;font-size:1px;line-height:1px;touch-action:none;'
        + 'user-select:none;-webkit-user-select:none;pointer-events:auto;';
      made.addEventListener('click', function(event) {
        event.preventDefault();
        // A click that counts is a pointer's, whose press went to the canvas
        // as the button went down; a reader's press counts none.
        if (event.detail > 0) return;
        var entry = made.rtNode;
        if (entry && entry.pressable) rtMirror.report(2, entry.element);
      });
      return made;
    },

    update: function(made, node) {
      var old = made.rtNode || {};
      made.rtNode = node;
      if (old.role !== node.role) {
        var role = rtMirror.roles[node.role];
        if (role) made.setAttribute('role', role); else made.removeAttribute('role');
        if (role === 'heading') made.setAttribute('aria-level', '1'); else made.removeAttribute('aria-level');
      }
      if (old.name !== node.name) made.textContent = node.name;
      var attribute = function(name, value) {
        if (value === null || value === '') made.removeAttribute(name); else made.setAttribute(name, value);
      };
      if (old.description !== node.description) attribute('aria-description', node.description);
      if (old.keys !== node.keys) attribute('aria-keyshortcuts', node.keys);
      var toggle = ['', 'false', 'true'];
      if (old.expanded !== node.expanded) attribute('aria-expanded', toggle[node.expanded]);
      if (old.checked !== node.checked) attribute('aria-checked', toggle[node.checked]);
      if (old.focusable !== node.focusable) {
        if (node.focusable) made.tabIndex = -1; else made.removeAttribute('tabindex');
      }
      var tab = node.focused ? '0' : node.focusable ? '-1' : null;
      if (tab !== null && made.getAttribute('tabindex') !== tab) made.setAttribute('tabindex', tab);
      var style = made.style;
      var left = node.x + 'px', top = node.y + 'px', width = node.width + 'px', height = node.height + 'px';
      if (style.left !== left) style.left = left;
      if (style.top !== top) style.top = top;
      if (style.width !== width) style.width = width;
      if (style.height !== height) style.height = height;
    },

    // Puts `wanted` into `parent` in this order, moving only what stands
    // elsewhere.
    order: function(parent, wanted) {
      var at = parent.firstChild;
      for (var i = 0; i < wanted.length; ++i) {
        if (at === wanted[i]) {
          at = at.nextSibling;
        } else {
          parent.insertBefore(wanted[i], at);
        }
      }
      while (at) {
        var next = at.nextSibling;
        parent.removeChild(at);
        at = next;
      }
    },

    apply: function(nodes) {
      var mirror = rtMirror;
      var root = mirror.root;
      var canvas = rtPage.canvas;
      // The mirror lies over the canvas.
      var place = { left: canvas.offsetLeft + 'px', top: canvas.offsetTop + 'px',
        width: canvas.clientWidth + 'px', height: canvas.clientHeight + 'px' };
      for (var side in place) if (root.style[side] !== place[side]) root.style[side] = place[side];

      var hadFocus = mirror.contains(document.activeElement);
      mirror.moving = true;
      try {
        var byKey = {};
        var groups = {};
        var top = [];
        var members = {};
        mirror.focusKey = null;
        nodes.forEach(function(node) {
          var made = mirror.byKey[node.key] || mirror.make(node);
          mirror.update(made, node);
          byKey[node.key] = made;
          if (node.focused) mirror.focusKey = node.key;
          if (node.role === 1 && node.group) {
            var group = groups[node.group];
            if (!group) {
              group = mirror.groups[node.group];
              if (!group) {
                group = document.createElement('div');
                group.setAttribute('role', 'radiogroup');
                group.setAttribute('aria-label', node.group);
              }
              groups[node.group] = group;
              members[node.group] = [];
              top.push(group);
            }
            members[node.group].push(made);
          } else {
            top.push(made);
          }
        });
        for (var name in groups) mirror.order(groups[name], members[name]);
        mirror.order(root, top);
        mirror.byKey = byKey;
        mirror.groups = groups;
      } finally {
        mirror.moving = false;
      }
      if (hadFocus || mirror.hasKeys) mirror.focusScene();
    },
  },

  rt_page_mirror_attach__deps: ['$rtMirror', '$rtPage'],
  rt_page_mirror_attach: function(ask, user) {
    var mirror = rtMirror;
    var canvas = rtPage.canvas;
    var root = document.createElement('div');
    root.id = rtPage.name + '-mirror';
    // Events pass through it onto the canvas, except where an element is.
    root.style.cssText = 'position:absolute;left:0;top:0;width:0;height:0;overflow:hidden;pointer-events:none;';
    canvas.insertAdjacentElement('afterend', root);
    mirror.root = root;
    mirror.ask = function(how, element) {
      {{{ makeDynCall('vidi', 'ask') }}}(user, how, element);
    };
    // The picture says nothing a reader needs: the mirror says it all, and
    // the canvas is no stop of the Tab order.
    canvas.setAttribute('aria-hidden', 'true');
    canvas.removeAttribute('role');
    canvas.tabIndex = -1;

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

  rt_page_mirror_node__deps: ['$rtMirror'],
  rt_page_mirror_node: function(element, part, role, name, nameLength, description, descriptionLength, keys, keysLength,
      group, groupLength, expanded, checked, focusable, focused, x, y, width, height) {
    rtMirror.incoming.push({
      key: element + ':' + part, element: element, pressable: part === 0 && width > 0 && height > 0, role: role,
      name: UTF8ToString(name, nameLength), description: UTF8ToString(description, descriptionLength),
      keys: UTF8ToString(keys, keysLength), group: UTF8ToString(group, groupLength),
      expanded: expanded, checked: checked, focusable: !!focusable, focused: !!focused,
      x: x, y: y, width: width, height: height,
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
