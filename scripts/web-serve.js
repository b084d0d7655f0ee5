#!/usr/bin/env node
// Serves the browser build (build/web) as static files: the MIME types browsers insist on
// (application/wasm for streaming compilation), the build's brotli or gzip copies by the client's
// Accept-Encoding, content-hashed files cached for good and the rest revalidated, so a rebuilt
// game is picked up at once.
//   node scripts/web-serve.js [DIR] [--host ADDRESS] [--port N]
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};
const COMPRESSED_ALREADY = new Set(['.png', '.ico']);
// Encodings the build may have written beside a file (web/install.sh), best first.
const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];
// A name carrying a content hash (voidrift.0123456789ab.wasm) never changes what it holds.
const HASHED_NAME = /\.[0-9a-f]{12,}\.[a-z0-9]+$/;
const LONG_CACHE = 'public, max-age=31536000, immutable';

// Maps a request path to a file under root, or null when it would leave root. Only the text is
// checked here; links are followed by insideRoot.
function resolveFile(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

// Whether the file, with every link on its way followed, is still under the real root.
function insideRoot(realRoot, file) {
  let real;
  try {
    real = fs.realpathSync(file);
  } catch {
    return false;
  }
  return real === realRoot || real.startsWith(realRoot + path.sep);
}

// The request's path; null for a target no URL can be made of ("http://[", "//[/").
function requestPath(target) {
  try {
    return new URL(target, 'http://localhost').pathname;
  } catch {
    return null;
  }
}

// The encodings the client takes ("gzip;q=0" refuses gzip; "*" takes any not named).
function acceptedEncodings(header) {
  const weights = new Map();
  for (const part of (header || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    weights.set(name, q ? Number(q.slice(2)) : 1);
  }
  const takes = (name) => {
    const weight = weights.has(name) ? weights.get(name) : weights.get('*');
    return weight > 0;
  };
  return new Set(ENCODINGS.map((e) => e.name).filter(takes));
}

// If-None-Match compares weakly: W/"x" matches "x", and * matches any representation.
function noneMatchHits(header, etag) {
  if (!header) return false;
  if (header.trim() === '*') return true;
  const opaque = (tag) => tag.trim().replace(/^W\//, '');
  return header.split(',').some((tag) => opaque(tag) === opaque(etag));
}

// A single "bytes=" range of a body of `size` bytes: {start, end}, 'unsatisfiable', or null to
// send the whole body (no range, several ranges, or one the server does not read).
function byteRange(header, size) {
  if (!header) return null;
  const match = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!match || (match[1] === '' && match[2] === '')) return null;
  let start, end;
  if (match[1] === '') {
    const suffix = Number(match[2]);
    if (suffix === 0) return 'unsatisfiable';
    start = Math.max(0, size - suffix);
    end = size - 1;
  } else {
    start = Number(match[1]);
    end = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
    if (match[2] !== '' && Number(match[2]) < start) return null;
  }
  if (start >= size) return 'unsatisfiable';
  return { start, end };
}

function createServer(dir) {
  const root = path.resolve(dir);
  const realRoot = fs.realpathSync(root);
  // Bodies gzipped here for files the build left no compressed copy of, while they are unchanged;
  // made on zlib's worker threads so a large one stalls no other request.
  const gzipped = new Map();

  function gzipOf(file, stat) {
    const key = `${stat.size}-${stat.mtimeMs}`;
    const known = gzipped.get(file);
    if (known && known.key === key) return known.body;
    const body = fs.promises
      .readFile(file)
      .then((plain) => new Promise((resolve, reject) => {
        zlib.gzip(plain, { level: 9 }, (error, zipped) => (error ? reject(error) : resolve(zipped)));
      }));
    body.catch(() => gzipped.delete(file));
    gzipped.set(file, { key, body });
    return body;
  }

  // The build's compressed copy of the file, when it is there and no older than the file.
  function precompressed(file, stat, suffix) {
    try {
      const copy = fs.statSync(file + suffix);
      if (copy.isFile() && copy.mtimeMs >= stat.mtimeMs && insideRoot(realRoot, file + suffix)) {
        return file + suffix;
      }
    } catch {
      // None was written.
    }
    return null;
  }

  // The body to send and its encoding: the build's brotli or gzip copy, else gzip made here.
  async function chooseBody(request, file, stat, extension) {
    if (COMPRESSED_ALREADY.has(extension)) return { encoding: null };
    const accepted = acceptedEncodings(request.headers['accept-encoding']);
    for (const { name, suffix } of ENCODINGS) {
      const copy = accepted.has(name) && precompressed(file, stat, suffix);
      if (copy) return { encoding: name, body: await fs.promises.readFile(copy) };
    }
    if (accepted.has('gzip')) return { encoding: 'gzip', body: await gzipOf(file, stat) };
    return { encoding: null };
  }

  async function answer(request, response) {
    const fail = (status, text, headers = {}) => {
      response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
      response.end(text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      return fail(405, 'method not allowed', { Allow: 'GET, HEAD' });
    }
    const urlPath = requestPath(request.url);
    let file = urlPath === null ? null : resolveFile(root, urlPath);
    if (!file) return fail(400, 'bad path');
    let stat;
    try {
      stat = fs.statSync(file);
      if (stat.isDirectory()) {
        file = path.join(file, 'index.html');
        stat = fs.statSync(file);
      }
    } catch {
      return fail(404, 'not found');
    }
    if (!stat.isFile() || !insideRoot(realRoot, file)) return fail(404, 'not found');

    const extension = path.extname(file).toLowerCase();
    const name = path.basename(file);
    const version = `${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}`;
    const headers = {
      'Content-Type': TYPES[extension] || 'application/octet-stream',
      // The page and its worker name the hashed files, so they are always asked for afresh.
      'Cache-Control': HASHED_NAME.test(name) ? LONG_CACHE : 'no-cache',
      'Last-Modified': stat.mtime.toUTCString(),
      'Accept-Ranges': 'bytes',
      'X-Content-Type-Options': 'nosniff',
    };
    if (!COMPRESSED_ALREADY.has(extension)) headers.Vary = 'Accept-Encoding';
    // The service worker may look after the whole folder, not just its own.
    if (name === 'sw.js') headers['Service-Worker-Allowed'] = '/';

    // A range is of the file's own bytes; If-Range sends it only while the file is unchanged.
    const ifRange = request.headers['if-range'];
    const rangeApplies = !ifRange || ifRange.trim() === `"${version}"`;
    const range = rangeApplies ? byteRange(request.headers.range, stat.size) : null;
    const chosen = range ? { encoding: null } : await chooseBody(request, file, stat, extension);
    // Each encoding is its own representation, with its own tag.
    const etag = `"${version}${chosen.encoding ? '-' + chosen.encoding : ''}"`;
    headers.ETag = etag;
    if (chosen.encoding) headers['Content-Encoding'] = chosen.encoding;
    if (noneMatchHits(request.headers['if-none-match'], etag)) {
      delete headers['Content-Encoding'];
      response.writeHead(304, headers);
      return response.end();
    }
    if (range === 'unsatisfiable') {
      return fail(416, 'range not satisfiable', { 'Content-Range': `bytes */${stat.size}` });
    }
    let status = 200;
    let body = chosen.body;
    if (range) {
      status = 206;
      headers['Content-Range'] = `bytes ${range.start}-${range.end}/${stat.size}`;
      body = await readPart(file, range.start, range.end - range.start + 1);
    } else if (!body) {
      body = await fs.promises.readFile(file);
    }
    headers['Content-Length'] = body.length;
    response.writeHead(status, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  }

  // No request may end the server: whatever goes wrong fails that request alone. (Requests Node
  // cannot parse at all get its own 400.)
  return http.createServer((request, response) => {
    answer(request, response).catch(() => {
      if (response.headersSent) return response.destroy();
      response.writeHead(500, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('cannot answer\n');
    });
  });
}

async function readPart(file, start, length) {
  const handle = await fs.promises.open(file, 'r');
  try {
    const part = Buffer.alloc(length);
    const { bytesRead } = await handle.read(part, 0, length, start);
    return part.subarray(0, bytesRead);
  } finally {
    await handle.close();
  }
}

function parseArguments(argv) {
  const options = { dir: path.join(__dirname, '..', 'build', 'web'), host: '127.0.0.1', port: 8000 };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${arg}: a value is missing`);
      return argv[++i];
    };
    if (arg === '--host') options.host = value();
    else if (arg === '--port') {
      const text = value();
      options.port = Number(text);
      if (!/^\d+$/.test(text) || options.port > 65535) throw new Error(`--port: "${text}" is not a port`);
    } else if (arg.startsWith('--')) throw new Error(`${arg}: unknown option`);
    else options.dir = arg;
  }
  return options;
}

// Addresses a phone on the same network can reach when serving on every interface.
function networkAddresses() {
  return Object.values(os.networkInterfaces())
    .flat()
    .filter((item) => item && item.family === 'IPv4' && !item.internal)
    .map((item) => item.address);
}

function main() {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    console.error('web-serve: ' + error.message);
    process.exit(2);
  }
  if (!fs.existsSync(path.join(options.dir, 'index.html'))) {
    console.error(`web-serve: ${options.dir} has no index.html (run ./scripts/web.sh first)`);
    process.exit(3);
  }
  const server = createServer(options.dir);
  server.on('error', (error) => {
    console.error(`web-serve: ${options.host}:${options.port}: ${error.message}`);
    process.exit(1);
  });
  server.listen(options.port, options.host, () => {
    const { port } = server.address();
    const wildcard = options.host === '0.0.0.0' || options.host === '::';
    const hosts = wildcard ? ['127.0.0.1', ...networkAddresses()] : [options.host];
    for (const host of hosts) console.log(`http://${host.includes(':') ? `[${host}]` : host}:${port}/`);
  });
}

module.exports = { createServer, resolveFile };
if (require.main === module) main();
