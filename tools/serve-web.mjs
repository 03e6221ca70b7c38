#!/usr/bin/env node
// Serves the page's folder as a static host should:
//
//     node tools/serve-web.mjs [FOLDER] [--port N] [--host ADDRESS]
//
// (`make serve`; FOLDER defaults to build-web, the port to 8000, the host
// to 127.0.0.1; port 0 takes a free one). Each file goes out as its `.br` or
// `.gz` copy beside it where the browser accepts that encoding (the smallest
// that it accepts), with `Vary: Accept-Encoding`, a strong ETag of the bytes
// sent and `Cache-Control: no-cache`: the page's files keep their names from
// one build to the next, so a browser asks again each visit and gets
// `304 Not Modified` while they are the same. Only GET and HEAD, only files
// inside the folder, none whose name starts with a dot.
//
// The tests and the benchmark take the server from here (`createPageServer`),
// with hooks of their own: `answer` to answer a file in their own way,
// `compress` to compress files that have no copies as they are served, and
// `shape` to send through a slow link (bench/web_bench.mjs).

import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync, constants as zlib } from 'node:zlib';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The encodings a request accepts, by the q-values of its Accept-Encoding
// (RFC 9110, 12.5.3): identity unless it is refused.
export function accepted(header) {
  const q = {};
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const given = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    q[name] = given ? Number(given.slice(2)) || 0 : 1;
  }
  const ok = (name) => (name in q ? q[name] > 0 : '*' in q ? q['*'] > 0 : name === 'identity');
  return { br: ok('br'), gzip: ok('gzip'), identity: ok('identity') };
}

const etagOf = (bytes) => `"${createHash('sha256').update(bytes).digest('base64url').slice(0, 22)}"`;

// Whether If-None-Match names the ETag (weak comparison, as for GET).
function matches(header, etag) {
  if (!header) return false;
  if (header.trim() === '*') return true;
  return header.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag);
}

// An http.Server (not yet listening) for `folder`.
export function createPageServer(folder, { answer = null, compress = false, shape = null } = {}) {
  const root = resolve(folder);
  // Each file's representations by encoding, made once per version of it.
  const known = new Map();
  async function representations(file) {
    const info = await stat(file);
    if (!info.isFile()) return null;
    const key = `${info.mtimeMs}:${info.size}`;
    const had = known.get(file);
    if (had && had.key === key) return had;
    const body = await readFile(file);
    const made = { key, modified: info.mtime, body, by: { identity: { bytes: body, etag: etagOf(body) } } };
    for (const [encoding, suffix] of ENCODINGS) {
      let bytes = await readFile(file + suffix).catch(() => null);
      if (!bytes && compress) {
        bytes = encoding === 'br'
          ? brotliCompressSync(body, { params: { [zlib.BROTLI_PARAM_QUALITY]: 11, [zlib.BROTLI_PARAM_SIZE_HINT]: body.length } })
          : gzipSync(body, { level: 9 });
      }
      if (bytes) made.by[encoding] = { bytes, etag: etagOf(bytes) };
    }
    made.varies = Object.keys(made.by).length > 1;
    known.set(file, made);
    return made;
  }

  return createServer(async (request, response) => {
    const send = (status, headers = {}, body) => {
      if (shape) shape(request, response, status, headers, body);
      else response.writeHead(status, headers).end(request.method === 'HEAD' ? undefined : body);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      send(405, { Allow: 'GET, HEAD' });
      return;
    }
    let asked;
    try {
      asked = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      send(400);
      return;
    }
    const path = asked.endsWith('/') ? asked + 'index.html' : asked;
    const file = resolve(root, '.' + path);
    if (asked.includes('\0') || (file !== root && !file.startsWith(root + sep)) || path.split('/').some((part) => part.startsWith('.'))) {
      send(404);
      return;
    }
    let found;
    try {
      found = await representations(file);
    } catch {
      found = null;
    }
    if (!found) {
      const folderAsked = await stat(file).then((info) => info.isDirectory(), () => false);
      if (folderAsked) send(301, { Location: asked + '/' });
      else send(404);
      return;
    }
    const headers = {
      'Content-Type': TYPES[extname(file).toLowerCase()] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
      'Last-Modified': found.modified.toUTCString(),
    };
    if (found.varies) headers.Vary = 'Accept-Encoding';
    if (answer && answer(asked, found.body, response, headers)) return;
    const takes = accepted(request.headers['accept-encoding']);
    const [encoding, chosen] = Object.entries(found.by).filter(([name]) => takes[name])
      .sort((a, b) => a[1].bytes.length - b[1].bytes.length)[0] || [];
    if (!chosen) {
      send(406, { Vary: 'Accept-Encoding' });
      return;
    }
    headers.ETag = chosen.etag;
    if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
    const since = Date.parse(request.headers['if-modified-since'] || '');
    const unchanged = request.headers['if-none-match'] !== undefined
      ? matches(request.headers['if-none-match'], chosen.etag)
      : since >= Math.floor(found.modified.getTime() / 1000) * 1000;
    if (unchanged) {
      delete headers['Content-Type'];
      send(304, headers);
      return;
    }
    headers['Content-Length'] = chosen.bytes.length;
    send(200, headers, chosen.bytes);
  });
}

async function main(argv) {
  let folder = 'build-web', port = 8000, host = '127.0.0.1';
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--port') port = Number(argv[++i]);
    else if (argv[i] === '--host') host = argv[++i];
    else if (argv[i].startsWith('-')) throw new Error(`unknown option ${argv[i]} (serve-web.mjs [FOLDER] [--port N] [--host ADDRESS])`);
    else folder = argv[i];
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`not a port: ${port}`);
  const exists = await stat(join(folder, 'index.html')).then(() => true, () => false);
  if (!exists) throw new Error(`${folder} has no index.html (make web builds the page)`);
  const server = createPageServer(folder);
  await new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, done);
  });
  const address = server.address();
  const shown = address.family === 'IPv6' ? `[${address.address}]` : address.address;
  console.log(`Serving ${resolve(folder)} at http://${shown}:${address.port}/ (Ctrl+C stops)`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2)).catch((error) => {
    console.error(`serve-web: ${error.message}`);
    process.exit(1);
  });
}
