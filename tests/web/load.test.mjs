// The page's downloads under a deadline: a file of the program that stalls,
// comes short or comes empty is said in one line within a few seconds,
// with nothing else in the console; where the network let it down, the page
// tries again and starts once the file comes. The service worker comes once
// the program is up and keeps the copies the page fetched, so that a first
// visit downloads each file once. A press made while the page loads, from
// its first bytes on, is seen at once and reaches the program. And the page
// runs in a sandboxed frame, which may not have a service worker.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import * as h from './harness.mjs';

// How the server answers a file, by path, for the test that runs: each a
// function (body, response, headers) that answers, or returns false to let
// the file be served as it is.
let plan = {};
const held = new Set();

function hold(response) {
  held.add(response);
  response.on('close', () => held.delete(response));
}
const stallAt = (share) => (body, response, headers) => {
  response.writeHead(200, { ...headers, 'Content-Length': body.length });
  const sent = Math.floor(body.length * share);
  if (sent) response.write(body.subarray(0, sent));
  else response.flushHeaders();
  hold(response);
  return true;
};
const cutShort = (body, response, headers) => {
  response.writeHead(200, { ...headers, 'Content-Length': body.length });
  response.write(body.subarray(0, body.length >> 1));
  response.socket.end();
  return true;
};
const empty = (body, response, headers) => {
  response.writeHead(200, { ...headers, 'Content-Length': 0 }).end();
  return true;
};
const replaced = (text) => (body, response, headers) => {
  response.writeHead(200, headers).end(text);
  return true;
};
// The first `times` requests answered by `answer`, the rest as they are.
const firstOnly = (times, answer) => (body, response, headers) => times-- > 0 && answer(body, response, headers);

// What the server was asked for, in order, with the time it was asked.
let asked = [];

let server, browser;
before(async () => {
  server = await h.serve(h.pageDir, {
    answer: (path, body, response, headers) => {
      asked.push({ path, at: Date.now() });
      // A sandboxed frame's origin is opaque: its fetches are cross-origin.
      headers['Access-Control-Allow-Origin'] = '*';
      const answer = plan[path];
      return answer ? answer(body, response, headers) : false;
    },
  });
  browser = await h.launch();
});
after(async () => {
  for (const response of held) response.destroy();
  await browser?.close();
  await server?.close();
});

// A fresh context whose console, page errors and unhandled rejections are
// kept in `heard`. With `cached`, requests are not routed, which would keep
// the browser from its HTTP cache; the page asks for nothing beyond this
// machine then.
async function openPage(t, { cached = false, options = {} } = {}) {
  const context = cached ? await browser.newContext({ viewport: { width: 960, height: 540 } }) : await h.newContext(browser, server, options);
  t.after(async () => {
    await context.close();
    plan = {};
  });
  const page = await context.newPage();
  const heard = [];
  page.on('console', (message) => message.type() === 'error' && heard.push(message.text()));
  page.on('pageerror', (error) => heard.push(`uncaught: ${error.message}`));
  await page.addInitScript(() => {
    window.corvellaTest = {};
    window.addEventListener('unhandledrejection', (event) => {
      console.error(`unhandled rejection: ${event.reason && event.reason.message || event.reason}`);
    });
  });
  return { page, heard };
}

// Besides the browser's own note of a failed download, which no page can keep out.
const pagesOwn = (heard) => heard.filter((line) => !line.startsWith('Failed to load resource:'));

const STALLED = 'nothing came for 3 seconds';
const FAILURES = [
  ['corvella.wasm stalls before its first byte', '/corvella.wasm', stallAt(0), `corvella: cannot load corvella.wasm: ${STALLED}`],
  ['corvella.wasm stalls halfway, its length too long', '/corvella.wasm', stallAt(0.5), `corvella: cannot load corvella.wasm: ${STALLED}`],
  ['corvella.wasm is cut short', '/corvella.wasm', cutShort, /^corvella: cannot load corvella\.wasm: .+/],
  ['corvella.wasm is empty', '/corvella.wasm', empty, 'corvella: cannot load corvella.wasm: the file is empty'],
  ['corvella.js stalls halfway', '/corvella.js', stallAt(0.5), `corvella: cannot load corvella.js: ${STALLED}`],
  ['corvella.js is empty', '/corvella.js', empty, 'corvella: cannot load corvella.js: the file is empty'],
  ['corvella.js runs but starts nothing', '/corvella.js', replaced('var corvellaNothing = 1;'), 'corvella: cannot load corvella.js: it did not run'],
];

