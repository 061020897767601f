// The hint on a position whose search is long, in Debian's Chromium on a phone page: the
// search runs in the page's worker, so animation frames keep coming while it looks, and the
// ring then stands on the cell the game's own search names (or, on a board the search proves
// lost, the notice says so and nothing is spent).
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {
  PHONE, launch, measure, missing, recordHintSearchFrames, screenshot, shareNear, slowHintProgress,
  startServer,
} from './harness.mjs';

const skip = missing || false;
if (skip) console.log('Browser tests skipped: ' + skip);

const GOLD = '#FFC93C';
const PANEL = '#F7F4EE';
const STEP = 30000;

let server, url;
before(async () => {
  if (!skip) ({server, url} = await startServer());
});
after(() => server && server.close());

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

async function shotUntil(page, name, check, what) {
  const end = Date.now() + STEP;
  for (;;) {
    const image = await screenshot(page, name);
    if (check(image)) return image;
    if (Date.now() > end) assert.fail(what + ' (see ' + name + ')');
    await wait(200);
  }
}

test('on a phone, a hint on a long search keeps the frames coming and rings the right cell',
  {skip}, async () => {
    const where = measure(PHONE);
    const slow = measure(PHONE, ['slow-hint']);
    const run = await launch(PHONE, {initScripts: [[slowHintProgress, [slow.levelIndex, slow.record]],
      recordHintSearchFrames]});
    run.name = 'phone-slow-hint';
    run.scale = PHONE.deviceScaleFactor;
    try {
      const page = await run.page();
      const tap = (p) => page.touchscreen.tap(p.x, p.y);
      await page.goto(url);
      await run.waitForLog('Showing consent form...');
      await shotUntil(page, 'phone-slow-hint-consent.png',
                      (shot) => shareNear(shot, where.consentPanel, run.scale, PANEL) > 0.8,
                      'no consent panel');
      await tap(where.consentAccept);
      await run.waitForLog('View shown: HomeView');
      // The home screen fades in; its play button reads "Continue level ..." then.
      await wait(800);
      await screenshot(page, 'phone-slow-hint-home.png');
      await tap(where.play);
      await run.waitForLog('View shown: GameView');
      await wait(800);
      const ring = {radius: slow.cellSize * 0.62 * run.scale, tolerance: 40};
      const board = await screenshot(page, 'phone-slow-hint-board.png');
      const goldBefore = shareNear(board, slow.hintCell, run.scale, GOLD, ring);

      await tap(slow.hintButton);
      if (slow.found) {
        await shotUntil(page, 'phone-slow-hint.png',
                        (shot) => shareNear(shot, slow.hintCell, run.scale, GOLD, ring) >
                          goldBefore + 0.05,
                        'no gold ring around the hinted cell');
        await page.waitForFunction(() => localStorage.getItem('clearway:Hint') === 'i:2',
                                   undefined, {timeout: STEP});
      } else {
        // The longest searches prove a board lost: the notice says so and nothing is spent.
        await page.waitForFunction(
          () => window.__hintFrames.count > 0 && !Module.cwHint.searching(), undefined,
          {timeout: STEP});
        await wait(300);
        const shot = await screenshot(page, 'phone-slow-hint.png');
        assert.ok(shareNear(shot, slow.hintCell, run.scale, GOLD, ring) <= goldBefore + 0.05,
                  'a ring on a board that cannot be cleared');
        assert.equal(await page.evaluate(() => localStorage.getItem('clearway:Hint')), 'i:3');
      }
      const frames = await page.evaluate(() => window.__hintFrames);
      console.log(`# ${slow.states} positions searched; ${frames.count} frames drawn meanwhile, ` +
                  `the longest ${frames.longest.toFixed(1)} ms`);
      assert.ok(frames.count >= 5, 'the page drew ' + frames.count + ' frames while it searched');
      assert.deepEqual(run.problems, [], 'console errors, uncaught errors or failed requests');
    } finally {
      await run.close();
    }
  });
