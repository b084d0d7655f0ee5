#!/usr/bin/env node
// The built page's folder (./scripts/web.sh's build/web), as any static server would hand it out:
// every file the page and its worker name is there, a hashed name is the hash of what it holds,
// each compressed copy unpacks to its file, and the page's server sends the smallest copy.
//   node tests/web/files.js BUILD_WEB
'use strict';

const assert = require('assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const { createServer } = require('../../scripts/web-serve');

const buildWeb = path.resolve(process.argv[2] || '');
if (!process.argv[2]) {
  console.error('usage: node tests/web/files.js BUILD_WEB');
  process.exit(2);
}
const read = (name) => fs.readFileSync(path.join(buildWeb, name));

function named() {
  const page = read('index.html').toString();
  const fromPage = [...page.matchAll(/(?:href|src)="([^"]+)"/g)].map((m) => m[1]);
  const worker = read('sw.js').toString();
  const list = /const FILES = \[([^\]]*)\]/.exec(worker);
  assert.ok(list, 'sw.js has no FILES list');
  const fromWorker = [...list[1].matchAll(/'([^']+)'/g)].map((m) => m[1]).filter((f) => f !== './');
  return { fromPage, fromWorker };
}

function get(port, urlPath, headers) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: urlPath, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

async function main() {
  const { fromPage, fromWorker } = named();
  for (const file of new Set([...fromPage, ...fromWorker])) {
    assert.ok(fs.existsSync(path.join(buildWeb, file)), `${file} is named but missing`);
  }
  const program = ['.js', '.wasm', '.data'].map((ext) => fromPage.find((f) => f.startsWith('voidrift.') && f.endsWith(ext)));
  assert.ok(program.every(Boolean), `the page preloads ${program}`);
  // The loading bar's totals: each preloaded program file's size, as the page's link says.
  const page = read('index.html').toString();
  for (const file of program.slice(1)) {
    const said = new RegExp(`href="${file.replace(/\./g, '\\.')}"[^>]*data-bytes="(\\d+)"`).exec(page);
    assert.ok(said, `the preload link of ${file} gives no size`);
    assert.equal(Number(said[1]), fs.statSync(path.join(buildWeb, file)).size, `${file}'s size on its link`);
  }
  const hashed = fs.readdirSync(buildWeb).filter((f) => /\.[0-9a-f]{12}\.[a-z]+$/.test(f));
  assert.ok(hashed.length >= 6, `only ${hashed.join(', ')} are hashed`);
  for (const file of hashed) {
    const hash = crypto.createHash('sha256').update(read(file)).digest('hex').slice(0, 12);
    assert.equal(file.split('.').at(-2), hash, `${file} holds other content`);
    assert.ok(fromWorker.includes(file), `the worker does not keep ${file}`);
  }
  const copies = fs.readdirSync(buildWeb).filter((f) => /\.(br|gz)$/.test(f));
  for (const copy of copies) {
    const original = copy.slice(0, -3);
    const unpacked = copy.endsWith('.br') ? zlib.brotliDecompressSync(read(copy)) : zlib.gunzipSync(read(copy));
    assert.ok(unpacked.equals(read(original)), `${copy} is not ${original}`);
  }
  for (const file of [...program, 'index.html']) {
    for (const ext of ['.br', '.gz']) assert.ok(copies.includes(file + ext), `${file} has no ${ext} copy`);
  }

  const server = createServer(buildWeb);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const wasm = program[1];
    const sent = await get(server.address().port, '/' + wasm, { 'Accept-Encoding': 'gzip, deflate, br' });
    assert.equal(sent.headers['content-encoding'], 'br');
    assert.equal(sent.headers['cache-control'], 'public, max-age=31536000, immutable');
    assert.ok(sent.body.equals(read(wasm + '.br')));
    console.log(`  ${wasm}: ${read(wasm).length} bytes, brotli ${read(wasm + '.br').length}, gzip ${read(wasm + '.gz').length}`);
  } finally {
    server.close();
  }
  console.log('ok   the built folder names, hashes and compresses its files');
}

main().catch((error) => {
  console.log(`FAIL the built folder\n     ${String(error.stack || error).split('\n').slice(0, 3).join('\n     ')}`);
  process.exit(1);
});