test('a download that stalls, comes short or comes empty is said in one line within 5 s, and nothing else', async (t) => {
  for (const [what, path, answer, line] of FAILURES) {
    plan = { [path]: answer };
    const { page, heard } = await openPage(t);
    const started = Date.now();
    await page.goto(server.url, { waitUntil: 'commit' });
    await page.waitForSelector('#corvella-line', { timeout: 5000 }).catch(() => {
      throw new Error(`${what}: no line within 5 s`);
    });
    const took = Date.now() - started;
    assert.ok(took < 5000, `${what}: the line came after ${took} ms`);
    const body = await page.evaluate(() => document.body.innerText.trim());
    if (line instanceof RegExp) assert.match(body, line, what);
    else assert.equal(body, line, what);
    assert.equal(await page.locator('canvas').count(), 0, `${what}: the canvas is still there`);
    // A moment for anything that would come after the line.
    await new Promise((done) => setTimeout(done, 300));
    assert.deepEqual(pagesOwn(heard), [body], `${what}: the console`);
    assert.ok(!(await page.evaluate(() => window.corvellaTest.frames)), `${what}: the program drew a frame`);
    await page.context().close();
  }
});

test('a download that stalled is tried again, and the page starts once it comes', async (t) => {
  plan = { '/corvella.wasm': firstOnly(1, stallAt(0.3)) };
  const { page, heard } = await openPage(t);
  await page.goto(server.url, { waitUntil: 'commit' });
  await page.waitForSelector('#corvella-line', { timeout: 5000 });
  // The page starts afresh by itself.
  await page.waitForFunction(() => window.corvellaTest && window.corvellaTest.frames >= 1, null, { timeout: 15000 });
  assert.equal(await page.locator('#corvella-line').count(), 0);
  assert.deepEqual(pagesOwn(heard), [`corvella: cannot load corvella.wasm: ${STALLED}`]);
});

test('in a sandboxed frame the page runs without its service worker', async (t) => {
  const { page, heard } = await openPage(t);
  await page.route(`${server.url}framed.html`, (route) => route.fulfill({
    contentType: 'text/html',
    body: '<!doctype html><title>Framed</title><iframe sandbox="allow-scripts" src="./" style="width:960px;height:540px;border:0"></iframe>',
  }));
  await page.goto(`${server.url}framed.html`);
  const frame = page.frames().find((f) => f !== page.mainFrame());
  await frame.waitForFunction(() => performance.getEntriesByName('corvella-input').length > 0, null, { timeout: 10000 });
  assert.ok(await frame.evaluate(() => window.corvellaTest.frames) >= 1, 'the program drew no frame');
  assert.equal(await frame.evaluate(() => window.origin), 'null', 'the frame is not sandboxed');
  // Past the page's load, where the worker would be registered.
  await frame.waitForFunction(() => document.readyState === 'complete');
  await new Promise((done) => setTimeout(done, 300));
  assert.deepEqual(heard, []);
});

test('a first visit asks for each file once, and for nothing the program does not need before it takes input', async (t) => {
  asked = [];
  const { page, heard } = await openPage(t, { cached: true });
  await page.goto(server.url);
  const input = await page.waitForFunction(() => {
    const mark = performance.getEntriesByName('corvella-input')[0];
    return mark && performance.timeOrigin + mark.startTime;
  }, null, { timeout: 10000 }).then((handle) => handle.jsonValue());
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const cache = await caches.open((await caches.keys()).find((name) => name.startsWith('corvella-')));
    return { files: (await cache.keys()).map((request) => new URL(request.url).pathname).sort(),
      pages: [await (await cache.match('./')).text(), await (await cache.match('index.html')).text()] };
  });
  const counts = {};
  for (const { path } of asked) counts[path] = (counts[path] || 0) + 1;
  assert.deepEqual(counts, { '/': 1, '/corvella.wasm': 1, '/corvella.js': 1, '/service-worker.js': 1,
    '/manifest.webmanifest': 1, '/icon.svg': 1, '/icon-192.png': 1 });
  const early = asked.filter(({ path, at }) => at < input && !['/', '/corvella.wasm', '/corvella.js'].includes(path));
  assert.deepEqual(early, [], 'asked for before the program took input');
  assert.deepEqual(kept.files, ['/', '/corvella.js', '/corvella.wasm', '/icon-192.png', '/icon.svg', '/index.html', '/manifest.webmanifest']);
  const html = await readFile(join(h.pageDir, 'index.html'), 'utf8');
  assert.ok(kept.pages.every((kept) => kept === html), 'the page kept is not the page served');
  assert.deepEqual(heard, []);
});

