#!/usr/bin/env node
// Minifies the page's scripts with Debian's terser (node-terser), which the
// page carries over the network:
//
//     node tools/minify-js.mjs IN.js OUT.js
//     node tools/minify-js.mjs --json < scripts.json > minified.json
//
// The second form takes a JSON array of scripts and gives one back, for
// tools/make-first-frame-page. Names at the top level stay as they are:
// the page's scripts call each other by them, and the program's library by
// the names the code imports.

import { createRequire } from 'node:module';
import { readFileSync, writeFileSync, renameSync } from 'node:fs';

// Debian's node modules are in /usr/share/nodejs, which a node that did not
// come from Debian searches only through NODE_PATH (the Makefile sets it).
const terser = createRequire(import.meta.url)('terser');

// `inline_script` keeps "</script" out of a script put into the HTML.
const OPTIONS = { compress: true, mangle: true, format: { inline_script: true } };

async function minified(code) {
  const result = await terser.minify(code, OPTIONS);
  if (result.error) throw result.error;
  return result.code;
}

async function main(args) {
  if (args.length === 1 && args[0] === '--json') {
    const scripts = JSON.parse(readFileSync(0, 'utf8'));
    const out = [];
    for (const code of scripts) out.push(await minified(code));
    process.stdout.write(JSON.stringify(out));
    return;
  }
  if (args.length !== 2) throw new Error('usage: minify-js.mjs IN.js OUT.js, or --json < scripts.json');
  const [input, output] = args;
  writeFileSync(output + '.partial', await minified(readFileSync(input, 'utf8')));
  renameSync(output + '.partial', output);
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`minify-js: ${error.message}`);
  process.exit(1);
});
