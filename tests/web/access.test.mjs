// The page with the browser's own keys and a screen reader: the browser's
// focus rests on the accessible mirror's element of the program's focus and
// follows it; Tab leaves past either end of the program's own stops and
// comes back onto the first or the last of them; a live region outside the
// canvas says each suggestion, and the choices after a fresh start.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const session = h.pageSession();

const start = async (t) => (await session.open(t)).corvella;

const MAKER_MARK_AREA = [...h.MAKER_MARK, 48, 48];
const noRing = (frame) => h.ringRound(frame, [0, 0, 0, 0]) === '0 rings' || 'a ring is shown';
const ring = (area) => (frame) => h.ringRound(frame, area);

// What has the browser's focus: the name of the mirror's element, else the
// id of the element, 'BODY' for none.
const focused = (page) => page.evaluate(() => {
  const at = document.activeElement;
  return at.closest('#corvella-mirror') ? `mirror: ${at.textContent}` : at.id || at.tagName;
});
// The same, once it has settled there.
const focusIs = async (page, want, what) => {
  const deadline = Date.now() + 2000;
  let now;
  while ((now = await focused(page)) !== want && Date.now() < deadline) await new Promise((done) => setTimeout(done, 20));
  assert.equal(now, want, what);
};

test('the browser\'s focus follows the program\'s, and Tab leaves past either end and comes back', async (t) => {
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

  // The program has the keys from the start, on the gender button.
  await focusIs(page, 'mirror: Gender: Male', 'at start');
  assert.equal(await key('Tab', ring(h.mainButtonArea(letterAt)), 'the ring on the letter button'), true);
  await focusIs(page, 'mirror: Letter: No Preference', 'after Tab');
  await key('Tab', ring(h.mainButtonArea(generateAt)), 'the ring on Generate');
  await key('Tab', ring(MAKER_MARK_AREA), 'the ring on the maker mark');
  await focusIs(page, "mirror: Kessomar, the maker's web page", 'after three Tabs');
  // The last stop: this Tab is the browser's. With nothing else on the page
  // to focus, headless Chromium hands the focus to the page itself (a
  // browser window to its own bar), and the ring goes.
  assert.equal(await key('Tab', noRing, 'no ring once the canvas has lost the focus'), false, 'the program kept the Tab');
  assert.equal(await focused(page), 'BODY');
  assert.equal(await key('Tab', ring(h.mainButtonArea(h.GENDER_BUTTON)), 'the ring on the gender button, the first stop'), false);
  await focusIs(page, 'mirror: Gender: Male', 'Tab from the browser');

  // With something to focus on either side of the canvas.
  await page.evaluate(() => {
    const canvas = document.getElementById('corvella');
    const mirror = document.getElementById('corvella-mirror');
    for (const [id, next, where] of [['before', canvas, 'beforebegin'], ['after', mirror, 'afterend']]) {
      const button = document.createElement('button');
      button.id = id;
      button.textContent = id;
      button.style.cssText = 'position: fixed; left: 0; top: 0;';
      next.insertAdjacentElement(where, button);
    }
  });
  assert.equal(await key('Shift+Tab', noRing, 'no ring once the focus has gone back'), false);
  assert.equal(await focused(page), 'before');
  await key('Tab', ring(h.mainButtonArea(h.GENDER_BUTTON)), 'the ring back on the gender button');
  await key('Enter', ring(h.optionDrawn(h.GENDER_OPTIONS.Male, 160)), 'the gender panel, the ring on Male');
  await focusIs(page, 'mirror: Male', 'the gender panel opened');
  await key('ArrowDown', ring(h.optionDrawn(h.GENDER_OPTIONS.Female, 160)), 'the ring on Female');
  await focusIs(page, 'mirror: Female', 'after the down arrow');
  await key('ArrowUp', ring(h.optionDrawn(h.GENDER_OPTIONS.Male, 160)), 'the ring on Male again');
  await key('Shift+Tab', ring(h.mainButtonArea(h.GENDER_BUTTON)), 'the ring on the gender button');
  await focusIs(page, 'mirror: Gender: Male', 'after Shift+Tab');
  await key('Shift+Tab', noRing, 'no ring');
  assert.equal(await focused(page), 'before');
  await page.focus('#after');
  await key('Shift+Tab', ring(MAKER_MARK_AREA), 'the ring on the maker mark, the last stop');
  await focusIs(page, "mirror: Kessomar, the maker's web page", 'Shift+Tab from after the page');
  assert.equal(await key('Tab', noRing, 'no ring'), false);
  assert.equal(await focused(page), 'after');

  // Keys for what has the focus are not the program's.
  const frames = await corvella.frames();
  await page.keyboard.press('m');
  await page.keyboard.press('ArrowDown');
  await new Promise((done) => setTimeout(done, 100));
  assert.equal(await corvella.frames(), frames, 'a key for the button reached the program');
  // A press on the canvas gives the program the keys again, without a ring.
  await corvella.press(h.AWAY);
  await focusIs(page, "mirror: Kessomar, the maker's web page", 'after a press on the canvas');
  await corvella.waitForFrame(noRing, 'no ring after the press');
  // The focus is where it was, on the maker mark, and the gender panel still open.
  const [, generateInPanel] = h.LAYOUTS['gender panel'];
  await key('Shift+Tab', ring(h.mainButtonArea(generateInPanel)), 'the ring on Generate, below the open panel');
  assert.equal(h.imagesOf(await corvella.lastFrame(), 'gender_option').length, 3);
  // A click on a button takes the focus there, the browser's with it.
  await corvella.press(h.optionMiddle(h.GENDER_OPTIONS.Undetermined, 160));
  await focusIs(page, 'mirror: Gender: Undetermined', 'after a click on Undetermined');
  await corvella.press(h.buttonMiddle(letterAt));
  await focusIs(page, 'mirror: No Preference', 'after a click on the letter button');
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
  await says([], 'at start');

  // A choice is heard on its button, where the focus goes back.
  const steps = [
    ['the gender panel', h.buttonMiddle(h.GENDER_BUTTON), []],
    ['Female', h.optionMiddle(h.GENDER_OPTIONS.Female, 160), []],
    ['the letter panel', h.buttonMiddle(letterAt), []],
    ['M', h.optionMiddle(h.letterOption('M'), 28), []],
  ];
  for (const [what, point, want] of steps) {
    await corvella.press(point);
    await says(want, what);
  }

  await corvella.press(h.buttonMiddle(generateAt));
  const shown = await corvella.waitForFrame((frame) => h.texts(frame).some((call) => call.text.startsWith('What about ')) || 'no suggestion', 'a suggestion');
  const line = h.texts(shown).find((call) => call.text.startsWith('What about ')).text;
  await says([line], 'the suggestion as drawn');
  assert.ok((await h.names('Female', 'M')).has(line.slice('What about '.length, -1)), line);

  // A choice that changes the suggestion: the new one is said.
  await corvella.press(h.buttonMiddle(h.GENDER_BUTTON));
  await corvella.press(h.optionMiddle(h.GENDER_OPTIONS.Male, 160));
  const male = await corvella.waitForFrame((frame) => h.texts(frame).some((call) => call.text.startsWith('What about ')) || 'no suggestion', 'the suggestion for Male, M');
  const maleLine = h.texts(male).find((call) => call.text.startsWith('What about ')).text;
  // (Both lists may hold the same name in this slot: the line said last stays.)
  await says([maleLine], 'the new suggestion');
  assert.ok((await h.names('Male', 'M')).has(maleLine.slice('What about '.length, -1)), maleLine);

  await corvella.press(h.buttonMiddle(generateAt));
  await says(['Male, No Preference'], 'after the fresh start');

  // At the end the region shows the page's last line in place of the canvas.
  await page.keyboard.press('Escape');
  await page.waitForSelector('#corvella-line');
  assert.deepEqual(await said(), [h.ENDED_LINE]);
  assert.ok((await region.boundingBox()).height > 1, 'the last line is out of sight');
});

