#!/usr/bin/env node
// Holds Corvella's page against a bare page that only fills its canvas with
// the sky blue (bench/web_baseline/) and a plain HTML and CSS page of the same
// screen (bench/web_plain/), in headless Chromium.
//
//     node bench/web_bench.mjs [PAGE_DIR] [--runs N] [--idle SECONDS]
//
// Each load gets a browser of its own with a fresh profile; the two pages
// take turns and the first of each pair alternates. Both are served gzipped
// from loopback servers. Prints the median and range of: navigation start to
// the first complete frame, bytes transferred, and CPU and frames over the
// idle seconds after it, and the page's script time for pointer moves that
// change nothing; each page visited again in the same tab (warm: the HTTP
// cache, compiled code and Corvella's service worker in place); then the same first frame on an emulated phone (390 x 844
// at 3 device pixels to the CSS pixel, touch), and Corvella's second visit
// there, its service worker warm; then where Corvella's time goes.
// bench/web_bench.md says how each figure is taken.

import { readFile, readdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as h from '../tests/web/harness.mjs';
import { shapedLink } from './shaped_link.mjs';
import { brotliCompressSync, constants as zlib } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const DESKTOP = { viewport: { width: 960, height: 540 } };
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const TARGETS = {
  firstFrame: 1.2, // x the bare page's, and ahead of the plain page
  transferred: 150 * 1024, // bytes, compressed
  idleFrames: 0,
  moveMs: 0.01, // script per move that changes nothing, beyond the bare page's
};
// Pointer moves per spell, and where they go, in CSS pixels of the 960 x 540
// window: to and fro over the background, then within the gender button.
const MOVES = 300;
const SPELLS = {
  background: [[700, 400], [720, 410]],
  button: [[330, 118], [350, 122]],
};

function parseArgs(argv) {
  const options = { pageDir: h.pageDir, runs: 15, idle: 5, slowRuns: 5, part: 'all' };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--runs') options.runs = Number(argv[++i]);
    else if (argv[i] === '--idle') options.idle = Number(argv[++i]);
    else if (argv[i] === '--slow-runs') options.slowRuns = Number(argv[++i]);
    else if (argv[i] === '--part') options.part = argv[++i];
    else if (argv[i].startsWith('--')) throw new Error(`unknown option ${argv[i]}`);
    else options.pageDir = resolve(argv[i]);
  }
  if (!(options.runs >= 1) || !(options.idle > 0) || !(options.slowRuns >= 1)) throw new Error('--runs, --idle and --slow-runs take positive numbers');
  if (!['all', 'loopback', 'slow'].includes(options.part)) throw new Error('--part takes all, loopback or slow');
  return options;
}

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// CPU time of a process, all its threads, in milliseconds.
async function cpuMs(pid) {
  let total = 0;
  for (const task of await readdir(`/proc/${pid}/task`)) {
    const [ns] = (await readFile(`/proc/${pid}/task/${task}/schedstat`, 'utf8')).split(' ');
    total += Number(ns) / 1e6;
  }
  return total;
}

async function rendererCpuMs(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  let total = 0;
  for (const process of processInfo.filter((p) => p.type === 'renderer')) {
    total += await cpuMs(process.id).catch(() => 0);
  }
  return total;
}

// The renderer's script time, in milliseconds, over MOVES pointer moves
// to and fro between the two points (after one move there, unmeasured).
async function moveSpell(page, cdp, [from, to]) {
  await page.mouse.move(...from);
  await pause(200);
  const script = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value * 1000;
  const painted = () => page.evaluate(() => window.corvellaTest.painted ?? null);
  const before = await script();
  const paintedBefore = await painted();
  for (let i = 0; i < MOVES; ++i) await page.mouse.move(...(i % 2 ? from : to));
  await pause(200);
  const paintedAfter = await painted();
  return { ms: (await script()) - before, painted: paintedBefore === null ? null : paintedAfter - paintedBefore };
}

