#!/usr/bin/env node
// The browser build played in Debian's chromium, headless, by real touch events:
//   node tests/web/run.js BUILD_WEB DESKTOP_BINARY
// BUILD_WEB is ./scripts/web.sh's folder; DESKTOP_BINARY is the desktop game, whose messages and
// pictures the browser's must match. Prints "N passed, N failed"; exits non-zero on a failure.
'use strict';

const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const { Browser, sleep } = require('./cdp');
const { decodePng, comparePictures } = require('./png');
const { fromQuery } = require('../../web/args');
// Options whose file on a desktop is the console in the browser.
const CONSOLE_NAMES = new Set(['trace', 'log']);
const { createServer } = require('../../scripts/web-serve');

const [buildWeb, desktopBinary] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!buildWeb || !desktopBinary) {
  console.error('usage: node tests/web/run.js BUILD_WEB DESKTOP_BINARY');
  process.exit(2);
}
const dataFolder = path.resolve(__dirname, '../../data');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'voidrift-web-test-'));

// Layout positions of the 1280x720 interface (from the screens' templates).
const START = { x: 500, y: 460 }; // the title's START, left of DAILY
const SKIP = { x: 1120, y: 50 };
const TUTORIAL_EXIT = { x: 938, y: 588 }; // the teaching box's SKIP, bottom right of the box
const LEFT = { x: 320, y: 420 };
const RIGHT = { x: 960, y: 420 };

const tests = [];
// A test `alongside` starts with the first browser test and is waited for at the end.
const test = (name, fn, { alongside = false } = {}) => tests.push({ name, fn, alongside });

// --- Helpers --------------------------------------------------------------------------------

// The desktop plays as a first-time player with records of its own: the records it keeps (a best
// time shown on the title) stay out of the user's and out of the next run's pictures.
const desktopEnv = { ...process.env, XDG_DATA_HOME: path.join(scratch, 'desktop-data') };

function desktop(args) {
  const run = spawnSync(desktopBinary, ['--data', dataFolder, ...args],
                        { encoding: 'utf8', env: desktopEnv });
  return { status: run.status, stderr: run.stderr.trim() };
}

// Where a layout point of an element placed from the middle lands on a page of the given CSS
// size: the 1280x720 layout fits the page, its units never under 2/3 of a CSS pixel.
function onPage(point, width, height) {
  const scale = Math.max(Math.min(width / 1280, height / 720), 2 / 3);
  return { x: width / 2 + (point.x - 640) * scale, y: height / 2 + (point.y - 360) * scale };
}

function traceRecords(page) {
  const records = [];
  for (const { text } of page.console) {
    if (!text.startsWith('{')) continue;
    try {
      records.push(JSON.parse(text));
    } catch {
      // A log line that happens to start with a brace.
    }
  }
  return records;
}

const states = (page) => traceRecords(page).filter((r) => r.type === 'state').map((r) => r.state);

function waitForState(page, name, timeoutMs) {
  return waitUntil(() => states(page).includes(name), timeoutMs, `the ${name} state`, page);
}

