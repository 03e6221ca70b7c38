// The page with the browser's own keys and a screen reader: Tab leaves the
// canvas past either end of the program's own stops and comes back onto the
// first or the last of them, and a live region outside the canvas says the
// choices and each suggestion.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const session = h.pageSession();

// A suggestion as the live region says it.
const spoken = (line) => `${line} Press Generate again to start afresh.`;

const start = async (t) => (await session.open(t)).corvella;

const MAKER_MARK_AREA = [...h.MAKER_MARK, 48, 48];
const noRing = (frame) => h.ringRound(frame, [0, 0, 0, 0]) === '0 rings' || 'a ring is shown';
const ring = (area) => (frame) => h.ringRound(frame, area);

// The id of the element that has the browser's focus, 'BODY' for none.
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

test('Tab leaves the canvas past either end and comes back there', async (t) => {
  const corvella = await start(t);
  const page = corvella.page;
  await page.evaluate(() => {
    window.addEventListener('keydown', (event) => { window.lastKeyTaken = event.defaultPrevented; });
  });
  // One key, the frame it makes, and whether the program took it.
  const key = async (name, check, what) => {
    const frames = await corvella.frames();
    await page.keyboard.press(name);
    await corvella.waitForFrames(frames + 1);
    await corvella.waitForFrame(check, what);
    return page.evaluate(() => window.lastKeyTaken);
  };
  const [letterAt, generateAt] = h.LAYOUTS.default;

  // The canvas has the keys from the start.
  assert.equal(await focused(page), 'corvella');
  assert.equal(await key('Tab', ring(h.mainButtonArea(letterAt)), 'the ring on the letter button'), true);
  await key('Tab', ring(h.mainButtonArea(generateAt)), 'the ring on Generate');
  await key('Tab', ring(MAKER_MARK_AREA), 'the ring on the maker mark');
  // The last stop: this Tab is the browser's. With nothing else on the page
  // to focus, headless Chromium hands the focus to the page itself (a
  // browser window to its own bar), and the ring goes.
  assert.equal(await key('Tab', noRing, 'no ring once the canvas has lost the focus'), false, 'the program kept the Tab');
  assert.equal(await focused(page), 'BODY');
  assert.equal(await key('Tab', ring(h.mainButtonArea(h.GENDER_BUTTON)), 'the ring on the gender button, the first stop'), false);
  assert.equal(await focused(page), 'corvella');

  // With something to focus on either side of the canvas.
  await page.evaluate(() => {
    const canvas = document.getElementById('corvella');
    for (const [id, where] of [['before', 'beforebegin'], ['after', 'afterend']]) {
      const button = document.createElement('button');
      button.id = id;
      button.textContent = id;
      button.style.cssText = 'position: fixed; left: 0; top: 0;';
      canvas.insertAdjacentElement(where, button);
    }
  });
  assert.equal(await key('Shift+Tab', noRing, 'no ring once the focus has gone back'), false);
  assert.equal(await focused(page), 'before');
  await key('Tab', ring(h.mainButtonArea(h.GENDER_BUTTON)), 'the ring back on the gender button');
  await key('Enter', ring(h.optionArea(h.GENDER_OPTIONS.Male, 160)), 'the gender panel, the ring on Male');
  await key('Shift+Tab', ring(h.mainButtonArea(h.GENDER_BUTTON)), 'the ring on the gender button');
  await key('Shift+Tab', noRing, 'no ring');
  assert.equal(await focused(page), 'before');
  await page.focus('#after');
  await key('Shift+Tab', ring(MAKER_MARK_AREA), 'the ring on the maker mark, the last stop');
  assert.equal(await focused(page), 'corvella');
  assert.equal(await key('Tab', noRing, 'no ring'), false);
  assert.equal(await focused(page), 'after');

  // Keys for what has the focus are not the program's.
  const frames = await corvella.frames();
  await page.keyboard.press('m');
  await page.keyboard.press('ArrowDown');
  await new Promise((done) => setTimeout(done, 100));
  assert.equal(await corvella.frames(), frames, 'a key for the button reached the program');
  // A press on the canvas gives it the keys again, without a ring.
  await corvella.press(h.AWAY);
  assert.equal(await focused(page), 'corvella');
  await corvella.waitForFrame(noRing, 'no ring after the press');
  // The focus is where it was, on the maker mark, and the gender panel still open.
  const [, generateInPanel] = h.LAYOUTS['gender panel'];
  await key('Shift+Tab', ring(h.mainButtonArea(generateInPanel)), 'the ring on Generate, below the open panel');
  assert.equal(h.imagesOf(await corvella.lastFrame(), 'gender_option').length, 3);
});

