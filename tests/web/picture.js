#!/usr/bin/env node
// The README's picture of the page, taken from the real browser: play under way on a phone-sized
// landscape page (844x390 at 2x), the tutorial closed by a tap.
//   node tests/web/picture.js BUILD_WEB OUT.png
'use strict';

const fs = require('fs');
const path = require('path');

const { Browser, sleep } = require('./cdp');
const { createServer } = require('../../scripts/web-serve');

async function main() {
  const [buildWeb, out] = process.argv.slice(2);
  if (!buildWeb || !out) throw new Error('usage: node tests/web/picture.js BUILD_WEB OUT.png');
  const server = createServer(path.resolve(buildWeb));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const browser = await Browser.launch();
  try {
    const width = 844, height = 390;
    const page = await browser.newPage({ width, height, scale: 2, mobile: true });
    await page.goto(`http://127.0.0.1:${server.address().port}/?seed=1&start=Ingame`);
    await page.waitFor('window.voidrift && window.voidrift.frame > 30', 30000, 'play');
    // The teaching box's SKIP, letterboxed: layout (938, 588) of 1280x720.
    const scale = Math.min(width / 1280, height / 720);
    const x = (width - 1280 * scale) / 2 + 938 * scale, y = (height - 720 * scale) / 2 + 588 * scale;
    await page.touch('touchStart', [{ id: 1, x, y }]);
    await sleep(100);
    await page.touch('touchEnd', []);
    await sleep(2500);
    fs.writeFileSync(out, await page.screenshot());
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => process.exit(0), (error) => {
  console.error(error.message || error);
  process.exit(1);
});