// --- The accessible mirror ----------------------------------------------------

// The page's accessibility tree as a reader gets it (CDP), one line per
// thing: role, name and states; the texts of buttons, links and headings are
// their names.
async function axTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const lines = [];
  const walk = (node) => {
    if (!node) return;
    const role = node.role && node.role.value;
    if (!node.ignored) {
      const name = (node.name && node.name.value) || '';
      const props = Object.fromEntries((node.properties || []).map((p) => [p.name, p.value.value]));
      if (['heading', 'button', 'menuitemradio', 'menu', 'link', 'status'].includes(role)) {
        let line = `${role} '${name}'`;
        if (props.expanded !== undefined) line += props.expanded ? ' expanded' : ' collapsed';
        if (props.checked === 'true') line += ' checked';
        if (props.keyshortcuts) line += ` key ${props.keyshortcuts}`;
        if (props.focused) line += ' focused';
        lines.push(line);
        if (role !== 'menu' && role !== 'status') return;
      } else if (role === 'StaticText') {
        lines.push(`text '${name}'`);
        return;
      }
    }
    for (const id of node.childIds || []) walk(byId.get(id));
  };
  walk(nodes[0]);
  return lines;
}

const GENDER_Q = 'What is the gender of the baby?';
const LETTER_Q = 'Do you have a letter preference?';

