// New builds of the browser game released while a player plays: the new one installs in the
// background, the page in play goes on undisturbed, and the new build runs from the next launch
// on, or at once when the player taps "Update ready" on the home screen.
import assert from 'node:assert/strict';
import {rmSync} from 'node:fs';
import {after, before, describe, test} from 'node:test';
import {serve} from '../../../../../scripts/serve-web.mjs';
import {
  PHONE, deploy, launch, measure, missing, recordFrames, screenshot, shareNear, siteCopy,
} from './harness.mjs';

const skip = missing || false;
if (skip) console.log('Browser tests skipped: ' + skip);

const STEP = 15000;
const PANEL = '#F7F4EE';
const wait = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, fn, arg, timeout = STEP) {
  await page.waitForFunction(fn, arg, {timeout, polling: 25});
}

// Waits until the page's async `fn` resolves to true.
async function waitForAsync(page, fn, arg, what, timeout = STEP) {
  const end = Date.now() + timeout;
  while (!(await page.evaluate(fn, arg))) {
    if (Date.now() > end) assert.fail('timed out waiting for ' + what);
    await wait(50);
  }
}

// What the page says to a screen reader, and the build it runs.
const announced = (page) => page.evaluate(() => document.getElementById('announcer').textContent);
const build = (page) => page.evaluate(() =>
  document.querySelector('meta[name="clearway-build"]')?.content || 'first');
const noticeShown = (page) => page.evaluate(() =>
  getComputedStyle(document.getElementById('update')).display !== 'none');

async function announces(page, line) {
  await waitFor(page, (l) => document.getElementById('announcer').textContent === l, line);
}

// Asks for a newer build the way the page does and waits until it has installed and its worker
// has taken over the page (which then knows a newer build is there).
async function installNewBuild(page) {
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
  });
  await waitFor(page, () => document.documentElement.classList.contains('update-ready'));
}

describe('a new build released during play', {concurrency: false, skip}, () => {
  const where = skip ? null : measure(PHONE);
  let dir, server, url, run, page;
  const tap = (p) => page.touchscreen.tap(p.x, p.y);

  before(async () => {
    dir = siteCopy();
    server = await serve(dir, '127.0.0.1', 0);
    url = `http://127.0.0.1:${server.address().port}/`;
    run = await launch(PHONE, {initScripts: [recordFrames]});
    page = await run.page();
  });
  after(async () => {
    if (run) await run.close();
    if (server) server.close();
    if (dir) rmSync(dir, {recursive: true, force: true});
  });

  test('installs under a level in play without touching it, and runs from the next launch',
       async () => {
    await page.goto(url);
    await run.waitForLog('Showing consent form...');
    await wait(300);
    await tap(where.consentAccept);
    await run.waitForLog('View shown: HomeView');
    await announces(page, 'Home. Level 1.');
    await waitFor(page, () => !!navigator.serviceWorker.controller);
    await wait(300);
    await tap(where.play);
    await run.waitForLog('View shown: GameView');
    await waitFor(page, () => /^Level 1, \d+ moves? left\.$/.test(
      document.getElementById('announcer').textContent));
    const inPlay = await announced(page);
    await page.evaluate(() => {
      window.__samePage = true;
      window.__frames.reset();
    });

    const second = deploy(dir, 'second');
    await installNewBuild(page);
    const frames = await page.evaluate(() => ({...window.__frames, pictures: Module.cw.pictures}));
    // Reported, not judged here: make bench holds the goal for the longest gap.
    console.log(`# frames while the new build installed: ${frames.count}, ` +
                `longest gap ${frames.longest.toFixed(1)} ms, pictures ${frames.pictures}`);
    assert.ok(frames.count > 0, 'the page drew no frame while the new build installed');

    // The same page, still in the same level, and it still plays: the tap clears it.
    assert.equal(await page.evaluate(() => window.__samePage), true, 'the page was reloaded');
    assert.equal(await announced(page), inPlay);
    assert.equal(await build(page), 'first');
    assert.equal(await noticeShown(page), false, 'the update notice shows during a level');
    await tap(where.tile);
    await run.waitForLog('Level 1 cleared');
    await announces(page, 'Level 1 cleared.');
    assert.equal(await noticeShown(page), false, 'the update notice shows over the win');
    await waitFor(page, () => localStorage.getItem('clearway:LevelIndex') === 'i:1');

    // The next launch: every page of the old build closed, then the game opened again.
    await page.close();
    page = await run.context.newPage();
    run.clearLog();
    await page.goto(url);
    await run.waitForLog('View shown: HomeView');
    assert.equal(await build(page), 'second');
    await announces(page, 'Home. Level 2.');
    assert.equal(await page.evaluate(() => localStorage.getItem('clearway:LevelIndex')), 'i:1');
    // The old build's cache went with it.
    await waitForAsync(page, (kept) => caches.keys().then((keys) => keys.join() === kept),
                       second.cache, 'the old build\'s cache to go');
    assert.deepEqual(run.problems, []);
  });

  test('on the home screen, the "Update ready" notice brings the new build in', async () => {
    deploy(dir, 'third');
    await installNewBuild(page);
    await waitFor(page, () => getComputedStyle(document.getElementById('update')).display !==
      'none');
    const box = await page.locator('#update').boundingBox();
    assert.equal(await page.locator('#update').textContent(), 'Update ready');
    const shot = await screenshot(page, 'update-notice.png');
    const centre = {x: box.x + box.width / 2, y: box.y + box.height / 2};
    assert.ok(shareNear(shot, {x: box.x + 8, y: centre.y}, PHONE.deviceScaleFactor, PANEL) > 0.8,
              'the notice is not on the screen (see update-notice.png)');
    // The notice sits in the bar below the game's picture, over none of its buttons.
    const {width, height} = PHONE.viewport;
    const pictureBottom = (height + width * 16 / 9) / 2;
    assert.ok(box.y >= pictureBottom - 1, `the notice covers the game at y ${box.y}`);
    assert.ok(box.height >= 48, 'the notice is too small to tap');

    run.clearLog();
    await page.touchscreen.tap(centre.x, centre.y);
    await run.waitForLog('View shown: HomeView');
    assert.equal(await build(page), 'third');
    await announces(page, 'Home. Level 2.');
    assert.equal(await noticeShown(page), false);
    assert.deepEqual(run.problems, []);
  });

  test('a reload once a newer build has installed starts the newer one', async () => {
    deploy(dir, 'fourth');
    await installNewBuild(page);
    run.clearLog();
    await page.reload();
    await run.waitForLog('View shown: HomeView');
    assert.equal(await build(page), 'fourth');
    // Started once, by the newer build: no page of the older one was loaded first.
    assert.equal(run.count('View shown: HomeView'), 1);
    assert.deepEqual(run.problems, []);
  });
});
