// The browser game draws only what changed from one frame to the next. Every frame it draws in
// part is checked against the same frame drawn whole, pixel by pixel (the page does this when
// window.clearwayRedrawCheck is set before the game loads).
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {PHONE, launch, measure, missing, startServer} from './harness.mjs';

const skip = missing || false;
if (skip) console.log('Browser tests skipped: ' + skip);

let server, url;
before(async () => {
  if (!skip) ({server, url} = await startServer());
});
after(() => server && server.close());

const wait = (ms) => new Promise((r) => setTimeout(r, ms));
const checking = () => {
  window.clearwayRedrawCheck = {};
};

// Skia rounds the odd pixel on the edge of a turned image differently under a clip, by a level
// or two; anything missing or drawn out of order is off by far more, over many pixels.
const ROUNDING = {levels: 8, pixels: 32};

function assertSame(check, what) {
  assert.ok(check.frames > 0, what + ': no frame was drawn in part');
  const detail = `${check.failed || 0} of ${check.frames} partial frames differ from a whole ` +
    `redraw, by up to ${check.worst || 0} levels on up to ${check.pixels || 0} pixels (first at ` +
    JSON.stringify(check.first || null) + ')';
  assert.ok((check.worst || 0) <= ROUNDING.levels && (check.pixels || 0) <= ROUNDING.pixels,
            what + ': ' + detail);
  return detail;
}

// The largest level's solution, played over and over: tiles sliding and flying off, saws and
// rotators turning, particle bursts, the moves counting down, replays.
test('a played level drawn in part equals it drawn whole, frame by frame', {skip}, async () => {
  const run = await launch(PHONE, {initScripts: [checking]});
  try {
    const page = await run.page();
    await page.goto(url + '?bench-frames=900');
    await page.waitForFunction(() => window.clearwayBench, undefined, {timeout: 240000});
    const r = await page.evaluate(() => ({check: window.clearwayRedrawCheck,
                                          redraws: Module.cw.redraws, bench: window.clearwayBench}));
    assert.ok(r.bench.cleared + r.bench.failed > 0, 'the solution was not played through');
    console.log('# ' + assertSame(r.check, 'the played level'));
    // Drawing in part is the rule while a level plays, not the exception.
    assert.ok(r.redraws.partial > 5 * r.redraws.full, JSON.stringify(r.redraws));
    assert.deepEqual(run.problems, []);
  } finally {
    await run.close();
  }
});

// The screens around it: the consent form fading in and out, the home screen, a level started
// and its first tile tapped away, with a screen at rest drawing nothing.
test('the home screen and a level by touch, drawn in part, equal them drawn whole', {skip},
  async () => {
    const where = measure(PHONE);
    const run = await launch(PHONE, {initScripts: [checking]});
    try {
      const page = await run.page();
      const tap = (p) => page.touchscreen.tap(p.x, p.y);
      await page.goto(url);
      await run.waitForLog('Showing consent form...');
      await wait(800);
      await tap(where.consentAccept);
      await run.waitForLog('View shown: HomeView');
      await wait(800);
      // At rest: nothing is drawn at all.
      const resting = await page.evaluate(async () => {
        const before = Module.cw.pictures;
        await new Promise((r) => setTimeout(r, 500));
        return Module.cw.pictures - before;
      });
      assert.equal(resting, 0, 'the home screen at rest was drawn again');
      await tap(where.play);
      await run.waitForLog('Level 1 started');
      await run.waitForLog('View shown: GameView');
      await wait(600);
      await tap(where.tile);
      await run.waitForLog('Level 1 cleared');
      await wait(1500);
      const check = await page.evaluate(() => window.clearwayRedrawCheck);
      console.log('# ' + assertSame(check, 'home and level 1'));
      assert.deepEqual(run.problems, []);
    } finally {
      await run.close();
    }
  });
