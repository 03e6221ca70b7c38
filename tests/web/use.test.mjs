// The page used as a person would use the window: choices, a suggestion and
// a restart, stacked panels, hover frames, the maker mark and Escape.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import * as h from './harness.mjs';

const session = h.pageSession();

const start = (t, options) => session.open(t, options);

const suggestion = (frame) => h.texts(frame).find((call) => call.text.startsWith('What about '));

test('a girl\'s name beginning with M, then a fresh start', async (t) => {
  const { corvella } = await start(t);
  const [letterAt, generateAt] = h.LAYOUTS.default;
  await corvella.waitForFrame(h.screenIs('Male', 'No Preference'), 'the start screen');

  await corvella.press(h.buttonMiddle(h.GENDER_BUTTON));
  const panel = await corvella.waitForFrame(h.screenIs('Male', 'No Preference', 'gender panel'), 'the gender panel');
  for (const [caption, at] of Object.entries(h.GENDER_OPTIONS)) {
    assert.equal(h.imagesOf(panel, 'gender_option').filter((call) => h.same(call.at, at)).length, 1, caption);
    assert.equal(h.textAt(panel, [at[0] + 4, at[1] + 4])?.text, caption);
  }

  await corvella.press(h.optionMiddle(h.GENDER_OPTIONS.Female, 160));
  // The letter button moves back up under the pointer; its hover frame
  // follows in the next frame, which the page runs without further input.
  const female = await corvella.waitForFrame((frame) => {
    const shown = [h.GENDER_BUTTON, letterAt, generateAt].map((at) => h.buttonFrame(frame, at));
    return h.screenIs('Female', 'No Preference')(frame) === true && h.same(shown, [2, 3, 2]) || `frames ${shown}`;
  }, 'pink, "Female", the buttons in female frames, the letter button hovered');
  assert.equal(h.imagesOf(female, 'gender_option').length, 0);

  await corvella.press(h.buttonMiddle(letterAt));
  const letters = await corvella.waitForFrame(h.screenIs('Female', 'No Preference', 'letter panel'), 'the letter panel');
  assert.equal(h.imagesOf(letters, 'letter_option').length, 26);
  assert.equal(h.imagesOf(letters, 'no_preference_option').length, 1);

  await corvella.press(h.optionMiddle(h.letterOption('M'), 28));
  await corvella.waitForFrame(h.screenIs('Female', 'M'), '"M" on the letter button');

  await corvella.press(h.buttonMiddle(generateAt));
  const shown = await corvella.waitForFrame((frame) => !!suggestion(frame) || 'no suggestion', 'a suggestion');
  const line = suggestion(shown);
  assert.deepEqual([line.font, line.colour, line.align, line.at], ['font_BabyBumpTwentyFour', h.WHITE, 'center', [480, 288]]);
  const name = line.text.slice('What about '.length, -1);
  assert.ok((await h.names('Female', 'M')).has(name), `${name} is no name of FemaleM.txt`);
  assert.equal(h.screenIs('Female', 'M')(shown), true);
  // Drawn too: white ink in the band below Generate.
  const band = await corvella.canvasPixels(300, 288, 360, 30);
  assert.ok(band.flat().some(([r, g, b]) => r > 230 && g > 230 && b > 230), 'no white text below Generate');

  await corvella.press(h.buttonMiddle(generateAt));
  // The new Generate button comes up under the pointer: its hover frame
  // follows in the next frame, which the page runs without further input.
  const restarted = await corvella.waitForFrame((frame) => {
    const verdict = h.screenIs('Male', 'No Preference')(frame);
    if (verdict !== true) return verdict;
    if (suggestion(frame)) return 'the suggestion is still shown';
    return h.buttonFrame(frame, generateAt) === 1 || `Generate in frame ${h.buttonFrame(frame, generateAt)}`;
  }, 'the start screen, Generate hovered');
  assert.equal(h.imagesOf(restarted, 'main_button').length, 3);
});

