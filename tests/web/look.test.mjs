// What the canvas shows, read back from its pixels: text where the desktop
// puts it, at 1x and 2x, pictures pixel-doubled, and the letterbox.

import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const session = h.pageSession();
let faces;

before(async () => {
  faces = { font_VerdanaTwelve: await h.faceMetrics(h.BODY_FONT), font_BabyBumpTwentyFour: await h.faceMetrics(h.TITLE_FONT) };
});

const start = async (t, options) => (await session.open(t, options)).corvella;

// The rows of `rows` that hold a pixel for which `ink` is true, as
// [first, last] offsets, or null.
function inkRows(rows, ink) {
  const found = rows.map((row) => row.some(ink));
  const first = found.indexOf(true);
  return first < 0 ? null : [first, found.lastIndexOf(true)];
}

// Lines without descenders, so that their ink ends on the baseline.
const LINES = [
  { text: 'Male', font: 'font_VerdanaTwelve', size: 12, at: [228, 116], width: 40, ink: ([r, g, b]) => Math.max(r, g, b) < 110 },
  { text: 'Generate A New Name', font: 'font_VerdanaTwelve', size: 12, at: [228, 244], width: 150, ink: ([r, g, b]) => Math.max(r, g, b) < 110 },
  { text: 'Corvella', font: 'font_BabyBumpTwentyFour', size: 24, at: [430, 16], width: 100, ink: ([r]) => r > 128 },
  { text: 'Version: 1.0.0.6 Release', font: 'font_VerdanaTwelve', size: 12, at: [4, 520], width: 150, ink: ([r]) => r > 128 },
];

for (const scale of [1, 2]) {
  test(`text at ${scale}x stands on the face's own ascent, as on the desktop`, async (t) => {
    const corvella = await start(t, { deviceScaleFactor: scale });
    const frame = await corvella.lastFrame();
    for (const line of LINES) {
      const drawn = h.texts(frame).find((call) => call.text === line.text);
      assert.equal(drawn?.font, line.font, line.text);
      // SDL_ttf on the desktop: the line's top on a whole pixel, the
      // baseline below it by the ascent at the pixel size, rounded up.
      const size = Math.round(line.size * scale);
      const { ascender, unitsPerEm } = faces[line.font];
      const top = Math.round(drawn.at[1] * scale);
      const baseline = top + Math.ceil((ascender * size) / unitsPerEm);
      const rows = await corvella.canvasPixels(line.at[0] * scale, top - 4, line.width * scale, baseline - top + 8);
      const ink = inkRows(rows, line.ink);
      assert.ok(ink, `no ink of "${line.text}"`);
      assert.equal(top - 4 + ink[1], baseline - 1, `"${line.text}" does not end on its baseline at ${baseline}`);
      assert.ok(top - 4 + ink[0] >= top, `"${line.text}" reaches above the top of its line`);
    }
  });
}

test('at 2x the backing store has the device pixels and pictures are doubled', async (t) => {
  const corvella = await start(t, { deviceScaleFactor: 2 });
  assert.deepEqual(await corvella.canvasSize(), { width: 1920, height: 1080 });
  // The maker mark, 48 x 48 at (904, 460): every picture pixel a 2 x 2 block.
  const mark = await corvella.canvasPixels(1808, 920, 96, 96);
  let varied = 0;
  for (let y = 0; y < 96; y += 2) {
    for (let x = 0; x < 96; x += 2) {
      const block = [mark[y][x], mark[y][x + 1], mark[y + 1][x], mark[y + 1][x + 1]];
      assert.ok(block.every((pixel) => h.same(pixel, block[0])), `the picture pixel at (${x / 2}, ${y / 2}) is not doubled`);
      if (!h.same(block[0], mark[0][0])) ++varied;
    }
  }
  assert.ok(varied > 500, 'the maker mark is missing');
  // The body text is drawn at 24 device pixels, not doubled: its stems have
  // edges one device pixel wide, so some ink runs have an odd width.
  const caption = await corvella.canvasPixels(456, 232, 60, 24);
  const runs = caption.flatMap((row) => row.map(([r, g, b]) => (Math.max(r, g, b) < 110 ? '1' : '0')).join('').split('0').filter(Boolean).map((run) => run.length));
  assert.ok(runs.some((length) => length % 2 === 1), 'the caption looks pixel-doubled');
});

