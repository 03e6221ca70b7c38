// The elements of the canvas' accessible mirror, made and kept up to date
// from the scene's description: shared by the program's mirror
// (web_mirror_library.js, which gets it ahead of itself) and the mirror of
// the first frame that the page builds before the program has loaded
// (first_mirror.js), so that the program takes over the same elements.
//
// A node: `key` ("element:part"), `element`, `part`, `role` (reader.h's
// order), `name`, `description`, `keys`, `group`, `expanded` and `checked`
// (0 none, 1 off, 2 on), `focusable`, `focused`, its box in CSS pixels
// of the canvas, `x`, `y`, `width`, `height`, and the font family and size
// (CSS pixels) that its largest text is drawn in, `family` and `textSize`
// (0 where it draws none).
//
// A mirror: `name` (the page's), `root`, `byKey` and `groups` (the group
// elements by name), `focusKey`.
var rtMirrorNodes = {
  roles: ['button', 'menuitemradio', 'link', null, 'heading'],
  // The roles whose elements a press does something to: only they hear
  // clicks, so that a reader does not call the texts clickable.
  pressed: [true, true, true, false, false],

  // The mirror's root, over the canvas: the one the page made, or a new one.
  root: function (name, canvas) {
    var root = document.getElementById(name + '-mirror');
    if (root) return root;
    root = document.createElement('div');
    root.id = name + '-mirror';
    // Events pass through it onto the canvas, except where an element is.
    root.style.cssText = 'position:absolute;left:0;top:0;width:0;height:0;overflow:hidden;pointer-events:none;';
    canvas.insertAdjacentElement('afterend', root);
    // The picture says nothing a reader needs: the mirror says it all, and
    // the canvas is no stop of the Tab order.
    canvas.setAttribute('aria-hidden', 'true');
    canvas.removeAttribute('role');
    canvas.tabIndex = -1;
    return root;
  },

  make: function (name, node) {
    var made = document.createElement('div');
    made.className = name + '-mirror-node';
    made.dataset.key = node.key;
    // A pinch may start on it, as on the canvas: the browser zooms, and a
    // tap reaches the canvas without the double tap's wait.
    made.style.cssText = 'position:absolute;margin:0;padding:0;border:0;overflow:hidden;color:transparent;'
      + 'background:transparent;outline:none;white-space:nowrap;font-size:1px;line-height:1px;touch-action:manipulation;'
      + 'user-select:none;-webkit-user-select:none;pointer-events:auto;';
    return made;
  },

  // Brings `made` to `node`, changing only what differs. `onClick` hears
  // the clicks of a node that a press does something to. With `labelled`,
  // the name is a label rather than text, which lays nothing out.
  update: function (made, node, onClick, labelled) {
    var old = made.rtNode || {};
    made.rtNode = node;
    if (old.role !== node.role) {
      var role = rtMirrorNodes.roles[node.role];
      if (role) made.setAttribute('role', role); else made.removeAttribute('role');
      if (role === 'heading') made.setAttribute('aria-level', '1'); else made.removeAttribute('aria-level');
    }
    if (labelled) {
      if (old.name !== node.name) made.setAttribute('aria-label', node.name);
    } else if (old.name !== node.name || made.hasAttribute('aria-label')) {
      made.textContent = node.name;
      made.removeAttribute('aria-label');
    }
    var attribute = function (name, value) {
      if (value === null || value === '') made.removeAttribute(name); else made.setAttribute(name, value);
    };
    if (old.description !== node.description) attribute('aria-description', node.description);
    if (old.keys !== node.keys) attribute('aria-keyshortcuts', node.keys);
    var toggle = ['', 'false', 'true'];
    if (old.expanded !== node.expanded) attribute('aria-expanded', toggle[node.expanded]);
    if (old.checked !== node.checked) attribute('aria-checked', toggle[node.checked]);
    var tab = node.focused ? '0' : node.focusable ? '-1' : null;
    if (tab === null) {
      if (made.hasAttribute('tabindex')) made.removeAttribute('tabindex');
    } else if (made.getAttribute('tabindex') !== tab) {
      made.setAttribute('tabindex', tab);
    }
    var listens = node.pressable && rtMirrorNodes.pressed[node.role] ? onClick : null;
    if (made.rtClick !== listens) {
      if (made.rtClick) made.removeEventListener('click', made.rtClick);
      if (listens) made.addEventListener('click', listens);
      made.rtClick = listens;
    }
    var style = made.style;
    // The text stands as large as it is drawn, in the face it is drawn in,
    // for what reads the page's text: its legibility, find in page and
    // translation, and the largest contentful paint, which takes no text
    // that is wholly transparent: it is painted at an alpha of 0.004 (one
    // step of 255), which no pixel shows; the canvas shows it.
    var drawn = !labelled && node.textSize > 0;
    var size = drawn ? node.textSize + 'px' : '1px';
    var lineHeight = drawn ? node.height + 'px' : '1px';
    var family = drawn ? (node.family ? '"' + node.family + '", ' : '') + 'sans-serif' : '';
    var colour = drawn ? 'rgba(0, 0, 0, 0.004)' : 'transparent';
    if (style.fontSize !== size) style.fontSize = size;
    if (style.lineHeight !== lineHeight) style.lineHeight = lineHeight;
    if (style.fontFamily !== family) style.fontFamily = family;
    if (style.color !== colour) style.color = colour;
    var left = node.x + 'px', top = node.y + 'px', width = node.width + 'px', height = node.height + 'px';
    if (style.left !== left) style.left = left;
    if (style.top !== top) style.top = top;
    if (style.width !== width) style.width = width;
    if (style.height !== height) style.height = height;
  },

  // Puts `wanted` first in `parent`, in this order, moving only what stands
  // elsewhere; what else it holds is left after them. Returns that.
  order: function (parent, wanted) {
    var at = parent.firstChild;
    for (var i = 0; i < wanted.length; ++i) {
      if (at === wanted[i]) {
        at = at.nextSibling;
      } else {
        parent.insertBefore(wanted[i], at);
      }
    }
    var left = [];
    for (; at; at = at.nextSibling) left.push(at);
    return left;
  },

  // Brings the mirror to `nodes`, in reading order, the options of a group
  // inside a menu named by the group. It returns a function that finishes
  // the change, to be called once the browser's focus is where the nodes
  // say: until then the element that had the focus keeps its old states,
  // and what has gone stays, so that a reader hears each change with the
  // element it then focuses, not alone on the one it leaves.
  apply: function (mirror, nodes, onClick, labelled) {
    var root = mirror.root;
    var canvas = root.previousElementSibling;
    // The mirror lies over the canvas.
    if (canvas) {
      var place = { left: canvas.offsetLeft + 'px', top: canvas.offsetTop + 'px',
        width: canvas.clientWidth + 'px', height: canvas.clientHeight + 'px' };
      for (var side in place) if (root.style[side] !== place[side]) root.style[side] = place[side];
    }
    var active = document.activeElement;
    var later = [];
    var byKey = {};
    var groups = {};
    var top = [];
    var members = {};
    mirror.focusKey = null;
    // What a scene restart makes anew (the same thing in the same place
    // under a new element) keeps its element, so that a reader does not
    // hear the focus come again to what it was on.
    var wanted = {};
    nodes.forEach(function (node) { wanted[node.key] = true; });
    var unclaimed = [];
    for (var key in mirror.byKey) if (!wanted[key]) unclaimed.push(mirror.byKey[key]);
    var same = function (a, b) {
      return a.part === b.part && a.role === b.role && a.name === b.name && a.description === b.description
        && a.keys === b.keys && a.group === b.group && a.expanded === b.expanded && a.checked === b.checked
        && a.focusable === b.focusable && a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;
    };
    var claim = function (node) {
      for (var i = 0; i < unclaimed.length; ++i) {
        if (unclaimed[i].rtNode && same(unclaimed[i].rtNode, node)) {
          var found = unclaimed[i];
          unclaimed.splice(i, 1);
          found.dataset.key = node.key;
          return found;
        }
      }
      return null;
    };
    nodes.forEach(function (node) {
      var made = mirror.byKey[node.key] || claim(node) || rtMirrorNodes.make(mirror.name, node);
      if (made === active && !node.focused) later.push([made, node]); else rtMirrorNodes.update(made, node, onClick, labelled);
      byKey[node.key] = made;
      if (node.focused) mirror.focusKey = node.key;
      if (node.role === 1 && node.group) {
        var group = groups[node.group];
        if (!group) {
          group = mirror.groups[node.group];
          if (!group) {
            group = document.createElement('div');
            group.setAttribute('role', 'menu');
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
    var gone = [];
    for (var name in groups) gone = gone.concat(rtMirrorNodes.order(groups[name], members[name]));
    gone = gone.concat(rtMirrorNodes.order(root, top));
    mirror.byKey = byKey;
    mirror.groups = groups;
    return function () {
      later.forEach(function (pair) { rtMirrorNodes.update(pair[0], pair[1], onClick, labelled); });
      gone.forEach(function (element) { if (element.parentNode) element.parentNode.removeChild(element); });
    };
  },
};