// The whole page at one step: the mirror in reading order, then the live
// region saying `said`.
function pageTree(middle, version, said) {
  return ["heading 'Corvella'", ...middle, "link 'Kessomar, the maker's web page'",
    `text 'Version: ${version}'`, "text 'A Kessomar Application'", "status ''", ...said.map((line) => `text '${line}'`)];
}

async function treeIs(page, want, what) {
  const deadline = Date.now() + 3000;
  let tree;
  while (!h.same(tree = await axTree(page), want) && Date.now() < deadline) await new Promise((done) => setTimeout(done, 30));
  assert.deepEqual(tree, want, what);
}

test('the accessibility tree at each step of the typical use', async (t) => {
  const corvella = await start(t);
  const page = corvella.page;
  const version = h.texts(await corvella.lastFrame()).find((call) => call.text.startsWith('Version: ')).text.slice('Version: '.length);
  const [letterAt, generateAt] = h.LAYOUTS.default;
  const gender = (name, state) => [`text '${GENDER_Q}'`, `button 'Gender: ${name}' ${state}`];
  const letter = (name, state) => [`text '${LETTER_Q}'`, `button 'Letter: ${name}' ${state}`];
  const options = (question, names, checked, focused, keys) => [`menu '${question}'`,
    ...names.map((name) => `menuitemradio '${name}'${name === checked ? ' checked' : ''}${keys(name) ? ` key ${keys(name)}` : ''}${name === focused ? ' focused' : ''}`)];
  const letters = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'No Preference'];
  const letterKey = (name) => (name.length === 1 ? name : '');

  await treeIs(page, pageTree([...gender('Male', 'collapsed focused'), ...letter('No Preference', 'collapsed'),
    "button 'Generate A New Name'"], version, []), 'at start');
  // The mirror's elements lie where their things are drawn.
  const box = await page.getByRole('button', { name: 'Gender: Male' }).boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], h.mainButtonArea(h.GENDER_BUTTON));
  const description = await page.getByRole('button', { name: 'Generate A New Name' }).getAttribute('aria-description');
  assert.equal(description, 'Shows a name; pressed again, starts afresh.');

  await corvella.press(h.buttonMiddle(h.GENDER_BUTTON));
  await treeIs(page, pageTree([...gender('Male', 'expanded'),
    ...options(GENDER_Q, ['Male', 'Female', 'Undetermined'], 'Male', 'Male', (name) => name[0]),
    ...letter('No Preference', 'collapsed'), "button 'Generate A New Name'"], version, []), 'the gender panel');
  const female = await page.getByRole('menuitemradio', { name: 'Female' }).boundingBox();
  assert.deepEqual([female.x, female.y, female.width, female.height], h.optionArea(h.GENDER_OPTIONS.Female, 160));

  await corvella.press(h.optionMiddle(h.GENDER_OPTIONS.Female, 160));
  await treeIs(page, pageTree([...gender('Female', 'collapsed focused'), ...letter('No Preference', 'collapsed'),
    "button 'Generate A New Name'"], version, []), 'Female chosen');

  await corvella.press(h.buttonMiddle(letterAt));
  await treeIs(page, pageTree([...gender('Female', 'collapsed'), ...letter('No Preference', 'expanded'),
    ...options(LETTER_Q, letters, 'No Preference', 'No Preference', letterKey), "button 'Generate A New Name'"], version,
  []), 'the letter panel');

  await corvella.press(h.optionMiddle(h.letterOption('M'), 28));
  await treeIs(page, pageTree([...gender('Female', 'collapsed'), ...letter('M', 'collapsed focused'),
    "button 'Generate A New Name'"], version, []), 'M chosen');

  await corvella.press(h.buttonMiddle(generateAt));
  const shown = await corvella.waitForFrame((frame) => h.texts(frame).some((call) => call.text.startsWith('What about ')) || 'no suggestion', 'a suggestion');
  const line = h.texts(shown).find((call) => call.text.startsWith('What about ')).text;
  await treeIs(page, pageTree([...gender('Female', 'collapsed'), ...letter('M', 'collapsed'),
    "button 'Generate A New Name' focused", `text '${line}'`], version, [line]), 'the suggestion');
  assert.equal(await page.getByRole('button', { name: 'Generate A New Name' }).getAttribute('aria-description'), description,
    'Generate\'s words stay while the focus is on it');
});

