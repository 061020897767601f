// The page with the keyboard alone and with the system's reduced motion, in Debian's Chromium:
// Tab and Enter through the consent form and the home screen, the arrow keys and Enter on the
// board, the focus ring and the board's cursor in the screenshots, the live region reading out
// each focused button, a popup taking the focus from the keyboard (not from a click), Tab
// reaching the page's own "Update ready" button, and the browser's prefers-reduced-motion
// turning the game's Reduce motion on while nothing is stored.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {DESKTOP, PHONE, launch, measure, missing, screenshot, shareNear, startServer} from
  './harness.mjs';

const skip = missing || false;
if (skip) console.log('Browser tests skipped: ' + skip);

const STEP = 15000;
const WHITE = '#FFFFFF';
const ON_GREEN = '#248551';
const OFF_GREY = '#B8B8C4';

let server, url;
before(async () => {
  if (!skip) ({server, url} = await startServer());
});
after(() => server && server.close());

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

async function heard(page) {
  return page.evaluate(() => document.getElementById('announcer').textContent);
}

async function waitHeard(page, pattern, timeout = STEP) {
  await page.waitForFunction(
    (p) => new RegExp(p).test(document.getElementById('announcer').textContent), pattern.source,
    {timeout, polling: 25});
}

// Presses Tab until the live region names `name` as the focused button.
async function tabTo(page, name) {
  for (let i = 0; i < 30; ++i) {
    await page.keyboard.press('Tab');
    await wait(80);
    if (await heard(page) === name + ', button.') return;
  }
  assert.fail('Tab never reached ' + name + ' (last heard: ' + await heard(page) + ')');
}

test('the keyboard alone answers the consent form and plays level 1 to its claim', {skip},
  async () => {
    const where = measure(DESKTOP);
    const run = await launch(DESKTOP);
    try {
      const page = await run.page();
      await page.goto(url);
      await run.waitForLog('Showing consent form...');
      await wait(500);
      await tabTo(page, 'Accept');
      await page.keyboard.press('Enter');
      await run.waitForLog('Advertising SDK started, with consent handled.');
      await run.waitForLog('View shown: HomeView');

      const before = await screenshot(page, 'keys-home.png');
      await tabTo(page, 'PLAY');
      // The ring stands round the play button: white where the background was.
      await wait(200);
      const ringed = await screenshot(page, 'keys-home-focus.png');
      assert.ok(shareNear(before, where.playRing, 1, WHITE, {radius: 1}) < 0.2,
                'white beside the play button before any key');
      assert.ok(shareNear(ringed, where.playRing, 1, WHITE, {radius: 1}) > 0.8,
                'no focus ring round the play button (see keys-home-focus.png)');
      await page.keyboard.press('Enter');
      await run.waitForLog('Level 1 started');
      await run.waitForLog('View shown: GameView');

      // The first arrow puts the cursor on the board's first piece; the arrows take it on.
      await page.keyboard.press('ArrowDown');
      await waitHeard(page, /Row \d+, column \d+/);
      const target = where.tileCell;
      for (let i = 0; i < 40; ++i) {
        const [, row, column] = (await heard(page)).match(/Row (\d+), column (\d+)/).map(Number);
        if (row === target.y + 1 && column === target.x + 1) break;
        await page.keyboard.press(row < target.y + 1 ? 'ArrowDown' : row > target.y + 1 ?
          'ArrowUp' : column < target.x + 1 ? 'ArrowRight' : 'ArrowLeft');
        await wait(60);
      }
      assert.match(await heard(page),
                   new RegExp(`Row ${target.y + 1}, column ${target.x + 1}, tile\\.$`));
      await wait(200);
      const cursor = await screenshot(page, 'keys-board-cursor.png');
      assert.ok(shareNear(cursor, where.tileRing, 1, WHITE, {radius: 1}) > 0.8,
                'no cursor ring on the tile\'s square (see keys-board-cursor.png)');
      await page.keyboard.press('Enter');
      await run.waitForLog('Level 1 cleared');
      await run.waitForLog('View shown: WinView');
      // The popup takes the focus from the board: its first button once it takes presses.
      await waitHeard(page, /^Claim with a video: \d+, button\.$/);

      // The first win's advertisement, closed by the keyboard once its countdown is over.
      await run.waitForLog('Interstitial ad full screen content opened.');
      await wait(4500);
      await tabTo(page, 'Close');
      await page.keyboard.press('Enter');
      await run.waitForLog('Interstitial ad full screen content closed.');
      // Uncovered, the popup's button has the focus again.
      await waitHeard(page, /^Claim with a video: \d+, button\.$/);
      await wait(300);
      await tabTo(page, 'CLAIM');
      await screenshot(page, 'keys-win-claim.png');
      await page.keyboard.press(' ');
      await run.waitForLog('View shown: HomeView', {times: 2});
      await page.waitForFunction((v) => localStorage.getItem('clearway:LevelIndex') === v,
                                 'i:' + where.levelIndexAfter, {timeout: STEP});
      assert.deepEqual(run.problems, []);
    } finally {
      await run.close();
    }
  });