// Navigation start to the first complete frame, and what came in on the way.
// Corvella's page draws the program's first frame from its HTML before the
// program draws it again: the first of the two is the first frame drawn.
async function firstFrame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('corvella-first-frame').length > 0
    && performance.getEntriesByName('first-contentful-paint').length > 0
    && (!window.rtFirstFrame || performance.getEntriesByName('corvella-input').length > 0), null, { timeout: 20000 });
  return page.evaluate(() => {
    const mark = (name) => performance.getEntriesByName(name)[0]?.startTime ?? null;
    const navigation = performance.getEntriesByType('navigation')[0];
    const resources = performance.getEntriesByType('resource');
    const end = (suffix) => resources.find((entry) => entry.name.endsWith(suffix))?.responseEnd ?? null;
    return {
      // Both pages paint nothing before their first complete frame, so
      // their first contentful paint is that frame on the screen.
      shown: performance.getEntriesByName('first-contentful-paint')[0].startTime,
      firstFrame: Math.min(mark('corvella-snapshot-frame') ?? Infinity, mark('corvella-first-frame')),
      snapshot: mark('corvella-snapshot-frame'),
      programFrame: mark('corvella-first-frame'),
      input: mark('corvella-input'),
      html: navigation.responseEnd,
      js: end('/corvella.js'),
      wasm: end('/corvella.wasm'),
      main: mark('corvella-main'),
      programReady: mark('corvella-program-ready'),
      fontsLoaded: mark('corvella-fonts-loaded'),
      transferred: [navigation, ...resources].reduce((sum, entry) => sum + entry.transferSize, 0),
      bodies: [navigation, ...resources].reduce((sum, entry) => sum + entry.encodedBodySize, 0),
    };
  });
}

// One load in a fresh browser; with `again`, the page is visited a second
// time in the same tab once its service worker is ready, in `repeat`. A load
// with no idle seconds stops at its first frame.
async function load(url, idleSeconds, device = DESKTOP, { again = false } = {}) {
  const browser = await h.launch();
  try {
    const cdp = await browser.newBrowserCDPSession();
    const page = await browser.newPage(device);
    // Counts Corvella's frames; the draw calls are not recorded.
    // The page's loading line is kept from painting: the first contentful
    // paint is then the first frame on the screen.
    await page.addInitScript(() => {
      window.corvellaTest = {};
      const hide = new MutationObserver(() => {
        if (!document.head) return;
        const style = document.createElement('style');
        style.textContent = '#corvella-loading { visibility: hidden; }';
        document.head.appendChild(style);
        hide.disconnect();
      });
      hide.observe(document, { childList: true, subtree: true });
    });
    const timing = await firstFrame(page, url);
    if (again) {
      await page.waitForFunction(() => !window.rtFirstFrame
        || (navigator.serviceWorker && navigator.serviceWorker.ready.then(() => true)), null, { timeout: 20000 });
      timing.repeat = await firstFrame(page, url);
    }
    if (idleSeconds === 0) return timing;
    await pause(500);
    const frames = await page.evaluate(() => window.corvellaTest.frames ?? null);
    const before = await rendererCpuMs(cdp);
    await pause(idleSeconds * 1000);
    const after = await rendererCpuMs(cdp);
    const idleFrames = frames === null ? null : (await page.evaluate(() => window.corvellaTest.frames)) - frames;
    // The build's snapshot of the first frame is a complete frame too.
    if (timing.shown < timing.firstFrame) throw new Error(`${url} painted before its first complete frame`);
    const pageCdp = await page.context().newCDPSession(page);
    await pageCdp.send('Performance.enable');
    const moves = {};
    for (const [where, points] of Object.entries(SPELLS)) moves[where] = await moveSpell(page, pageCdp, points);
    return {
      ...timing, idleCpu: (after - before) / (idleSeconds * 10), idleFrames,
      backgroundMoves: moves.background.ms, buttonMoves: moves.button.ms,
      paintedOnMoves: Math.max(moves.background.painted ?? 0, moves.button.painted ?? 0),
    };
  } finally {
    await browser.close();
  }
}

// --- A slow link ------------------------------------------------------------

// The links of the slow rows, shaped by a relay in front of each page's
// server (shaped_link.mjs), which the service worker's traffic crosses too.
const LINKS = [
  ['slow 4G', { rtt: 150, down: 1.6e6, up: 750e3, handshakes: 2 }],
  ['400 kbit/s', { rtt: 150, down: 400e3, up: 400e3, handshakes: 2 }],
];
const CPU_SLOWDOWN = 4;
const SLOW_TARGETS = { tap: 2.0, firstFrame: 1.25, bytes: 200 * 1000 };
// Generate, in CSS pixels of the 960 x 540 window, on both pages.
const GENERATE = [374, 252];

