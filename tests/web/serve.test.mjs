// The page's servers: `make serve` (tools/serve-web.mjs, run as the Makefile
// runs it) and Debian's nginx with the lines of docs/hosting/nginx.conf, each
// in a folder of its own. Each sends the .br or .gz copy that the browser
// takes, with Vary, an ETag that answers 304 and Cache-Control: no-cache,
// the right types; and the page runs from it in Chromium, its code brotli'd.

import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { readFile, mkdtemp, rm, writeFile, access } from 'node:fs/promises';
import { request } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import * as h from './harness.mjs';

const started = [];
after(async () => {
  for (const child of started) {
    if (child.exitCode === null) {
      child.kill('SIGTERM');
      await once(child, 'exit');
    }
  }
});

// A port no one listens on now.
async function freePort() {
  const probe = createServer();
  await new Promise((done) => probe.listen(0, '127.0.0.1', done));
  const { port } = probe.address();
  await new Promise((done) => probe.close(done));
  return port;
}

function start(command, args, options) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], ...options });
  started.push(child);
  let said = '';
  child.stdout.on('data', (data) => { said += data; });
  child.stderr.on('data', (data) => { said += data; });
  return { child, said: () => said };
}

async function until(ready, what, timeout = 10000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const found = await ready();
    if (found) return found;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

function get(url, headers = {}) {
  return new Promise((done, failed) => {
    request(url, { headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    }).on('error', failed).end();
  });
}

const SERVERS = {
  'make serve': async (t) => {
    const port = await freePort();
    const { child, said } = start(process.execPath, [join(h.root, 'tools', 'serve-web.mjs'), h.pageDir, '--port', String(port)]);
    await until(() => /^Serving .* at http:/m.test(said()) || child.exitCode !== null, 'serve-web to start');
    assert.equal(child.exitCode, null, `serve-web ended: ${said()}`);
    return `http://127.0.0.1:${port}/`;
  },
  'Debian\'s nginx': async (t) => {
    const nginx = '/usr/sbin/nginx';
    await access(nginx).catch(() => { throw new Error('no nginx (tools/install-deps installs Debian\'s)'); });
    const prefix = await mkdtemp(join(tmpdir(), 'corvella-nginx-'));
    t.after(() => rm(prefix, { recursive: true, force: true }));
    const port = await freePort();
    // The brotli_static module as its package has nginx load it, from
    // nginx's own prefix.
    const brotli = (await readFile('/usr/share/nginx/modules-available/mod-http-brotli-static.conf', 'utf8').catch(() => ''))
      .match(/load_module\s+([^;]+);/);
    assert.ok(brotli, 'no brotli_static module (libnginx-mod-http-brotli-static)');
    const modulePath = brotli[1].startsWith('/') ? brotli[1] : join('/usr/share/nginx', brotli[1]);
    await writeFile(join(prefix, 'nginx.conf'), `
load_module ${modulePath};
pid ${prefix}/nginx.pid;
error_log ${prefix}/error.log;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log off;
  client_body_temp_path ${prefix}/body;
  proxy_temp_path ${prefix}/proxy;
  fastcgi_temp_path ${prefix}/fastcgi;
  uwsgi_temp_path ${prefix}/uwsgi;
  scgi_temp_path ${prefix}/scgi;
  server {
    listen 127.0.0.1:${port};
    root ${h.pageDir};
    include ${join(h.root, 'docs', 'hosting', 'nginx.conf')};
  }
}
`);
    const { child, said } = start(nginx, ['-p', prefix, '-c', join(prefix, 'nginx.conf'), '-g', 'daemon off; master_process off;']);
    const url = `http://127.0.0.1:${port}/`;
    await until(() => child.exitCode !== null || get(url).then(() => true, () => false), 'nginx to start');
    assert.equal(child.exitCode, null, `nginx ended: ${said()}`);
    return url;
  },
};

// Debian's mime.types still names JavaScript's older type.
const SCRIPT = /^(text|application)\/javascript/;

const decode = (response) => {
  const how = response.headers['content-encoding'];
  if (how === 'br') return brotliDecompressSync(response.body);
  if (how === 'gzip') return gunzipSync(response.body);
  return response.body;
};

for (const [name, serve] of Object.entries(SERVERS)) {
  test(`${name} sends each file compressed as the browser takes it, with ETags, and the page runs from it`, async (t) => {
    const url = await serve(t);
    const cases = [
      ['', 'br, gzip', 'br', /^text\/html/],
      ['index.html', 'gzip, deflate', 'gzip', /^text\/html/],
      ['corvella.wasm', 'gzip, deflate, br', 'br', /^application\/wasm$/],
      ['corvella.js', 'gzip', 'gzip', SCRIPT],
      ['corvella.js', '', undefined, SCRIPT],
      ['service-worker.js', 'br', 'br', SCRIPT],
      ['manifest.webmanifest', 'br', 'br', /^application\/manifest\+json/],
    ];
    for (const [path, accepts, encoding, type] of cases) {
      const what = `${path || '/'} for "${accepts}"`;
      const response = await get(url + path, accepts ? { 'Accept-Encoding': accepts } : {});
      assert.equal(response.status, 200, what);
      assert.equal(response.headers['content-encoding'], encoding, what);
      assert.match(response.headers['content-type'], type, what);
      assert.match(response.headers.vary || '', /Accept-Encoding/i, what);
      assert.match(response.headers['cache-control'] || '', /no-cache/, what);
      const etag = response.headers.etag;
      assert.ok(etag, `${what}: no ETag`);
      assert.deepEqual(decode(response), await readFile(join(h.pageDir, path || 'index.html')), `${what}: not the file's bytes`);
      const again = await get(url + path, { ...(accepts ? { 'Accept-Encoding': accepts } : {}), 'If-None-Match': etag });
      assert.equal(again.status, 304, `${what}: asked again with its ETag`);
      assert.equal(again.body.length, 0, what);
    }
    assert.equal((await get(`${url}missing.js`)).status, 404);

    const browser = await h.launch();
    t.after(() => browser.close());
    const page = await browser.newPage({ viewport: { width: 960, height: 540 } });
    const errors = [];
    page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    page.on('pageerror', (error) => errors.push(error.message));
    const encodings = {};
    page.on('response', async (response) => {
      encodings[new URL(response.url()).pathname] = (await response.allHeaders())['content-encoding'];
    });
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('corvella-input').length > 0, null, { timeout: 10000 });
    assert.deepEqual([encodings['/'], encodings['/corvella.js'], encodings['/corvella.wasm']], ['br', 'br', 'br']);
    assert.deepEqual(errors, []);
  });
}
