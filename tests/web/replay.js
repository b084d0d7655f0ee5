// Replay links in the page (loaded by run.js): a run the desktop played and shared plays in the
// browser to the same trace, byte for byte, with the offer of its seed after it; a link of another
// build or one cut short is refused with a line over the title instead of playing anything.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');


module.exports = ({
  test, browser, desktop, scratch, withFastBrowser, openGame, tap, waitFrames, waitForState, TUTORIAL_EXIT,
}) => {
  // The results' SHARE in the 1280x720 layout: left of CREDITS, above RETRY.
  const SHARE = { x: 816, y: 576 };
  const linesOf = (file) => fs.readFileSync(file, 'utf8').split('\n').filter((line) => line !== '');

  // A game on the desktop left alone until the air runs out, whose results' SHARE is then tapped:
  // the link the desktop shared (its log says it), and the trace up to that tap.
  function desktopSharedRun() {
    const script = path.join(scratch, 'lost.txt');
    const probe = path.join(scratch, 'lost-probe.jsonl');
    fs.writeFileSync(script, '30 press OnClickTutorialExit\n');
    const common = ['--headless', '--start', 'Ingame', '--seed', '1', '--input', script];
    let run = desktop([...common, '--frames', '6000', '--trace', probe]);
    assert.equal(run.status, 0, run.stderr);
    const lost = linesOf(probe).map(JSON.parse).find((r) => r.type === 'state' && r.state === 'DenialResult');
    assert.ok(lost, 'the game was not lost');
    // SHARE goes down 2 s into the results and fires on its release in the next frame, the last.
    const share = lost.frame + 120;
    fs.appendFileSync(script, `${share} press OnClickShare\n`);
    const trace = path.join(scratch, 'shared.jsonl');
    const log = path.join(scratch, 'shared.log');
    run = desktop([...common, '--frames', String(share + 1), '--trace', trace, '--log', log]);
    assert.equal(run.status, 0, run.stderr);
    const shared = /\?replay=(\S+)/.exec(fs.readFileSync(log, 'utf8'));
    assert.ok(shared, 'the desktop shared no link');
    return { link: shared[1], trace: linesOf(trace) };
  }

  test('a link the desktop shared plays in the page to the same trace, then offers its seed', async () => {
    const { link, trace } = desktopSharedRun();
    console.log(`  a lost game's link: ${link.length} characters, ${trace.length} trace lines`);
    // As quick as the browser can draw: the game's minutes in seconds.
    await withFastBrowser(async (page, address) => {
      await page.goto(`${address}?replay=${link}&trace`);
      await page.waitFor('window.voidrift && window.voidrift.exitStatus !== null', 300000, 'the replay to end');
      assert.equal(await page.evaluate('window.voidrift.exitStatus'), 0);
      const played = page.console.map(({ text }) => text).filter((text) => text.startsWith('{'));
      assert.equal(played.length, trace.length, 'the replay\'s trace is not as long as the game\'s');
      for (let i = 0; i < trace.length; ++i) assert.equal(played[i], trace[i], `trace line ${i + 1}`);
      assert.equal(await page.evaluate('document.getElementById("replay-over").hidden'), false);
      assert.match(await page.evaluate('document.querySelector("#replay-over .play").textContent'), /seed 1$/);
    });
  }, { alongside: true });

  test('a game played by touch in the page and shared plays back the same on the desktop and in another browser', async () => {
    // At the page's own frame times: the teaching closed by a tap, then the air left to run out.
    const page = await openGame(browser(), '?seed=1&start=Ingame&trace');
    let shared, played;
    try {
      await waitFrames(page, 30);
      await tap(page, TUTORIAL_EXIT);
      await waitForState(page, 'DenialResult', 120000);
      await waitFrames(page, 90);
      await tap(page, SHARE);
      shared = await page.waitFor('window.voidrift.shared', 10000, 'the link shared');
      played = page.console.map(({ text }) => text).filter((text) => text.startsWith('{'));
    } finally {
      await page.close();
    }
    const url = new URL(shared);
    assert.ok(url.searchParams.get('replay'), shared);
    // The desktop plays the link to the page's trace, up to the tap that shared it.
    const trace = path.join(scratch, 'browser-game.jsonl');
    const run = desktop(['--headless', '--replay', shared, '--trace', trace]);
    assert.equal(run.status, 0, run.stderr);
    const replayed = linesOf(trace);
    assert.ok(replayed.some((line) => line.includes('"state":"DenialResult"')), 'the replay did not reach the results');
    assert.deepEqual(replayed, played.slice(0, replayed.length));
    // So does a browser of another profile.
    await withFastBrowser(async (other, address) => {
      await other.goto(`${address}${url.search}&trace`);
      await other.waitFor('window.voidrift && window.voidrift.exitStatus !== null', 120000, 'the replay to end');
      assert.equal(await other.evaluate('window.voidrift.exitStatus'), 0);
      assert.deepEqual(other.console.map(({ text }) => text).filter((text) => text.startsWith('{')), replayed);
    });
  });

  const refused = [
    { name: 'another version\'s link', link: '1.3.0000000000000000.0000000000000000.AAAA',
      says: /made with another version of the game/ },
    { name: 'a link cut short', link: null, says: /damaged/ },
  ];
  test('a link of another version or cut short is refused over the title', async () => {
    const shortLink = desktopSharedRun().link;
    for (const { name, link, says } of refused) {
      const given = link || shortLink.slice(0, shortLink.length - 20);
      const page = await openGame(browser(), `?replay=${given}&trace`).catch(async (error) => {
        throw new Error(`${name}: ${error.message}`);
      });
      try {
        // The page comes back at the title, without the link, saying why.
        await page.waitFor('!location.search.includes("replay")', 20000, `${name}: the page without the link`);
        await waitForState(page, 'Intro', 20000);
        assert.match(await page.evaluate('window.voidrift.notice') || '', says, name);
        assert.equal(await page.evaluate('document.getElementById("notice").hidden'), false, name);
      } finally {
        await page.close();
      }
    }
  });
};
