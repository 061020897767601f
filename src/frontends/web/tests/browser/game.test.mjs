// The browser game in Debian's Chromium, headless, driven as a player would: by touch in phone
// emulation and by mouse on a desktop page. Judged by the game's console lines, its stored
// settings, what the page recorded of sound and vibration, and the pixels of its screenshots.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {
  DESKTOP, PHONE, launch, measure, missing, near, recordAudio, recordVibration, refuseStorage,
  root, sampleFirstFrames, screenshot, shareNear, startServer,
} from './harness.mjs';

// Every test is skipped, with the reason, where the browser cannot be driven; ctest reads the
// line below as a skip.
const skip = missing || false;
if (skip) console.log('Browser tests skipped: ' + skip);

const GREEN = '#248551';
const PANEL = '#F7F4EE';
const GOLD = '#FFC93C';
const CLOSE_BLUE = '#2E6BE6';
const CORAL = '#C8402F';
const TRACK = '#2B2F6B';
const STEP = 15000;

let server, url;
before(async () => {
  if (!skip) ({server, url} = await startServer());
});
after(() => server && server.close());

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, fn, arg, timeout = STEP) {
  await page.waitForFunction(fn, arg, {timeout, polling: 25});
}

async function stored(page, key) {
  return page.evaluate((k) => localStorage.getItem('clearway:' + k), key);
}

// Screenshots `name` until `check(image)` holds (animations take their time on a busy
// machine); the last one is kept either way.
async function shotUntil(page, name, check, what, timeout = STEP) {
  const end = Date.now() + timeout;
  for (;;) {
    const image = await screenshot(page, name);
    if (check(image)) return image;
    if (Date.now() > end) assert.fail(what + ' (see ' + name + ')');
    await wait(200);
  }
}

async function storedBecomes(page, key, value) {
  await waitFor(page, ([k, v]) => localStorage.getItem('clearway:' + k) === v, [key, value]);
}

function assertNoProblems(run) {
  assert.deepEqual(run.problems, [], 'console errors, uncaught errors or failed requests');
}

// From a fresh load to the home screen, the consent form accepted.
async function startAndAccept(run, page, where, tap) {
  await page.goto(url);
  await waitFor(page, () => performance.getEntriesByName('clearway-first-frame').length > 0);
  await run.waitForLog('Showing consent form...');
  await shotUntil(page, run.name + '-consent.png',
                  (shot) => shareNear(shot, where.consentPanel, run.scale, PANEL) > 0.8,
                  'no consent panel');
  await tap(where.consentAccept);
  await run.waitForLog('Advertising SDK started, with consent handled.');
  await run.waitForLog('View shown: HomeView');
  return shotUntil(page, run.name + '-home.png',
                   (shot) => shareNear(shot, where.playSide, run.scale, GREEN) > 0.8,
                   'no green PLAY button');
}

