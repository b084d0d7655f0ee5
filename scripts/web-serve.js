#!/usr/bin/env node
// Serves the browser build (build/web) as static files: the MIME types browsers insist on
// (application/wasm for streaming compilation), gzip when the client accepts it, and
// revalidation so a rebuilt game is picked up at once.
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

// Maps a request path to a file under root, or null when it would leave root.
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

function createServer(dir) {
  const root = path.resolve(dir);
  // Compressed bodies, kept while the file is unchanged.
  const gzipped = new Map();

  function gzipOf(file, stat) {
    const key = `${stat.size}-${stat.mtimeMs}`;
    const known = gzipped.get(file);
    if (known && known.key === key) return known.body;
    const body = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
    gzipped.set(file, { key, body });
    return body;
  }

  return http.createServer((request, response) => {
    const fail = (status, text) => {
      response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end(text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.setHeader('Allow', 'GET, HEAD');
      return fail(405, 'method not allowed');
    }
    const urlPath = new URL(request.url, 'http://localhost').pathname;
    let file = resolveFile(root, urlPath);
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
    if (!stat.isFile()) return fail(404, 'not found');

    const extension = path.extname(file).toLowerCase();
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': TYPES[extension] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      'Last-Modified': stat.mtime.toUTCString(),
      'X-Content-Type-Options': 'nosniff',
    };
    // The service worker may look after the whole folder, not just its own.
    if (path.basename(file) === 'sw.js') headers['Service-Worker-Allowed'] = '/';
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers);
      return response.end();
    }
    let body;
    try {
      const acceptsGzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      if (acceptsGzip && !COMPRESSED_ALREADY.has(extension)) {
        body = gzipOf(file, stat);
        headers['Content-Encoding'] = 'gzip';
        headers.Vary = 'Accept-Encoding';
      } else {
        body = fs.readFileSync(file);
      }
    } catch {
      return fail(500, 'cannot read file');
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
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