test('a girl\'s name beginning with M from the keyboard alone', async (t) => {
  const { corvella } = await start(t);
  const keyboard = corvella.page.keyboard;
  const [letterAt, generateAt] = h.LAYOUTS.default;
  const key = async (name, check, what) => {
    const frames = await corvella.frames();
    await keyboard.press(name);
    await corvella.waitForFrames(frames + 1);
    return corvella.waitForFrame(check, what);
  };
  const both = (...checks) => (frame) => {
    for (const check of checks) {
      const verdict = check(frame);
      if (verdict !== true) return verdict;
    }
    return true;
  };
  const ring = (area) => (frame) => h.ringRound(frame, area);

  assert.equal(h.ringRound(await corvella.lastFrame(), h.mainButtonArea(h.GENDER_BUTTON)), '0 rings', 'a ring before any key');
  await key('Enter', both(h.screenIs('Male', 'No Preference', 'gender panel'), ring(h.optionDrawn(h.GENDER_OPTIONS.Male, 160))),
    'the gender panel, the ring round Male');
  await key('ArrowDown', ring(h.optionDrawn(h.GENDER_OPTIONS.Female, 160)), 'the ring round Female');
  await key('Enter', both(h.screenIs('Female', 'No Preference'), ring(h.mainButtonArea(h.GENDER_BUTTON))), 'pink, the ring on the gender button');
  // The keys the program takes are the program's: Tab does not move the
  // browser's focus, Space does not scroll.
  await corvella.page.evaluate(() => {
    window.addEventListener('keydown', (event) => { window.lastKeyTaken = event.defaultPrevented; });
  });
  await key('Tab', ring(h.mainButtonArea(letterAt)), 'the ring round the letter button');
  assert.equal(await corvella.page.evaluate(() => window.lastKeyTaken), true, 'Tab went on to the browser');
  await key(' ', both(h.screenIs('Female', 'No Preference', 'letter panel'), ring(h.optionDrawn(h.letterOption(null), 128))),
    'the letter panel, the ring round No Preference');
  await key('m', both(h.screenIs('Female', 'M'), ring(h.mainButtonArea(letterAt))), '"M", the ring back on the letter button');
  await key('Tab', ring(h.mainButtonArea(generateAt)), 'the ring round Generate');
  const shown = await key('Enter', (frame) => !!suggestion(frame) || 'no suggestion', 'a suggestion');
  const name = suggestion(shown).text.slice('What about '.length, -1);
  assert.ok((await h.names('Female', 'M')).has(name), `${name} is no name of FemaleM.txt`);
  // The white texts stand on a dark halo.
  assert.ok(suggestion(shown).halo && h.texts(shown).filter((call) => h.same(call.colour, h.WHITE)).every((call) => call.halo),
    'a white text without its halo');
  await key('Shift+Tab', ring(h.mainButtonArea(letterAt)), 'the ring back on the letter button');

  // The browser's own shortcuts stay the browser's.
  const frames = await corvella.frames();
  await keyboard.press('Control+a');
  await new Promise((done) => setTimeout(done, 100));
  assert.equal(await corvella.frames(), frames, 'Ctrl+A reached the program');
  assert.equal(await corvella.page.evaluate(() => window.lastKeyTaken), false, 'Ctrl+A was kept from the browser');
});

// As the window reads them: a key that types a Latin letter is that letter
// wherever it stands, one that types a letter of another script the letter
// at its place on a US keyboard. Each key goes in as the browser reports it
// on that layout, by what it types (key) and where it stands (code).
const LAYOUT_KEYS = [ // layout, the key at F, a key on the letter panel and the letter it must choose
  ['US', { key: 'f', code: 'KeyF' }, { key: 'q', code: 'KeyQ' }, 'Q'],
  ['French', { key: 'f', code: 'KeyF' }, { key: 'a', code: 'KeyQ' }, 'A'],
  ['German', { key: 'f', code: 'KeyF' }, { key: 'z', code: 'KeyY' }, 'Z'],
  ['Russian', { key: '\u0430', code: 'KeyF' }, { key: '\u0439', code: 'KeyQ' }, 'Q'],
  ['Greek', { key: '\u03c6', code: 'KeyF' }, { key: '\u03c2', code: 'KeyW' }, 'W'],
];

for (const [layout, atF, letterKey, letter] of LAYOUT_KEYS) {
  test(`gender and letter keys on a ${layout} layout`, async (t) => {
    const { corvella } = await start(t);
    const cdp = await corvella.page.context().newCDPSession(corvella.page);
    // A key that types a character says so (text); the others by their
    // Windows key code.
    const press = async ({ key, code, keyCode }) => {
      const frames = await corvella.frames();
      const typed = keyCode ? { windowsVirtualKeyCode: keyCode } : { text: key, unmodifiedText: key };
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, ...typed });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, ...typed });
      await corvella.waitForFrames(frames + 1);
    };
    await press({ key: 'Enter', code: 'Enter', keyCode: 13 });
    await corvella.waitForFrame(h.screenIs('Male', 'No Preference', 'gender panel'), 'the gender panel');
    await press(atF);
    await corvella.waitForFrame(h.screenIs('Female', 'No Preference'), `Female from the key at F (${atF.key})`);
    await press({ key: 'Tab', code: 'Tab', keyCode: 9 });
    await press({ key: ' ', code: 'Space', keyCode: 32 });
    await corvella.waitForFrame(h.screenIs('Female', 'No Preference', 'letter panel'), 'the letter panel');
    await press(letterKey);
    await corvella.waitForFrame(h.screenIs('Female', letter), `${letter} from ${letterKey.key} at ${letterKey.code}`);
  });
}