test('the mirror lies over the letterboxed canvas at any size', async (t) => {
  const corvella = await start(t);
  const page = corvella.page;
  // Wider than tall, so the landscape arrangement; with bars above and below, then at the sides.
  for (const size of [{ width: 1000, height: 700 }, { width: 1500, height: 600 }, { width: 960, height: 540 }]) {
    const before = await corvella.frames();
    await page.setViewportSize(size);
    await corvella.waitForFrames(before + 1);
    const placed = await h.placing(page, h.SCENE);
    for (const [role, name, area] of [['button', 'Gender: Male', h.mainButtonArea(h.GENDER_BUTTON)],
      ['link', "Kessomar, the maker's web page", MAKER_MARK_AREA]]) {
      const deadline = Date.now() + 2000;
      let box;
      const want = placed.rect(area);
      // Within the page's layout units (1/64 px).
      const near = () => box && [box.x, box.y, box.width, box.height].every((v, i) => Math.abs(v - want[i]) <= 0.1);
      while (!near() && Date.now() < deadline) {
        box = await page.getByRole(role, { name }).boundingBox();
        if (!near()) await new Promise((done) => setTimeout(done, 30));
      }
      assert.ok(near(), `${name} at ${JSON.stringify(box)} in ${size.width} x ${size.height}, not ${want}`);
    }
  }
});

test('the typical use through the mirror alone, as a reader does it', async (t) => {
  const corvella = await start(t);
  const page = corvella.page;
  // A reader moves the browser's focus and presses elements: a click with
  // no pointer behind it.
  const readerPress = async (role, name) => {
    const frames = await corvella.frames();
    await page.getByRole(role, { name, exact: true }).evaluate((element) => element.click());
    await corvella.waitForFrames(frames + 1);
  };
  const [letterAt, generateAt] = h.LAYOUTS.default;

  await page.getByRole('button', { name: 'Letter: No Preference' }).focus();
  await corvella.waitForFrame(ring(h.mainButtonArea(letterAt)), 'the ring where the reader put the focus');
  await readerPress('button', 'Gender: Male');
  await corvella.waitForFrame(h.screenIs('Male', 'No Preference', 'gender panel'), 'the gender panel');
  await focusIs(page, 'mirror: Male', 'the browser\'s focus on the current choice');
  await readerPress('menuitemradio', 'Female');
  await corvella.waitForFrame(h.screenIs('Female', 'No Preference'), 'Female');
  await readerPress('button', 'Letter: No Preference');
  await corvella.waitForFrame(h.screenIs('Female', 'No Preference', 'letter panel'), 'the letter panel');
  await readerPress('menuitemradio', 'M');
  await corvella.waitForFrame(h.screenIs('Female', 'M'), 'M');
  await readerPress('button', 'Generate A New Name');
  const shown = await corvella.waitForFrame((frame) => h.texts(frame).some((call) => call.text.startsWith('What about ')) || 'no suggestion', 'a suggestion');
  const line = h.texts(shown).find((call) => call.text.startsWith('What about ')).text;
  assert.ok((await h.names('Female', 'M')).has(line.slice('What about '.length, -1)), line);
  await page.waitForFunction((want) => document.getElementById('corvella-status').textContent === want, line);
  await focusIs(page, 'mirror: Generate A New Name', 'the browser\'s focus on Generate');
  await readerPress('button', 'Generate A New Name');
  await corvella.waitForFrame(h.screenIs('Male', 'No Preference'), 'the fresh start');
  await focusIs(page, 'mirror: Generate A New Name', 'on the new Generate button');
  // The region says the frame's lines once that frame is on the screen.
  await page.waitForFunction(() => document.getElementById('corvella-status').textContent === 'Male, No Preference');
});

test('the mirror follows the portrait arrangement', async (t) => {
  const { corvella } = await session.open(t, { viewport: { width: 390, height: 844 } });
  const page = corvella.page;
  const portrait = h.ARRANGEMENTS.portrait;
  const scene = portrait.scene;
  // Where a scene rectangle lies in CSS pixels over the letterboxed canvas.
  const css = async (area) => (await h.placing(page, scene)).rect(area);
  const placedAt = async (role, name, area) => {
    const want = await css(area);
    const deadline = Date.now() + 2000;
    let box;
    const near = () => box && [box.x, box.y, box.width, box.height].every((v, i) => Math.abs(v - want[i]) <= 0.1);
    while (!near() && Date.now() < deadline) {
      box = await page.getByRole(role, { name, exact: true }).boundingBox();
      if (!near()) await new Promise((done) => setTimeout(done, 30));
    }
    assert.ok(near(), `${name} at ${JSON.stringify(box)}, not ${want}`);
  };
  await placedAt('button', 'Gender: Male', h.mainButtonArea(portrait.gender));
  const frames = await corvella.frames();
  await page.getByRole('button', { name: 'Gender: Male' }).evaluate((element) => element.click());
  await corvella.waitForFrames(frames + 1);
  await placedAt('menuitemradio', 'Female', h.optionArea(portrait.genderOption(1), 160));
  await placedAt('button', 'Letter: No Preference', h.mainButtonArea(portrait.layouts['gender panel'][0]));
});
