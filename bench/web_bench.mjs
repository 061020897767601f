// The browser build's figures, for make bench: the gzipped size of every file a first visit
// downloads, the time from navigation to the first drawn frame and to the first home frame
// (median of 5 fresh visits, at normal speed and with the CPU throttled 4x), and the frame work
// while the largest level's stored solution plays. It reports; it never fails the run.
import {readdirSync, readFileSync, statSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';
import {PHONE, launch, site, startServer} from '../src/frontends/web/tests/browser/harness.mjs';

const RUNS = 5;
const BENCH_FRAMES = 1200;

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const p = path.join(dir, name);
    return statSync(p).isDirectory() ? files(p) : [p];
  });
}

function kb(bytes) {
  return (bytes / 1024).toFixed(1).padStart(7) + ' KB';
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor((s.length - 1) / 2)];
}

function sizes() {
  // The service worker keeps every file of the site, so a first visit downloads all of them.
  console.log('First-load files, gzipped (-9):');
  let total = 0, code = 0;
  const rows = files(site).map((f) => {
    const gz = gzipSync(readFileSync(f), {level: 9}).length;
    return {name: path.relative(site, f), raw: statSync(f).size, gz};
  }).sort((a, b) => b.gz - a.gz);
  for (const r of rows) {
    total += r.gz;
    if (/^clearway\.(?:[0-9a-f]{16}\.)?(js|wasm)$/.test(r.name)) code += r.gz;
    if (r.gz >= 1024 || rows.length < 20) console.log(`  ${kb(r.gz)}  ${r.name} (${kb(r.raw).trim()} raw)`);
  }
  const small = rows.filter((r) => r.gz < 1024);
  if (rows.length >= 20 && small.length) {
    console.log(`  ${kb(small.reduce((a, r) => a + r.gz, 0))}  ${small.length} files under 1 KB each`);
  }
  console.log(`  wasm + JavaScript: ${kb(code).trim()} (goal <= 300 KB)`);
  console.log(`  everything:        ${kb(total).trim()} in ${rows.length} files (goal <= 600 KB)`);
}

async function startup(url, throttle) {
  const firsts = [], homes = [];
  for (let i = 0; i < RUNS; ++i) {
    const run = await launch(PHONE);
    try {
      const page = await run.page();
      if (throttle > 1) {
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
      }
      await page.goto(url);
      await page.waitForFunction(() => performance.getEntriesByName('clearway-home').length > 0,
                                 undefined, {timeout: 60000});
      const [first, home] = await page.evaluate(() => ['clearway-first-frame', 'clearway-home']
        .map((n) => performance.getEntriesByName(n)[0].startTime));
      firsts.push(first);
      homes.push(home);
    } finally {
      await run.close();
    }
  }
  const label = throttle > 1 ? `CPU throttled ${throttle}x` : 'normal speed';
  const list = (v) => v.map((x) => x.toFixed(0)).join(', ');
  console.log(`  ${label}: first frame median ${median(firsts).toFixed(0)} ms (${list(firsts)});` +
              ` first home frame median ${median(homes).toFixed(0)} ms (${list(homes)})`);
}

async function frameWork(url) {
  const run = await launch(PHONE);
  try {
    const page = await run.page();
    await page.goto(url + '?bench-frames=' + BENCH_FRAMES);
    await page.waitForFunction(() => window.clearwayBench, undefined, {timeout: 180000});
    const r = await page.evaluate(() => window.clearwayBench);
    console.log(`Frame work in Chromium, level ${r.level}'s solution played ` +
                `${r.cleared + r.failed} times (${r.cleared} cleared, ${r.failed} not):`);
    console.log(`  median ${r.median.toFixed(3)} ms, p99 ${r.p99.toFixed(3)} ms ` +
                `(${r.frames} frames; goal p99 <= 4 ms)`);
  } finally {
    await run.close();
  }
}

const {server, url} = await startServer();
try {
  sizes();
  console.log(`From navigation on loopback (phone emulation, fresh profile, ${RUNS} visits):`);
  await startup(url, 1);
  await startup(url, 4);
  await frameWork(url);
} catch (e) {
  console.log('web bench: ' + e.message);
} finally {
  server.close();
}
