// The browser build's figures, for make bench: the gzipped size of every file a first visit
// downloads, the time from navigation to the first drawn frame and to the first home frame
// (median of 5 fresh visits, at normal speed and with the CPU throttled 4x) with the main
// thread's long tasks meanwhile, and the frame work while the largest level's stored solution
// plays; the frame intervals of that level and the work of an idle home screen, both with the
// CPU throttled 4x; a Lighthouse run (mobile profile); the hint's search compiled as the browser
// build compiles the game, run in Chromium over the same positions as bench/hint.cpp, and the
// page's frames while a hint on a long search is out in its worker. It reports; it never fails
// the run.
import {execFileSync} from 'node:child_process';
import {existsSync, readdirSync, readFileSync, statSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';
import {rmSync} from 'node:fs';
import {serve} from '../scripts/serve-web.mjs';
import {
  PHONE, deploy, launch, measure, recordFrames, recordHintSearchFrames, site, siteCopy,
  slowHintProgress, startServer,
} from '../src/frontends/web/tests/browser/harness.mjs';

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

// Collects the page's long tasks (over 50 ms) into window.__longTasks as [start, duration].
function recordLongTasks() {
  window.__longTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.__longTasks.push([e.startTime, e.duration]);
  }).observe({type: 'longtask', buffered: true});
}

async function throttled(page, rate) {
  if (rate <= 1) return;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate});
}

function percentile(values, p) {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)] : 0;
}

