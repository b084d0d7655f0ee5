#!/usr/bin/env node
// The page in Debian's chromium on every size the game is made for, to look at before a change
// of the page or the layout ships: the title as a browser shows it (with the page's full-screen
// button) on phones held sideways, a tablet and a desktop, and a phone held upright (the page's
// "turn your phone" picture). The screens inside the game: scripts/screens-on-sizes.sh.
//   node tests/web/page-shots.js BUILD_WEB OUT
'use strict';

const fs = require('fs');
const path = require('path');

const { Browser } = require('./cdp');
const { createServer } = require('../../scripts/web-serve');

const SIZES = [
  { name: 'phone', width: 844, height: 390, scale: 3, mobile: true },
  { name: 'small-phone', width: 640, height: 360, scale: 2, mobile: true },
  { name: 'tablet', width: 1024, height: 768, scale: 2, mobile: true },
  { name: 'upright', width: 390, height: 844, scale: 3, mobile: true },
  { name: 'desktop', width: 1280, height: 720, scale: 1, mobile: false, touch: false },
];

async function main() {
  const [buildWeb, out] = process.argv.slice(2).map((p) => p && path.resolve(p));
  if (!buildWeb || !out) {
    console.error('usage: node tests/web/page-shots.js BUILD_WEB OUT');
    process.exit(2);
  }
  fs.mkdirSync(out, { recursive: true });
  const server = createServer(buildWeb);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const browser = await Browser.launch();
  try {
    for (const size of SIZES) {
      const page = await browser.newPage(size);
      try {
        await page.goto(`http://127.0.0.1:${server.address().port}/?seed=3`);
        // Upright, the game waits behind the picture; sideways, the title's stars have moved in.
        await page.waitFor(`window.voidrift && (window.voidrift.frame > 60 || window.voidrift.error ||
          (window.voidrift.firstFrameAt !== null && matchMedia('(orientation: portrait)').matches))`,
        30000, 'the title');
        const file = path.join(out, `page-${size.name}.png`);
        fs.writeFileSync(file, await page.screenshot());
        console.log(file);
      } finally {
        await page.close();
      }
    }
  } finally {
    await browser.close();
    server.close();
    server.closeAllConnections();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
