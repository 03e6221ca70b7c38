// The desktop's keys on the page: Ctrl+C puts the name shown on the
// clipboard through the Clipboard API and says so in the live region, and
// copies nothing while no name is shown; Ctrl+Q and Ctrl+W stay the
// browser's.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const session = h.pageSession();

const suggestion = (frame) => h.texts(frame).find((call) => call.text.startsWith('What about '));
const clipboard = (corvella) => corvella.page.evaluate(() => navigator.clipboard.readText());
const said = (corvella) => corvella.page.locator('#corvella-status p').allTextContents();

async function eventually(read, want, what, timeout = 5000) {
  const deadline = Date.now() + timeout;
  let value;
  while (!h.same(value = await read(), want) && Date.now() < deadline) await new Promise((done) => setTimeout(done, 20));
  assert.deepEqual(value, want, what);
}

test('Ctrl+C copies the name shown, and only that', async (t) => {
  const { context, corvella } = await session.open(t);
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await corvella.page.evaluate(() => navigator.clipboard.writeText('before'));
  await corvella.waitForFrame(h.screenIs('Male', 'No Preference'), 'the start screen');
  const keyboard = corvella.page.keyboard;

  await keyboard.press('Control+c');
  await new Promise((done) => setTimeout(done, 200));
  assert.equal(await clipboard(corvella), 'before', 'Ctrl+C with no name shown changed the clipboard');

  await corvella.press(h.buttonMiddle(h.GENDER_BUTTON));
  await corvella.press(h.optionMiddle(h.GENDER_OPTIONS.Female, 160));
  const [letterAt, generateAt] = h.LAYOUTS.default;
  await corvella.press(h.buttonMiddle(letterAt));
  await corvella.press(h.optionMiddle(h.letterOption('M'), 28));
  await corvella.press(h.buttonMiddle(generateAt));
  const shown = await corvella.waitForFrame((frame) => !!suggestion(frame) || 'no suggestion', 'a suggestion');
  const name = suggestion(shown).text.slice('What about '.length, -1);
  assert.ok((await h.names('Female', 'M')).has(name), `${name} is no name of FemaleM.txt`);

  await corvella.page.evaluate(() => {
    window.addEventListener('keydown', (event) => { window.lastKeyTaken = event.defaultPrevented; });
  });
  await keyboard.press('Control+c');
  await eventually(() => clipboard(corvella), name, 'the name on the clipboard');
  await eventually(() => said(corvella), [`Copied ${name}.`], 'what the live region says');
  assert.equal(await corvella.page.evaluate(() => window.lastKeyTaken), false, 'Ctrl+C was kept from the browser');

  for (const shortcut of ['Control+q', 'Control+w']) {
    const frames = await corvella.frames();
    await keyboard.press(shortcut);
    await new Promise((done) => setTimeout(done, 100));
    assert.equal(await corvella.page.evaluate(() => window.lastKeyTaken), false, `${shortcut} was kept from the browser`);
    assert.equal(await corvella.page.locator('#corvella-line').count(), 0, `${shortcut} ended the program`);
    assert.equal(await corvella.frames(), frames, `${shortcut} reached the program`);
  }
});

test('where the browser refuses the clipboard, the live region says so', async (t) => {
  const { corvella } = await session.open(t);
  await corvella.page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: () => Promise.reject(new Error('refused')) } });
  });
  const [, generateAt] = h.LAYOUTS.default;
  await corvella.press(h.buttonMiddle(generateAt));
  const shown = await corvella.waitForFrame((frame) => !!suggestion(frame) || 'no suggestion', 'a suggestion');
  const name = suggestion(shown).text.slice('What about '.length, -1);
  await corvella.page.keyboard.press('Control+c');
  await eventually(() => said(corvella), [`Could not copy ${name}.`], 'what the live region says');
});
