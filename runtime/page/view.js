// The core's view (runtime/core/view.h) for the page's own script, which
// places the calls of every frame by it (canvas_calls.js), the program's and
// the first frame drawn before the program has loaded: where the scene
// stands on a surface of another size, by the same rounding rule, so that
// the page draws where the core maps the pointer and the mirror.
// tests/view_test.cpp holds the two equal on every size.
function rtView(scene, surface) {
  var sceneWidth = Math.max(1, scene[0]), sceneHeight = Math.max(1, scene[1]);
  var width = Math.max(1, surface[0]), height = Math.max(1, surface[1]);
  var scale = Math.min(width / sceneWidth, height / sceneHeight);
  // The nearest whole pixel, halves away from zero.
  var whole = function (value) {
    return value < 0 ? -Math.round(-value) : Math.round(value);
  };
  var view = {
    surface: [width, height],
    scale: scale,
    whole: whole,
    length: function (sceneLength) {
      var scaled = whole(sceneLength * scale);
      if (scaled == 0 && sceneLength != 0) return sceneLength > 0 ? 1 : -1;
      return scaled;
    },
  };
  var shownWidth = Math.min(width, view.length(sceneWidth));
  var shownHeight = Math.min(height, view.length(sceneHeight));
  view.area = [Math.floor((width - shownWidth) / 2), Math.floor((height - shownHeight) / 2), shownWidth, shownHeight];
  view.x = function (sceneX) { return view.area[0] + whole(sceneX * scale); };
  view.y = function (sceneY) { return view.area[1] + whole(sceneY * scale); };
  view.exactX = function (sceneX) { return view.area[0] + sceneX * scale; };
  view.rect = function (r) { return [view.x(r[0]), view.y(r[1]), view.length(r[2]), view.length(r[3])]; };
  return view;
}

// View::surface_for: the surface that shows the scene whole on a window of
// `window`'s size at no less than `least` surface pixels per scene pixel,
// never wider than the window, taller where the scene then needs it.
function rtViewSurface(scene, window, least) {
  var fitted = rtView(scene, window);
  var sceneWidth = Math.max(1, scene[0]), sceneHeight = Math.max(1, scene[1]);
  var scale = Math.min(fitted.surface[0] / sceneWidth, Math.max(fitted.scale, least));
  return [fitted.surface[0], Math.max(fitted.surface[1], Math.ceil(sceneHeight * scale - 1e-9))];
}
