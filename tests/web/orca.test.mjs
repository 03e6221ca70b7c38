// The page with Orca itself, Debian's, in Debian's Chromium on a desktop of
// the test's own: orca_page.py, beside this file, says what it drives and
// hears. It runs on the Python that has Orca's and pyatspi's modules.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pageDir } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));

test('the typical use by keyboard, as Orca says it on the page', async () => {
  const run = spawn('/usr/bin/python3', [join(here, 'orca_page.py'), pageDir], { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  run.stdout.on('data', (chunk) => { output += chunk; });
  run.stderr.on('data', (chunk) => { output += chunk; });
  const status = await new Promise((done) => run.on('close', done));
  assert.equal(status, 0, output);
});
