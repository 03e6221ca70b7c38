// The page on phones, emulated with touch: a finger presses as it lifts;
// turned, the page switches arrangement and keeps what is open, every line
// in its own face. Installed, it opens without the network. The sizes of
// every screen are in sizes.test.mjs.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as h from './harness.mjs';

const session = h.pageSession();

const PHONES = {
  '360 x 640': { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2 },
  '390 x 844': { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  '844 x 390': { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
};
const phone = (name) => ({ ...PHONES[name], isMobile: true, hasTouch: true });

const { wide, portrait } = h.ARRANGEMENTS;
const PORTRAIT = portrait.scene;
const GENDER_AT = portrait.gender;
const LAYOUTS = portrait.layouts;
const genderOption = portrait.genderOption;
const letterOption = portrait.letterOption;
// In the landscape arrangement the suggestion is one line, centred in a band
// of the scene this wide.
const SUGGESTION_BAND = 480;

async function tap(corvella, scene, point) {
  const before = await corvella.frames();
  const at = (await h.placing(corvella.page, scene)).point(point);
  await corvella.page.touchscreen.tap(...at);
  await corvella.waitForFrames(before + 1);
}

const upright = (gender, letter, layout = 'default') => h.screenIs(gender, letter, layout, portrait);

async function allNames() {
  const found = new Set();
  for (const gender of ['Male', 'Female']) {
    for (let k = 0; k < 26; ++k) for (const name of await h.names(gender, String.fromCharCode(65 + k))) found.add(name);
  }
  return found;
}

// The suggestion's lines for every name of every list, measured in the page
// with the program's face: in the arrangements for phones (the column of
// each as wide as the portrait scene) the name and its "?" stand on a line
// of their own, clear of the scene's edges; in the landscape one "What
// about", the name and "?" stand on one line, within the band the reader is
// told it fills.
test('every name fits its line, in the phones\' arrangements and in the landscape one', async (t) => {
  const { corvella } = await session.open(t, phone('390 x 844'));
  await corvella.waitForFrame(upright('Male', 'No Preference'), 'the portrait start screen');
  const names = [...(await allNames())];
  const widths = await corvella.page.evaluate(async (names) => {
    const face = '24px "corvella-font_BabyBumpTwentyFour"';
    await document.fonts.load(face);
    const context = document.createElement('canvas').getContext('2d');
    context.font = face;
    const width = (text) => context.measureText(text).width;
    return { loaded: document.fonts.check(face), opening: width('What about'),
      upright: names.map((name) => width(`${name}?`)), onItsSide: names.map((name) => width(`What about ${name}?`)) };
  }, names);
  assert.ok(widths.loaded, 'the face is not loaded');
  const widest = (list) => names[list.indexOf(Math.max(...list))];
  assert.ok(widths.opening <= PORTRAIT.width - 8, `"What about" is ${widths.opening} wide`);
  assert.ok(Math.max(...widths.upright) <= PORTRAIT.width - 8,
    `on its own line, "${widest(widths.upright)}?" is ${Math.max(...widths.upright)} wide of ${PORTRAIT.width - 8}`);
  assert.ok(Math.max(...widths.onItsSide) <= SUGGESTION_BAND,
    `on one line, "What about ${widest(widths.onItsSide)}?" is ${Math.max(...widths.onItsSide)} wide of ${SUGGESTION_BAND}`);
});

// A turn resizes the canvas, which resets its context: each frame after it
// must still set every face it draws in, and show what a frame drawn whole
// shows.
for (const panel of ['gender panel', 'letter panel']) {
  test(`turned with the ${panel} open: the panel and the choice stay, every line in its own face`, async (t) => {
    const { corvella } = await session.open(t, phone('390 x 844'), { watchTexts: true });
    const page = corvella.page;
    await corvella.waitForFrame(upright('Male', 'No Preference'), 'the portrait start screen');
    await tap(corvella, PORTRAIT, [GENDER_AT[0] + 180, GENDER_AT[1] - 4]);
    await tap(corvella, PORTRAIT, [genderOption(1)[0] + 80, genderOption(1)[1] + 14]);
    const opener = panel === 'gender panel' ? GENDER_AT : LAYOUTS.default[0];
    await tap(corvella, PORTRAIT, [opener[0] + 180, opener[1] - 4]);
    await corvella.waitForFrame(upright('Female', 'No Preference', panel), `the ${panel} open`);
    const options = (frame) => h.images(frame).filter((call) => call.image !== 'main_button' && call.image !== 'maker_mark');
    const count = panel === 'gender panel' ? 3 : 27;

    for (const [name, check] of [['844 x 390', h.screenIs('Female', 'No Preference', panel, wide)], ['390 x 844', upright('Female', 'No Preference', panel)]]) {
      await corvella.drawnTexts();
      await page.setViewportSize(PHONES[name].viewport);
      const frame = await corvella.waitForFrame(check, `the ${panel} open at ${name}`);
      assert.equal(options(frame).length, count, `options at ${name}`);
      assert.deepEqual(h.inOtherFaces(frame, await corvella.drawnTexts()), [], `lines in another face at ${name}`);
      assert.equal(await corvella.differsFromWhole(), 0, `channels that differ from the frame drawn whole at ${name}`);
    }
  });
}

// A finger presses as it lifts over what it went down on, as on every phone:
// what slides off, or becomes a pinch, presses nothing. Each is followed by a
// tap whose frame shows what the touch before it did.
test('a finger presses as it lifts: a slide off, a second finger and a pinch press nothing', async (t) => {
  const { corvella } = await session.open(t, phone('390 x 844'), { watchTexts: true });
  const page = corvella.page;
  await corvella.waitForFrame(upright('Male', 'No Preference'), 'the portrait start screen');
  const { point } = await h.placing(page, PORTRAIT);
  // In scene pixels, for tap(); point() puts them in CSS pixels.
  const onButton = (at) => [at[0] + 100, at[1] - 4];
  const suggestion = (frame) => h.texts(frame).some((call) => call.text === 'What about');

  // Down on Generate, away, lifted: no name. Then the gender panel opens.
  const generate = point(onButton(LAYOUTS.default[1]));
  await h.fingers(page, [[generate, [generate[0], generate[1] + 120]]]);
  await tap(corvella, PORTRAIT, onButton(GENDER_AT));
  let frame = await corvella.waitForFrame(upright('Male', 'No Preference', 'gender panel'), 'the gender panel');
  assert.ok(!suggestion(frame), 'a slide off Generate showed a name');

  // Down on Female, out of the panel and back onto it: the browser took the
  // slide for a scroll, and nothing is chosen; a tap then chooses.
  const female = genderOption(1).map((v, i) => v + [80, 14][i]);
  await h.fingers(page, [[point(female), point([female[0], female[1] + 200]), point(female)]]);
  await tap(corvella, PORTRAIT, genderOption(2).map((v, i) => v + [80, 14][i]));
  await corvella.waitForFrame(upright('Undetermined', 'No Preference'), '"Undetermined" chosen, the panel open until then');

  // From M to N in the letter panel: neither; O is chosen after it.
  await tap(corvella, PORTRAIT, onButton(LAYOUTS.default[0]));
  await corvella.waitForFrame(upright('Undetermined', 'No Preference', 'letter panel'), 'the letter panel');
  await h.fingers(page, [[point(letterOption(12).map((v) => v + 14)), point(letterOption(13).map((v) => v + 14))]]);
  await tap(corvella, PORTRAIT, letterOption(14).map((v) => v + 14));
  await corvella.waitForFrame(upright('Undetermined', 'O'), '"O" chosen, the panel open until then');

  // A second finger beside the first, on the gender button: no panel; the
  // tap on Generate after it shows a name in the closed layout.
  const gender = point(onButton(GENDER_AT));
  await h.fingers(page, [[gender], [[gender[0] - 60, gender[1] + 90]]]);
  await tap(corvella, PORTRAIT, onButton(LAYOUTS.default[1]));
  frame = await corvella.waitForFrame((shown) => (upright('Undetermined', 'O')(shown) === true && suggestion(shown)) || 'no name in the closed layout', 'a name');

  // A pinch started on the gender button zooms the page and opens nothing;
  // the canvas follows the zoom, every line in its own face.
  const before = await corvella.frames();
  await corvella.drawnTexts();
  await h.fingers(page, [[[gender[0] - 10, gender[1]], [gender[0] - 90, gender[1] - 60]], [[gender[0] + 10, gender[1]], [gender[0] + 90, gender[1] + 60]]]);
  await page.waitForFunction(() => window.visualViewport.scale > 1.5);
  await corvella.waitForFrames(before + 1);
  frame = await corvella.waitForFrame(upright('Undetermined', 'O'), 'the screen as it was');
  assert.ok(suggestion(frame) && !h.images(frame).some((call) => call.image === 'gender_option'), 'the pinch opened the gender panel');
  assert.ok((await corvella.canvasSize()).width > 390 * 3 * 1.5, 'the canvas did not follow the zoom');
  assert.deepEqual(h.inOtherFaces(frame, await corvella.drawnTexts()), [], 'lines in another face after the zoom');
});

// The mouse keeps the press of the button going down.
test('the mouse presses as its button goes down', async (t) => {
  const { corvella } = await session.open(t);
  await corvella.move(h.buttonMiddle(h.GENDER_BUTTON));
  await corvella.page.mouse.down();
  await corvella.waitForFrame(h.screenIs('Male', 'No Preference', 'gender panel'), 'the gender panel with the button still down');
  await corvella.page.mouse.up();
});

test('touch, and a new pixel ratio', async (t) => {
  const { corvella } = await session.open(t, phone('390 x 844'));
  const page = corvella.page;
  // The queries the page asks, for the test to say they changed.
  await page.addInitScript(() => {
    const ask = window.matchMedia.bind(window);
    window.corvellaRatioQueries = [];
    window.matchMedia = (query) => {
      const list = ask(query);
      if (query.includes('resolution')) window.corvellaRatioQueries.push(list);
      return list;
    };
  });
  await page.reload();
  await corvella.waitForFrames(1);
  const style = await page.evaluate(() => {
    const canvas = getComputedStyle(document.querySelector('#corvella'));
    return [canvas.touchAction, canvas.userSelect, getComputedStyle(document.documentElement).overscrollBehaviorY];
  });
  assert.deepEqual(style, ['manipulation', 'none', 'none']);
  // A long press opens no menu.
  assert.equal(await page.evaluate(() => document.querySelector('#corvella').dispatchEvent(new MouseEvent('contextmenu', { cancelable: true }))), false);
  // A tap on the maker mark opens the maker's page: as the finger lifts,
  // when the browser lets a touch open one.
  const opened = page.context().waitForEvent('page');
  await tap(corvella, PORTRAIT, portrait.maker.map((v) => v + 24));
  const maker = await opened;
  await maker.waitForLoadState();
  assert.equal(maker.url(), h.MAKER_URL);
  await maker.close();

  // The same CSS size at another ratio (the page zoomed, the window on
  // another screen) redraws the backing store at once. Emulation changes the
  // ratio without telling the page, so the test tells it as a browser does.
  const cdp = await page.context().newCDPSession(page);
  const before = await corvella.frames();
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 2, mobile: true });
  await page.evaluate(() => window.corvellaRatioQueries.forEach((query) => query.dispatchEvent(new Event('change'))));
  await corvella.waitForFrames(before + 1);
  assert.equal(await page.evaluate(() => document.querySelector('#corvella').width), 780);
});