// The bars beside the scene are its background, not black.
test('a window of another shape shows the scene centred in its background, the pointer mapped', async (t) => {
  const corvella = await start(t, { viewport: { width: 1200, height: 540 } });
  assert.deepEqual(await corvella.canvasSize(), { width: 1200, height: 540 });
  const middle = (await corvella.canvasPixels(0, 300, 1200, 1))[0];
  assert.ok(middle.every((pixel) => h.same(pixel, h.SKY_BLUE)), 'the background does not fill the window across');
  // The gender button's left edge, 224 into the scene, which starts at 120.
  const row = (await corvella.canvasPixels(342, 124, 4, 1))[0];
  assert.ok(h.same(row[1], h.SKY_BLUE) && !h.same(row[2], h.SKY_BLUE), `the gender button does not start at 344: ${JSON.stringify(row)}`);

  await corvella.press(h.buttonMiddle(h.GENDER_BUTTON));
  await corvella.waitForFrame(h.screenIs('Male', 'No Preference', 'gender panel'), 'the gender panel opened through the bars');
  // Inside the bar, left of the gender button's row: nothing is hovered.
  await corvella.page.mouse.move(60, 124);
  await corvella.waitForFrame((frame) => h.buttonFrame(frame, h.GENDER_BUTTON) === 0 || 'the gender button is hovered', 'no hover from the bar');

  // Taller: bars above and below, redrawn without any input.
  const frames = await corvella.frames();
  await corvella.page.setViewportSize({ width: 960, height: 720 });
  await corvella.waitForFrames(frames + 1);
  assert.deepEqual(await corvella.canvasSize(), { width: 960, height: 720 });
  const column = (await corvella.canvasPixels(700, 0, 1, 720)).map((row) => row[0]);
  assert.ok(column.every((pixel) => h.same(pixel, h.SKY_BLUE)), 'the background does not fill the window down');
  // The gender button's bottom, 141 into the scene, which starts at 90.
  const edge = (await corvella.canvasPixels(300, 230, 1, 4)).map((line) => line[0]);
  assert.ok(!h.same(edge[1], h.SKY_BLUE) && h.same(edge[2], h.SKY_BLUE), `the gender button does not end at 231: ${JSON.stringify(edge)}`);
});

// The page redraws only where a frame differs from the one on the canvas.
for (const scale of [1, 2]) {
  test(`frames drawn in parts at ${scale}x leave the pixels of whole frames`, async (t) => {
    const corvella = await start(t, { deviceScaleFactor: scale });
    const page = corvella.page;
    const painted = () => page.evaluate(() => window.corvellaTest.painted);
    const redrawnArea = () => page.evaluate(() => {
      const rects = window.corvellaTest.redrawn;
      let area = 0;
      for (let i = 0; i < rects.length; i += 4) area += rects[i + 2] * rects[i + 3];
      return area;
    });
    const { width, height } = await corvella.canvasSize();

    // A move over the background changes nothing and paints nothing.
    const before = await painted();
    await corvella.move(h.AWAY);
    await corvella.move([h.AWAY[0] + 10, h.AWAY[1]]);
    assert.equal(await painted(), before, 'a move that changes nothing painted the canvas');

    // A hover redraws the button, not the screen.
    await corvella.move(h.buttonMiddle(h.GENDER_BUTTON));
    await corvella.waitForFrame((frame) => h.buttonFrame(frame, h.GENDER_BUTTON) === 1 || 'not hovered', 'the gender button hovered');
    assert.equal(await painted(), before + 1);
    assert.ok(await redrawnArea() < width * height / 10, `a hover redrew ${await redrawnArea()} of ${width * height} pixels`);

    // Texts, halos, pictures and the ring come and go in parts.
    await corvella.press(h.buttonMiddle(h.GENDER_BUTTON));
    await corvella.press(h.optionMiddle(h.GENDER_OPTIONS.Female, 160));
    await corvella.waitForFrame(h.screenIs('Female', 'No Preference'), '"Female"');
    const [, generateAt] = h.LAYOUTS.default;
    await corvella.press(h.buttonMiddle(generateAt));
    const frames = await corvella.frames();
    await page.keyboard.press('Tab');
    await corvella.waitForFrames(frames + 1);
    await corvella.move(h.AWAY);

    // Kept in the page: the pixels are megabytes.
    const pixels = () => {
      const canvas = document.querySelector('#corvella');
      return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    };
    await page.evaluate(`window.drawnInParts = (${pixels})()`);
    // Another size and back: the frame is drawn whole.
    const viewport = page.viewportSize();
    let count = await corvella.frames();
    await page.setViewportSize({ width: viewport.width - 100, height: viewport.height });
    await corvella.waitForFrames(count + 1);
    count = await corvella.frames();
    await page.setViewportSize(viewport);
    await corvella.waitForFrames(count + 1);
    const differing = await page.evaluate(`(() => {
      const whole = (${pixels})();
      const parts = window.drawnInParts;
      let count = Math.abs(whole.length - parts.length);
      for (let i = 0; i < Math.min(whole.length, parts.length); ++i) if (whole[i] !== parts[i]) ++count;
      return count;
    })()`);
    assert.equal(differing, 0, `${differing} channels differ from the frame drawn whole`);
    assert.deepEqual(corvella.errors, []);
  });
}

// A move that changes nothing is held back, not lost: the next other input
// finds the pointer where it is.
test('a held-back move counts for what the next key brings under the pointer', async (t) => {
  const corvella = await start(t);
  const page = corvella.page;
  const painted = () => page.evaluate(() => window.corvellaTest.painted);
  // Both over the background, between the letter and Generate buttons; once
  // the gender panel opens, the second is on the Undetermined option.
  await corvella.move([300, 210]);
  const before = await painted();
  await corvella.move([300, 226]);
  assert.equal(await painted(), before, 'the move over the background was drawn');
  const frames = await corvella.frames();
  await page.keyboard.press('Enter');
  await corvella.waitForFrames(frames + 1);
  await corvella.waitForFrame((frame) => {
    const option = h.imagesOf(frame, 'gender_option').find((call) => h.same(call.at, h.GENDER_OPTIONS.Undetermined));
    return (option && option.frame === 1) || `Undetermined in frame ${option && option.frame}`;
  }, 'the option under the pointer hovered');
});