describe('on a phone', {concurrency: false, skip}, () => {
  const where = skip ? null : measure(PHONE);
  let run, page;
  const tap = (p) => page.touchscreen.tap(p.x, p.y);

  before(async () => {
    run = await launch(PHONE, {initScripts: [recordVibration, recordAudio,
      [sampleFirstFrames, [where.loadingBarStart, where.loadingBarEnd]]]});
    run.name = 'phone';
    run.scale = PHONE.deviceScaleFactor;
    page = await run.page();
  });
  after(() => run && run.close());

  test('first load, consent, level 1 cleared by a tap, claim, home on level 2', async () => {
    await page.goto(url);
    await waitFor(page, () => performance.getEntriesByName('clearway-first-frame').length > 0);
    // The game's own loading bar fills from the left, before anything else shows.
    await waitFor(page, () => window.__samples.length >= 90);
    const samples = await page.evaluate(() => window.__samples);
    assert.ok(samples.some(([start, end]) => near(start, GOLD) && near(end, TRACK, 12)),
              'no frame showed the loading bar filling: ' + JSON.stringify(samples.slice(0, 5)));
    assert.ok(near(samples[0][1], TRACK, 12), 'the first frame has no loading bar');

    await run.waitForLog('Showing consent form...');
    await shotUntil(page, 'phone-consent.png',
                    (shot) => shareNear(shot, where.consentPanel, run.scale, PANEL) > 0.8,
                    'no consent panel');
    await tap(where.consentAccept);
    await run.waitForLog('Advertising SDK started, with consent handled.');
    assert.equal(await stored(page, 'ConsentChoice'), 's:accepted');
    // The first tap let the page start its sound.
    await waitFor(page, () => window.__audioContexts.length === 1 &&
      window.__audioContexts[0].state === 'running');

    await run.waitForLog('View shown: HomeView');
    const home = await shotUntil(page, 'phone-home.png',
                                 (shot) => shareNear(shot, where.playSide, run.scale, GREEN) > 0.8,
                                 'no green PLAY button');
    // The start-up's analytics line went to the page's storage, with the device identifier
    // because the player accepted.
    assert.match(await page.evaluate(() => localStorage.getItem('clearway-journal:analytics')),
                 /^\{"time":"[0-9T:.-]+","event":"login","device":"cw-[0-9a-f]+"\}$/);

    const soundsBefore = await page.evaluate(() => window.__soundsStarted);
    await tap(where.play);
    await waitFor(page, (n) => window.__soundsStarted > n, soundsBefore, 2000);
    await run.waitForLog('Level 1 started');
    await run.waitForLog('View shown: GameView');
    await shotUntil(page, 'phone-board.png', (shot) => shareNear(shot, where.tile, run.scale,
                    where.tileColor, {radius: where.tileRadius * run.scale, tolerance: 40}) > 0.3,
                    'the level\'s tile is not where its cell is');
    assert.ok(shareNear(home, where.tile, run.scale, where.tileColor,
                        {radius: where.tileRadius * run.scale, tolerance: 40}) < 0.05);

    await tap(where.tile);
    // The tap on a tile plays the light haptic preset.
    await waitFor(page, () => window.__vibrations.length > 0, undefined, 2000);
    assert.deepEqual(await page.evaluate(() => window.__vibrations), [15]);
    await run.waitForLog('Level 1 cleared');
    await run.waitForLog('View shown: WinView');
    await shotUntil(page, 'phone-win.png',
                    (win) => shareNear(win, where.winPanel, run.scale, PANEL) > 0.8,
                    'no win popup');

    // The first win of a run shows an interstitial; its close button comes after a countdown.
    await run.waitForLog('Interstitial ad full screen content opened.');
    await shotUntil(page, 'phone-interstitial.png',
                    (ad) => shareNear(ad, where.adCloseSide, run.scale, CLOSE_BLUE) > 0.8,
                    'no close button on the interstitial');
    await tap(where.adClose);
    await run.waitForLog('Interstitial ad full screen content closed.');
    await wait(300);
    await tap(where.claim);
    await run.waitForLog('View shown: HomeView', {times: 2});
    await storedBecomes(page, 'LevelIndex', 'i:' + where.levelIndexAfter);
    await storedBecomes(page, 'Coin', 'i:' + where.coinAfter);  // once the coins have flown
    // The level label reads differently now ("2" where "1" was).
    const label = where.homeLevelLabel;
    const labelChanged = (after) => {
      let changed = 0;
      for (let dx = -20; dx <= 20; dx += 2) {
        for (let dy = -20; dy <= 20; dy += 2) {
          const a = home.rgb((label.x + dx) * run.scale, (label.y + dy) * run.scale);
          const b = after.rgb((label.x + dx) * run.scale, (label.y + dy) * run.scale);
          if (a.some((v, i) => Math.abs(v - b[i]) > 60)) ++changed;
        }
      }
      return changed > 10;
    };
    await shotUntil(page, 'phone-home-level2.png', (after) => labelChanged(after) &&
                    shareNear(after, where.playSide, run.scale, GREEN) > 0.8,
                    'the home screen\'s level label did not change');
    assertNoProblems(run);
  });

  test('a reload keeps the progress and the sound, music and vibration switches', async () => {
    await tap(where.settings);
    await run.waitForLog('View shown: SettingView');
    // There is nothing to quit to in a browser: no Quit button.
    await shotUntil(page, 'phone-settings.png',
                    (shot) => shareNear(shot, where.settingsQuit, run.scale, PANEL) > 0.8 &&
                      shareNear(shot, where.settingsQuit, run.scale, CORAL) < 0.05,
                    'the settings show a Quit button');
    for (const [button, key] of [['SettingMusicButton', 'Music'], ['SettingSoundButton', 'Sound'],
                                 ['SettingVibrationButton', 'Haptic']]) {
      await tap(where[button]);
      await storedBecomes(page, key, 'i:0');
    }
    await tap(where.settingsClose);
    await wait(300);

    run.clearLog();
    await page.reload();
    await run.waitForLog('View shown: HomeView');
    assert.equal(run.count('Showing consent form...'), 0, 'consent was asked again');
    assert.equal(await stored(page, 'LevelIndex'), 'i:' + where.levelIndexAfter);
    assert.equal(await stored(page, 'Coin'), 'i:' + where.coinAfter);
    await wait(300);
    // The switches came back off: one tap turns sound on again (it would turn it off had the
    // reload lost it), and the others stay as they were.
    await tap(where.settings);
    await run.waitForLog('View shown: SettingView');
    await wait(300);
    await tap(where.SettingSoundButton);
    await storedBecomes(page, 'Sound', 'i:1');
    assert.equal(await stored(page, 'Music'), 'i:0');
    assert.equal(await stored(page, 'Haptic'), 'i:0');
    await tap(where.settingsClose);
    await wait(300);
    assertNoProblems(run);
  });

  test('with the network cut after the first visit, a reload starts and plays', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitFor(page, () => !!navigator.serviceWorker.controller);
    await run.context.setOffline(true);
    try {
      run.clearLog();
      await page.reload();
      await run.waitForLog('View shown: HomeView');
      await wait(300);
      await tap(where.play);
      await run.waitForLog('Level 2 started');
      await run.waitForLog('View shown: GameView');
    } finally {
      await run.context.setOffline(false);
    }
    assertNoProblems(run);
  });
});