test('loading: a line until the first frame, and without scripts the words that say so', async (t) => {
  const { server, browser } = session;
  const context = await h.newContext(browser, server, phone('360 x 640'));
  t.after(() => context.close());
  let release;
  const held = new Promise((done) => { release = done; });
  await context.route(`${server.url}corvella.wasm`, async (route) => {
    await held;
    await route.continue();
  });
  const page = await context.newPage();
  await page.addInitScript(() => { window.corvellaTest = {}; });
  await page.goto(server.url);
  // Said once the page has taken longer than a fast start would; but the
  // program's first frame, drawn from the HTML while the program loads,
  // stands in for it (runtime/page/first_frame.js).
  const loading = page.locator('#corvella-loading');
  assert.equal(await loading.textContent(), 'Loading Corvella...');
  await page.waitForFunction(() => window.rtFirstFrame && window.rtFirstFrame.drawn >= 1);
  await new Promise((done) => setTimeout(done, 400));
  assert.ok(!(await loading.isVisible()), 'the line shows over the first frame');
  release();
  await page.waitForFunction(() => window.corvellaTest.frames >= 1);
  assert.equal(await loading.count(), 0);

  // Without scripts: a frame that may not run them parses the page as a
  // browser with scripts off does (the browser's own switch for it leaves
  // the page's parser as it was).
  const words = await page.evaluate(async () => {
    const frame = document.createElement('iframe');
    frame.setAttribute('sandbox', 'allow-same-origin');
    frame.style.cssText = 'position:fixed;left:0;top:0;width:360px;height:640px;border:0';
    frame.src = location.href;
    await new Promise((done) => { frame.onload = done; document.body.appendChild(frame); });
    const inner = frame.contentDocument;
    const shown = (element) => !!element && element.getClientRects().length > 0 && getComputedStyle(element).display !== 'none';
    const line = [...inner.querySelectorAll('p')].find((p) => p.textContent.includes('JavaScript'));
    const box = line && line.getBoundingClientRect();
    return { text: line && line.textContent, top: box && box.top, bottom: box && box.bottom,
      canvas: shown(inner.querySelector('#corvella')), loading: shown(inner.querySelector('#corvella-loading')) };
  });
  assert.match(words.text, /Corvella needs JavaScript/);
  assert.ok(words.top >= 0 && words.bottom <= 640, `the words at ${words.top}-${words.bottom}, off the screen`);
  assert.deepEqual([words.canvas, words.loading], [false, false]);
});

