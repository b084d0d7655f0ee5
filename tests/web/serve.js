#!/usr/bin/env node
// The page's server (scripts/web-serve.js), run as its own process as a player runs it, on a
// small folder made here: hostile requests, links out of the folder, revalidation, ranges,
// compressed copies and caching. No browser needed:
//   node tests/web/serve.js
// Prints "N passed, N failed"; exits non-zero on a failure.
'use strict';

const assert = require('assert/strict');
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const serveScript = path.resolve(__dirname, '../../scripts/web-serve.js');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'voidrift-serve-test-'));
const site = path.join(scratch, 'site');

const tests = [];
const test = (name, fn) => tests.push({ name, fn });

// --- The folder and the server --------------------------------------------------------------

const WASM = Buffer.alloc(8192, 7);
const HASHED = 'voidrift.0123456789abcdef.wasm';

function makeSite() {
  fs.mkdirSync(path.join(site, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), '<p>home</p>');
  fs.writeFileSync(path.join(site, 'sw.js'), '// worker');
  fs.writeFileSync(path.join(site, 'game.wasm'), WASM);
  fs.writeFileSync(path.join(site, HASHED), WASM);
  fs.writeFileSync(path.join(site, 'sub', 'inside.txt'), 'inside');
  fs.writeFileSync(path.join(scratch, 'secret.txt'), 'outside');
  fs.symlinkSync('/etc/passwd', path.join(site, 'passwd'));
  fs.symlinkSync('/etc', path.join(site, 'etc'));
  fs.symlinkSync('../secret.txt', path.join(site, 'secret.txt'));
  fs.symlinkSync(scratch, path.join(site, 'up'));
  fs.symlinkSync('sub/inside.txt', path.join(site, 'alias.txt'));
}

let child = null;
let port = 0;

function startServer() {
  port = 0;
  return new Promise((resolve, reject) => {
    child = spawn(process.execPath, [serveScript, site, '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(output);
      if (found && !port) {
        port = Number(found[1]);
        resolve();
      }
    });
    child.stderr.on('data', (chunk) => (output += chunk));
    child.on('exit', (status) => reject(new Error(`the server exited (${status}): ${output}`)));
  });
}

function alive() {
  return child.exitCode === null && child.signalCode === null;
}

// A server for the next test, should the last one have stopped it.
async function ensureServer() {
  if (child && (await get('/').then(() => true, () => false))) return;
  if (child && alive()) await new Promise((resolve) => child.once('exit', resolve));
  await startServer();
}

function get(urlPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, path: urlPath, headers, agent: false }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on('error', reject);
    request.end();
  });
}

// Sends the bytes as they are and returns the status line's code (0 when the server only closed).
function raw(bytes) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    let answer = '';
    socket.on('data', (chunk) => {
      answer += chunk.toString('latin1');
      if (answer.includes('\r\n\r\n')) socket.destroy();
    });
    socket.on('error', () => {});
    socket.on('close', () => {
      const status = /^HTTP\/1\.1 (\d{3})/.exec(answer);
      resolve(status ? Number(status[1]) : 0);
    });
    // Left open for the answer: Node sends nothing on a half-closed socket it cannot parse.
    socket.setTimeout(1000, () => socket.destroy());
    socket.write(Buffer.from(bytes, 'latin1'));
  });
}

// --- Requests that must fail alone ----------------------------------------------------------