async function waitUntil(check, timeoutMs, what, page) {
  const deadline = Date.now() + timeoutMs;
  while (!check()) {
    if (Date.now() > deadline) {
      const error = page ? await page.evaluate('window.voidrift && window.voidrift.error').catch(() => null) : null;
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}` + (error ? ` (page: ${error})` : ''));
    }
    await sleep(25);
  }
}

const frame = (page) => page.evaluate('window.voidrift.frame');

// Waits for the browser to draw `count` frames of its own (about 60 a second): time measured in
// the frames the game would have taken had it been running, and a paint after a change of style.
const browserFrames = (page, count) => page.evaluate(`new Promise((resolve) => {
  let left = ${count};
  const next = () => (--left <= 0 ? resolve(true) : requestAnimationFrame(next));
  requestAnimationFrame(next);
})`);

async function waitFrames(page, count) {
  const target = (await frame(page)) + count;
  await page.waitFor(`window.voidrift.frame >= ${target}`, 10000, `frame ${target}`);
  return frame(page);
}

// A finger down for a few frames, then up: the game acts on the release.
async function tap(page, point, id = 1) {
  await page.touch('touchStart', [{ id, ...point }]);
  await waitFrames(page, 3);
  await page.touch('touchEnd', []);
  await waitFrames(page, 3);
}

async function openGame(browser, query, options = {}) {
  const page = await browser.newPage(options);
  await page.goto(`${baseUrl}${query}`);
  await page.waitFor('window.voidrift && (window.voidrift.frame > 0 || window.voidrift.error)', 30000, 'the first frame');
  const error = await page.evaluate('window.voidrift.error');
  if (error) throw new Error(`the page shows: ${error}`);
  return page;
}

function readDump(page, file) {
  return page.evaluate(`JSON.parse(FS.readFile(${JSON.stringify(file)}, { encoding: 'utf8' }))`);
}

function player(dump) {
  const object = dump.objects.find((o) => o.path === 'MainPlayer');
  assert.ok(object, 'the dump has no MainPlayer');
  return { x: object.position[0], y: object.position[1], heading: object.euler[2] };
}

// --- Without a browser ----------------------------------------------------------------------

test('the address becomes the command line', () => {
  const cases = [
    ['', []],
    ['?seed=3&autopilot&start=Ingame', ['--seed', '3', '--autopilot', '--start', 'Ingame']],
    ['?trace&log', ['--trace', '-', '--log', '-']],
    ['?trace=-', ['--trace', '-']],
    ['?autopilot=0&render-all=on', ['--render-all']],
    ['?seed', ['--seed', '']],
    ['?input=&frames=3', ['--input', '', '--frames', '3']],
    ['?frames=120&dt=0.02', ['--frames', '120', '--dt', '0.02']],
    ['?start=%ED%83%80&warp=9', ['--start', '\uD0C0', '--warp', '9']],
    ['?dump=10:/a.json&dump=20:/b.json', ['--dump', '10:/a.json', '--dump', '20:/b.json']],
  ];
  for (const [query, args] of cases) assert.deepEqual(fromQuery(query), { args }, query);
  const refused = [
    ['?headless', 'voidrift: --headless: a browser always shows the game'],
    ['?autopilot=maybe', 'voidrift: --autopilot: "maybe" is not on or off'],
    ['?trace=out.json', 'voidrift: --trace: a browser writes it to the console (give no value)'],
    ['?seed=1%002', 'voidrift: --seed: the value holds a NUL (%00)'],
    ['?seed=3&fr%00ames=3', 'voidrift: an option\'s name in the address holds a NUL (%00)'],
  ];
  for (const [query, error] of refused) assert.deepEqual(fromQuery(query), { error }, query);
});

// The page's options mirror the desktop's: every option its --help lists is taken by name, a
// flag alone, one with a value as its value; only --headless is refused.
test('the address takes every option the desktop program lists', () => {
  const help = spawnSync(desktopBinary, ['--help'], { encoding: 'utf8' });
  assert.equal(help.status, 0, help.stderr);
  const options = [...help.stdout.matchAll(/^ {2}--([a-z-]+)( [A-Z:]+)?/gm)];
  assert.ok(options.length > 10, help.stdout);
  for (const [, name, value] of options) {
    if (name === 'headless') continue;
    const expected = value === undefined ? ['--' + name]
      : CONSOLE_NAMES.has(name) ? ['--' + name, '-'] : ['--' + name, '7'];
    const query = value === undefined || CONSOLE_NAMES.has(name) ? `?${name}` : `?${name}=7`;
    assert.deepEqual(fromQuery(query), { args: expected }, query);
  }
});

test('the server sends wasm by its type, gzips for those who ask, and stays in its folder', async () => {
  const root = path.join(scratch, 'served');
  fs.mkdirSync(path.join(root, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(root, 'index.html'), '<p>home</p>');
  fs.writeFileSync(path.join(root, 'game.wasm'), Buffer.alloc(4096, 7));
  fs.writeFileSync(path.join(scratch, 'secret.txt'), 'outside');
  const server = createServer(root);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const get = (urlPath, headers = {}) => new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port: server.address().port, path: urlPath, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on('error', reject);
    request.end();
  });
  try {
    const plain = await get('/game.wasm');
    assert.equal(plain.status, 200);
    assert.equal(plain.headers['content-type'], 'application/wasm');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.equal(plain.body.length, 4096);
    const zipped = await get('/game.wasm', { 'Accept-Encoding': 'gzip, deflate' });
    assert.equal(zipped.headers['content-encoding'], 'gzip');
    assert.ok(zipped.body.length < 200, `gzip body of ${zipped.body.length} bytes`);
    assert.deepEqual(require('zlib').gunzipSync(zipped.body), plain.body);
    const again = await get('/game.wasm', { 'If-None-Match': plain.headers.etag });
    assert.equal(again.status, 304);
    assert.equal((await get('/')).body.toString(), '<p>home</p>');
    assert.equal((await get('/?seed=3')).status, 200);
    for (const outside of ['/../secret.txt', '/%2e%2e/secret.txt', '/sub/..%2f..%2fsecret.txt', '/%00']) {
      const response = await get(outside);
      assert.ok(response.status === 400 || response.status === 404, `${outside}: ${response.status}`);
      assert.ok(!response.body.toString().includes('outside'), outside);
    }
    assert.equal((await get('/missing.js')).status, 404);
  } finally {
    server.close();
  }
});

// --- In the browser -------------------------------------------------------------------------

let baseUrl = '';
let browser = null;

test('a bad value in the address shows the program\'s own one-line message', async () => {
  const cases = [
    { query: '?seed=abc', args: ['--seed', 'abc'] },
    { query: '?start=Nowhere', args: ['--start', 'Nowhere'] },
    { query: '?frames=0', args: ['--frames', '0'] },
    { query: '?dt=-1', args: ['--dt', '-1'] },
    { query: '?warp=9', args: ['--warp', '9'] },
  ];
  const page = await browser.newPage();
  try {
    for (const { query, args } of cases) {
      const expected = desktop(args);
      assert.equal(expected.status, 2, `desktop ${args.join(' ')}: ${expected.stderr}`);
      await page.goto(baseUrl + query);
      await page.waitFor('window.voidrift && window.voidrift.error', 20000, `the message for ${query}`);
      const shown = await page.evaluate(`[
        document.querySelector('#message .text').textContent,
        getComputedStyle(document.getElementById('message')).display,
        window.voidrift.exitStatus]`);
      assert.deepEqual(shown, [expected.stderr, 'flex', 2], query);
    }
  } finally {
    await page.close();
  }
});

// On a slow link the bar follows the bytes of both the wasm and the data; it reads full, and
// "Starting…", only once every byte is here.
test('the loading bar follows every byte of the program and its data', async () => {
  const sizeOf = (ext) => fs.statSync(path.join(buildWeb, fs.readdirSync(buildWeb)
    .find((f) => f.startsWith('voidrift.') && f.endsWith(ext)))).size;
  const expected = sizeOf('.wasm') + sizeOf('.data');
  const page = await browser.newPage();
  try {
    await page.send('Network.enable');
    await page.send('Network.setBypassServiceWorker', { bypass: true });
    await page.send('Network.setCacheDisabled', { cacheDisabled: true });
    // About 1.5 MB a second: the compressed files take a second or two.
    await page.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 1.5e6, uploadThroughput: 1e6 });
    await page.goto(`${baseUrl}?seed=3`);
    const samples = [];
    const deadline = Date.now() + 60000;
    for (;;) {
      const sample = await page.evaluate(`window.voidrift && [window.voidrift.loadedBytes,
        window.voidrift.totalBytes, Number(document.getElementById('loading').getAttribute('aria-valuenow') || 0),
        document.querySelector('#loading .status').textContent, window.voidrift.frame]`).catch(() => null);
      if (sample) samples.push(sample);
      if (sample && sample[4] > 0) break;
      assert.ok(Date.now() < deadline, 'no first frame within a minute');
      await sleep(20);
    }
    assert.equal(samples.at(-1)[1], expected, 'the bytes counted are the wasm and the data');
    assert.equal(samples.at(-1)[0], expected);
    const between = samples.filter(([loaded, total, shown]) => total > 0 && loaded < total && shown > 5 && shown < 95);
    assert.ok(between.length >= 3, `the bar did not move with the bytes: ${JSON.stringify(samples.slice(0, 40))}`);
    for (const [loaded, total, shown, status] of samples) {
      if (loaded < expected) {
        assert.ok(shown < 100 && status !== 'Starting…', `full at ${loaded} of ${total} bytes ("${status}")`);
      }
    }
    for (let i = 1; i < samples.length; i++) assert.ok(samples[i][2] >= samples[i - 1][2], 'the bar went back');
  } finally {
    await page.send('Network.emulateNetworkConditions', {
      offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 }).catch(() => {});
    await page.close();
  }
});

test('the canvas draws at the pixel ratio, follows resizes and takes touches where they fall', async () => {
  const page = await openGame(browser, '?seed=1&trace', { width: 1200, height: 800, scale: 2 });
  try {
    const size = () => page.evaluate('[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]');
    assert.deepEqual(await size(), [2400, 1600, 1200, 800]);
    await page.send('Emulation.setDeviceMetricsOverride', { width: 900, height: 600, deviceScaleFactor: 1.5, mobile: false });
    await page.waitFor('canvas.width === 1350', 5000, 'the canvas to follow the resize');
    assert.deepEqual(await size(), [1350, 900, 900, 600]);
    await waitFrames(page, 5);
    await page.evaluate(`window.mouseEvents = 0;
      for (const type of ['mousedown', 'mouseup', 'click'])
        window.addEventListener(type, () => window.mouseEvents++, true);`);
    await tap(page, onPage(START, 900, 600));
    await waitForState(page, 'Display', 5000);
    // The browser's mouse emulation of the tap must not reach the game as a second input.
    assert.equal(await page.evaluate('window.mouseEvents'), 0);
  } finally {
    await page.close();
  }
});

test('touches tap START and SKIP, close the tutorial and steer left, right and forward', async () => {
  // Scenes dumped every 10 frames: the steering is read from the astronaut's heading and place.
  const dumps = [];
  for (let f = 10; f <= 3000; f += 10) dumps.push(`dump=${f}:/tmp/d${f}.json`);
  const page = await openGame(browser, `?seed=1&trace&${dumps.join('&')}`);
  const dumpAtOrBefore = (f) => readDump(page, `/tmp/d${Math.floor(f / 10) * 10}.json`);
  const dumpAfter = async (f) => {
    const at = (Math.floor(f / 10) + 1) * 10;
    await page.waitFor(`window.voidrift.frame > ${at}`, 10000, `frame ${at}`);
    return readDump(page, `/tmp/d${at}.json`);
  };
  // Holds the points for `frames` frames; returns the player before and after.
  const hold = async (points, frames) => {
    const start = await frame(page);
    if (points.length > 0) await page.touch('touchStart', points);
    await waitFrames(page, frames);
    if (points.length > 0) await page.touch('touchEnd', []);
    const end = await waitFrames(page, 1);
    return { before: player(await dumpAtOrBefore(start)), after: player(await dumpAfter(end)) };
  };
  try {
    await waitFrames(page, 20);
    await tap(page, START);
    await waitForState(page, 'Display', 5000);
    await waitFrames(page, 30);
    await tap(page, SKIP);
    await waitForState(page, 'Ingame', 5000);
    await waitFrames(page, 30);
    const audio = await page.evaluate('Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state');
    assert.equal(audio, 'running', 'the sound has not started with the first touches');
    await tap(page, TUTORIAL_EXIT);
    const closed = await frame(page);
    await waitFrames(page, 130);
    const air = traceRecords(page).filter((r) => r.name === 'airvalue_change' && r.frame > closed);
    assert.ok(air.length > 0, 'the air does not run down after the tutorial is closed');

    // Short holds, so that a quick turn stays under half a circle and its way round is known.
    const left = await hold([{ id: 1, ...LEFT }], 12);
    const right = await hold([{ id: 2, ...RIGHT }], 12);
    const turned = (h) => ((((h.after.heading - h.before.heading + 180) % 360) + 360) % 360) - 180;
    const turnedLeft = turned(left);
    const turnedRight = turned(right);
    assert.ok(Math.abs(turnedLeft) > 1, `the left half turned ${turnedLeft} degrees`);
    assert.ok(Math.abs(turnedRight) > 1, `the right half turned ${turnedRight} degrees`);
    assert.ok(Math.sign(turnedLeft) !== Math.sign(turnedRight), `both halves turned the same way (${turnedLeft}, ${turnedRight})`);

    const idle = await hold([], 40);
    const both = await hold([{ id: 3, ...LEFT }, { id: 4, ...RIGHT }], 40);
    const moved = (h) => Math.hypot(h.after.x - h.before.x, h.after.y - h.before.y);
    assert.ok(moved(both) > 0.1, `both halves moved the astronaut ${moved(both)}`);
    assert.ok(moved(both) > moved(idle) + 0.05, `pushing moved ${moved(both)}, drifting ${moved(idle)}`);
  } finally {
    await page.close();
  }
});

test('the game stops while the page is hidden or the phone is upright', async () => {
  const page = await openGame(browser, '?seed=2&start=Ingame&trace');
  const setHidden = (hidden) => page.evaluate(`
    Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: '${hidden ? 'hidden' : 'visible'}', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));`);
  try {
    await waitFrames(page, 10);
    await setHidden(true);
    // The program hears of it in its next frame; then the browser's frames go on without it.
    await browserFrames(page, 2);
    const stopped = await frame(page);
    await browserFrames(page, 40);
    assert.equal(await frame(page), stopped, 'frames went on while the page was hidden');
    await setHidden(false);
    await waitFrames(page, 10);
  } finally {
    await page.close();
  }

  const phone = await browser.newPage({ width: 390, height: 844, scale: 3, mobile: true });
  try {
    await phone.goto(`${baseUrl}?seed=2&start=Ingame`);
    await phone.waitFor('window.voidrift && window.voidrift.exitStatus === null && typeof Module === "object" && Module.calledRun', 30000, 'the program to start');
    await phone.waitFor('getComputedStyle(document.getElementById("rotate")).display === "flex"', 5000,
      'the "turn your phone" picture');
    // The program may draw its first frame before it hears where the page stands.
    await browserFrames(phone, 2);
    const upright = await frame(phone);
    await browserFrames(phone, 40);
    assert.ok(upright <= 2 && (await frame(phone)) === upright, 'the game ran behind the "turn your phone" picture');
    await phone.send('Emulation.setDeviceMetricsOverride', {
      width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
      screenOrientation: { type: 'landscapePrimary', angle: 90 },
    });
    await phone.waitFor('window.voidrift.frame > 5', 5000, 'play once the phone is turned');
    assert.equal(await phone.evaluate('getComputedStyle(document.getElementById("rotate")).display'), 'none');
  } finally {
    await phone.close();
  }
});

// Each of the page's defences is also tried with the others taken away, so that losing any one
// of them fails here: the viewport's zoom lock, touch-action, the touchmove guard and the
// overflow rules that keep the page from scrolling.
test('no pinch zoom, long-press menu or page scroll gets in the way', async () => {
  const phone = { width: 844, height: 390, scale: 2, mobile: true };
  // Real touches, a move each browser frame (the browser's synthesized gestures neither zoom nor
  // scroll a headless page, whatever it allows): two fingers spreading apart, one sweeping up.
  const move = async (page, fingers, steps = 12) => {
    const at = (t) => fingers.map(({ id, from, to }) => ({ id, x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }));
    await page.touch('touchStart', at(0));
    for (let i = 1; i <= steps; i++) {
      await page.touch('touchMove', at(i / steps));
      await browserFrames(page, 1);
    }
    await page.touch('touchEnd', []);
    await browserFrames(page, 10);
  };
  const pinch = (page) => move(page, [
    { id: 1, from: { x: 390, y: 200 }, to: { x: 150, y: 200 } },
    { id: 2, from: { x: 450, y: 200 }, to: { x: 690, y: 200 } }]);
  const swipe = (page) => move(page, [{ id: 1, from: { x: 420, y: 340 }, to: { x: 420, y: 40 } }]);
  const wheel = (page) => page.send('Input.synthesizeScrollGesture', { x: 400, y: 200, yDistance: -300, gestureSourceType: 'mouse' });
  // The page's and the program's listeners silenced: what the browser does on its own.
  const withoutListeners = `for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'gesturestart', 'gesturechange', 'wheel'])
    window.addEventListener(type, (event) => event.stopImmediatePropagation(), { capture: true, passive: true });`;
  const withoutTouchAction = `document.head.insertAdjacentHTML('beforeend', '<style>* { touch-action: auto !important; }</style>')`;
  const probe = async (what, setUp, act, check) => {
    const page = await openGame(browser, '?seed=2', phone);
    try {
      await page.evaluate(setUp);
      await act(page);
      await check(page, what);
    } finally {
      await page.close();
    }
  };

  await probe('the page as it is', 'true', async (page) => {
    await pinch(page);
    await swipe(page);
  }, async (page) => {
    const after = await page.evaluate(`[visualViewport.scale, scrollX, scrollY,
      canvas.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
      document.body.dispatchEvent(new Event('selectstart', { bubbles: true, cancelable: true })),
      document.body.dispatchEvent(new TouchEvent('touchmove', { bubbles: true, cancelable: true })),
      document.body.dispatchEvent(new Event('gesturestart', { bubbles: true, cancelable: true }))]`);
    // dispatchEvent answers false when the page prevented the default action: the touchmove
    // guard keeps Safari's pinch away, which ignores the viewport's lock.
    assert.deepEqual(after, [1, 0, 0, false, false, false, false]);
  });

  await probe('the viewport lock alone', `${withoutListeners}; ${withoutTouchAction}`, pinch, async (page) => {
    assert.equal(await page.evaluate('visualViewport.scale'), 1, 'a pinch zoomed the page');
  });

  await probe('touch-action alone', `${withoutListeners};
    window.pointerCancels = 0;
    window.addEventListener('pointercancel', () => window.pointerCancels++, true);`, async (page) => {
    await swipe(page);
    await pinch(page);
  }, async (page) => {
    // A touch the browser takes for its own panning is cancelled for the page.
    assert.equal(await page.evaluate('window.pointerCancels'), 0, 'the browser took a swipe for itself');
  });

  await probe('the overflow rules alone', `${withoutListeners}; ${withoutTouchAction};
    document.body.insertAdjacentHTML('beforeend', '<div style="height: 4000px"></div>')`, async (page) => {
    await swipe(page);
    await wheel(page);
  }, async (page) => {
    assert.deepEqual(await page.evaluate('[scrollY, document.scrollingElement.scrollTop]'), [0, 0],
      'content taller than the screen scrolled the page');
  });
});

test('the full-screen button fills the screen and the canvas follows', async () => {
  // A phone held sideways whose browser keeps 60 of the screen's 390 pixels for its own bar.
  const phone = { width: 844, height: 330, deviceScaleFactor: 2, mobile: true, screenWidth: 844, screenHeight: 390,
    screenOrientation: { type: 'landscapePrimary', angle: 90 } };
  const page = await openGame(browser, '?seed=2', { width: phone.width, height: phone.height, scale: 2, mobile: true });
  const sizes = () => page.evaluate(`JSON.stringify({ screen: [screen.width, screen.height],
    page: [innerWidth, innerHeight], canvas: [canvas.clientWidth, canvas.clientHeight],
    drawn: [canvas.width, canvas.height] })`);
  try {
    await page.send('Emulation.setDeviceMetricsOverride', phone);
    const box = await page.evaluate(`(() => { const r = document.getElementById('fullscreen').getBoundingClientRect();
      return r.width > 0 ? { x: r.x + r.width / 2, y: r.y + r.height / 2 } : null; })()`);
    assert.ok(box, 'no full-screen button');
    await tap(page, box);
    // The whole page goes full screen, with its panels, not the canvas alone.
    await page.waitFor('document.fullscreenElement === document.documentElement', 5000, 'full screen');
    await page.waitFor('document.getElementById("fullscreen").hidden', 5000, 'the button to go');
    // A phone's browser then gives the page the whole screen; headless, the emulated size stays
    // as set, so the test gives it, and the page and the canvas must follow.
    await page.send('Emulation.setDeviceMetricsOverride', { ...phone, height: phone.screenHeight });
    const fits = `innerWidth === screen.width && innerHeight === screen.height &&
      canvas.clientWidth === innerWidth && canvas.clientHeight === innerHeight &&
      canvas.width === Math.round(innerWidth * devicePixelRatio) &&
      canvas.height === Math.round(innerHeight * devicePixelRatio)`;
    await page.waitFor(fits, 5000, 'the page and its canvas to fill the screen').catch(async (error) => {
      throw new Error(`${error.message}: ${await sizes()}`);
    });
    assert.deepEqual(JSON.parse(await sizes()), { screen: [844, 390], page: [844, 390], canvas: [844, 390], drawn: [1688, 780] });
  } finally {
    await page.close();
  }
});

test('after its first load the game starts with the server gone, and a new build replaces it', async () => {
  const page = await openGame(browser, '?seed=4');
  try {
    await page.waitFor('navigator.serviceWorker.controller !== null', 20000, 'the service worker');
    const cached = await page.evaluate(`caches.keys().then(async (names) => {
      const ours = names.filter((n) => n.startsWith('voidrift-'));
      const cache = await caches.open(ours[0]);
      return [ours.length, (await cache.keys()).length];
    })`);
    assert.equal(cached[0], 1);
    assert.ok(cached[1] >= 10, `only ${cached[1]} files cached`);
    await stopServer();
    await page.goto(`${baseUrl}?seed=5&trace`);
    await page.waitFor('window.voidrift && window.voidrift.frame > 10', 30000, 'play without a server');
    assert.ok(states(page).includes('Intro'));
  } finally {
    await page.close();
    await startServer(serverPort);
  }

  // A new build: it installs beside the old one and takes over once the open page has all of
  // its own files, dropping the old cache.
  const swFile = path.join(site, 'sw.js');
  const oldVersion = /const VERSION = '([^']+)'/.exec(fs.readFileSync(swFile, 'utf8'))[1];
  fs.writeFileSync(swFile, fs.readFileSync(swFile, 'utf8').replace(oldVersion, 'next-build'));
  try {
    const updating = await openGame(browser, '?seed=4');
    await updating.waitFor(`caches.keys().then((names) => names.join() === 'voidrift-next-build')`, 20000, 'the new build to take over');
    await updating.close();
  } finally {
    fs.writeFileSync(swFile, fs.readFileSync(swFile, 'utf8').replace('next-build', oldVersion));
  }
});

test('the browser\'s picture of a frame matches the desktop\'s', async () => {
  // SDL's software renderer and the browser's WebGL rasterise triangle edges and filter the
  // text's textures slightly differently, so edges land up to a pixel apart and blend a little
  // differently: each pixel may match its counterpart or a neighbour within 48 of 255 a
  // channel. A wrong layout, scale, colour or missing piece differs far more.
  const frames = [
    { query: '?seed=1', frame: 90, name: 'title' },
    { query: '?seed=1&start=Ingame', frame: 60, name: 'play' },
  ];
  for (const shot of frames) {
    const png = path.join(scratch, `desktop-${shot.name}.png`);
    const args = ['--headless', '--seed', '1', '--frames', String(shot.frame), '--screenshot', `${shot.frame}:${png}`];
    if (shot.query.includes('start=Ingame')) args.push('--start', 'Ingame');
    const run = desktop(args);
    assert.equal(run.status, 0, run.stderr);
    const page = await openGame(browser, `${shot.query}&dt=0.016666667&frames=${shot.frame}`);
    try {
      // The program ends on the frame asked for, leaving its picture in view.
      await page.waitFor('window.voidrift.exitStatus !== null', 20000, `the run to end at frame ${shot.frame}`);
      assert.equal(await page.evaluate('window.voidrift.exitStatus'), 0);
      assert.equal(await frame(page), shot.frame, 'the game did not stop at the frame asked for');
      await page.evaluate('document.getElementById("fullscreen").hidden = true');
      await browserFrames(page, 2);
      const browserShot = await page.screenshot();
      fs.writeFileSync(path.join(scratch, `browser-${shot.name}.png`), browserShot);
      const difference = comparePictures(decodePng(browserShot), decodePng(fs.readFileSync(png)));
      console.log(`  ${shot.name} frame ${shot.frame}: mean difference ${difference.mean.toFixed(2)}/255, ` +
                  `${(difference.far * 100).toFixed(3)}% of pixels with no near match`);
      // Measured: title 1.5 and under 0.001%, play 2.8 and 0.001%. A button left out costs 3%,
      // the picture moved by 2 pixels 0.8%; a colour or blending error raises the mean.
      assert.ok(difference.mean < 4, `mean difference ${difference.mean}`);
      assert.ok(difference.far < 0.001, `${difference.far * 100}% of pixels with no near match`);
    } finally {
      await page.close();
    }
  }
});

// A second browser whose frames are not held to the display's rate, so the game's minutes play
// faster; its own server, as the other tests stop theirs and change the build's files. Gives
// `use` a new page and the server's address.
async function withFastBrowser(use) {
  const own = createServer(site);
  await new Promise((resolve) => own.listen(0, '127.0.0.1', resolve));
  const fast = await Browser.launch(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
  try {
    const page = await fast.newPage();
    await use(page, `http://127.0.0.1:${own.address().port}/`);
    await page.close();
  } finally {
    await fast.close();
    own.close();
    own.closeAllConnections();
  }
}

