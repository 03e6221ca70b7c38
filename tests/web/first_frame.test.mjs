// The first frame that the page draws while the program loads: the same
// pixels as the program's own first frame, at 1x, 2x and letterboxed; and
// input made meanwhile reaches the program once it is up. The program's code
// is held back until the test lets it through, which makes the gap.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const session = h.pageSession();

// Opens the page with corvella.wasm held back; `release()` lets it through.
// `page(html)` may change the HTML on its way.
async function openHeld(t, contextOptions, { page: edit } = {}) {
  const context = await h.newContext(session.browser, session.server, contextOptions);
  t.after(() => context.close());
  let release;
  const held = new Promise((done) => { release = done; });
  await context.route('**/corvella.wasm', async (route) => {
    await held;
    await route.fallback();
  });
  if (edit) {
    await context.route(session.server.url, async (route) => {
      // The page's own load only: its service worker asks for it again.
      if (!route.request().isNavigationRequest()) return route.fallback();
      const response = await route.fetch();
      await route.fulfill({ response, body: edit(await response.text()) });
    });
  }
  const tab = await context.newPage();
  await tab.addInitScript(() => { window.corvellaTest = { record: true }; });
  const corvella = new h.Corvella(tab);
  t.after(() => assert.deepEqual(corvella.errors, [], 'the page reported errors'));
  await tab.goto(session.server.url, { waitUntil: 'commit' });
  await tab.waitForFunction(() => window.rtFirstFrame && window.rtFirstFrame.drawn >= 1);
  return { corvella, tab, release };
}

// Keeps the canvas' pixels as the snapshot drew them, lets the program in
// and compares its first frame with them: how many pixels differ, the first
// of them, and both frames' sizes.
async function compareFirstFrames({ corvella, tab, release }) {
  await tab.evaluate(() => {
    const canvas = document.querySelector('#corvella');
    window.snapshotPixels = { width: canvas.width, height: canvas.height, data: canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data };
  });
  release();
  await corvella.waitForFrames(1);
  return tab.evaluate(() => {
    const canvas = document.querySelector('#corvella');
    const before = window.snapshotPixels;
    const after = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const result = { sizes: [[before.width, before.height], [canvas.width, canvas.height]], differing: 0, first: null };
    if (before.data.length !== after.length) return result;
    for (let i = 0; i < after.length; i += 4) {
      if (after[i] !== before.data[i] || after[i + 1] !== before.data[i + 1] || after[i + 2] !== before.data[i + 2]) {
        if (!result.first) result.first = [(i / 4) % canvas.width, Math.floor(i / 4 / canvas.width), Array.from(before.data.slice(i, i + 3)), Array.from(after.slice(i, i + 3))];
        ++result.differing;
      }
    }
    return result;
  });
}

