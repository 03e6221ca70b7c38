// Drives Corvella's page in headless Chromium (Debian's, found on PATH) with
// playwright-core, served from a loopback server that each test file starts
// and stops. Requests that would leave this machine are answered here: the
// maker's page with a stand-in, anything else refused.
//
// The page reports what it draws when `window.corvellaTest` is set before it
// loads: `frames` counts finished frames and `lastFrame` holds the draw
// calls of the last one, in scene coordinates (runtime/page/web_backend_library.js).

import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { before, after } from 'node:test';
import { readFile, access } from 'node:fs/promises';
import { constants } from 'node:fs';
import { dirname, join, resolve, delimiter } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { createPageServer } from '../../tools/serve-web.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '..', '..');
export const pageDir = resolve(process.env.CORVELLA_PAGE_DIR || join(root, 'build-web'));

export const SCENE = { width: 960, height: 540 };
export const SKY_BLUE = [40, 168, 217];
export const PINK = [255, 145, 174];
export const LIGHT_GREEN = [51, 255, 51];
export const WHITE = [255, 255, 255];
export const BLACK = [0, 0, 0];
export const MAKER_URL = 'https://kessomar.example/';
export const MAKER_MARK = [904, 460];
export const GENDER_BUTTON = [224, 128];
export const LAYOUTS = { // letter button, Generate button
  default: [[224, 192], [224, 256]],
  'gender panel': [[224, 288], [224, 352]],
  'letter panel': [[224, 192], [224, 320]],
};
export const GENDER_OPTIONS = { Male: [224, 144], Female: [224, 176], Undetermined: [224, 208] };
export const AWAY = [700, 400]; // no element covers it
export const ENDED_LINE = 'Corvella has ended; reload the page to start it again.';
export const BODY_FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';
export const TITLE_FONT = '/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf';

// The places of the three arrangements (app/layout.h), as the tests expect
// them: the scene, the gender button, the letter and Generate buttons in
// each layout, the option at index k of each panel, the maker mark, and the
// lines the suggestion takes.
const stay = (at) => ({ default: at, 'gender panel': at, 'letter panel': at });
export const ARRANGEMENTS = {
  landscape: { name: 'landscape', scene: SCENE, gender: GENDER_BUTTON, layouts: LAYOUTS, maker: MAKER_MARK, lines: 1,
    genderOption: (k) => [224, 144 + 32 * k], letterOption: (k) => [224 + 32 * (k % 16), 208 + 32 * Math.floor(k / 16)] },
  wide: { name: 'wide', scene: { width: 413, height: 232 }, gender: [1, 66], layouts: stay([[1, 118], [1, 153]]), maker: [361, 180], lines: 2,
    genderOption: (k) => [209, 2 + 32 * k], letterOption: (k) => [209 + 32 * (k % 6), 2 + 32 * Math.floor(k / 6)] },
  portrait: { name: 'portrait', scene: { width: 203, height: 463 }, gender: [1, 72], maker: [153, 413], lines: 2,
    layouts: { default: [[1, 136], [1, 192]], 'gender panel': [[1, 224], [1, 280]], 'letter panel': [[1, 136], [1, 338]] },
    genderOption: (k) => [1, 88 + 33 * k], letterOption: (k) => [1 + 33 * (k % 6), 152 + 33 * Math.floor(k / 6)] },
};

// A press and its release at a point of the page, by a mouse and by a finger,
// with the context options each needs.
export const PRESS_WAYS = [
  ['a mouse', {}, async (page, [x, y]) => {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.up();
  }],
  ['a finger', { hasTouch: true, isMobile: true }, (page, [x, y]) => page.touchscreen.tap(x, y)],
];

// Top-left of the option of a letter, or of "No Preference" for null.
export function letterOption(letter) {
  if (letter === null) return [544, 240];
  const k = letter.charCodeAt(0) - 65;
  return [224 + 32 * (k % 16), 208 + 32 * Math.floor(k / 16)];
}

// A point on a main button's face, clear of its caption; the image of a
// button at (x, y) covers x .. x+199, y-18 .. y+13.
export const buttonMiddle = ([x, y]) => [x + 150, y - 4];
export const optionMiddle = ([x, y], width) => [x + width / 2, y + 12];