// A sub-folder of a server of its own, so that the page's worker and cache
// are this test's.
async function servedCopy(t) {
  const folder = await mkdtemp(join(tmpdir(), 'corvella-offline-'));
  t.after(() => rm(folder, { recursive: true, force: true }));
  await cp(h.pageDir, join(folder, 'sub'), { recursive: true });
  const server = await h.serve(folder);
  t.after(() => server.close());
  return { folder, server, url: `${server.url}sub/` };
}

test('installable, and a reload without the network shows the page', async (t) => {
  const { folder, server, url } = await servedCopy(t);
  const context = await h.newContext(session.browser, server, phone('390 x 844'));
  t.after(() => context.close());
  const page = await context.newPage();
  await page.addInitScript(() => { window.corvellaTest = {}; });
  await page.goto(url);
  await page.waitForFunction(() => window.corvellaTest.frames >= 1);
  // The manifest and the icons come once the program is up.
  await page.waitForSelector('link[rel=manifest]', { state: 'attached' });

  // What a browser asks of a page before it offers to install it.
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifestUrl = new URL(link.getAttribute('href'), document.baseURI).href;
    const manifest = await (await fetch(manifestUrl)).json();
    const drawn = async (picture) => {
      const bitmap = picture.type === 'image/png' ? await createImageBitmap(await (await fetch(new URL(picture.src, manifestUrl))).blob()) : null;
      return { ...picture, drawn: bitmap && `${bitmap.width}x${bitmap.height}` };
    };
    const icons = [];
    for (const icon of manifest.icons) icons.push(await drawn(icon));
    const screenshots = [];
    for (const screenshot of manifest.screenshots) screenshots.push(await drawn(screenshot));
    await navigator.serviceWorker.ready;
    return {
      manifest, icons, screenshots, manifestUrl, id: new URL(manifest.id, new URL(manifest.start_url, manifestUrl).origin).href,
      theme: document.querySelector('meta[name=theme-color]')?.content,
      description: document.querySelector('meta[name=description]')?.content,
      favicon: document.querySelector('link[rel=icon]')?.href,
      scope: (await navigator.serviceWorker.getRegistration()).scope,
      start: new URL(manifest.start_url, manifestUrl).href,
    };
  });
  const { manifest, icons, screenshots } = found;
  // An identity of its own, kept wherever the page moves to on its server.
  assert.equal(found.id, `${server.url}corvella`);
  assert.ok(manifest.categories.length > 0 && manifest.categories.every((category) => /^[a-z]+$/.test(category)));
  // A narrow and a wide screenshot for the browser's offer to install, as
  // large as they say, of the sizes and shapes browsers take.
  assert.deepEqual(screenshots.map((shot) => shot.form_factor).sort(), ['narrow', 'wide']);
  for (const shot of screenshots) {
    assert.equal(shot.drawn, shot.sizes, `${shot.src} is ${shot.drawn}, not ${shot.sizes}`);
    const [width, height] = shot.sizes.split('x').map(Number);
    assert.ok(Math.min(width, height) >= 320 && Math.max(width, height) <= 3840 && Math.max(width, height) <= 2.3 * Math.min(width, height),
      `${shot.src} is ${shot.sizes}`);
    assert.equal(width > height, shot.form_factor === 'wide', `${shot.src} is ${shot.sizes}, ${shot.form_factor}`);
    assert.ok(shot.label);
  }
  assert.ok(manifest.name && manifest.short_name && manifest.short_name.length <= 12);
  assert.equal(manifest.display, 'standalone');
  assert.ok(!manifest.prefer_related_applications);
  assert.ok(/^#[0-9a-f]{6}$/.test(manifest.theme_color) && /^#[0-9a-f]{6}$/.test(manifest.background_color));
  assert.equal(found.theme, manifest.theme_color);
  assert.ok(found.description && found.favicon);
  for (const size of ['192x192', '512x512']) {
    assert.ok(icons.some((icon) => icon.sizes === size && icon.drawn === size && icon.purpose.split(' ').includes('any')), `an icon of ${size}`);
  }
  assert.ok(icons.some((icon) => icon.purpose === 'maskable' && icon.drawn === icon.sizes));
  assert.equal(found.start, url);
  assert.ok(found.start.startsWith(found.scope), `start ${found.start} outside the worker's scope ${found.scope}`);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller || location.reload());

  // Cut off, the page comes again and works.
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.corvellaTest.frames >= 1);
  // The page's own files come from the cache without the worker's start.
  const sources = await page.evaluate(() => [performance.getEntriesByType('navigation')[0],
    ...performance.getEntriesByType('resource').filter((entry) => /corvella\.(js|wasm)$/.test(entry.name))].map((entry) => entry.workerMatchedSourceType));
  assert.deepEqual(sources, ['cache', 'cache', 'cache']);
  const before = await page.evaluate(() => window.corvellaTest.frames);
  await page.touchscreen.tap(...(await h.placing(page, PORTRAIT)).point(h.buttonMiddle(GENDER_AT)));
  await page.waitForFunction((before) => window.corvellaTest.frames > before, before);
  await context.setOffline(false);

  // A new build's worker replaces the old cache with its own, and takes the
  // page over; the page shows the new build at the next moment nobody is in
  // the middle of anything, never while it is in use.
  const worker = join(folder, 'sub', 'service-worker.js');
  const first = (await readFile(worker, 'utf8')).match(/var CACHE = '([^']+)'/)[1];
  const newBuild = async (name) => {
    const text = await readFile(worker, 'utf8');
    await writeFile(worker, text.replace(/var CACHE = '[^']+'/, `var CACHE = '${name}'`));
    // Its compressed copies, which the server would send in its place, go with the old one.
    await Promise.all(['.br', '.gz'].map((suffix) => rm(worker + suffix, { force: true })));
    await page.evaluate(() => { window.corvellaOldBuild = true; });
    const taken = page.evaluate(() => new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true })));
    const names = await page.evaluate(async (name) => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const deadline = Date.now() + 5000;
      let keys = await caches.keys();
      while (Date.now() < deadline && !(keys.length === 1 && keys[0] === name)) {
        await new Promise((done) => setTimeout(done, 50));
        keys = await caches.keys();
      }
      return keys;
    }, name);
    assert.deepEqual(names, [name]);
    await taken;
  };
  const reloaded = () => page.waitForFunction(() => !window.corvellaOldBuild && window.corvellaTest && window.corvellaTest.frames >= 1);
  const stillOld = async (what) => assert.ok(await page.evaluate(() => window.corvellaOldBuild), `the page reloaded ${what}`);

  await newBuild(`${first}-next`);
  const place = await h.placing(page, PORTRAIT);
  const tapOn = async (point) => {
    const before = await page.evaluate(() => window.corvellaTest.frames);
    await page.touchscreen.tap(...place.point(point));
    await page.waitForFunction((before) => window.corvellaTest.frames > before, before);
  };
  // In use: a panel, a choice, a name.
  await tapOn(h.buttonMiddle(GENDER_AT));
  await tapOn(h.optionMiddle(genderOption(1), 160));
  await tapOn(h.buttonMiddle(LAYOUTS.default[1]));
  await stillOld('while in use');
  // Generate again starts afresh: the new build comes then.
  await page.touchscreen.tap(...place.point(h.buttonMiddle(LAYOUTS.default[1])));
  await reloaded();

  // The next build comes when the page is hidden.
  await newBuild(`${first}-after`);
  await stillOld('before it was hidden');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await reloaded();
});
