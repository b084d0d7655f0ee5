// The page on phones held sideways and on a tablet (loaded by run.js): buttons and text big
// enough in CSS pixels on every screen (title, opening, tutorial, play, pause, its popups, both
// results), read from the program's own scene dump; the world drawn to every edge;
// the lower corners left to steering; the screen kept awake in play and let go in pause; no
// hover look left after a finger; the settings and "quit?" popups over the pause, the settings kept
// in the page's local storage.
'use strict';

const assert = require('assert/strict');

const { decodePng } = require('./png');

const DEVICES = [
  { name: '19.5:9 phone', width: 844, height: 390, scale: 3 },
  { name: 'small phone', width: 640, height: 360, scale: 2 },
  { name: '4:3 tablet', width: 1024, height: 768, scale: 2 },
];

// The dumps a run writes: every 10 frames up to frame 1500.
const DUMPED = Array.from({ length: 150 }, (_, i) => (i + 1) * 10);
const dumpQuery = DUMPED.map((f) => `dump=${f}:/tmp/p${f}.json`).join('&');

module.exports = ({ test, browser, openGame, readDump, tap, waitFrames, waitForState }) => {
  const frame = (page) => page.evaluate('window.voidrift.frame');

  // The first dump written after the frame the page is at now.
  async function dumpNow(page) {
    const at = (Math.floor((await frame(page)) / 10) + 1) * 10;
    await page.waitFor(`window.voidrift.frame > ${at}`, 10000, `frame ${at}`);
    return readDump(page, `/tmp/p${at}.json`);
  }

  // An object's rect in CSS pixels.
  function rectOf(dump, path) {
    const object = dump.objects.find((o) => o.path === path && o.active);
    assert.ok(object && object.screenRect, `${path} is not shown`);
    const [x, y, w, h] = object.screenRect.map((v) => v / dump.screen.pixelRatio);
    return { x, y, w, h, centre: { x: x + w / 2, y: y + h / 2 } };
  }

  function expectSizes(dump, where) {
    const ratio = dump.screen.pixelRatio;
    let buttons = 0;
    for (const object of dump.objects) {
      if (!object.active || !object.screenRect) continue;
      const [, , w, h] = object.screenRect.map((v) => v / ratio);
      if (object.components.some((c) => c.type === 'Button')) {
        buttons++;
        assert.ok(w >= 44 && h >= 44, `${where}: ${object.path} is ${w.toFixed(1)}x${h.toFixed(1)} CSS px`);
      }
      for (const c of object.components) {
        if (c.type !== 'Text' || c.fields.text === '') continue;
        const px = c.pixelSize / ratio;
        assert.ok(px >= 12, `${where}: ${object.path} has ${px.toFixed(1)} CSS px text`);
      }
    }
    assert.ok(buttons > 0, `${where}: no button shown`);
  }

  // Whether a column of the picture is the page's bare black (the game's sky is never quite).
  function blackColumn(png, x) {
    for (let y = 0; y < png.height; y++) {
      const i = (y * png.width + x) * 4;
      if (png.rgba[i] + png.rgba[i + 1] + png.rgba[i + 2] > 0) return false;
    }
    return true;
  }

  test('vibrations are asked for on a pickup and on a tow', async () => {
    const page = await openGame(browser(), '?autopilot&start=Ingame&seed=3', { width: 844, height: 390, scale: 3, mobile: true });
    try {
      const asked = (ms) => `window.voidrift.requests.some(([n, v]) => n === 'vibrate' && v === ${ms})`;
      // The pilot of seed 3 takes a canister and Vincent within its first ten seconds.
      await page.waitFor(`${asked(25)} && ${asked(60)}`, 60000, 'a buzz on a pickup and on a tow');
    } finally {
      await page.close();
    }
  });

  // A path of seed 20270101 (the daily run of 2027-01-01): from the start straight up, slowly.
  const ghostPath = ['ghost 1', 'seed 20270101', 'time 300.000', 'every 6', 'samples 600',
    ...Array.from({ length: 600 }, (_, i) => `0 ${i * 5} 0`)].join('\n') + '\n';
  // The button bound to a handler in a dump, as a rect in CSS pixels.
  const buttonOf = (dump, handler) => rectOf(dump, dump.objects.find((o) => o.active &&
    o.components.some((c) => c.type === 'Button' && c.fields.handler === handler)).path);

  test('19.5:9 phone: DAILY plays the day of ?date beside the ghost of its kept best', async () => {
    const page = await openGame(browser(), `?date=2027-01-01&trace&log&${dumpQuery}`, { ...DEVICES[0], mobile: true });
    try {
      await page.evaluate(`localStorage.setItem('voidrift/best-path', ${JSON.stringify(ghostPath)})`);
      await waitFrames(page, 20);
      const title = await dumpNow(page);
      expectSizes(title, 'title');
      await tap(page, rectOf(title, 'UI_Intro/Canvas/DailyButton').centre);
      await waitForState(page, 'Display', 5000);
      await waitFrames(page, 30);
      await tap(page, buttonOf(await dumpNow(page), 'OnClickStart').centre);
      await waitForState(page, 'Ingame', 5000);
      await waitFrames(page, 20);
      const tutorial = await dumpNow(page);
      await tap(page, rectOf(tutorial, 'UI_Ingame/Canvas/TutorialPopup/Panel/ExitButton').centre);
      await waitFrames(page, 120);
      const play = await dumpNow(page);
      const ghost = play.objects.find((o) => o.path === 'Ghost');
      assert.ok(ghost && ghost.active, 'the ghost flies');
      assert.ok(ghost.position[1] > 0.5, `the ghost went up its path (at ${ghost.position})`);
      const said = page.console.map(({ text }) => text);
      assert.ok(said.includes('daily run of 2027-01-01: seed 20270101'), 'the daily seed in the log');
    } finally {
      await page.close();
    }
  });

  for (const device of DEVICES) {
    test(`${device.name}: the title's and opening's targets and text are big enough, START goes full screen`, async () => {
      const page = await openGame(browser(), `?seed=3&trace&${dumpQuery}`, { ...device, mobile: true });
      try {
        await waitFrames(page, 20);
        const title = await dumpNow(page);
        assert.deepEqual(title.screen.size, [device.width * device.scale, device.height * device.scale]);
        assert.equal(title.screen.pixelRatio, device.scale);
        expectSizes(title, 'title');
        const button = await page.evaluate(`(() => { const b = document.getElementById('fullscreen');
          const r = b.getBoundingClientRect(); return [b.hidden, r.x, r.y, r.width, r.height]; })()`);
        assert.equal(button[0], false, 'the title offers the full-screen button');
        assert.ok(button[3] >= 44 && button[4] >= 44, `the full-screen button is ${button[3]}x${button[4]}`);
        assert.ok(button[2] + button[4] < device.height / 2, 'the full-screen button reaches the lower half');
        await tap(page, rectOf(title, 'UI_Intro/Canvas/StartButton').centre);
        await waitForState(page, 'Display', 5000);
        await page.waitFor('document.fullscreenElement !== null', 5000, 'full screen on START');
        // Held sideways where the browser allows it: the lock is asked for once full screen.
        const lock = await page.waitFor('window.voidrift.orientationLock', 5000, 'the landscape lock asked for');
        assert.ok(['asked', 'landscape', 'refused'].includes(lock), `the landscape lock: ${lock}`);
        assert.ok(await page.evaluate(`window.voidrift.requests.some(([n]) => n === 'enter-full-screen')`));
        assert.equal(await page.evaluate('document.getElementById("fullscreen").hidden'), true);
        await waitFrames(page, 30);
        expectSizes(await dumpNow(page), 'opening');
      } finally {
        await page.close();
      }
    });

    test(`${device.name}: both results' targets and text are big enough`, async () => {
      for (const result of ['AffirmationResult', 'DenialResult']) {
        const page = await openGame(browser(), `?seed=3&start=${result}&trace&${dumpQuery}`, { ...device, mobile: true });
        try {
          await waitFrames(page, 20);
          expectSizes(await dumpNow(page), result);
        } finally {
          await page.close();
        }
      }
    });

    test(`${device.name}: tutorial, play and pause fit the thumbs; the world fills the screen; awake in play only`, async () => {
      const page = await openGame(browser(), `?seed=3&start=Ingame&trace&${dumpQuery}`, { ...device, mobile: true });
      try {
        await waitFrames(page, 15);
        const tutorial = await dumpNow(page);
        expectSizes(tutorial, 'tutorial');
        await tap(page, rectOf(tutorial, 'UI_Ingame/Canvas/TutorialPopup/Panel/ExitButton').centre);
        await waitFrames(page, 20);
        const play = await dumpNow(page);
        expectSizes(play, 'play');
        assert.equal(await page.evaluate('window.voidrift.wakeLock'), true, 'the screen is kept on in play');

        // Nothing but the game under the lower corners, where thumbs rest.
        const under = await page.evaluate(`[[4, innerHeight - 4], [innerWidth - 4, innerHeight - 4],
          [innerWidth / 4, innerHeight / 2], [innerWidth * 3 / 4, innerHeight / 2]]
          .map(([x, y]) => document.elementFromPoint(x, y).id)`);
        assert.deepEqual(under, ['canvas', 'canvas', 'canvas', 'canvas']);
        const png = decodePng(await page.screenshot());
        for (const x of [0, 1, png.width - 2, png.width - 1])
          assert.ok(!blackColumn(png, x), `column ${x} of ${png.width} is bare black`);

        const pauseButton = rectOf(play, 'UI_Ingame/Canvas/OptionButton');
        await tap(page, pauseButton.centre);
        await waitFrames(page, 5);
        const pause = await dumpNow(page);
        expectSizes(pause, 'pause');
        assert.equal(await page.evaluate('window.voidrift.wakeLock'), false, 'the screen may sleep in pause');

        // A finger down on RESUME and slid off it before lifting: no press, and no look left.
        const resume = 'UI_Ingame/Canvas/Popup/Panel/ResumeButton';
        const colour = (dump) => dump.objects.find((o) => o.path === resume)
          .components.find((c) => c.type === 'Image').fields.color;
        const before = colour(pause);
        const on = rectOf(pause, resume).centre;
        await page.touch('touchStart', [{ id: 7, ...on }]);
        await waitFrames(page, 3);
        await page.touch('touchMove', [{ id: 7, x: on.x, y: device.height - 2 }]);
        await waitFrames(page, 3);
        await page.touch('touchEnd', []);
        await waitFrames(page, 3);
        const after = await dumpNow(page);
        assert.equal(after.objects.find((o) => o.path === 'UI_Ingame/Canvas/Popup').active, true, 'the slide pressed RESUME');
        assert.deepEqual(colour(after), before, 'RESUME keeps a pressed or hover look');

        // Over the pause: the settings (vibration off, kept in local storage), then "quit?" and no.
        await tap(page, rectOf(after, 'UI_Ingame/Canvas/Popup/Panel/SettingsButton').centre);
        await waitFrames(page, 5);
        const settings = await dumpNow(page);
        expectSizes(settings, 'settings');
        await tap(page, rectOf(settings, 'UI_Ingame/Canvas/Settings/Panel/VibrationButton').centre);
        const kept = (choice) => page.waitFor(`(localStorage.getItem('voidrift/settings') || '').includes('${choice}')`,
          5000, `${choice} kept in local storage`);
        await kept('vibration off');
        // Back on: the browser's storage is shared with the cases that follow.
        await tap(page, rectOf(settings, 'UI_Ingame/Canvas/Settings/Panel/VibrationButton').centre);
        await kept('vibration on');
        await tap(page, rectOf(settings, 'UI_Ingame/Canvas/Settings/Panel/CloseButton').centre);
        await waitFrames(page, 5);
        await tap(page, rectOf(await dumpNow(page), 'UI_Ingame/Canvas/Popup/Panel/QuitButton').centre);
        await waitFrames(page, 5);
        const asking = await dumpNow(page);
        expectSizes(asking, 'quit?');
        await tap(page, rectOf(asking, 'UI_Ingame/Canvas/Quit/Panel/NoButton').centre);
        await waitFrames(page, 5);
        const back = await dumpNow(page);
        assert.equal(back.objects.find((o) => o.path === 'UI_Ingame/Canvas/Quit').active, false, 'no leaves the question');
        assert.equal(back.objects.find((o) => o.path === 'UI_Ingame/Canvas/Popup').active, true, 'no goes back to the pause');
      } finally {
        await page.close();
      }
    });
  }
};