export async function names(gender, letter) {
  const text = await readFile(join(root, 'names', 'lists', `${gender}${letter}.txt`), 'utf8');
  return new Set(text.split('\n').map((line) => line.trim()).filter(Boolean));
}

// --- The loopback server ----------------------------------------------------

// Serves `folder` on 127.0.0.1 at a free port, as `make serve` does
// (tools/serve-web.mjs): each file as its .br or .gz copy where the browser
// takes it, with ETags. With `compress`, files without copies are
// compressed as they are served (the benchmark's pages of its own).
// `answer(path, body, response, headers)`, where given, hears each request
// for a file by the path asked for, and may answer it itself (a download
// that stalls, say) and then returns true; `shape` sends through a slow
// link (bench/web_bench.mjs).
export async function serve(folder, { compress = false, answer = null, shape = null } = {}) {
  const server = createPageServer(folder, { compress, answer, shape });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  };
}

// --- The browser ------------------------------------------------------------

// One loopback server and one browser for the tests of a file, both stopped
// after them. `open(t, contextOptions, pageOptions)` opens the page in a
// fresh browser context that closes after test t, and t fails if the page
// reported errors.
export function pageSession() {
  const session = {};
  before(async () => {
    session.server = await serve(pageDir);
    session.browser = await launch();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  session.open = async (t, contextOptions, pageOptions) => {
    const context = await newContext(session.browser, session.server, contextOptions);
    t.after(() => context.close());
    const corvella = await Corvella.open(context, session.server, pageOptions);
    t.after(() => assert.deepEqual(corvella.errors, [], 'the page reported errors'));
    return { context, corvella };
  };
  return session;
}

export async function findChromium() {
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(folder, name);
      try {
        await access(path, constants.X_OK);
        return path;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH (tools/install-deps installs Debian\'s)');
}

export async function launch() {
  // Playwright adds --no-sandbox itself, which Chromium needs when run as root.
  return chromium.launch({ executablePath: await findChromium(), headless: true });
}

// A fresh context whose requests stay on this machine.
export async function newContext(browser, server, options = {}) {
  const context = await browser.newContext({ viewport: { width: 960, height: 540 }, ...options });
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(server.url)) return route.continue();
    if (url.startsWith(MAKER_URL)) {
      return route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>Kessomar</title><p>The maker\'s page.' });
    }
    return route.abort();
  });
  return context;
}

// --- The page ---------------------------------------------------------------