test('stacked panels go with one option press', async (t) => {
  const { corvella } = await start(t);
  await corvella.press(h.buttonMiddle(h.GENDER_BUTTON));
  await corvella.press(h.buttonMiddle(h.GENDER_BUTTON));
  const stacked = await corvella.waitForFrame((frame) => h.imagesOf(frame, 'gender_option').length === 6 || 'not two sets', 'two gender panels');
  for (const at of Object.values(h.GENDER_OPTIONS))
    assert.equal(h.imagesOf(stacked, 'gender_option').filter((call) => h.same(call.at, at)).length, 2);

  await corvella.press(h.optionMiddle(h.GENDER_OPTIONS.Undetermined, 160));
  const chosen = await corvella.waitForFrame(h.screenIs('Undetermined', 'No Preference'), 'light green, "Undetermined"');
  assert.equal(h.imagesOf(chosen, 'gender_option').length, 0);

  const [letterAt] = h.LAYOUTS.default;
  await corvella.press(h.buttonMiddle(letterAt));
  await corvella.press(h.buttonMiddle(letterAt));
  await corvella.waitForFrame((frame) => h.imagesOf(frame, 'letter_option').length === 52 || 'not two sets', 'two letter panels');
  await corvella.press(h.optionMiddle(h.letterOption('Q'), 28));
  const q = await corvella.waitForFrame(h.screenIs('Undetermined', 'Q'), '"Q" on the letter button');
  assert.equal(h.imagesOf(q, 'letter_option').length + h.imagesOf(q, 'no_preference_option').length, 0);
});

test('hover frames follow the pointer', async (t) => {
  const { corvella } = await start(t);
  const [letterAt, generateAt] = h.LAYOUTS.default;
  const buttons = [h.GENDER_BUTTON, letterAt, generateAt];
  const framesAre = (want) => (frame) => {
    const shown = buttons.map((at) => h.buttonFrame(frame, at));
    return h.same(shown, want) || `frames ${shown}, not ${want}`;
  };

  for (const [i, at] of buttons.entries()) {
    await corvella.move(h.buttonMiddle(at));
    await corvella.waitForFrame(framesAre(buttons.map((_, j) => (i === j ? 1 : 0))), `hover on the button at ${at}`);
  }
  // The edges of the gender button's image, 224..423 x 110..141.
  for (const [point, inside] of [[[224, 124], true], [[423, 141], true], [[223, 124], false], [[424, 124], false], [[300, 109], false], [[300, 142], false]]) {
    await corvella.move(point);
    await corvella.waitForFrame(framesAre([inside ? 1 : 0, 0, 0]), `the pointer at ${point}`);
  }
  await corvella.move(h.buttonMiddle(h.GENDER_BUTTON));
  await corvella.waitForFrame(framesAre([1, 0, 0]), 'hover on the gender button');
  await corvella.page.mouse.move(-10, -10); // off the page: the canvas reports the pointer leaving
  await corvella.waitForFrame(framesAre([0, 0, 0]), 'base frames once the pointer has left the canvas');

  await corvella.press(h.buttonMiddle(letterAt));
  const option = h.letterOption('Z');
  const optionFrame = (frame) => h.imagesOf(frame, 'letter_option').find((call) => h.same(call.at, option))?.frame;
  await corvella.move(h.optionMiddle(option, 28));
  await corvella.waitForFrame((frame) => optionFrame(frame) === 1 || `Z in frame ${optionFrame(frame)}`, 'Z in its pointer frame');
  await corvella.move(h.AWAY);
  await corvella.waitForFrame((frame) => optionFrame(frame) === 0 || `Z in frame ${optionFrame(frame)}`, 'Z in its plain frame');
});