// Over the mean difference of the channels in the square of half-side `radius` CSS pixels
// around `at`: how far two screenshots are apart there, 0 to 255.
function meanDifference(a, b, at, scale, radius) {
  let sum = 0, count = 0;
  for (let y = Math.round((at.y - radius) * scale); y <= Math.round((at.y + radius) * scale); y += 2) {
    for (let x = Math.round((at.x - radius) * scale); x <= Math.round((at.x + radius) * scale);
      x += 2) {
      const ca = a.rgb(x, y), cb = b.rgb(x, y);
      for (let i = 0; i < 3; ++i) sum += Math.abs(ca[i] - cb[i]);
      count += 3;
    }
  }
  return count ? sum / count : 0;
}

test('on a phone, a hint rings the cell to tap and an undo brings the board back', {skip},
  async () => {
    const where = measure(PHONE);
    // A player at the eleventh level, where the hint opens, with undos and hints to spend.
    const progress = () => {
      if (localStorage.getItem('clearway:InitData')) return;
      for (const [k, v] of [['InitData', 1], ['Shop0', 1], ['Coin', 100], ['LevelIndex', 10],
        ['Undo', 3], ['Hint', 3]]) {
        localStorage.setItem('clearway:' + k, 'i:' + v);
      }
    };
    const run = await launch(PHONE, {initScripts: [progress]});
    run.name = 'phone-boosters';
    run.scale = PHONE.deviceScaleFactor;
    try {
      const page = await run.page();
      const tap = (p) => page.touchscreen.tap(p.x, p.y);
      await startAndAccept(run, page, where, tap);
      await tap(where.play);
      await run.waitForLog('Level 11 started');
      await run.waitForLog('View shown: GameView');
      await wait(600);
      const board = await screenshot(page, 'phone-boosters-board.png');
      const ring = {radius: where.cellSize * 0.62 * run.scale, tolerance: 40};
      const goldBefore = shareNear(board, where.hintCell, run.scale, GOLD, ring);

      await tap(where.hintButton);
      await shotUntil(page, 'phone-hint.png',
                      (shot) => shareNear(shot, where.hintCell, run.scale, GOLD, ring) >
                        goldBefore + 0.05,
                      'no gold ring around the hinted cell');
      await storedBecomes(page, 'Hint', 'i:2');

      await tap(where.hintCell);
      const around = where.cellSize * 1.5;
      await shotUntil(page, 'phone-hint-tapped.png',
                      (shot) => meanDifference(board, shot, where.hintCell, run.scale, around) > 8,
                      'the hinted tap changed nothing');
      await wait(1200);
      await tap(where.undoButton);
      await storedBecomes(page, 'Undo', 'i:2');
      await shotUntil(page, 'phone-undo.png',
                      (shot) => meanDifference(board, shot, where.hintCell, run.scale, around) < 3,
                      'the undo did not bring the board back as it stood');
      assertNoProblems(run);
    } finally {
      await run.close();
    }
  });

// Two fingers: the first rests beside the board, the second taps the level's tile; the second
// finger's tap is the board's as much as the first's would be, and clears the level.
test('on a phone, a second finger\'s tap on the board counts', {skip}, async () => {
  const where = measure(PHONE);
  const run = await launch(PHONE);
  run.name = 'phone-two-fingers';
  run.scale = PHONE.deviceScaleFactor;
  try {
    const page = await run.page();
    const tap = (p) => page.touchscreen.tap(p.x, p.y);
    await startAndAccept(run, page, where, tap);
    await tap(where.play);
    await run.waitForLog('Level 1 started');
    await run.waitForLog('View shown: GameView');
    await wait(600);
    const cdp = await page.context().newCDPSession(page);
    const resting = {x: 6, y: where.tile.y, id: 1};
    const tapping = {x: where.tile.x, y: where.tile.y, id: 2};
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [resting]});
    await wait(100);
    await cdp.send('Input.dispatchTouchEvent',
                   {type: 'touchStart', touchPoints: [resting, tapping]});
    await wait(100);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: [resting]});
    await wait(100);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await run.waitForLog('Level 1 cleared');
    await run.waitForLog('View shown: WinView');
    assertNoProblems(run);
  } finally {
    await run.close();
  }
});

