// The page on every screen it is made for: phones and tablets held either
// way, emulated with touch, and a 1280 x 720 window zoomed to 100, 200 and
// 400 % (the same window seen at half and a quarter the CSS pixels, at two
// and four times the pixel ratio). Each gets its arrangement, its text and
// its targets large enough, nothing laid over anything else, no scrolling
// across, and the typical use by taps or clicks.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const session = h.pageSession();
const { landscape, wide, portrait } = h.ARRANGEMENTS;

const PICTURES = { main_button: [200, 32], gender_option: [160, 32], letter_option: [32, 32], no_preference_option: [128, 32], maker_mark: [48, 48] };

// Every picture and line of the frame with its box in scene pixels, the
// lines' glyphs measured in the page with the program's own faces.
async function boxes(page, frame) {
  const pictures = h.images(frame).map((call) => ({ what: call.image, kind: 'picture', box: [...call.at, ...PICTURES[call.image]] }));
  const lines = await page.evaluate((texts) => {
    const context = document.createElement('canvas').getContext('2d');
    return texts.map((call) => {
      context.font = `${call.font === 'font_VerdanaTwelve' ? 12 : 24}px "corvella-${call.font}"`;
      const m = context.measureText(call.text);
      const left = call.align === 'left' ? call.at[0] : call.align === 'center' ? call.at[0] - m.width / 2 : call.at[0] - m.width;
      const baseline = call.at[1] + m.fontBoundingBoxAscent;
      return { what: call.text, kind: call.colour[0] === 0 ? 'caption' : 'line',
        box: [left, baseline - m.actualBoundingBoxAscent, m.width, m.actualBoundingBoxAscent + m.actualBoundingBoxDescent] };
    });
  }, h.texts(frame));
  return [...pictures, ...lines];
}

const overlap = (a, b) => a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
const inside = (a, b) => a[0] >= b[0] && a[1] >= b[1] && a[0] + a[2] <= b[0] + b[2] && a[1] + a[3] <= b[1] + b[3];

// Nothing runs off the scene, and nothing lies over anything else but a
// caption on its own picture.
function laidOut(all, scene, what) {
  const problems = [];
  for (const [i, a] of all.entries()) {
    if (!inside(a.box, [0, 0, scene.width, scene.height])) problems.push(`${a.what} runs off the scene`);
    for (const b of all.slice(i + 1)) {
      if (!overlap(a.box, b.box)) continue;
      const [caption, picture] = a.kind === 'caption' ? [a, b] : [b, a];
      if (caption.kind === 'caption' && picture.kind === 'picture' && inside(caption.box, picture.box)) continue;
      problems.push(`${a.what} over ${b.what}`);
    }
  }
  assert.deepEqual(problems, [], what);
}

// A tap (or a click) on a scene point, the page scrolled first where the
// point lies below or above the window.
async function press(corvella, arrangement, point, touch) {
  const page = corvella.page;
  let at = (await h.placing(page, arrangement.scene)).point(point);
  const height = await page.evaluate(() => window.innerHeight);
  if (at[1] < 8 || at[1] > height - 8) {
    await page.evaluate((by) => window.scrollBy(0, by), at[1] - height / 2);
    at = (await h.placing(page, arrangement.scene)).point(point);
  }
  const before = await corvella.frames();
  if (touch) await page.touchscreen.tap(...at);
  else await page.mouse.click(...at);
  await corvella.waitForFrames(before + 1);
}

const onButton = (at) => h.buttonMiddle(at);
const onOption = (at, width) => h.optionMiddle(at, width);

// The typical use, each screen on the way laid out clear: the gender panel,
// "Female", the letter panel, "M", a name, and both panels below it.
async function typicalUse(corvella, arrangement, touch, what) {
  const page = corvella.page;
  const screen = (gender, letter, layout) => h.screenIs(gender, letter, layout, arrangement);
  const frames = [await corvella.waitForFrame(screen('Male', 'No Preference', 'default'), `${what}: the start screen`)];
  await press(corvella, arrangement, onButton(arrangement.gender), touch);
  frames.push(await corvella.waitForFrame(screen('Male', 'No Preference', 'gender panel'), `${what}: the gender panel`));
  await press(corvella, arrangement, onOption(arrangement.genderOption(1), 160), touch);
  await corvella.waitForFrame(screen('Female', 'No Preference', 'default'), `${what}: "Female"`);
  await press(corvella, arrangement, onButton(arrangement.layouts.default[0]), touch);
  frames.push(await corvella.waitForFrame(screen('Female', 'No Preference', 'letter panel'), `${what}: the letter panel`));
  await press(corvella, arrangement, onOption(arrangement.letterOption(12), 28), touch);
  await corvella.waitForFrame(screen('Female', 'M', 'default'), `${what}: "M"`);
  await press(corvella, arrangement, onButton(arrangement.layouts.default[1]), touch);
  const shown = await corvella.waitForFrame((frame) => h.texts(frame).some((call) => call.text.startsWith('What about')) || 'no name', `${what}: a name`);
  const line = h.texts(shown).filter((call) => call.font === 'font_BabyBumpTwentyFour' && call.text.endsWith('?'))
    .map((call) => call.text).join(' ').replace(/^What about /, '');
  assert.ok((await h.names('Female', 'M')).has(line.slice(0, -1)), `${what}: the name is "${line}"`);
  assert.equal(h.texts(shown).filter((call) => call.font === 'font_BabyBumpTwentyFour' && call.at[1] > 40).length, arrangement.lines, `${what}: its lines`);
  frames.push(shown);
  await press(corvella, arrangement, onButton(arrangement.layouts.default[0]), touch);
  frames.push(await corvella.waitForFrame(screen('Female', 'M', 'letter panel'), `${what}: the letter panel below the name`));
  await press(corvella, arrangement, onButton(arrangement.gender), touch);
  frames.push(await corvella.waitForFrame(screen('Female', 'M', 'gender panel'), `${what}: the gender panel below the name`));
  for (const [i, frame] of frames.entries()) laidOut(await boxes(page, frame), arrangement.scene, `${what}: screen ${i}`);
  return frames;
}

