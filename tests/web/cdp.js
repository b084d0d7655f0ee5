// Debian's chromium, headless, driven over its DevTools protocol on a pipe (no browser download,
// no npm packages): launch, open pages, evaluate, touch, screenshot.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

function chromiumFlags(userDataDir) {
  const flags = [
    '--headless',
    '--use-gl=angle',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--no-default-browser-check',
    '--mute-audio',
    `--user-data-dir=${userDataDir}`,
    '--remote-debugging-pipe',
  ];
  // Chromium refuses to run its sandbox as root.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return flags;
}

class Browser {
  static async launch(extraFlags = []) {
    const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'voidrift-chromium-'));
    const child = spawn(CHROMIUM, [...chromiumFlags(userDataDir), ...extraFlags, 'about:blank'], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    });
    const browser = new Browser(child, userDataDir);
    await browser.send('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child, userDataDir) {
    this._child = child;
    this._userDataDir = userDataDir;
    this._nextId = 1;
    this._pending = new Map();
    this._listeners = new Set();
    this._stderr = '';
    this._closed = false;
    let buffered = '';
    child.stderr.on('data', (chunk) => {
      this._stderr = (this._stderr + chunk).slice(-4000);
    });
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        this._receive(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
    child.on('exit', () => {
      this._closed = true;
      for (const { reject } of this._pending.values()) {
        reject(new Error('chromium exited: ' + this._stderr.trim().split('\n').pop()));
      }
      this._pending.clear();
    });
  }

  _receive(message) {
    if (message.id !== undefined) {
      const waiter = this._pending.get(message.id);
      if (!waiter) return;
      this._pending.delete(message.id);
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this._listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this._closed) return Promise.reject(new Error('chromium is not running'));
    const id = this._nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this._pending.set(id, { resolve, reject, method });
      this._child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  onEvent(listener) {
    this._listeners.add(listener);
    return () => this._listeners.delete(listener);
  }

  async newPage(options = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page._setUp(options);
    return page;
  }

  async close() {
    if (!this._closed) {
      const exited = new Promise((resolve) => this._child.once('exit', resolve));
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this._child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    fs.rmSync(this._userDataDir, { recursive: true, force: true });
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = [];
    this.errors = [];
    this._stopListening = browser.onEvent((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((arg) => (arg.value !== undefined ? String(arg.value) : arg.description || '')).join(' ');
        this.console.push({ type: message.params.type, text });
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        this.errors.push((details.exception && details.exception.description) || details.text);
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async _setUp({ width = 1280, height = 720, scale = 1, mobile = false, touch = true }) {
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: scale, mobile,
      screenOrientation: width >= height
        ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 },
    });
    if (touch) await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  async goto(url) {
    this.console = [];
    this.errors = [];
    await this.send('Page.navigate', { url });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) {
      throw new Error(`page: ${(exceptionDetails.exception && exceptionDetails.exception.description) || exceptionDetails.text}`);
    }
    return result.value;
  }

  // Polls until the expression is truthy; returns its value.
  async waitFor(expression, timeoutMs, what = expression) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
      await sleep(50);
    }
  }

  // A touch per point: [{id, x, y}] in CSS pixels.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map(({ id, x, y }) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  async close() {
    this._stopListening();
    await this.browser.send('Target.closeTarget', { targetId: this.targetId }).catch(() => {});
  }
}

module.exports = { Browser, sleep };