test('on a phone, a reload in the middle of a level offers Continue and brings the board back',
  {skip}, async () => {
    const where = measure(PHONE);
    const progress = () => {
      if (localStorage.getItem('clearway:InitData')) return;
      for (const [k, v] of [['InitData', 1], ['Shop0', 1], ['Coin', 100], ['LevelIndex', 10]]) {
        localStorage.setItem('clearway:' + k, 'i:' + v);
      }
    };
    const run = await launch(PHONE, {initScripts: [progress]});
    run.name = 'phone-continue';
    run.scale = PHONE.deviceScaleFactor;
    try {
      const page = await run.page();
      const tap = (p) => page.touchscreen.tap(p.x, p.y);
      const home = await startAndAccept(run, page, where, tap);
      await tap(where.play);
      await run.waitForLog('View shown: GameView');
      await wait(600);
      const fresh = await screenshot(page, 'phone-continue-fresh.png');
      assert.equal(await stored(page, 'LevelInPlay'), null, 'a level at its start was stored');
      // The cell the hint would ring: a tap there changes the board.
      await tap(where.hintCell);
      await waitFor(page, () => localStorage.getItem('clearway:LevelInPlay') !== null);
      const record = await stored(page, 'LevelInPlay');
      assert.match(record, /^s:1 10 [0-9a-f]{16} \d+ [0-9a-f]+$/);
      await wait(1500);
      const around = where.cellSize * 1.5;
      const tapped = await screenshot(page, 'phone-continue-tapped.png');
      assert.ok(meanDifference(fresh, tapped, where.hintCell, run.scale, around) > 8,
                'the tap changed nothing');

      run.clearLog();
      await page.reload();
      await run.waitForLog('View shown: HomeView');
      await wait(600);
      const offered = await screenshot(page, 'phone-continue-home.png');
      // The play button reads "Continue level 11" now: its caption's pixels have changed.
      assert.ok(shareNear(offered, where.playSide, run.scale, GREEN) > 0.8, 'no green button');
      assert.ok(meanDifference(home, offered, where.play, run.scale, 40) > 4,
                'the play button still reads PLAY');
      await tap(where.play);
      await run.waitForLog('View shown: GameView');
      await wait(900);
      const continued = await screenshot(page, 'phone-continue-board.png');
      assert.ok(meanDifference(tapped, continued, where.hintCell, run.scale, around) < 3,
                'the board did not come back as it stood');
      assert.equal(await stored(page, 'LevelInPlay'), record);
      assertNoProblems(run);
    } finally {
      await run.close();
    }
  });

test('storage that refuses every write: the game plays on and says so once', {skip}, async () => {
  const where = measure(PHONE);
  const run = await launch(PHONE, {initScripts: [refuseStorage]});
  run.name = 'refused';
  run.scale = PHONE.deviceScaleFactor;
  try {
    const page = await run.page();
    const tap = (p) => page.touchscreen.tap(p.x, p.y);
    await startAndAccept(run, page, where, tap);
    await tap(where.play);
    await run.waitForLog('Level 1 started');
    await wait(300);
    await tap(where.tile);
    await run.waitForLog('Level 1 cleared');
    assert.equal(run.count('Settings: browser storage refused a write'), 1);
    assert.equal(await page.evaluate(() => localStorage.length), 0);
    // The game's own reports of a failed save are expected here, and nothing else.
    assert.deepEqual(run.problems.filter((p) => !p.includes('browser storage refused')), []);
  } finally {
    await run.close();
  }
});

test('a desktop browser plays level 1 with the mouse, without vibration', {skip}, async () => {
  const where = measure(DESKTOP);
  const noVibration = () => {
    delete Navigator.prototype.vibrate;
  };
  const run = await launch(DESKTOP, {initScripts: [noVibration]});
  run.name = 'desktop';
  run.scale = DESKTOP.deviceScaleFactor;
  try {
    const page = await run.page();
    const click = (p) => page.mouse.click(p.x, p.y);
    await startAndAccept(run, page, where, click);
    // A resized window is letterboxed anew at once: PLAY is where the new size puts it.
    const tall = {viewport: {width: 500, height: 900}, deviceScaleFactor: 1};
    const resized = measure(tall);
    await page.setViewportSize(tall.viewport);
    await shotUntil(page, 'desktop-resized.png',
                    (shot) => shot.width === 500 &&
                      shareNear(shot, resized.playSide, run.scale, GREEN) > 0.8,
                    'the resized page does not show PLAY where it belongs');
    await page.setViewportSize(DESKTOP.viewport);
    await shotUntil(page, 'desktop-home.png',
                    (shot) => shareNear(shot, where.playSide, run.scale, GREEN) > 0.8,
                    'no PLAY button after resizing back');
    await click(where.play);
    await run.waitForLog('Level 1 started');
    await wait(300);
    await click(where.tile);
    await run.waitForLog('Level 1 cleared');
    await run.waitForLog('View shown: WinView');
    assertNoProblems(run);
  } finally {
    await run.close();
  }
});