test('no request ends the server: each bad one is answered 400 and the next is served', async () => {
  const cases = [
    ['GET http://[ HTTP/1.1\r\nHost: x\r\n\r\n', 400],
    ['GET //[/ HTTP/1.1\r\nHost: x\r\n\r\n', 400],
    ['GET http:// HTTP/1.1\r\nHost: x\r\n\r\n', 400],
    ['GET http://a:99999/ HTTP/1.1\r\nHost: x\r\n\r\n', 400],
    ['GET http://[::1 HTTP/1.1\r\nHost: x\r\n\r\n', 400],
    ['GET /%E0%A4%A HTTP/1.1\r\nHost: x\r\n\r\n', 400],
    ['GET /%00 HTTP/1.1\r\nHost: x\r\n\r\n', 400],
    ['GET / HTTP/1.1\r\nHost: x\r\nRange: bytes=\xff\xfe\r\n\r\n', 200],
    ['GET / HTTP/1.1\r\nHost: x\r\nRange: bytes=-x-\r\nIf-None-Match: ,W/,\r\nIf-Range: \r\n\r\n', 200],
    ['GET / HTTP/1.1\r\nHost: x\r\nAccept-Encoding: ;;;q=,*;q=abc\r\n\r\n', 200],
    ['\x00\x01\x02 garbage\r\n\r\n', 400],
    ['GET / HTTP/1.1\r\nHost: x\r\nX: ' + 'a'.repeat(20000) + '\r\n\r\n', 431],
    ['DELETE /index.html HTTP/1.1\r\nHost: x\r\n\r\n', 405],
  ];
  for (const [request, status] of cases) {
    const shown = JSON.stringify(request.slice(0, 40));
    assert.equal(await raw(request), status, shown);
    assert.ok(alive(), `the server stopped after ${shown}`);
    assert.equal((await get('/')).status, 200, `nothing served after ${shown}`);
  }
});

test('links out of the folder are refused; a link within it is followed', async () => {
  for (const outside of ['/passwd', '/etc/passwd', '/etc/hostname', '/secret.txt', '/up/secret.txt']) {
    const response = await get(outside);
    assert.equal(response.status, 404, outside);
    assert.ok(!/root:|outside/.test(response.body.toString()), outside);
  }
  const alias = await get('/alias.txt');
  assert.equal(alias.status, 200);
  assert.equal(alias.body.toString(), 'inside');
});

// --- Revalidation, ranges, compressed copies, caching ---------------------------------------

test('If-None-Match answers 304 for its tag in a list, a weak one or *, and 200 for another', async () => {
  const { headers } = await get('/game.wasm');
  const tag = headers.etag;
  const cases = [
    [tag, 304],
    [`"other", ${tag}`, 304],
    [`W/${tag}`, 304],
    ['*', 304],
    ['"other"', 200],
    [`"other", W/"else"`, 200],
  ];
  for (const [header, status] of cases) {
    assert.equal((await get('/game.wasm', { 'If-None-Match': header })).status, status, header);
  }
});

test('the plain, gzip and brotli bodies each have their own tag', async () => {
  fs.writeFileSync(path.join(site, 'game.wasm.br'), zlib.brotliCompressSync(WASM));
  try {
    const plain = await get('/game.wasm');
    const gzip = await get('/game.wasm', { 'Accept-Encoding': 'gzip' });
    const br = await get('/game.wasm', { 'Accept-Encoding': 'gzip, br' });
    assert.deepEqual([plain, gzip, br].map((r) => r.headers['content-encoding']), [undefined, 'gzip', 'br']);
    assert.equal(new Set([plain, gzip, br].map((r) => r.headers.etag)).size, 3);
    // A cached plain body is no proof the client holds the gzip one.
    assert.equal((await get('/game.wasm', { 'Accept-Encoding': 'gzip', 'If-None-Match': plain.headers.etag })).status, 200);
    assert.equal((await get('/game.wasm', { 'Accept-Encoding': 'gzip', 'If-None-Match': gzip.headers.etag })).status, 304);
  } finally {
    fs.rmSync(path.join(site, 'game.wasm.br'));
  }
});

test('a byte range is sent as 206, one past the end is 416, and several give the whole file', async () => {
  const size = WASM.length;
  const cases = [
    ['bytes=0-9', 206, `bytes 0-9/${size}`, 10],
    ['bytes=8000-', 206, `bytes 8000-${size - 1}/${size}`, size - 8000],
    ['bytes=-100', 206, `bytes ${size - 100}-${size - 1}/${size}`, 100],
    [`bytes=8190-99999`, 206, `bytes 8190-${size - 1}/${size}`, 2],
    [`bytes=${size}-`, 416, `bytes */${size}`, null],
    ['bytes=-0', 416, `bytes */${size}`, null],
    ['bytes=9-2', 200, undefined, size],
    ['bytes=0-1,5-6', 200, undefined, size],
    ['lines=1-2', 200, undefined, size],
  ];
  for (const [range, status, contentRange, length] of cases) {
    const response = await get('/game.wasm', { Range: range, 'Accept-Encoding': 'gzip' });
    assert.equal(response.status, status, range);
    assert.equal(response.headers['content-range'], contentRange, range);
    if (status === 206) {
      assert.equal(response.headers['content-encoding'], undefined, range);
      assert.equal(response.body.length, length, range);
    }
  }
  assert.equal((await get('/game.wasm')).headers['accept-ranges'], 'bytes');
  // A range of a file that has changed since the client's copy is the whole new file.
  const stale = await get('/game.wasm', { Range: 'bytes=0-9', 'If-Range': '"stale"' });
  assert.equal(stale.status, 200);
});

