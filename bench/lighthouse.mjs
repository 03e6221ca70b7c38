#!/usr/bin/env node
// Lighthouse's four categories for the page, with its mobile and its desktop
// preset, in Debian's Chromium (found on PATH), the page served as
// `make serve` serves it:
//
//     node bench/lighthouse.mjs [PAGE_DIR] [--json FOLDER]
//
// (`make lighthouse`, which installs the pinned Lighthouse of
// bench/lighthouse/ into build-lighthouse/). Prints each category's score
// and the audits that held it back; exits with 1 if any category is under
// 95. With --json, each report is written there whole.

import { constants } from 'node:fs';
import { access, mkdir, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { createPageServer } from '../tools/serve-web.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const modules = resolve(process.env.CORVELLA_LIGHTHOUSE_DIR || join(here, '..', 'build-lighthouse'));
const required = createRequire(join(modules, 'package.json'));
const importFrom = (name) => import(pathToFileURL(required.resolve(name)).href);
const TARGET = 95;

async function findChromium() {
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(folder, name);
      if (await access(path, constants.X_OK).then(() => true, () => false)) return path;
    }
  }
  throw new Error('no chromium on PATH (tools/install-deps installs Debian\'s)');
}

async function main(argv) {
  let pageDir = resolve(here, '..', 'build-web');
  let jsonDir = null;
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--json') jsonDir = resolve(argv[++i]);
    else if (argv[i].startsWith('--')) throw new Error(`unknown option ${argv[i]}`);
    else pageDir = resolve(argv[i]);
  }
  const lighthouse = (await importFrom('lighthouse')).default;
  const desktop = (await importFrom('lighthouse/core/config/desktop-config.js')).default;
  const chromeLauncher = await importFrom('chrome-launcher');
  const version = required('lighthouse/package.json').version;

  const server = createPageServer(pageDir);
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  // Chromium will not start as root without it; a user's run keeps the sandbox.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  let low = 0;
  try {
    for (const [preset, config] of [['mobile', undefined], ['desktop', desktop]]) {
      // A fresh browser each: nothing cached, no worker from the run before.
      const chrome = await chromeLauncher.launch({ chromePath: await findChromium(), chromeFlags: flags });
      try {
        const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' }, config);
        const report = result.lhr;
        if (jsonDir) {
          await mkdir(jsonDir, { recursive: true });
          await writeFile(join(jsonDir, `lighthouse-${preset}.json`), result.report);
        }
        if (report.runtimeError) console.log(`${preset}: ${report.runtimeError.code}: ${report.runtimeError.message}`);
        const scores = Object.values(report.categories).map((category) => {
          const score = category.score === null ? null : Math.round(category.score * 100);
          if (score === null || score < TARGET) ++low;
          return `${category.title} ${score ?? 'not scored'}`;
        });
        console.log(`Lighthouse ${version}, ${preset}, ${report.environment.hostUserAgent.match(/Chrome\/[\d.]+/)?.[0]}: ${scores.join(', ')}`);
        for (const category of Object.values(report.categories)) {
          for (const ref of category.auditRefs) {
            const audit = report.audits[ref.id];
            if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
              const shown = audit.displayValue ? ` (${audit.displayValue})` : '';
              console.log(`  ${category.title}: ${audit.title}${shown}, score ${audit.score}`);
            }
          }
        }
        const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index']
          .map((id) => report.audits[id] && `${report.audits[id].title} ${report.audits[id].displayValue ?? 'n/a'}`).filter(Boolean);
        console.log(`  ${metrics.join('; ')}`);
      } finally {
        await chrome.kill();
      }
    }
  } finally {
    server.closeAllConnections();
    server.close();
  }
  if (low) {
    console.log(`${low} categor${low === 1 ? 'y' : 'ies'} under ${TARGET}`);
    process.exitCode = 1;
  }
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`lighthouse.mjs: ${error.stack || error.message}`);
  process.exit(2);
});