// A games portal's SDK as a page wraps it, recording what the game asks of it: consent is given,
// an interstitial closes a moment after it opens and a video is watched to its end.
function fakePortal() {
  const calls = [];
  window.__portalCalls = calls;
  const later = (fn) => setTimeout(fn, 200);
  window.ClearwayPortal = {
    askConsent(done) {
      calls.push('askConsent');
      later(() => done(true));
    },
    reopenConsent(done) {
      calls.push('reopenConsent');
      later(() => done(true));
    },
    interstitialReady: () => true,
    showInterstitial(done) {
      calls.push('showInterstitial');
      later(done);
    },
    rewardedReady: () => true,
    showRewarded(done) {
      calls.push('showRewarded');
      later(() => done(true));
    },
    showBanner: () => calls.push('showBanner'),
    hideBanner: () => calls.push('hideBanner'),
    event: (name) => calls.push('event:' + name),
  };
}

test('inside a games portal, its SDK serves consent, the win interstitial and the video',
     {skip}, async () => {
  const where = measure(PHONE);
  const run = await launch(PHONE, {initScripts: [fakePortal]});
  run.name = 'portal';
  run.scale = PHONE.deviceScaleFactor;
  try {
    const page = await run.page();
    const tap = (p) => page.touchscreen.tap(p.x, p.y);
    const calls = () => page.evaluate(() => window.__portalCalls.slice());
    await page.goto(url);
    await run.waitForLog('Services: the page\'s games portal.');
    await run.waitForLog('View shown: HomeView');
    await waitFor(page, () => window.__portalCalls.includes('event:login'));
    await shotUntil(page, 'portal-home.png',
                    (shot) => shareNear(shot, where.playSide, run.scale, GREEN) > 0.8,
                    'no green PLAY button');
    // Our own consent form and advertising stand-ins stay out of it.
    assert.equal(run.count('Showing consent form...'), 0);
    assert.deepEqual(await calls(), ['askConsent', 'event:login', 'showBanner']);

    await tap(where.play);
    await run.waitForLog('Level 1 started');
    await wait(300);
    await tap(where.tile);
    await run.waitForLog('Level 1 cleared');
    await run.waitForLog('Portal: interstitial closed.');
    assert.deepEqual(await calls(),
                     ['askConsent', 'event:login', 'showBanner', 'showInterstitial']);
    assert.equal(run.count('Interstitial ad'), 0, 'a local interstitial was asked for');
    await shotUntil(page, 'portal-win.png',
                    (win) => shareNear(win, where.winPanel, run.scale, PANEL) > 0.8,
                    'no win popup after the portal\'s interstitial');

    // The multiplied claim goes through the portal's video and pays level 1's 5 coins times the
    // multiplier under the needle.
    const before = Number((await stored(page, 'Coin')).slice(2));
    await tap(where.multiClaim);
    await run.waitForLog('Portal: rewarded video earned.');
    await run.waitForLog('View shown: HomeView', {times: 2});
    await waitFor(page, (paid) => paid.includes(localStorage.getItem('clearway:Coin')),
                  [2, 3, 5].map((m) => 'i:' + (before + 5 * m)));
    assert.deepEqual(await calls(), ['askConsent', 'event:login', 'showBanner',
                                     'showInterstitial', 'showRewarded']);
    assertNoProblems(run);
  } finally {
    await run.close();
  }
});

// Hides the page the way a browser does when the player switches away, or shows it again.
async function setHidden(page, hidden, event = 'visibilitychange') {
  await page.evaluate(([h, type]) => {
    for (const [name, value] of [['visibilityState', h ? 'hidden' : 'visible'], ['hidden', h]]) {
      Object.defineProperty(document, name, {configurable: true, get: () => value});
    }
    if (type === 'visibilitychange') document.dispatchEvent(new Event(type));
    else window.dispatchEvent(new Event(type));
  }, [hidden, event]);
}