test('the build\'s brotli and gzip copies are sent by Accept-Encoding, never when stale', async () => {
  const br = zlib.brotliCompressSync(Buffer.from('<p>home</p>'));
  const gz = zlib.gzipSync(Buffer.from('<p>home</p>'));
  fs.writeFileSync(path.join(site, 'index.html.br'), br);
  fs.writeFileSync(path.join(site, 'index.html.gz'), gz);
  const cases = [
    ['br', 'br', br],
    ['gzip, deflate, br', 'br', br],
    ['gzip', 'gzip', gz],
    ['br;q=0, gzip', 'gzip', gz],
    ['*', 'br', br],
    ['br;q=0, gzip;q=0', undefined, Buffer.from('<p>home</p>')],
    ['', undefined, Buffer.from('<p>home</p>')],
  ];
  for (const [accept, encoding, body] of cases) {
    const response = await get('/', { 'Accept-Encoding': accept });
    assert.equal(response.headers['content-encoding'], encoding, accept);
    assert.deepEqual(response.body, body, accept);
  }
  // The page changed after its copies were made: they are not it any more.
  const later = new Date(Date.now() + 5000);
  fs.writeFileSync(path.join(site, 'index.html'), '<p>new</p>');
  fs.utimesSync(path.join(site, 'index.html'), later, later);
  const fresh = await get('/', { 'Accept-Encoding': 'br, gzip' });
  assert.equal(fresh.headers['content-encoding'], 'gzip');
  assert.equal(zlib.gunzipSync(fresh.body).toString(), '<p>new</p>');
});

test('hashed files are cached for good; the page and its worker are asked for afresh', async () => {
  const cases = [
    [`/${HASHED}`, 'public, max-age=31536000, immutable'],
    ['/', 'no-cache'],
    ['/sw.js', 'no-cache'],
    ['/game.wasm', 'no-cache'],
  ];
  for (const [file, cacheControl] of cases) {
    assert.equal((await get(file)).headers['cache-control'], cacheControl, file);
  }
  assert.equal((await get('/sw.js')).headers['service-worker-allowed'], '/');
});

test('a large file gzipped on request keeps no other request waiting', async () => {
  // About 40 MB of text that compresses slowly at gzip's best level.
  const lines = [];
  for (let i = 0; i < 400000; i++) lines.push(`${i} ${(i * 2654435761) % 4294967296} ${Math.sin(i)}`);
  fs.writeFileSync(path.join(site, 'large.txt'), lines.join('\n').repeat(3));
  // Which answer begins first: a server that compresses in its request handler answers nothing
  // else until it is done.
  const order = [];
  const answered = (name, urlPath, headers) => new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, path: urlPath, headers, agent: false }, (response) => {
      order.push(name);
      response.resume();
      response.on('end', resolve);
    });
    request.on('error', reject);
    request.end();
  });
  const large = answered('large', '/large.txt', { 'Accept-Encoding': 'gzip' });
  await new Promise((resolve) => setTimeout(resolve, 50));
  await Promise.all([large, answered('small', '/sub/inside.txt', {})]);
  assert.deepEqual(order, ['small', 'large']);
});

// --- Running --------------------------------------------------------------------------------

async function main() {
  makeSite();
  let passed = 0, failed = 0;
  try {
    for (const { name, fn } of tests) {
      if (process.env.WEB_TESTS && !name.includes(process.env.WEB_TESTS)) continue;
      const started = Date.now();
      try {
        // A test that stopped the server fails alone.
        await ensureServer();
        await fn();
        passed++;
        console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        failed++;
        console.log(`FAIL ${name}\n     ${String((error && error.stack) || error).split('\n').slice(0, 4).join('\n     ')}`);
      }
    }
  } finally {
    if (child && alive()) child.kill();
  }
  fs.rmSync(scratch, { recursive: true, force: true });
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main();
