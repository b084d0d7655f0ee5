#!/usr/bin/env node
// The browser build's figures from headless chromium on this machine:
//   node bench/web/bench.js BUILD_WEB [RUNS] [LATE_FRAME]
// bytes a first visit transfers (as sent, gzipped), navigation to the title's first frame (a
// first visit and a visit served by the offline cache), and the frame time late in a long game
// with the software WebGL.
'use strict';

const fs = require('fs');
const path = require('path');

const { Browser, sleep } = require('../../tests/web/cdp');
const { createServer } = require('../../scripts/web-serve');

const buildWeb = path.resolve(process.argv[2] || 'build/web');
const runs = Number(process.argv[3] || 5);
const defaultLateFrame = Number(process.argv[4] || 12000);
const sampleFrames = 1000;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
};

// A server that counts the bodies it sends (as sent: gzipped where asked).
async function countingServer(folder = buildWeb) {
  const server = createServer(folder);
  const sent = { bytes: 0, byPath: new Map() };
  // Ahead of the server's own handler, which answers at once.
  server.prependListener('request', (request, response) => {
    const write = response.write.bind(response);
    const end = response.end.bind(response);
    const count = (chunk) => {
      if (!chunk || typeof chunk === 'function') return;
      const length = Buffer.byteLength(chunk);
      sent.bytes += length;
      const key = new URL(request.url, 'http://x').pathname;
      sent.byPath.set(key, (sent.byPath.get(key) || 0) + length);
    };
    response.write = (chunk, ...rest) => { count(chunk); return write(chunk, ...rest); };
    response.end = (chunk, ...rest) => { count(chunk); return end(chunk, ...rest); };
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, sent, url: `http://127.0.0.1:${server.address().port}/` };
}

// A first visit to the page in `folder` (the game's, or the floor's, which has no offline cache).
async function firstVisit(folder = buildWeb, offline = true) {
  const { server, sent, url } = await countingServer(folder);
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    await page.goto(`${url}?seed=1`);
    const firstFrame = await page.waitFor('window.voidrift && window.voidrift.firstFrameAt', 30000, 'the first frame');
    const loaded = await page.evaluate('window.voidrift.loadedAt');
    if (!offline) return { cold: { firstFrame, loaded, bytes: sent.bytes, byPath: new Map(sent.byPath) } };
    await page.waitFor('navigator.serviceWorker.controller !== null', 30000, 'the offline cache');
    await sleep(500);
    const cold = { firstFrame, loaded, bytes: sent.bytes, byPath: new Map(sent.byPath) };
    await page.goto(`${url}?seed=1`);
    const warm = await page.waitFor('window.voidrift && window.voidrift.firstFrameAt', 30000, 'the first frame again');
    return { cold, warm };
  } finally {
    await browser.close();
    server.close();
    server.closeAllConnections();
  }
}