test('a hidden page pauses the game and its sound, and resumes where it stopped', {skip},
     async () => {
  const where = measure(PHONE);
  const run = await launch(PHONE, {initScripts: [recordAudio]});
  run.name = 'hidden';
  run.scale = PHONE.deviceScaleFactor;
  try {
    const page = await run.page();
    const tap = (p) => page.touchscreen.tap(p.x, p.y);
    const audioState = () => page.evaluate(() => window.__audioContexts[0].state);
    const audioBecomes = (state) =>
      waitFor(page, (s) => window.__audioContexts[0].state === s, state, 2000);
    await startAndAccept(run, page, where, tap);
    await tap(where.play);
    await run.waitForLog('Level 1 started');
    await wait(300);
    await tap(where.tile);
    await run.waitForLog('Interstitial ad full screen content opened.');
    assert.equal(await audioState(), 'running');

    // Hidden for longer than the interstitial's countdown: the countdown must not run on while
    // hidden, nor come back as one long frame.
    await setHidden(page, true);
    await audioBecomes('suspended');
    await wait(3500);
    assert.equal(await audioState(), 'suspended');
    await setHidden(page, false);
    await audioBecomes('running');
    await page.evaluate(() => new Promise((r) =>
      requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(r)))));
    const back = await screenshot(page, 'hidden-back.png');
    assert.ok(shareNear(back, where.adCloseSide, run.scale, CLOSE_BLUE) < 0.05,
              'the interstitial\'s countdown ran on while the page was hidden');
    // The countdown goes on once shown, and the game plays on.
    await shotUntil(page, 'hidden-close.png',
                    (ad) => shareNear(ad, where.adCloseSide, run.scale, CLOSE_BLUE) > 0.8,
                    'no close button on the interstitial after showing the page again');

    // Leaving the page by navigation (pagehide) and coming back from the cache (pageshow).
    await setHidden(page, false, 'pagehide');
    await audioBecomes('suspended');
    await setHidden(page, false, 'pageshow');
    await audioBecomes('running');
    await tap(where.adClose);
    await run.waitForLog('Interstitial ad full screen content closed.');
    assertNoProblems(run);
  } finally {
    await run.close();
  }
});