test('?autopilot plays from the title to the happy ending', () => withFastBrowser(async (page, address) => {
  await page.goto(`${address}?autopilot&seed=16&trace&log&dt=0.016666667`);
  // A damaged record, read at the win: the log names where the browser keeps it.
  await page.evaluate("localStorage.setItem('voidrift/best-time', 'not a time')");
  await page.waitFor('window.voidrift && window.voidrift.exitStatus !== null', 600000, 'the pilot to finish');
  assert.equal(await page.evaluate('window.voidrift.exitStatus'), 0);
  assert.deepEqual(states(page), ['Intro', 'Display', 'Ingame', 'AffirmationResult', 'Credit']);
  const reports = page.console.map(({ text }) => text).filter((text) => text.includes('best time'));
  assert.deepEqual(reports, ["user storage: the best time in the browser's local storage, key " +
    'voidrift/best-time is not a time; it counts as no record']);
  // The time, and the run that made it as its replay link.
  assert.match(await page.evaluate("localStorage.getItem('voidrift/best-time')"),
    /^\d+\.\d{3}\n1\.16\.[0-9a-f]{16}\.[0-9a-f]{16}\.[A-Za-z0-9_-]+\n$/);
}), { alongside: true });

// --- Running --------------------------------------------------------------------------------

let server = null;
let serverPort = 0;