async function startup(url, throttle) {
  const firsts = [], homes = [], longest = [], over200 = [];
  for (let i = 0; i < RUNS; ++i) {
    const run = await launch(PHONE, {initScripts: [recordLongTasks]});
    try {
      const page = await run.page();
      await throttled(page, throttle);
      await page.goto(url);
      await page.waitForFunction(() => performance.getEntriesByName('clearway-home').length > 0,
                                 undefined, {timeout: 60000});
      const [first, home] = await page.evaluate(() => ['clearway-first-frame', 'clearway-home']
        .map((n) => performance.getEntriesByName(n)[0].startTime));
      const tasks = await page.evaluate(() => window.__longTasks.map((t) => t[1]));
      firsts.push(first);
      homes.push(home);
      longest.push(Math.max(0, ...tasks));
      over200.push(tasks.filter((d) => d > 200).length);
    } finally {
      await run.close();
    }
  }
  const label = throttle > 1 ? `CPU throttled ${throttle}x` : 'normal speed';
  const list = (v) => v.map((x) => x.toFixed(0)).join(', ');
  const goal = throttle > 1 ? 2000 : 1000;
  console.log(`  ${label}: first frame median ${median(firsts).toFixed(0)} ms (${list(firsts)});` +
              ` first home frame median ${median(homes).toFixed(0)} ms (${list(homes)};` +
              ` goal <= ${goal} ms)`);
  console.log(`    longest main-thread task per visit ${list(longest)} ms; tasks over 200 ms: ` +
              `${over200.reduce((a, b) => a + b, 0)} (goal 0 at 4x)`);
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

// Every gap between the page's animation frames after its first drawn one, into
// window.__gaps.
function recordGaps() {
  window.__gaps = [];
  let last = 0;
  const tick = (t) => {
    if (performance.getEntriesByName('clearway-first-frame').length) {
      if (last) window.__gaps.push(t - last);
      last = t;
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

// The largest level's stored solution played with the CPU throttled 4x: the intervals between
// frames (what the player sees), and how much of the canvas each frame drew again.
async function lateLevelFrames(url) {
  const run = await launch(PHONE, {initScripts: [recordGaps, recordLongTasks]});
  try {
    const page = await run.page();
    await throttled(page, 4);
    await page.goto(url + '?bench-frames=' + BENCH_FRAMES);
    await page.waitForFunction(() => window.clearwayBench, undefined, {timeout: 300000});
    const r = await page.evaluate(() => ({bench: window.clearwayBench, gaps: window.__gaps,
      redraws: Module.cw.redraws, canvas: [document.getElementById('game').width,
        document.getElementById('game').height], tasks: window.__longTasks}));
    // Start-up's own frames (sounds still being made) are left out.
    const gaps = r.gaps.slice(60);
    const pixels = r.canvas[0] * r.canvas[1];
    const redraws = r.redraws || {full: 0, partial: 0, pixels: 0};
    const drawn = redraws.full + redraws.partial;
    console.log(`Level ${r.bench.level}'s solution with the CPU throttled 4x (${gaps.length} ` +
                `frame intervals, canvas ${r.canvas[0]} x ${r.canvas[1]}):`);
    console.log(`  frame interval median ${median(gaps).toFixed(1)} ms, p95 ` +
                `${percentile(gaps, 95).toFixed(1)} ms, p99 ${percentile(gaps, 99).toFixed(1)} ms ` +
                '(goal p95 <= 16.7 ms)');
    // A frame the display waited a second refresh or more for (the page missed one).
    const missed = gaps.filter((g) => g > 1.5 * 1000 / 60).length;
    console.log(`  frames that missed a refresh: ${missed} of ${gaps.length} ` +
                `(${(100 * missed / Math.max(1, gaps.length)).toFixed(1)} %; p95 <= 16.7 ms needs ` +
                'under 5 %)');
    if (drawn) {
      console.log(`  frames drawn ${drawn}: ${redraws.full} whole, ${redraws.partial} in part; ` +
                  `${(100 * redraws.pixels / Math.max(1, drawn * pixels)).toFixed(1)} % of the ` +
                  'canvas drawn per drawn frame; the still head of the list drawn ' +
                  `${redraws.bases || 0} times`);
    }
  } finally {
    await run.close();
  }
}

// The home screen at rest, the CPU throttled 4x: the main thread's work per animation frame over
// five seconds (Chromium's own task time, everything the page does included).
async function idleHome(url) {
  const answered = () => {
    localStorage.setItem('clearway:ConsentStatus', 'i:3');
    localStorage.setItem('clearway:ConsentChoice', 's:accepted');
  };
  const run = await launch(PHONE, {initScripts: [answered, recordGaps]});
  try {
    const page = await run.page();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    await cdp.send('Performance.enable');
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('clearway-home').length > 0,
                               undefined, {timeout: 60000});
    await new Promise((r) => setTimeout(r, 3000));
    const metric = async () => {
      const {metrics} = await cdp.send('Performance.getMetrics');
      const get = (n) => metrics.find((m) => m.name === n).value;
      return {task: get('TaskDuration'), script: get('ScriptDuration'),
              frames: await page.evaluate(() => window.__gaps.length),
              pictures: await page.evaluate(() => (window.Module ? Module.cw.pictures : 0))};
    };
    const a = await metric();
    await new Promise((r) => setTimeout(r, 5000));
    const b = await metric();
    const frames = Math.max(1, b.frames - a.frames);
    console.log(`The home screen at rest, CPU throttled 4x (${frames} frames over 5 s, ` +
                `${b.pictures - a.pictures} drawn):`);
    console.log(`  main-thread work ${(1000 * (b.task - a.task) / frames).toFixed(2)} ms a frame, ` +
                `of it script ${(1000 * (b.script - a.script) / frames).toFixed(2)} ms ` +
                '(goal <= 2 ms)');
    // What any page pays for its animation frames here, for scale.
    await page.setContent('<script>window.__gaps = []; const t = () => { ' +
                          'window.__gaps.push(0); requestAnimationFrame(t); }; ' +
                          'requestAnimationFrame(t);</script>');
    await new Promise((r) => setTimeout(r, 2000));
    const c = await metric();
    await new Promise((r) => setTimeout(r, 5000));
    const d = await metric();
    const empty = Math.max(1, d.frames - c.frames);
    console.log(`  an empty page's animation frames, the same way: ` +
                `${(1000 * (d.task - c.task) / empty).toFixed(2)} ms a frame, script ` +
                `${(1000 * (d.script - c.script) / empty).toFixed(2)} ms`);
  } finally {
    await run.close();
  }
}

// Lighthouse (its default mobile profile: a mid-range phone, throttled network and CPU, both
// simulated) on the served build, in Debian's Chromium.
async function lighthouseRun(url) {
  let lighthouse, chromeLauncher;
  try {
    lighthouse = (await import('lighthouse')).default;
    chromeLauncher = await import('chrome-launcher');
  } catch (e) {
    console.log('Lighthouse: not installed (scripts/setup-deps installs it): ' + e.message);
    return;
  }
  const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-sync',
    '--disable-background-networking', '--disable-component-update'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({chromePath: '/usr/bin/chromium', chromeFlags: flags});
  try {
    const {lhr} = await lighthouse(url, {port: chrome.port, output: 'json', logLevel: 'error'});
    const score = (id) => {
      const c = lhr.categories[id];
      return c && c.score !== null ? Math.round(c.score * 100) : 'not scored';
    };
    console.log(`Lighthouse ${lhr.lighthouseVersion}, mobile:`);
    console.log(`  Performance ${score('performance')} (goal >= 90), Accessibility ` +
                `${score('accessibility')}, Best practices ${score('best-practices')}, SEO ` +
                `${score('seo')} (goals 100)`);
    const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
      'cumulative-layout-shift', 'speed-index'];
    console.log('  ' + metrics.map((id) => `${lhr.audits[id].title} ${lhr.audits[id].displayValue}`)
      .join(', '));
    const flagged = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 0.9 &&
      ['binary', 'numeric', 'metricSavings'].includes(a.scoreDisplayMode));
    for (const a of flagged) console.log(`  flagged: ${a.id} ${a.displayValue || ''}`.trimEnd());
    if (lhr.runtimeError) console.log('  runtime error: ' + lhr.runtimeError.message);
  } finally {
    await chrome.kill();
  }
}

async function hintSearch() {
  const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
  const build = path.join(root, 'build', 'web');
  // emscripten finds its node modules only through NODE_PATH.
  const env = {...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs'};
  execFileSync('cmake', ['--build', build, '--target', 'hint_web_bench'], {stdio: 'ignore', env});
  const script = readFileSync(path.join(build, 'hint_web_bench.cjs'), 'utf8');
  const run = await launch({});
  try {
    const page = await run.page();
    await page.addScriptTag({content: 'var Module = {print: (line) => { window.hintLine = line; }};'});
    await page.addScriptTag({content: script});
    await page.waitForFunction(() => window.hintLine, undefined, {timeout: 300000});
    console.log('Hint search in Chromium (its WebAssembly as the browser build compiles it):');
    console.log('  ' + await page.evaluate(() => window.hintLine));
  } finally {
    await run.close();
  }
}

// A hint pressed on a late level's position whose search is long (the geometry probe's
// slow-hint position, which the debug preset builds): the longest gap between the page's frames
// while the search is out in its worker.
async function hintOffFrame(url) {
  const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
  const probe = path.join(root, 'build/debug/src/frontends/web/web_geometry_probe');
  if (!process.env.CLEARWAY_WEB_PROBE && !existsSync(probe)) {
    execFileSync('cmake', ['--preset', 'debug'], {cwd: root, stdio: 'ignore'});
    execFileSync('cmake', ['--build', '--preset', 'debug', '--target', 'web_geometry_probe'],
                 {cwd: root, stdio: 'ignore'});
  }
  const where = measure(PHONE);
  const slow = measure(PHONE, ['slow-hint']);
  const run = await launch(PHONE, {initScripts: [[slowHintProgress, [slow.levelIndex, slow.record]],
    recordHintSearchFrames]});
  const wait = (ms) => new Promise((r) => setTimeout(r, ms));
  try {
    const page = await run.page();
    const tap = (p) => page.touchscreen.tap(p.x, p.y);
    await page.goto(url);
    await run.waitForLog('Showing consent form...', {timeout: 60000});
    await wait(800);
    await tap(where.consentAccept);
    await run.waitForLog('View shown: HomeView', {timeout: 60000});
    await wait(800);
    await tap(where.play);
    await run.waitForLog('View shown: GameView', {timeout: 60000});
    await wait(800);
    await tap(slow.hintButton);
    await page.waitForFunction(() => localStorage.getItem('clearway:Hint') === 'i:2', undefined,
                               {timeout: 120000});
    const f = await page.evaluate(() => window.__hintFrames);
    console.log(`Hint on a long search (${slow.states} positions) in the page's worker:`);
    console.log(`  ${f.count} frames drawn while it searched, longest frame gap ` +
                `${f.longest.toFixed(1)} ms (goal <= 100 ms)`);
  } finally {
    await run.close();
  }
}

// The daily puzzle's year (bench/daily.cpp's 365 dates) made by the game's generator compiled as
// the browser build compiles it, in Chromium; its boards digest must be the desktop's.
async function dailyYear() {
  const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
  const build = path.join(root, 'build', 'web');
  const env = {...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs'};
  execFileSync('cmake', ['--build', build, '--target', 'daily_web_bench'], {stdio: 'ignore', env});
  const script = readFileSync(path.join(build, 'daily_web_bench.cjs'), 'utf8');
  const run = await launch({});
  try {
    const page = await run.page();
    await page.addScriptTag({content: 'var Module = {print: (line) => { window.dailyLine = line; }};'});
    await page.addScriptTag({content: script});
    await page.waitForFunction(() => window.dailyLine, undefined, {timeout: 300000});
    console.log('Daily puzzle in Chromium (its WebAssembly as the browser build compiles it):');
    console.log('  ' + await page.evaluate(() => window.dailyLine));
  } finally {
    await run.close();
  }
}

// A new build released while the largest level's solution plays on a page the service worker
// controls: how long the page's update() takes to settle, how long until the new build has
// installed and its worker taken over, and the longest gap between frames meanwhile.
async function updateUnderPlay() {
  const dir = siteCopy();
  const own = await serve(dir, '127.0.0.1', 0);
  const at = `http://127.0.0.1:${own.address().port}/?bench-frames=1000000`;
  const run = await launch(PHONE, {initScripts: [recordFrames]});
  try {
    const page = await run.page();
    await page.goto(at);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, undefined,
                               {timeout: 60000});
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('clearway-first-frame').length,
                               undefined, {timeout: 60000});
    await new Promise((r) => setTimeout(r, 2000));
    deploy(dir, 'bench');
    const r = await page.evaluate(async () => {
      window.__frames.reset();
      const registration = await navigator.serviceWorker.getRegistration();
      const start = performance.now();
      await registration.update();
      const settled = performance.now() - start;
      // The page knows once the new build's worker has installed and taken over.
      const ready = () => document.documentElement.classList.contains('update-ready');
      while (!ready() && performance.now() - start < 120000) {
        await new Promise((x) => setTimeout(x, 20));
      }
      return {settled, installed: performance.now() - start, longest: window.__frames.longest,
              frames: window.__frames.count, waiting: ready()};
    });
    console.log(`A new build released during play (${r.frames} frames meanwhile):`);
    console.log(`  update() settled in ${r.settled.toFixed(0)} ms, the new build ` +
                (r.waiting ? `had installed and taken over after ${r.installed.toFixed(0)} ms`
                           : 'had not installed after 120 s'));
    console.log(`  longest frame gap ${r.longest.toFixed(1)} ms (goal <= 100 ms)`);
  } finally {
    await run.close();
    own.close();
    rmSync(dir, {recursive: true, force: true});
  }
}

// WEB_BENCH=startup,idle (a comma list of the names below) runs only those blocks.
const only = process.env.WEB_BENCH ? new Set(process.env.WEB_BENCH.split(',')) : null;
const wanted = (name) => !only || only.has(name);

const {server, url} = await startServer();
try {
  if (wanted('sizes')) sizes();
  if (wanted('startup')) {
    console.log(`From navigation on loopback (phone emulation, fresh profile, ${RUNS} visits):`);
    await startup(url, 1);
    await startup(url, 4);
  }
  if (wanted('frames')) await frameWork(url);
  if (wanted('late')) await lateLevelFrames(url);
  if (wanted('idle')) await idleHome(url);
  if (wanted('lighthouse')) await lighthouseRun(url);
  if (wanted('hint')) await hintSearch();
  if (wanted('hintoff')) await hintOffFrame(url);
  if (wanted('daily')) await dailyYear();
  if (wanted('update')) await updateUnderPlay();
} catch (e) {
  console.log('web bench: ' + e.message);
} finally {
  server.close();
}