test('the page names the game, shows its title before the game starts and reads out the play',
     {skip}, async () => {
  const where = measure(PHONE);
  const run = await launch(PHONE);
  run.name = 'page';
  run.scale = PHONE.deviceScaleFactor;
  try {
    const page = await run.page();
    const tap = (p) => page.touchscreen.tap(p.x, p.y);
    // The game's code held back a moment: what shows meanwhile is the page's own.
    let release;
    const held = new Promise((r) => {
      release = r;
    });
    await page.route(/clearway\.[0-9a-f]+\.wasm$/, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(url);
    const splash = await page.evaluate(() => {
      const s = document.getElementById('splash');
      const box = s.getBoundingClientRect();
      return {text: s.querySelector('h1').textContent, shown: getComputedStyle(s).display,
              height: box.height};
    });
    assert.deepEqual(splash, {text: 'Clearway', shown: 'block', height: splash.height});
    assert.ok(splash.height > 20, 'the title takes no room');
    await screenshot(page, 'page-splash.png');
    release();
    await waitFor(page, () => document.documentElement.classList.contains('started'));

    const home = await startAndAccept(run, page, where, tap);
    const facts = await page.evaluate(() => {
      const canvas = document.getElementById('game');
      const live = document.querySelector('[aria-live]');
      return {
        role: canvas.getAttribute('role'), name: canvas.getAttribute('aria-label'),
        canvasTouch: getComputedStyle(canvas).touchAction,
        live: live && live.getAttribute('aria-live'),
        viewport: document.querySelector('meta[name="viewport"]').content,
        description: document.querySelector('meta[name="description"]')?.content || '',
        splash: getComputedStyle(document.getElementById('splash')).display,
        // The canvas's resolution: two pixels a point at most, on this three-pixel phone.
        pixels: canvas.width / canvas.getBoundingClientRect().width,
      };
    });
    assert.equal(facts.role, 'img');
    assert.match(facts.name, /Clearway/);
    assert.equal(facts.canvasTouch, 'none');
    assert.equal(facts.live, 'polite');
    assert.doesNotMatch(facts.viewport, /user-scalable|maximum-scale/);
    assert.ok(facts.description.length > 50, 'no meta description');
    assert.equal(facts.splash, 'none', 'the title stays over the game');
    assert.ok(Math.abs(facts.pixels - 2) < 0.01, 'canvas at ' + facts.pixels + ' pixels a point');
    // The bars above and below the picture are the background's, not black.
    const {width, height} = PHONE.viewport;
    const bar = (height - width * 16 / 9) / 2;
    assert.ok(bar > 20);
    assert.ok(shareNear(home, {x: width / 2, y: bar / 2}, run.scale, '#141B3A', {tolerance: 12}) >
              0.9, 'the top bar is not the background\'s top colour');
    assert.ok(shareNear(home, {x: width / 2, y: height - bar / 2}, run.scale, '#2B2F6B',
                        {tolerance: 12}) > 0.9, 'the bottom bar is not the background\'s bottom');

    // What a screen reader hears, line by line as the play goes.
    const lines = [];
    await page.exposeFunction('__heard', (line) => lines.push(line));
    await page.evaluate(() => {
      const live = document.getElementById('announcer');
      window.__heard(live.textContent);
      new MutationObserver(() => window.__heard(live.textContent))
        .observe(live, {childList: true, characterData: true, subtree: true});
    });
    await tap(where.play);
    await run.waitForLog('View shown: GameView');
    await wait(300);
    await tap(where.tile);
    await run.waitForLog('Level 1 cleared');
    await waitFor(page, () => document.getElementById('announcer').textContent ===
      'Level 1 cleared.');
    const heard = lines.filter((l, i) => l !== lines[i - 1]);
    assert.equal(heard[0], 'Home. Level 1.');
    const moves = heard.filter((l) => /^Level 1, \d+ moves? left\.$/.test(l));
    assert.ok(moves.length >= 2, 'the moves left were not read out as they changed: ' + heard);
    assert.notEqual(moves[0], moves[moves.length - 1]);
    assert.equal(heard[heard.length - 1], 'Level 1 cleared.');
    assertNoProblems(run);
  } finally {
    await run.close();
  }
});

// A small phone, a tall one, a phone on its side and a tablet on its side. Upright phones use the
// whole page with every button at least 48 CSS px; a phone on its side is asked to turn upright;
// a tablet keeps the game.
test('phones use the whole screen upright and are asked to turn upright on their side', {skip},
  async () => {
    const shapes = [
      {name: 'screen-360x640', viewport: {width: 360, height: 640}, upright: true},
      {name: 'screen-390x844', viewport: {width: 390, height: 844}, upright: true},
      {name: 'screen-844x390', viewport: {width: 844, height: 390}, turn: true},
      {name: 'screen-tablet-1180x820', viewport: {width: 1180, height: 820}, deviceScaleFactor: 2},
    ];
    for (const shape of shapes) {
      const options = {...PHONE, viewport: shape.viewport,
        deviceScaleFactor: shape.deviceScaleFactor || PHONE.deviceScaleFactor};
      const where = measure(options);
      const run = await launch(options);
      run.name = shape.name;
      run.scale = options.deviceScaleFactor;
      try {
        const page = await run.page();
        const tap = (p) => page.touchscreen.tap(p.x, p.y);
        await page.goto(url);
        await waitFor(page, () => performance.getEntriesByName('clearway-first-frame').length > 0);
        const turnShown = () => getComputedStyle(document.getElementById('turn')).display !== 'none';
        if (shape.turn) {
          assert.ok(await page.evaluate(turnShown), shape.name + ': no prompt to turn the phone');
          const shot = await screenshot(page, shape.name + '-turn.png');
          assert.match(await page.locator('#turn').innerText(), /Turn your phone upright to play/);
          // The prompt is drawn over the thin column the game would otherwise be: its white
          // words, and the page's navy where the game's column and its buttons would be.
          const box = await page.locator('#turn p').boundingBox();
          const words = {x: box.x + box.width / 2, y: box.y + box.height / 2};
          assert.ok(shareNear(shot, words, run.scale, '#FFFFFF', {radius: 30, tolerance: 40}) > 0.1,
                    'no words in the prompt');
          assert.ok(shareNear(shot, where.play, run.scale, GREEN, {radius: 12}) < 0.05,
                    'the PLAY button shows through the prompt');
          assertNoProblems(run);
          continue;
        }
        assert.equal(await page.evaluate(turnShown), false, shape.name + ': a turn prompt');
        const home = await startAndAccept(run, page, where, tap);
        if (shape.upright) {
          const b = where.smallestButton;
          assert.ok(Math.min(b.width, b.height) >= 48 - 0.01,
                    `${shape.name}: ${b.name} is ${b.width} x ${b.height} CSS px`);
        }
        await tap(where.play);
        await run.waitForLog('View shown: GameView');
        // The level's tile is drawn where the headless game puts it for this page, the board
        // framed in the taller zone.
        const board = await shotUntil(
          page, shape.name + '-board.png',
          (shot) => shareNear(shot, where.tile, run.scale, where.tileColor,
                              {radius: where.tileRadius * run.scale, tolerance: 40}) > 0.3,
          shape.name + ': no tile where the board should be');
        // The boosters keep their distance from the bottom edge of the page, 304 of the 1080
        // units of its width on an upright phone, and are drawn there (their blue pill beside
        // the icon).
        const unit = shape.upright ? shape.viewport.width / 1080 : shape.viewport.height / 1920;
        if (shape.upright) {
          assert.ok(Math.abs(shape.viewport.height - where.undoButton.y - 304 * unit) < 1,
                    `${shape.name}: the boosters at ${where.undoButton.y}`);
        }
        const pill = {x: where.undoButton.x - 76 * unit, y: where.undoButton.y};
        assert.ok(shareNear(board, pill, run.scale, CLOSE_BLUE) > 0.8,
                  shape.name + ': no booster pill at ' + JSON.stringify(pill));
        assert.ok(home);
        assertNoProblems(run);
      } finally {
        await run.close();
      }
    }
  });

// The board of one date, as the desktop simulator makes it: the rows of its picture on one line.
function desktopDailyBoard(date) {
  const sim = process.env.CLEARWAY_SIM || path.join(root, 'build/debug/clearway-sim');
  const out = execFileSync(sim, ['--game', '--date', date, '--script', '-'],
                           {input: 'press DailyButton\nsettle\n', encoding: 'utf8'});
  const report = JSON.parse(out);
  assert.equal(report.daily.date, date, 'the simulator made no board for ' + date);
  return report.daily.board.trimEnd().split('\n').join(' / ');
}

describe('the daily puzzle on a phone', {concurrency: false, skip}, () => {
  const where = skip ? null : measure(PHONE);
  const DATE = skip ? null : where.dailyDate;

  test('a fixed date shows the board the desktop makes for it, and its win pays once', async () => {
    // The page's clock starts on the morning of the date and runs on from there.
    const setClock = (at) => {
      const RealDate = Date;
      const offset = at - RealDate.now();
      globalThis.Date = class extends RealDate {
        constructor(...args) {
          if (args.length === 0) super(RealDate.now() + offset);
          else super(...args);
        }
        static now() {
          return RealDate.now() + offset;
        }
      };
    };
    const run = await launch({...PHONE, timezoneId: 'UTC'},
                             {initScripts: [[setClock, Date.parse(DATE + 'T09:30:00Z')]]});
    run.name = 'daily';
    run.scale = PHONE.deviceScaleFactor;
    try {
      const page = await run.page();
      const tap = (p) => page.touchscreen.tap(p.x, p.y);
      await startAndAccept(run, page, where, tap);
      await tap(where.daily);
      await run.waitForLog('View shown: DailyView');
      await run.waitForLog(`Daily puzzle ${DATE}: `);
      const line = run.lines.find((l) => l.text.includes(`Daily puzzle ${DATE}: `)).text;
      const board = line.slice(line.indexOf(`Daily puzzle ${DATE}: `) +
                               `Daily puzzle ${DATE}: `.length);
      assert.equal(board, desktopDailyBoard(DATE));
      // The panel over the home screen, PLAY on it once the board is made.
      await shotUntil(page, 'daily-view.png',
                      (shot) => shareNear(shot, where.dailyPanel, run.scale, PANEL) > 0.8 &&
                        shareNear(shot, where.dailyPlay, run.scale, GREEN) > 0.5,
                      'no daily panel with a green PLAY');
      await tap(where.dailyPlay);
      await run.waitForLog('View shown: GameView');
      await wait(500);
      await screenshot(page, 'daily-board.png');
      // Its solution, a tap at a time once the board has come to rest, wins it.
      const storedInt = async (key) => Number((await stored(page, key)).slice(2));
      const coins = await storedInt('Coin');
      for (const cell of where.dailySolution) {
        await tap(cell);
        await wait(1200);
      }
      await run.waitForLog('View shown: WinView');
      // Paid with the win, and the date stored with it.
      await storedBecomes(page, 'DailyLast', 'i:' + DATE.replaceAll('-', ''));
      assert.equal(await storedInt('Coin'), coins + where.dailyReward);
      assert.equal(await storedInt('DailyStreak'), 1);
      // A cleared board's interstitial, as after a level.
      await run.waitForLog('Interstitial ad full screen content opened.');
      await shotUntil(page, 'daily-interstitial.png',
                      (ad) => shareNear(ad, where.adCloseSide, run.scale, CLOSE_BLUE) > 0.8,
                      'no close button on the interstitial');
      await tap(where.adClose);
      await run.waitForLog('Interstitial ad full screen content closed.');
      await shotUntil(page, 'daily-win.png',
                      (win) => shareNear(win, where.winPanel, run.scale, PANEL) > 0.8 &&
                        shareNear(win, where.claim, run.scale, CLOSE_BLUE) > 0.5,
                      'no win popup with its claim button');
      await tap(where.claim);
      await run.waitForLog('View shown: HomeView', {times: 2});
      assert.equal(await storedInt('Coin'), coins + where.dailyReward);
      // The daily board is no level: the level index is not stored for it.
      assert.equal(await stored(page, 'LevelIndex'), null);
      assertNoProblems(run);
    } finally {
      await run.close();
    }
  });
});