test('the maker mark opens the maker\'s page in a new page', async (t) => {
  const { context, corvella } = await start(t);
  const mark = [h.MAKER_MARK[0] + 24, h.MAKER_MARK[1] + 24];
  await corvella.move(mark);
  const before = await corvella.lastFrame();
  const [opened] = await Promise.all([context.waitForEvent('page'), corvella.press(mark)]);
  await opened.waitForLoadState();
  assert.equal(opened.url(), h.MAKER_URL);
  assert.equal(await opened.evaluate(() => window.opener), null, 'the maker\'s page can reach back to Corvella');
  assert.equal(context.pages().length, 2);
  assert.deepEqual(await corvella.lastFrame(), before, 'the press changed the screen');

  // Corvella goes on.
  const [, generateAt] = h.LAYOUTS.default;
  await corvella.press(h.buttonMiddle(generateAt));
  await corvella.waitForFrame((frame) => !!suggestion(frame) || 'no suggestion', 'a suggestion after the maker\'s page opened');
});

test('Escape ends the program and a reload starts it again', async (t) => {
  const { corvella } = await start(t);
  const [letterAt] = h.LAYOUTS.default;
  await corvella.press(h.buttonMiddle(letterAt));
  const frames = await corvella.frames();
  await corvella.page.keyboard.press('Escape');
  await corvella.page.waitForSelector('#corvella-line');
  assert.equal(await corvella.page.innerText('body').then((text) => text.trim()), h.ENDED_LINE);
  assert.equal(await corvella.canvasSize(), null, 'the canvas is still there');
  assert.equal(await corvella.frames(), frames, 'Escape drew a frame');

  await corvella.page.mouse.click(300, 120);
  await corvella.page.keyboard.press('Escape');
  await corvella.page.keyboard.press('a');
  await new Promise((done) => setTimeout(done, 200));
  assert.equal(await corvella.frames(), frames, 'input after the end drew a frame');
  assert.equal(await corvella.page.locator('#corvella-line').count(), 1);

  await corvella.page.reload();
  await corvella.waitForFrames(1);
  await corvella.waitForFrame(h.screenIs('Male', 'No Preference'), 'the start screen after the reload');
});

test('a start that fails says what failed in one line', async (t) => {
  const { server, browser } = session;
  const cases = [
    ['a page without its canvas', `${server.url}`, async (route) => {
      const response = await route.fetch();
      const body = (await response.text()).replace(/<canvas[^>]*><\/canvas>/, '');
      await route.fulfill({ response, body });
    }, 'corvella: cannot draw: the page has no canvas #corvella with a 2D context'],
    ['no code to run', `${server.url}corvella.wasm`, (route) => route.fulfill({ status: 404, body: '' }),
      'corvella: cannot load corvella.wasm: HTTP status 404'],
    ['no script to start it', `${server.url}corvella.js`, (route) => route.fulfill({ status: 404, body: '' }),
      'corvella: cannot load corvella.js: HTTP status 404'],
    ['a script that does not run', `${server.url}corvella.js`, (route) => route.fulfill({ contentType: 'text/javascript', body: 'var Module = (;' }),
      'corvella: cannot load corvella.js: SyntaxError: Unexpected token \';\''],
    ['a name list cut short', `${server.url}corvella.wasm`, async (route) => {
      const response = await route.fetch();
      const code = Buffer.from(await response.body());
      const list = await readFile(join(h.root, 'names', 'lists', 'MaleA.txt'));
      const at = code.indexOf(list);
      assert.ok(at >= 0, 'MaleA.txt is not in the code');
      // Two names on one line: the list holds one name too few.
      code[at + list.indexOf('\n')] = ' '.charCodeAt(0);
      await route.fulfill({ response, body: code });
    }, 'corvella: name list MaleA holds fewer than 200 names'],
  ];
  for (const [what, url, answer, line] of cases) {
    const context = await h.newContext(browser, server);
    // The page's service worker may still be fetching through a route when
    // the test ends; those fetches are of no interest then.
    t.after(async () => {
      await context.unrouteAll({ behavior: 'ignoreErrors' });
      await context.close();
    });
    await context.route(url, answer);
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    page.on('pageerror', (error) => errors.push(error.message));
    await page.addInitScript(() => { window.corvellaTest = {}; });
    await page.goto(server.url);
    await page.waitForFunction((line) => document.body.innerText.trim() === line, line, { timeout: 10000 });
    assert.deepEqual(errors.filter((error) => error.startsWith('corvella:')), [line], what);
    // Besides the browser's own word for a missing file.
    const browsers = (error) => error.startsWith('Failed to load resource:');
    assert.deepEqual(errors.filter((error) => !error.startsWith('corvella:') && !browsers(error)), [], what);
    assert.ok(!(await page.evaluate(() => window.corvellaTest.frames)), `${what}: a frame was drawn`);
  }
});