const SIZES = [
  ['1x', { viewport: { width: 960, height: 540 } }],
  ['2x', { viewport: { width: 960, height: 540 }, deviceScaleFactor: 2 }],
  ['letterboxed, wide', { viewport: { width: 1200, height: 540 } }],
  // Taller than wide: the portrait arrangement.
  ['tall, letterboxed, at 1.5x', { viewport: { width: 700, height: 900 }, deviceScaleFactor: 1.5 }],
  ['a phone at 3x', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
  // Too small for the landscape one: the short, wide one, on a phone held
  // sideways and in a window zoomed to 200 %.
  ['a phone on its side', { viewport: { width: 568, height: 320 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
  ['a window at 200 %', { viewport: { width: 640, height: 360 }, deviceScaleFactor: 2 }],
  // Too small for either: the portrait one, the page scrolling down it.
  ['a window at 400 %', { viewport: { width: 320, height: 180 }, deviceScaleFactor: 4 }],
];

for (const [name, options] of SIZES) {
  test(`the page's first frame before the program is the program's first frame, ${name}`, async (t) => {
    const opened = await openHeld(t, options);
    const snapshot = await opened.tab.evaluate(() => window.rtFirstFrame.snapshot);
    const result = await compareFirstFrames(opened);
    assert.equal(result.sizes[0].join('x'), result.sizes[1].join('x'), 'the canvas changed size');
    assert.equal(result.differing, 0, `pixels differ, the first at ${JSON.stringify(result.first)} (snapshot, program)`);
    // And it is the same frame by its calls, not only by its pixels.
    const arrangement = await opened.tab.evaluate(() => window.rtFirstFrame.arrangement(window.rtFirstFrame.snapshot.arrangements));
    assert.ok(snapshot.arrangements.length >= 1);
    assert.deepEqual(arrangement.calls, await opened.corvella.lastFrame());
  });
}

test('a snapshot that differs from the program\'s first frame shows', async (t) => {
  // The title's halo a shade lighter.
  const opened = await openHeld(t, {}, { page: (html) => html.replace('"colour":[16,24,40],"width":2', '"colour":[17,24,40],"width":2') });
  const result = await compareFirstFrames(opened);
  assert.ok(result.differing > 0, 'the changed snapshot drew the same pixels');
});

for (const [name, options, press] of h.PRESS_WAYS) {
  test(`a press by ${name} and a key made before the program is up reach it, in order`, async (t) => {
    const opened = await openHeld(t, options);
    const { corvella, tab } = opened;
    // A finger gets the short, wide arrangement in a window this size.
    const arrangement = options.hasTouch ? h.ARRANGEMENTS.wide : h.ARRANGEMENTS.landscape;
    // The gender button opens its panel, and F then chooses Female; the
    // other order would leave the panel open on Male.
    await press(tab, (await h.placing(tab, arrangement.scene)).point(h.buttonMiddle(arrangement.gender)));
    await tab.keyboard.press('f');
    assert.equal(await tab.evaluate(() => window.corvellaTest.frames || 0), 0, 'the program was up already');
    opened.release();
    await corvella.waitForFrames(1);
    await corvella.waitForFrame(h.screenIs('Female', 'No Preference', 'default', arrangement), 'the female screen');
    // The program has the browser's focus, as it has when nothing came before it.
    const focused = await tab.evaluate(() => {
      const at = document.activeElement;
      return at.closest('#corvella-mirror') ? `mirror: ${at.textContent}` : at.id || at.tagName;
    });
    assert.equal(focused, 'mirror: Gender: Female');
  });
}

// While the program loads, a screen reader finds the first frame's controls
// in the mirror, the browser's focus on the gender button from before the
// page has loaded, so that a reader does not read the page from the top;
// a reader's press then reaches the program, whose own elements take their
// place and the focus.
test('the first frame\'s controls are there for a reader while the program loads', async (t) => {
  const opened = await openHeld(t);
  const { corvella, tab } = opened;
  await tab.waitForFunction(() => document.readyState === 'complete');
  const early = await tab.evaluate(() => {
    const at = document.activeElement;
    const box = at.getBoundingClientRect();
    return { mirror: !!at.closest('#corvella-mirror'), role: at.getAttribute('role'), name: at.getAttribute('aria-label'),
      expanded: at.getAttribute('aria-expanded'), box: [box.x, box.y, box.width, box.height],
      controls: [...document.querySelectorAll('#corvella-mirror [aria-label]')].map((node) => node.getAttribute('aria-label')) };
  });
  assert.deepEqual({ ...early, box: undefined }, { mirror: true, role: 'button', name: 'Gender: Male', expanded: 'false', box: undefined,
    controls: ['Gender: Male', 'Letter: No Preference', 'Generate A New Name', "Kessomar, the maker's web page"] });
  const [x, y, width, height] = h.mainButtonArea(h.GENDER_BUTTON);
  assert.deepEqual(early.box, [x, y, width, height], 'the gender button where it is drawn');
  // A reader's press: a click with no pointer behind it.
  await tab.evaluate(() => document.activeElement.click());
  assert.equal(await tab.evaluate(() => window.corvellaTest.frames || 0), 0, 'the program was up already');
  opened.release();
  await corvella.waitForFrames(1);
  await corvella.waitForFrame(h.screenIs('Male', 'No Preference', 'gender panel'), 'the gender panel');
  const after = await tab.evaluate(() => ({ focused: document.activeElement.textContent,
    labelled: document.querySelectorAll('#corvella-mirror [aria-label]:not([role="menu"])').length }));
  assert.deepEqual(after, { focused: 'Male', labelled: 0 });
});

// The program's start holds the page's thread for tens of milliseconds: it
// waits until the frame drawn from the HTML is on the screen, and for a
// quarter of a second at most.
const STARTS = [
  ['once the first frame is on the screen', null],
  // A browser that reports no paint, or one of a page that never paints.
  ['when no paint is ever reported', () => {
    const Observer = window.PerformanceObserver;
    window.PerformanceObserver = class extends Observer {
      static get supportedEntryTypes() { return Observer.supportedEntryTypes; }
      observe() {}
    };
  }],
  ['in a browser without paint timing', () => {
    const Observer = window.PerformanceObserver;
    window.PerformanceObserver = class extends Observer {
      static get supportedEntryTypes() { return Observer.supportedEntryTypes.filter((type) => type !== 'paint'); }
    };
  }],
];

for (const [name, before] of STARTS) {
  test(`the program starts ${name}`, async (t) => {
    const context = await h.newContext(session.browser, session.server);
    t.after(() => context.close());
    const tab = await context.newPage();
    await tab.addInitScript(() => { window.corvellaTest = {}; });
    if (before) await tab.addInitScript(before);
    const corvella = new h.Corvella(tab);
    t.after(() => assert.deepEqual(corvella.errors, [], 'the page reported errors'));
    await tab.goto(session.server.url);
    await corvella.waitForFrames(1);
    const marks = await tab.evaluate(() => {
      const at = (name) => performance.getEntriesByName(name)[0]?.startTime;
      return { snapshot: at('corvella-snapshot-frame'), shown: at('first-contentful-paint'), main: at('corvella-main') };
    });
    assert.ok(marks.snapshot < marks.main, `the program started at ${marks.main} ms, before the snapshot was drawn at ${marks.snapshot} ms`);
    // A frame slower to the screen than a quarter of a second waits no more.
    const waited = marks.main - marks.snapshot;
    if (!before) assert.ok(marks.shown < marks.main || waited >= 240, `the program started at ${marks.main} ms, before the first frame was on the screen at ${marks.shown} ms`);
    else assert.ok(waited < 1000, `the program waited ${waited} ms`);
  });
}