test('the live region says the choices and each suggestion', async (t) => {
  const corvella = await start(t);
  const page = corvella.page;
  const region = page.getByRole('status');
  const said = () => region.locator('p').allTextContents();
  // The page writes the region once the frame is on the screen.
  const says = async (want, what) => {
    const deadline = Date.now() + 2000;
    let lines;
    while (!h.same(lines = await said(), want) && Date.now() < deadline) await new Promise((done) => setTimeout(done, 20));
    assert.deepEqual(lines, want, what);
    return lines;
  };
  const [letterAt, generateAt] = h.LAYOUTS.default;

  // Outside the canvas, polite, and out of sight.
  assert.equal(await region.getAttribute('aria-live'), 'polite');
  assert.equal(await page.evaluate(() => document.getElementById('corvella').contains(document.getElementById('corvella-status'))), false);
  const box = await region.boundingBox();
  assert.ok(box.width <= 1 && box.height <= 1, `the live region shows as ${box.width} x ${box.height}`);
  await says(['Male, No Preference'], 'at start');

  const steps = [
    ['the gender panel', h.buttonMiddle(h.GENDER_BUTTON), ['Male, No Preference']],
    ['Female', h.optionMiddle(h.GENDER_OPTIONS.Female, 160), ['Female, No Preference']],
    ['the letter panel', h.buttonMiddle(letterAt), ['Female, No Preference']],
    ['M', h.optionMiddle(h.letterOption('M'), 28), ['Female, M']],
  ];
  for (const [what, point, want] of steps) {
    await corvella.press(point);
    await says(want, what);
  }

  await corvella.press(h.buttonMiddle(generateAt));
  const shown = await corvella.waitForFrame((frame) => h.texts(frame).some((call) => call.text.startsWith('What about ')) || 'no suggestion', 'a suggestion');
  const line = h.texts(shown).find((call) => call.text.startsWith('What about ')).text;
  await says([spoken(line)], 'the suggestion as drawn, and what Generate does next');
  assert.ok((await h.names('Female', 'M')).has(line.slice('What about '.length, -1)), line);

  // Choices and suggestion change in one frame: both are said, in that order.
  await corvella.press(h.buttonMiddle(h.GENDER_BUTTON));
  await corvella.press(h.optionMiddle(h.GENDER_OPTIONS.Male, 160));
  const male = await corvella.waitForFrame((frame) => h.texts(frame).some((call) => call.text.startsWith('What about ')) || 'no suggestion', 'the suggestion for Male, M');
  const maleLine = h.texts(male).find((call) => call.text.startsWith('What about ')).text;
  // (Unless both lists hold the same name in this slot.)
  await says(maleLine === line ? ['Male, M'] : ['Male, M', spoken(maleLine)], 'the choices, then the suggestion');
  assert.ok((await h.names('Male', 'M')).has(maleLine.slice('What about '.length, -1)), maleLine);

  await corvella.press(h.buttonMiddle(generateAt));
  await says(['Male, No Preference'], 'after the fresh start');

  // At the end the region shows the page's last line in place of the canvas.
  await page.keyboard.press('Escape');
  await page.waitForSelector('#corvella-line');
  assert.deepEqual(await said(), [h.ENDED_LINE]);
  assert.ok((await region.boundingBox()).height > 1, 'the last line is out of sight');
});