// When the answer to a press on Generate is drawn: the plain page marks it
// itself, Corvella's when the program's frame shows a suggestion; and when
// the press was made.
function watchAnswer() {
  let last;
  window.corvellaTest = { record: true };
  Object.defineProperty(window.corvellaTest, 'lastFrame', {
    get: () => last,
    set: (frame) => {
      last = frame;
      if (performance.getEntriesByName('corvella-answer').length) return;
      if (frame && frame.some((call) => call.call === 'text' && call.text.startsWith('What about '))) performance.mark('corvella-answer');
    },
  });
  window.addEventListener('pointerdown', () => {
    if (!performance.getEntriesByName('bench-tap').length) performance.mark('bench-tap');
  }, true);
}

// Waits until `link` has carried nothing for `quiet` ms.
async function linkQuiet(link, quiet = 1000, timeout = 60000) {
  const deadline = Date.now() + timeout;
  let seen = -1, since = Date.now();
  while (Date.now() < deadline) {
    if (link.stats.down !== seen) {
      seen = link.stats.down;
      since = Date.now();
    } else if (Date.now() - since >= quiet) {
      return;
    }
    await pause(50);
  }
}

// One visit: navigation, the first frame on the screen, a tap on Generate
// at once and its answer; then, all the page's traffic done (its service
// worker's too), the bytes that crossed the link.
async function slowVisit(page, link, url) {
  link.reset();
  await page.goto(url, { waitUntil: 'commit', timeout: 60000 });
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0, null, { polling: 'raf', timeout: 60000 });
  await page.mouse.click(...GENERATE);
  await page.waitForFunction(() => performance.getEntriesByName('corvella-answer').length > 0, null, { timeout: 60000 });
  await page.waitForFunction(() => !window.rtFirstFrame
    || (navigator.serviceWorker && navigator.serviceWorker.ready.then(() => true)), null, { timeout: 60000 });
  await linkQuiet(link);
  const marks = await page.evaluate(() => {
    const mark = (name) => performance.getEntriesByName(name)[0]?.startTime ?? null;
    const end = (suffix) => performance.getEntriesByType('resource').find((entry) => entry.name.endsWith(suffix))?.responseEnd ?? null;
    return { shown: mark('first-contentful-paint'), tap: mark('bench-tap'), answer: mark('corvella-answer'), input: mark('corvella-input'),
      html: performance.getEntriesByType('navigation')[0].responseEnd, wasm: end('/corvella.wasm'), js: end('/corvella.js'),
      main: mark('corvella-main') };
  });
  return { ...marks, bytes: link.stats.down, connections: link.stats.connections };
}

// A first visit in a fresh browser, with the CPU slowed, and a second in the
// same tab (warm: the HTTP cache, Corvella's worker).
async function slowLoad(link, url) {
  const browser = await h.launch();
  try {
    const context = await browser.newContext(DESKTOP);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
    await page.addInitScript(watchAnswer);
    const cold = await slowVisit(page, link, url);
    const warm = await slowVisit(page, link, url);
    return { cold, warm };
  } finally {
    await browser.close();
  }
}

async function slowPart(options, servers) {
  const rows = [];
  for (const [name, shape] of LINKS) {
    const links = {
      corvella: await shapedLink(new URL(servers.corvella.url).port, shape),
      plain: await shapedLink(new URL(servers.plain.url).port, shape),
    };
    const results = { corvella: [], plain: [] };
    try {
      for (let run = 0; run < options.slowRuns; ++run) {
        for (const which of run % 2 ? ['plain', 'corvella'] : ['corvella', 'plain']) {
          results[which].push(await slowLoad(links[which], links[which].url));
        }
        const c = results.corvella.at(-1), p = results.plain.at(-1);
        process.stderr.write(`${name}, run ${run + 1}/${options.slowRuns}: tap answered at ${c.cold.answer.toFixed(0)} ms against `
          + `${p.cold.answer.toFixed(0)} ms, ${(c.cold.bytes / 1000).toFixed(1)} kB on the wire\n`);
      }
    } finally {
      for (const link of Object.values(links)) await link.close();
    }
    rows.push([name, shape, results]);
  }
  return rows;
}