// Answers the consent form with the keyboard and waits for the home screen.
async function keyboardHome(run, page) {
  await page.goto(url);
  await run.waitForLog('Showing consent form...');
  await wait(500);
  await tabTo(page, 'Accept');
  await page.keyboard.press('Enter');
  await run.waitForLog('View shown: HomeView');
  await wait(300);
}

test('a popup opened from the keyboard takes the focus and gives it back; a click\'s does not',
  {skip}, async () => {
    // At twice the pixels the ring's white band is wide enough to tell from the popup's cream.
    const sharp = {...DESKTOP, deviceScaleFactor: 2};
    const where = measure(sharp);
    const run = await launch(sharp);
    const white = (shot) => shareNear(shot, where.settingsCloseRing, 2, WHITE,
                                      {radius: 1, tolerance: 8});
    try {
      const page = await run.page();
      await keyboardHome(run, page);
      await tabTo(page, 'Settings');
      await page.keyboard.press('Enter');
      await run.waitForLog('View shown: SettingView');
      // The popup's first button in reading order, ringed and read out without a Tab.
      await waitHeard(page, /^Close, button\.$/);
      await wait(200);
      const ringed = await screenshot(page, 'keys-popup-focus.png');
      assert.ok(white(ringed) > 0.8,
                'no focus ring round the popup\'s close button (see keys-popup-focus.png)');
      await page.keyboard.press('Enter');
      await waitHeard(page, /^Settings, button\.$/);

      // The same popup opened and closed by the pointer: no ring, nothing focused.
      await page.mouse.click(where.settings.x, where.settings.y);
      await run.waitForLog('View shown: SettingView', {times: 2});
      await wait(600);
      const clicked = await screenshot(page, 'keys-popup-clicked.png');
      assert.ok(white(clicked) < 0.2,
                'a ring came with the clicked popup (see keys-popup-clicked.png)');
      assert.doesNotMatch(await heard(page), /button\.$/);
      await page.mouse.click(where.settingsClose.x, where.settingsClose.y);
      await wait(600);
      assert.doesNotMatch(await heard(page), /button\.$/);
      assert.deepEqual(run.problems, []);
    } finally {
      await run.close();
    }
  });