// Sends the body up to `before` at once and the rest when `gate` settles.
const inTwo = (before, gate) => (body, response, headers) => {
  const at = body.indexOf(before);
  assert.ok(at > 0, `${before} is not in the file`);
  response.writeHead(200, headers);
  response.write(body.subarray(0, at));
  hold(response);
  gate.then(() => response.end(body.subarray(at)));
  return true;
};
const heldUntil = (gate) => (body, response, headers) => {
  hold(response);
  gate.then(() => response.writeHead(200, headers).end(body));
  return true;
};
const opening = () => {
  let open;
  const gate = new Promise((done) => { open = done; });
  return { gate, open };
};

// The pixels of a rectangle of the canvas, as one string.
const canvasArea = (page, [x, y, width, height]) => page.evaluate(([x, y, width, height]) => {
  const canvas = document.querySelector('#corvella');
  return Array.from(canvas.getContext('2d').getImageData(x, y, width, height).data).join(',');
}, [x, y, width, height]);

for (const [name, options, press] of h.PRESS_WAYS) {
  test(`a press by ${name} made before the first frame is drawn pressed at once and reaches the program`, async (t) => {
    // How the program draws the gender button with the pointer on it, in
    // the arrangement that this screen gets (a finger's is the short, wide
    // one), where it stands on a page of this size.
    const arrangement = options.hasTouch ? h.ARRANGEMENTS.wide : h.ARRANGEMENTS.landscape;
    const { page: reference } = await openPage(t, { options });
    await reference.addInitScript(() => { window.corvellaTest = {}; });
    await reference.goto(server.url);
    await reference.waitForFunction(() => performance.getEntriesByName('corvella-input').length > 0);
    const placed = await h.placing(reference, arrangement.scene);
    const area = placed.rect(h.mainButtonArea(arrangement.gender)).map(Math.round);
    const middle = placed.point(h.buttonMiddle(arrangement.gender));
    const plainLook = await canvasArea(reference, area);
    await reference.mouse.move(...middle);
    await reference.waitForFunction(() => window.corvellaTest.frames >= 2);
    const pressedLook = await canvasArea(reference, area);
    assert.notEqual(pressedLook, plainLook, 'the gender button looks the same with the pointer on it');

    const html = opening(), code = opening();
    plan = { '/': inTwo('window.rtFirstFrame = {', html.gate), '/corvella.wasm': heldUntil(code.gate) };
    const context = await h.newContext(browser, server, options);
    t.after(() => context.close());
    const page = await context.newPage();
    const corvella = new h.Corvella(page);
    await page.addInitScript(() => { window.corvellaTest = { record: true }; });
    await page.goto(server.url, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.rtEarlyInput && document.body);
    await press(page, middle);
    await page.keyboard.press('f');
    // Past the quarter second after which the page would say it is loading.
    await new Promise((done) => setTimeout(done, 400));
    assert.equal(await page.evaluate(() => window.rtFirstFrame), undefined, 'the first frame came already');
    assert.ok(await page.evaluate(() => document.getElementById('corvella-loading').hidden), 'the loading line shows');
    html.open();
    await page.waitForFunction(() => window.rtFirstFrame && window.rtFirstFrame.drawn >= 1);
    assert.equal(await canvasArea(page, area), pressedLook, 'the gender button is not drawn pressed');
    assert.equal(await page.evaluate(() => window.corvellaTest.frames || 0), 0, 'the program was up already');
    code.open();
    await corvella.waitForFrames(1);
    await corvella.waitForFrame(h.screenIs('Female', 'No Preference', 'default', arrangement), 'the female screen');
    assert.deepEqual(corvella.errors, []);
  });
}