// A copy of the build, so the tests can make a new one of it.
const site = path.join(scratch, 'site');

function startServer(port) {
  server = createServer(site);
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => {
    serverPort = server.address().port;
    baseUrl = `http://127.0.0.1:${serverPort}/`;
    resolve();
  }));
}

function stopServer() {
  return new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
}

async function main() {
  let passed = 0, failed = 0;
  const report = (name, started, error) => {
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    if (!error) {
      passed++;
      console.log(`ok   ${name} (${seconds} s)`);
    } else {
      failed++;
      console.log(`FAIL ${name}\n     ${String((error && error.stack) || error).split('\n').slice(0, 4).join('\n     ')}`);
    }
  };
  const needsBrowser = (name) => !name.startsWith('the address') && !name.startsWith('the server');
  const setUpBrowser = async () => {
    if (browser) return;
    for (const file of ['index.html', 'sw.js']) {
      if (!fs.existsSync(path.join(buildWeb, file))) throw new Error(`${buildWeb}/${file} is missing (run ./scripts/web.sh)`);
    }
    fs.cpSync(buildWeb, site, { recursive: true });
    await startServer(0);
    browser = await Browser.launch();
  };
  // WEB_TESTS=word runs only the tests whose names hold it (while working on one).
  const only = process.env.WEB_TESTS;
  const chosen = tests.filter((t) => !only || t.name.includes(only));
  if (chosen.length === 0) {
    console.error(`WEB_TESTS=${only}: no test's name holds it; the tests are:\n  ${tests.map((t) => t.name).join('\n  ')}`);
    process.exit(2);
  }
  chosen.sort((a, b) => Number(b.alongside) - Number(a.alongside));
  const running = [];
  for (const { name, fn, alongside } of chosen) {
    const started = Date.now();
    try {
      if (needsBrowser(name)) await setUpBrowser();
      if (alongside) {
        running.push(fn().then(() => report(name, started), (error) => report(name, started, error)));
        continue;
      }
      await fn();
      report(name, started);
    } catch (error) {
      report(name, started, error);
    }
  }
  await Promise.all(running);
  if (browser) await browser.close();
  if (server) await stopServer();
  if (failed === 0) fs.rmSync(scratch, { recursive: true, force: true });
  else console.log(`pictures and files kept in ${scratch}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

// Replay links: a desktop's shared run played in the page, and links refused.
require('./replay')({
  test, browser: () => browser, desktop, scratch, withFastBrowser, openGame, tap, waitFrames, waitForState,
  TUTORIAL_EXIT,
});
// The phone's own cases (sizes, thumbs, wake lock, vibration) live beside this file.
require('./phone')({ test, browser: () => browser, openGame, readDump, tap, waitFrames, waitForState });

main();