test('Tab reaches the page\'s "Update ready" button after the game\'s and Enter or Space ' +
  'presses it', {skip}, async () => {
  const run = await launch(DESKTOP);
  try {
    const page = await run.page();
    await keyboardHome(run, page);
    // The banner's ad is a button of the game's too, the last one: its order is settled then.
    await run.waitForLog('Banner view loaded an ad');
    await wait(300);
    const onUpdate = () => page.evaluate(() => document.activeElement.id === 'update');
    // A newer build is kept: the notice shows on the home screen.
    const ready = () => page.evaluate(() =>
      document.documentElement.classList.add('update-ready'));
    await ready();

    // Tab through the game's buttons, then to the page's.
    const names = [];
    for (let i = 0; i < 30 && !await onUpdate(); ++i) {
      await page.keyboard.press('Tab');
      await wait(80);
      if (!await onUpdate()) names.push(await heard(page));
    }
    assert.ok(await onUpdate(), 'Tab never reached the update notice');
    assert.ok(names.length >= 4 && names.every((n) => n.endsWith(', button.')), names.join(' | '));
    const first = names[0], last = names[names.length - 1];
    assert.ok(await page.evaluate(() =>
      document.getElementById('update').matches(':focus-visible')));
    const shot = await screenshot(page, 'keys-update-focus.png');
    const box = await page.locator('#update').boundingBox();
    // The white ring stands 2 to 8 px outside the button, navy on both sides of it.
    const side = {x: box.x - 5, y: box.y + box.height / 2};
    assert.ok(shareNear(shot, side, 1, WHITE, {radius: 1}) > 0.8,
              'no focus ring round the update notice (see keys-update-focus.png)');
    assert.ok(shareNear(shot, {x: box.x - 9, y: side.y}, 1, '#141B3A', {radius: 0.5}) > 0.5,
              'no navy outside the ring (see keys-update-focus.png)');

    // On past it the game's first button takes the focus again, and back round the other way.
    const steps = [
      [false, first, false], [true, null, true], [true, last, false], [false, null, true],
    ];
    for (const [shift, name, update] of steps) {
      await page.keyboard.press(shift ? 'Shift+Tab' : 'Tab');
      await wait(120);
      assert.equal(await onUpdate(), update, (shift ? 'Shift+Tab' : 'Tab') + ' to ' + name);
      if (name) assert.equal(await heard(page), name);
    }

    // Enter presses it, and after the reload Space does too.
    let loads = 1;
    for (const key of ['Enter', ' ']) {
      assert.ok(await onUpdate());
      await page.keyboard.press(key);
      ++loads;
      await run.waitForLog('View shown: HomeView', {times: loads});
      await wait(300);
      await ready();
      // From no focus Shift+Tab comes in at the game's last button; Tab then goes on to it.
      await page.keyboard.press('Shift+Tab');
      await wait(120);
      await page.keyboard.press('Tab');
      await wait(120);
    }
    assert.ok(await onUpdate());
    assert.deepEqual(run.problems, []);
  } finally {
    await run.close();
  }
});

for (const system of ['reduce', 'no-preference']) {
  test(`prefers-reduced-motion: ${system} sets the default of the Reduce motion switch`, {skip},
    async () => {
      const where = measure(PHONE);
      const run = await launch({...PHONE, reducedMotion: system});
      try {
        const page = await run.page();
        const tap = (p) => page.touchscreen.tap(p.x, p.y);
        await page.goto(url);
        await run.waitForLog('Showing consent form...');
        await wait(500);
        await tap(where.consentAccept);
        await run.waitForLog('View shown: HomeView');
        await wait(300);
        await tap(where.settings);
        await run.waitForLog('View shown: SettingView');
        await wait(400);
        const shot = await screenshot(page, `motion-${system}.png`);
        const on = system === 'reduce';
        assert.ok(shareNear(shot, where.reduceMotionSide, PHONE.deviceScaleFactor,
                            on ? ON_GREEN : OFF_GREY) > 0.8,
                  `the switch does not show ${on ? 'ON' : 'OFF'} (see motion-${system}.png)`);
        // Read, not stored: the player's own choice is what gets stored.
        assert.equal(await page.evaluate(() => localStorage.getItem('clearway:ReduceMotion')),
                     null);
        await tap(where.SettingReduceMotionButton);
        await page.waitForFunction((v) => localStorage.getItem('clearway:ReduceMotion') === v,
                                   on ? 'i:0' : 'i:1', {timeout: STEP});
        // A reload keeps the player's choice over the system's.
        await page.reload();
        await run.waitForLog('View shown: HomeView', {times: 2});
        await wait(300);
        await tap(where.settings);
        await run.waitForLog('View shown: SettingView', {times: 2});
        await wait(400);
        const again = await screenshot(page, `motion-${system}-reloaded.png`);
        assert.ok(shareNear(again, where.reduceMotionSide, PHONE.deviceScaleFactor,
                            on ? OFF_GREY : ON_GREEN) > 0.8, 'the stored choice was not kept');
        assert.deepEqual(run.problems, []);
      } finally {
        await run.close();
      }
    });
}