function printSlow(options, rows) {
  const verdict = (met) => (met ? 'met' : 'MISSED');
  console.log(`\nOn a slow link (a relay of the benchmark's own in front of each page's server, the service worker's traffic`
    + ` through it too), the CPU slowed ${CPU_SLOWDOWN} times, the window 960 x 540; ${options.slowRuns} rotating rounds of a`
    + ` first visit in a fresh browser, a tap on Generate as soon as the first frame is on the screen, then a second`
    + ` visit in the same tab; medians with [min-max]\n`);
  console.log('| figure | Corvella | plain HTML page | Corvella against plain | target |');
  console.log('| --- | --- | --- | --- | --- |');
  for (const [name, shape, results] of rows) {
    const link = `${name} (${shape.rtt} ms round trip, ${shape.down / 1e6} Mbit/s)`;
    const of = (which, visit, key) => results[which].map((result) => result[visit][key]);
    const med = (which, visit, key) => median(of(which, visit, key));
    const line = (what, visit, key, target, check) => {
      const ratio = med('corvella', visit, key) / med('plain', visit, key);
      console.log(`| ${link}: ${what} | ${summary(of('corvella', visit, key), 0, ' ms')} | ${summary(of('plain', visit, key), 0, ' ms')} | `
        + `x ${ratio.toFixed(2)} | ${target ? `${target}: ${verdict(check(ratio))}` : ''} |`);
    };
    line('first tap answered, from navigation start', 'cold', 'answer', `x ${SLOW_TARGETS.tap}`, (r) => r <= SLOW_TARGETS.tap);
    line('the tap made at', 'cold', 'tap');
    line('first complete frame on screen', 'cold', 'shown', `x ${SLOW_TARGETS.firstFrame}`, (r) => r <= SLOW_TARGETS.firstFrame);
    line('warm: first complete frame on screen', 'warm', 'shown', 'ahead of the plain page', (r) => r < 1);
    line('warm: first tap answered', 'warm', 'answer', 'ahead of the plain page', (r) => r < 1);
    const bytes = (which, visit) => of(which, visit, 'bytes').map((b) => b / 1000);
    const coldBytes = median(bytes('corvella', 'cold'));
    console.log(`| ${link}: bytes on the wire, first visit, the worker's included (HTTP, headers included) | `
      + `${summary(bytes('corvella', 'cold'), 1, ' kB')} | ${summary(bytes('plain', 'cold'), 1, ' kB')} | | `
      + `${SLOW_TARGETS.bytes / 1000} kB: ${verdict(coldBytes * 1000 <= SLOW_TARGETS.bytes)} |`);
    console.log(`| ${link}: bytes on the wire, warm visit | ${summary(bytes('corvella', 'warm'), 1, ' kB')} | `
      + `${summary(bytes('plain', 'warm'), 1, ' kB')} | | |`);
  }
  for (const [name, , results] of rows) {
    const at = (key) => {
      const values = results.corvella.map((result) => result.cold[key]).filter((value) => value !== null);
      return values.length ? `${median(values).toFixed(0)}` : '-';
    };
    console.log(`\n${name}, Corvella's first visit (medians, ms from navigation start): index.html in ${at('html')}, first frame`
      + ` on the screen ${at('shown')}, the tap ${at('tap')}, corvella.js in ${at('js')}, corvella.wasm in ${at('wasm')},`
      + ` main() ${at('main')}, the program takes input ${at('input')}, the tap answered ${at('answer')}`);
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const summary = (values, digits, unit) => {
  const shown = (value) => value.toFixed(digits);
  return `${shown(median(values))}${unit} [${shown(Math.min(...values))}-${shown(Math.max(...values))}]`;
};

// The page's files and the size of the copy that goes out for each.
async function compressedSizes(folder) {
  const sizes = {};
  for (const name of (await readdir(folder)).filter((file) => !/\.(br|gz)$/.test(file))) {
    const copy = await readFile(join(folder, `${name}.br`)).catch(() => null);
    // A folder without copies has them made as they are sent.
    sizes[name] = (copy || brotliCompressSync(await readFile(join(folder, name)),
      { params: { [zlib.BROTLI_PARAM_QUALITY]: 11 } })).length;
  }
  return sizes;
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const servers = {
    corvella: await h.serve(options.pageDir, { compress: true }),
    bare: await h.serve(join(here, 'web_baseline'), { compress: true }),
    plain: await h.serve(join(here, 'web_plain'), { compress: true }),
  };
  const results = { corvella: [], bare: [], plain: [] };
  const phone = { corvella: [], bare: [] };
  let slowRows = null;
  try {
    // One of each first, unmeasured, to warm the file cache.
    for (const which of ['corvella', 'bare', 'plain']) await load(servers[which].url, 0.1);
    for (let run = 0; options.part !== 'slow' && run < options.runs; ++run) {
      const order = run % 2 ? ['bare', 'corvella'] : ['corvella', 'bare'];
      // The plain page goes first, between and last in turn.
      const desktop = [...order];
      desktop.splice(run % 3, 0, 'plain');
      for (const which of desktop) results[which].push(await load(servers[which].url, options.idle, DESKTOP, { again: true }));
      for (const which of order) phone[which].push(await load(servers[which].url, 0, PHONE, { again: which === 'corvella' }));
      process.stderr.write(`run ${run + 1}/${options.runs}: first frame shown at ${results.corvella.at(-1).shown.toFixed(1)} ms `
        + `against ${results.bare.at(-1).shown.toFixed(1)} ms; on the phone ${phone.corvella.at(-1).shown.toFixed(1)} ms, `
        + `again ${phone.corvella.at(-1).repeat.shown.toFixed(1)} ms, against ${phone.bare.at(-1).shown.toFixed(1)} ms\n`);
    }
    if (options.part !== 'loopback') slowRows = await slowPart(options, servers);
  } finally {
    for (const server of Object.values(servers)) await server.close();
  }
  if (options.part !== 'slow') printLoopback(options, results, phone);
  if (slowRows) printSlow(options, slowRows);
  console.log('\nFiles as sent, brotli where the browser takes it (bytes):', JSON.stringify(await compressedSizes(options.pageDir)));
}

function printLoopback(options, results, phone) {
  const of = (which, key, warm = false) => results[which].map((result) => (warm ? result.repeat : result)[key]);
  const ratio = median(of('corvella', 'shown')) / median(of('bare', 'shown'));
  const transferred = median(of('corvella', 'transferred'));
  const idleFrames = Math.max(...of('corvella', 'idleFrames'));
  const verdict = (met) => (met ? 'met' : 'MISSED');
  console.log(`Corvella's page against a bare canvas page and a plain HTML page of the same screen, headless Chromium,`
    + ` ${options.runs} loads each, cold (a fresh browser) and warm (visited again in the same tab), brotli;`
    + ` medians with [min-max]\n`);
  console.log('| figure | Corvella | bare page | plain HTML page | Corvella against bare | target |');
  console.log('| --- | --- | --- | --- | --- | --- |');
  for (const warm of [false, true]) {
    const how = warm ? 'warm' : 'cold';
    const med = (which, key) => median(of(which, key, warm));
    const shownRatio = med('corvella', 'shown') / med('bare', 'shown');
    const ahead = med('corvella', 'shown') < med('plain', 'shown');
    console.log(`| ${how}: navigation start to first complete frame on screen | ${summary(of('corvella', 'shown', warm), 1, ' ms')} | `
      + `${summary(of('bare', 'shown', warm), 1, ' ms')} | ${summary(of('plain', 'shown', warm), 1, ' ms')} | x ${shownRatio.toFixed(2)} | `
      + `x ${TARGETS.firstFrame}: ${verdict(shownRatio <= TARGETS.firstFrame)}; ahead of the plain page: ${verdict(ahead)} |`);
    console.log(`| ${how}: navigation start to first complete frame drawn | ${summary(of('corvella', 'firstFrame', warm), 1, ' ms')} | `
      + `${summary(of('bare', 'firstFrame', warm), 1, ' ms')} | ${summary(of('plain', 'firstFrame', warm), 1, ' ms')} | `
      + `x ${(med('corvella', 'firstFrame') / med('bare', 'firstFrame')).toFixed(2)} | |`);
    console.log(`| ${how}: navigation start to the program taking input | ${summary(of('corvella', 'input', warm), 1, ' ms')} | | | | |`);
  }
  console.log(`| bytes transferred (brotli, with headers) | ${(transferred / 1024).toFixed(1)} KiB | `
    + `${(median(of('bare', 'transferred')) / 1024).toFixed(1)} KiB | ${(median(of('plain', 'transferred')) / 1024).toFixed(1)} KiB | `
    + `+${((transferred - median(of('bare', 'transferred'))) / 1024).toFixed(1)} KiB | `
    + `150 KiB: ${verdict(transferred <= TARGETS.transferred)} |`);
  console.log(`| renderer CPU over ${options.idle} s idle | ${summary(of('corvella', 'idleCpu'), 3, ' %')} | `
    + `${summary(of('bare', 'idleCpu'), 3, ' %')} | ${summary(of('plain', 'idleCpu'), 3, ' %')} | `
    + `${(median(of('corvella', 'idleCpu')) - median(of('bare', 'idleCpu'))).toFixed(3)} % of a core | |`);
  console.log(`| frames drawn over ${options.idle} s idle | ${idleFrames} (most in any load) | - | - | | `
    + `none: ${verdict(idleFrames === TARGETS.idleFrames)} |`);
  for (const [key, what] of [['backgroundMoves', 'over the background'], ['buttonMoves', 'within a button']]) {
    const perMove = (which) => of(which, key).map((ms) => ms / MOVES);
    const beyond = median(perMove('corvella')) - median(perMove('bare'));
    console.log(`| script per pointer move ${what} (${MOVES} moves) | ${summary(perMove('corvella'), 4, ' ms')} | `
      + `${summary(perMove('bare'), 4, ' ms')} | - | +${beyond.toFixed(4)} ms | ${TARGETS.moveMs} ms: ${verdict(beyond <= TARGETS.moveMs)} |`);
  }
  console.log(`| frames painted by those moves | ${Math.max(...of('corvella', 'paintedOnMoves'))} (most in any load) | - | - | | |`);
  const phoneShown = (which) => phone[which].map((result) => result.shown);
  const repeatShown = phone.corvella.map((result) => result.repeat.shown);
  const phoneRatio = median(phoneShown('corvella')) / median(phoneShown('bare'));
  const repeatRatio = median(repeatShown) / median(phoneShown('corvella'));
  console.log(`| 390 x 844 at 3x, touch: first complete frame on screen | ${summary(phoneShown('corvella'), 1, ' ms')} | `
    + `${summary(phoneShown('bare'), 1, ' ms')} | | x ${phoneRatio.toFixed(2)} | x ${ratio.toFixed(2)} (the desktop's): `
    + `${verdict(phoneRatio <= ratio)} |`);
  console.log(`| 390 x 844 at 3x: second visit, service worker warm | ${summary(repeatShown, 1, ' ms')} | | | `
    + `x ${repeatRatio.toFixed(2)} of the first visit | x 1: ${verdict(repeatRatio <= 1)} |`);

  for (const warm of [false, true]) {
    console.log(`\nWhere Corvella's time goes, ${warm ? 'warm' : 'cold'} (medians, ms from navigation start):\n`);
    const steps = [
      ['index.html received', 'html'],
      ['first frame drawn from the HTML', 'snapshot'],
      ['first frame on the screen', 'shown'],
      ['corvella.js received', 'js'],
      ['corvella.wasm received', 'wasm'],
      ['main() starts (wasm compiled and instantiated)', 'main'],
      ['program built, waiting for the faces', 'programReady'],
      ['both faces loaded', 'fontsLoaded'],
      ['the program\'s first frame drawn', 'programFrame'],
      ['the program takes input', 'input'],
    ];
    let previous = 0;
    for (const [what, key] of steps) {
      const values = of('corvella', key, warm).filter((value) => value !== null);
      if (!values.length) continue;
      const at = median(values);
      console.log(`  ${what.padEnd(48)} ${at.toFixed(1).padStart(6)}  (${at >= previous ? '+' : ''}${(at - previous).toFixed(1)})`);
      previous = at;
    }
  }
}

main().catch((error) => {
  console.error(`web_bench: ${error.message}`);
  process.exit(1);
});