export class Corvella {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
  }

  // Opens the page in a new tab of the context and waits for its first frame.
  // With `watchTexts` the page keeps every line the canvas fills, with the
  // font the context held for it (drawnTexts()).
  static async open(context, server, { record = true, watchTexts = false } = {}) {
    const page = await context.newPage();
    await page.addInitScript((record) => { window.corvellaTest = { record }; }, record);
    if (watchTexts) await page.addInitScript(watchFilledTexts);
    const corvella = new Corvella(page);
    await page.goto(server.url);
    await corvella.waitForFrames(1);
    return corvella;
  }

  frames() {
    return this.page.evaluate(() => window.corvellaTest.frames);
  }

  async waitForFrames(count, timeout = 10000) {
    await this.page.waitForFunction((count) => window.corvellaTest && window.corvellaTest.frames >= count, count, { timeout });
  }

  // The draw calls of the last finished frame.
  lastFrame() {
    return this.page.evaluate(() => window.corvellaTest.lastFrame);
  }

  // Waits until the last frame satisfies `check(frame)`, which returns true
  // or a description of what is wrong; fails with the last description.
  async waitForFrame(check, what, timeout = 5000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const frame = await this.lastFrame();
      const verdict = check(frame);
      if (verdict === true) return frame;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}: ${verdict}`);
      await new Promise((done) => setTimeout(done, 20));
    }
  }

  // Scene coordinates to the page's CSS pixels, through the letterbox: the
  // middle of the scene pixel.
  async cssPoint(point) {
    return (await placing(this.page, SCENE)).point(point);
  }

  // A move that changes nothing draws no frame: the page holds it back
  // until other input comes. Each move is handled (drawn or held) by the
  // time `moves` counts it.
  async move(point) {
    const before = await this.page.evaluate(() => window.corvellaTest.moves || 0);
    await this.page.mouse.move(...(await this.cssPoint(point)));
    await this.page.waitForFunction((count) => window.corvellaTest.moves >= count, before + 1, { timeout: 10000 });
  }

  async press(point) {
    await this.move(point);
    const before = await this.frames();
    await this.page.mouse.down();
    await this.waitForFrames(before + 1);
    await this.page.mouse.up();
  }

  // The canvas' own pixels in a rectangle of device pixels, as rows of [r, g, b].
  canvasPixels(x, y, width, height) {
    return this.page.evaluate(([x, y, width, height]) => {
      const canvas = document.querySelector('#corvella');
      const data = canvas.getContext('2d').getImageData(x, y, width, height).data;
      const rows = [];
      for (let j = 0; j < height; ++j) {
        const row = [];
        for (let i = 0; i < width; ++i) {
          const at = (j * width + i) * 4;
          row.push([data[at], data[at + 1], data[at + 2]]);
        }
        rows.push(row);
      }
      return rows;
    }, [x, y, width, height]);
  }

  // The lines filled on the canvas since the last call, each [text, the
  // context's font]; the page must have been opened with `watchTexts`.
  drawnTexts() {
    return this.page.evaluate(() => window.corvellaDrawnTexts.splice(0));
  }

  // How many channels of the canvas' pixels differ from the last frame
  // drawn whole, afresh, on a canvas of its own by the page's own placing and
  // drawing of each call (runtime/page/canvas_calls.js): nothing the page
  // remembers from frame to frame comes into that one.
  differsFromWhole() {
    return this.page.evaluate(() => {
      const canvas = document.querySelector('#corvella');
      const test = window.corvellaTest;
      const fresh = document.createElement('canvas');
      const context = fresh.getContext('2d', { alpha: false });
      const state = { font: '' };
      rtCanvasCalls.resize(fresh, canvas.width, canvas.height, state);
      rtCanvasCalls.begin(context);
      context.fillStyle = '#000';
      context.fillRect(0, 0, fresh.width, fresh.height);
      const view = rtView(test.scene, [fresh.width, fresh.height]);
      for (const call of test.lastFrame) {
        const placed = rtCanvasCalls.place(call, view, rtPage.assets);
        if (placed) rtCanvasCalls.draw(context, placed, state);
      }
      const whole = context.getImageData(0, 0, fresh.width, fresh.height).data;
      const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      for (let i = 0; i < whole.length; ++i) if (whole[i] !== shown[i]) ++count;
      return count;
    });
  }

  canvasSize() {
    return this.page.evaluate(() => {
      const canvas = document.querySelector('#corvella');
      return canvas && { width: canvas.width, height: canvas.height };
    });
  }
}

// Run in the page before it loads: every fillText on a 2D canvas is kept
// in `corvellaDrawnTexts` with the font its context held.
function watchFilledTexts() {
  window.corvellaDrawnTexts = [];
  const fill = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    window.corvellaDrawnTexts.push([text, this.font]);
    return fill.call(this, text, ...rest);
  };
}

// The lines of `drawn` (drawnTexts()) that the canvas filled in another face
// than the one their call in `frame` names, as "text: font".
export function inOtherFaces(frame, drawn) {
  const faces = new Map(texts(frame).map((call) => [call.text, call.font]));
  return drawn.filter(([text, font]) => !faces.has(text) || !font.includes(`corvella-${faces.get(text)}`))
    .map(([text, font]) => `${text}: ${font}`);
}

// Where a scene of `scene`'s size lies in the page, in CSS pixels, as the
// page's own view (runtime/page/view.js) puts it on the canvas' device
// pixels and the backend maps the pointer back: `cssPerScene`; `point([x,
// y])`, the middle of a scene pixel; `rect([x, y, width, height])`.
export async function placing(page, scene) {
  const { left, top, ratio, scale, area } = await page.evaluate(([width, height]) => {
    const canvas = document.querySelector('#corvella');
    const box = canvas.getBoundingClientRect();
    const size = rtCanvasCalls.canvasSize(canvas);
    const view = rtView([width, height], [size.width, size.height]);
    return { left: box.left, top: box.top, ratio: size.ratio, scale: view.scale, area: view.area };
  }, [scene.width, scene.height]);
  const x = (at) => left + (area[0] + at * scale) / ratio;
  const y = (at) => top + (area[1] + at * scale) / ratio;
  return {
    cssPerScene: scale / ratio,
    point: ([px, py]) => [x(px + 0.5), y(py + 0.5)],
    rect: ([rx, ry, width, height]) => [x(rx), y(ry), (width * scale) / ratio, (height * scale) / ratio],
  };
}

// Fingers on the page's touch screen, through the browser's own touch input
// (the page must have been opened with touch): each `path` is a list of
// [x, y] in CSS pixels, the fingers moving along their paths together, in
// `steps` steps, and lifting at their ends.
export async function fingers(page, paths, steps = 8) {
  const cdp = await page.context().newCDPSession(page);
  const at = (k) => paths.map((path, id) => {
    const f = (k / steps) * (path.length - 1);
    const i = Math.min(Math.floor(f), path.length - 2);
    const [a, b] = path.length > 1 ? [path[i], path[i + 1]] : [path[0], path[0]];
    return { id, x: a[0] + (b[0] - a[0]) * (f - i), y: a[1] + (b[1] - a[1]) * (f - i) };
  });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let k = 1; k <= steps; ++k) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(k) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// --- Reading a frame --------------------------------------------------------

export const texts = (frame) => frame.filter((call) => call.call === 'text');
export const images = (frame) => frame.filter((call) => call.call === 'image');
export const fills = (frame) => frame.filter((call) => call.call === 'fill');
export const textAt = (frame, [x, y]) => texts(frame).find((call) => call.at[0] === x && call.at[1] === y);
export const imagesOf = (frame, name) => images(frame).filter((call) => call.image === name);
export const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// Whether the last frame's focus ring goes round the hit area
// [x, y, width, height]: an outline that holds it, a few pixels out at most.
export function ringRound(frame, [x, y, width, height]) {
  const rings = frame.filter((call) => call.call === 'outline');
  if (rings.length !== 1) return `${rings.length} rings`;
  const [rx, ry, rw, rh] = rings[0].rect;
  const out = [x - rx, y - ry, rx + rw - (x + width), ry + rh - (y + height)];
  return out.every((by) => by >= 0 && by <= 4) || `the ring at ${rings[0].rect}, not round ${[x, y, width, height]}`;
}
export const mainButtonArea = ([x, y]) => [x, y - 18, 200, 32];
// An option's hit area, and what it draws, which the focus ring goes round:
// the picture leaves 4 pixels clear below it (and a letter's on its right).
export const optionArea = ([x, y], width) => [x, y, width, 32];
export const optionDrawn = ([x, y], width) => [x, y, width === 32 ? 28 : width, 28];

// The frame of the main button at `position` (its image stands 18 px higher).
export function buttonFrame(frame, [x, y]) {
  const found = imagesOf(frame, 'main_button').find((call) => call.at[0] === x && call.at[1] === y - 18);
  return found ? found.frame : null;
}

// What the screen shows: background, the captions of the three buttons and
// where the letter and Generate buttons stand, in the landscape
// arrangement or the one given. True when all match.
export function screenIs(gender, letter, layout = 'default', arrangement = ARRANGEMENTS.landscape) {
  const background = { Male: SKY_BLUE, Female: PINK, Undetermined: LIGHT_GREEN }[gender];
  const [letterAt, generateAt] = arrangement.layouts[layout];
  return (frame) => {
    const fill = fills(frame)[0];
    if (!fill || !same(fill.colour, background)) return `background ${fill && fill.colour}, not ${background}`;
    const caption = (at) => textAt(frame, [at[0] + 4, at[1] - 12]);
    const shown = [caption(arrangement.gender), caption(letterAt), caption(generateAt)].map((call) => call && call.text);
    const want = [gender, letter, 'Generate A New Name'];
    return same(shown, want) || `captions ${JSON.stringify(shown)}, not ${JSON.stringify(want)} in the ${arrangement.name} ${layout} layout`;
  };
}

// --- The faces --------------------------------------------------------------

// A TrueType face's ascender and units per em, from its own tables.
export async function faceMetrics(path) {
  const face = await readFile(path);
  const tables = face.readUInt16BE(4);
  const find = (tag) => {
    for (let i = 0; i < tables; ++i) {
      const record = 12 + 16 * i;
      if (face.toString('latin1', record, record + 4) === tag) return face.readUInt32BE(record + 8);
    }
    throw new Error(`${path} has no ${tag} table`);
  };
  return { unitsPerEm: face.readUInt16BE(find('head') + 18), ascender: face.readInt16BE(find('hhea') + 4) };
}