// Frames (last - sampleFrames, last] of a wandering game; `throttle` slows the CPU as a phone's
// (Emulation.setCPUThrottlingRate: 4 a mid-range one, 6 a low-end one).
// With `countCalls`, WebGL's draw and vertex-attribute calls are counted a frame instead (the
// counting slows the calls, so such a run is not timed).
async function lateFrames(lateFrame, throttle = 1, countCalls = false) {
  const { server, url } = await countingServer();
  const browser = await Browser.launch(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
  try {
    const page = await browser.newPage();
    if (throttle > 1) await page.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    // Each callback of the program's main loop is timed: input, update, drawing calls.
    await page.send('Page.addScriptToEvaluateOnNewDocument', {
      source: `(() => {
        const raf = window.requestAnimationFrame.bind(window);
        window.frameWork = [];
        window.frameStarts = [];
        window.frameCalls = [];
        const calls = { draws: 0, attributes: 0 };
        if (${countCalls}) {
          for (const context of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
            if (!context) continue;
            const proto = context.prototype;
            for (const [name, kind] of [['drawArrays', 'draws'], ['drawElements', 'draws'], ['vertexAttribPointer', 'attributes']]) {
              const call = proto[name];
              proto[name] = function (...args) { calls[kind]++; return call.apply(this, args); };
            }
          }
        }
        window.requestAnimationFrame = (callback) => raf((time) => {
          const start = performance.now();
          calls.draws = 0;
          calls.attributes = 0;
          callback(time);
          const frame = window.voidrift ? window.voidrift.frame : 0;
          if (frame > ${lateFrame - sampleFrames} && frame <= ${lateFrame}) {
            window.frameWork.push(performance.now() - start);
            window.frameStarts.push(start);
            window.frameCalls.push([calls.draws, calls.attributes]);
          }
        });
      })();`,
    });
    await page.goto(`${url}?autopilot-wander&seed=1&dt=0.016666667&frames=${lateFrame}`);
    const started = Date.now();
    await page.waitFor(`window.voidrift && window.voidrift.frame >= ${lateFrame}`, 900000, `frame ${lateFrame}`);
    const seconds = (Date.now() - started) / 1000;
    // The wasm memory at the end: it grew in steps over a long game while sounds piled up.
    const memory = await page.evaluate('HEAP8.length');
    const work = await page.evaluate('window.frameWork');
    const starts = await page.evaluate('window.frameStarts');
    const intervals = starts.slice(1).map((t, i) => t - starts[i]);
    const calls = await page.evaluate('window.frameCalls');
    return { seconds, work, intervals, memory, calls };
  } finally {
    await browser.close();
    server.close();
    server.closeAllConnections();
  }
}

// The figures beside their floors, as one table (figure, ours, floor, ratio).
const rows = [];
function row(figure, ours, floor, unit, aim) {
  const ratio = ours / floor;
  const verdict = aim === undefined ? '' : ` (aim ${aim}: ${ratio <= aim ? 'met' : 'missed'})`;
  rows.push([figure, `${ours.toFixed(unit === 'KiB' ? 0 : 2)} ${unit}`, `${floor.toFixed(unit === 'KiB' ? 0 : 2)} ${unit}`, `${ratio.toFixed(2)}${verdict}`]);
}
function printRows() {
  const header = ['figure', 'ours', 'floor', 'ratio'];
  const widths = header.map((_, i) => Math.max(...[header, ...rows].map((r) => r[i].length)));
  const line = (r) => '| ' + r.map((cell, i) => cell.padEnd(widths[i])).join(' | ') + ' |';
  console.log(line(header));
  console.log(line(widths.map((w) => '-'.repeat(w))));
  for (const r of rows) console.log(line(r));
}

async function main() {
  for (const file of ['index.html', 'sw.js']) {
    if (!fs.existsSync(path.join(buildWeb, file))) throw new Error(`${buildWeb}/${file} is missing`);
  }
  const floorWeb = process.env.FLOOR_WEB && path.resolve(process.env.FLOOR_WEB);
  if (floorWeb && !fs.existsSync(path.join(floorWeb, 'index.html'))) throw new Error(`${floorWeb}/index.html is missing`);
  console.log('== first visit: bytes sent by the server, gzipped where the browser asks for it');
  // Taken in turn with the floor's, so both see the machine alike.
  const visits = [];
  const floorVisits = [];
  for (let i = 0; i < runs; i++) {
    visits.push(await firstVisit());
    if (floorWeb) floorVisits.push(await firstVisit(floorWeb, false));
  }
  const first = visits[0].cold;
  for (const [file, bytes] of [...first.byPath].sort((a, b) => b[1] - a[1])) {
    console.log(`  ${file.padEnd(28)} ${(bytes / 1024).toFixed(1).padStart(9)} KiB`);
  }
  console.log(`  total ${(first.bytes / 1024 / 1024).toFixed(2)} MiB (${first.bytes} bytes; aim under 3 MB)`);
  console.log('== navigation to the title\'s first frame, 127.0.0.1');
  const cold = visits.map((v) => v.cold.firstFrame);
  const warm = visits.map((v) => v.warm);
  console.log(`  first visit: median ${median(cold).toFixed(0)} ms, best ${Math.min(...cold).toFixed(0)} ms over ${runs} (aim under 1500 ms)`);
  const loaded = visits.map((v) => v.cold.loaded);
  console.log(`    of which loading and compiling until the program starts: median ${median(loaded).toFixed(0)} ms`);
  console.log(`  from the offline cache: median ${median(warm).toFixed(0)} ms, best ${Math.min(...warm).toFixed(0)} ms`);

  if (floorWeb) {
    const floorBytes = floorVisits[0].cold.bytes;
    row('first visit, bytes sent', first.bytes / 1024, floorBytes / 1024, 'KiB', 2);
    const floorFirst = floorVisits.map((v) => v.cold.firstFrame);
    row('navigation to the first frame (median)', median(cold), median(floorFirst), 'ms', 1.1);
  }

  const lateFrame = defaultLateFrame;
  console.log(`== frames ${lateFrame - sampleFrames + 1}..${lateFrame} of a long game (pilot wandering, seed 1), software WebGL, frame rate not held`);
  const late = await lateFrames(lateFrame);
  console.log(`  the program's work a frame: median ${median(late.work).toFixed(2)} ms, 95th percentile ${percentile(late.work, 0.95).toFixed(2)} ms (aim under 8 ms)`);
  console.log(`  frame to frame (work plus the browser's compositing): median ${median(late.intervals).toFixed(2)} ms, 95th percentile ${percentile(late.intervals, 0.95).toFixed(2)} ms`);
  console.log(`  ${lateFrame} frames played in ${late.seconds.toFixed(0)} s; wasm memory then ${(late.memory / 1048576).toFixed(2)} MiB (16 MiB at the start)`);

  const counted = await lateFrames(3000, 1, true);
  const draws = counted.calls.map(([d]) => d);
  const attributes = counted.calls.map(([, a]) => a);
  console.log(`== frames 2001..3000, WebGL calls a frame: draws median ${median(draws)} (most ${Math.max(...draws)}), vertex attribute pointers median ${median(attributes)}`);

  // A phone's slower CPU, at frames 2001..3000 of the same game.
  for (const throttle of [4, 6]) {
    const slow = await lateFrames(3000, throttle);
    const p95 = percentile(slow.work, 0.95);
    console.log(`== frames 2001..3000 at ${throttle}x CPU throttling: the program's work a frame median ${median(slow.work).toFixed(2)} ms, 95th percentile ${p95.toFixed(2)} ms`);
    row(`late-game frame's work at ${throttle}x CPU, 95th percentile`, p95, 6, 'ms', throttle === 6 ? 1 : undefined);
  }
  if (rows.length > 0) {
    console.log('== beside the floor (the smallest SDL page that draws a frame) or the aim');
    printRows();
  }
}

if (require.main === module) {
  main().then(() => process.exit(0), (error) => {
    console.error(error);
    process.exit(1);
  });
}

module.exports = { lateFrames, median, percentile };