// The smallest line and the smallest picture of the frames in CSS pixels,
// and how far the page scrolls down and across.
async function measure(corvella, arrangement, frames) {
  const page = corvella.page;
  const { cssPerScene } = await h.placing(page, arrangement.scene);
  const targets = frames.flatMap((frame) => h.images(frame).map((call) => Math.min(...PICTURES[call.image])));
  const scrolls = await page.evaluate(() => {
    const root = document.documentElement;
    return { down: root.scrollHeight - root.clientHeight, across: root.scrollWidth - root.clientWidth };
  });
  return { text: 12 * cssPerScene, target: Math.min(...targets) * cssPerScene, ...scrolls };
}

const SCREENS = [
  ['280 x 653', portrait, 2],
  ['320 x 568', portrait, 2],
  ['390 x 844', portrait, 3],
  ['844 x 390', wide, 3],
  ['568 x 320', wide, 2],
  ['768 x 1024', portrait, 2],
  ['1024 x 768', wide, 2],
];

for (const [name, arrangement, ratio] of SCREENS) {
  test(`a touch screen of ${name}: the ${arrangement.name} arrangement, text and targets large enough, used by taps, a slide off and a pinch pressing nothing`, async (t) => {
    const [width, height] = name.split(' x ').map(Number);
    const { corvella } = await session.open(t, { viewport: { width, height }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
    const page = corvella.page;
    await corvella.waitForFrame(h.screenIs('Male', 'No Preference', 'default', arrangement), 'the start screen');
    assert.deepEqual(await page.evaluate(() => window.corvellaTest.scene), [arrangement.scene.width, arrangement.scene.height]);
    const frames = await typicalUse(corvella, arrangement, true, name);
    const sizes = await measure(corvella, arrangement, frames);
    assert.ok(sizes.text >= 16, `the smallest text is ${sizes.text} CSS px`);
    assert.ok(sizes.target >= 44, `the smallest target is ${sizes.target} CSS px`);
    assert.equal(sizes.across, 0, 'the page scrolls across');
    // A tall screen's height is used, the page scrolling where it is short.
    const { rect } = await h.placing(page, arrangement.scene);
    const shownHeight = rect([0, 0, arrangement.scene.width, arrangement.scene.height])[3];
    if (height > width) assert.ok(shownHeight >= 0.95 * height, `the scene is ${shownHeight} of ${height} CSS px high`);

    // The gender panel is open below the name. A finger slid off "Male", and
    // a pinch started on "Undetermined", press nothing; the pinch zooms.
    await page.evaluate(() => window.scrollTo(0, 0));
    const placed = await h.placing(page, arrangement.scene);
    const male = placed.point(onOption(arrangement.genderOption(0), 160));
    await h.fingers(page, [[male, [male[0] + 120, male[1] + 90]]]);
    const [x, y] = placed.point(onOption(arrangement.genderOption(2), 160));
    const before = await corvella.frames();
    await h.fingers(page, [[[x - 4, y], [Math.max(1, x - 70), Math.max(1, y - 50)]], [[x + 4, y], [x + 70, y + 50]]]);
    await page.waitForFunction(() => window.visualViewport.scale > 1.05);
    await corvella.waitForFrames(before + 1);
    await corvella.waitForFrame(h.screenIs('Female', 'M', 'gender panel', arrangement), 'the screen as the slide and the pinch found it');
  });
}

// The same window zoomed: the smallest text on the screen grows with the
// zoom, and where the scene no longer fits, the page scrolls down.
test('a 1280 x 720 window at 100, 200 and 400 %: the text grows with the zoom, used by clicks', async (t) => {
  const onScreen = {};
  for (const [zoom, arrangement] of [[1, landscape], [2, wide], [4, portrait]]) {
    const { context, corvella } = await session.open(t, { viewport: { width: 1280 / zoom, height: 720 / zoom }, deviceScaleFactor: zoom });
    const what = `at ${zoom * 100} %`;
    const frames = await typicalUse(corvella, arrangement, false, what);
    const sizes = await measure(corvella, arrangement, frames);
    onScreen[zoom] = sizes.text * zoom;
    assert.ok(sizes.text >= 16, `${what} the smallest text is ${sizes.text} CSS px`);
    assert.equal(sizes.across, 0, `${what} the page scrolls across`);
    if (zoom === 4) {
      assert.ok(sizes.down > 0, `${what} the page does not scroll down`);
      // The keyboard's focus is brought into view where it goes.
      await corvella.page.evaluate(() => window.scrollTo(0, 0));
      for (const name of ['Gender: Female', 'Letter: M', 'Generate A New Name']) {
        const before = await corvella.frames();
        await corvella.page.keyboard.press('Tab');
        await corvella.waitForFrames(before + 1);
        const box = await corvella.page.getByRole('button', { name, exact: true }).boundingBox();
        assert.ok(box && box.y >= -1 && box.y + box.height <= 181, `${what} the focus on "${name}" at ${JSON.stringify(box)}, out of view`);
      }
    }
    await context.close();
  }
  assert.ok(onScreen[2] >= 2 * onScreen[1] - 1e-9, `text ${onScreen[1]} screen px at 100 %, ${onScreen[2]} at 200 %`);
  assert.ok(onScreen[4] >= 4 * onScreen[1] - 1e-9, `text ${onScreen[1]} screen px at 100 %, ${onScreen[4]} at 400 %`);
});
