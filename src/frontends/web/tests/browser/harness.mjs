// What the browser tests and benchmarks share: the built site served on loopback, Debian's
// Chromium started headless on a fresh profile through Playwright, the page's console and
// requests recorded, the geometry of the game measured headless, and PNG pixels read back.
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {
  cpSync, existsSync, mkdtempSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync,
  writeFileSync,
} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {inflateSync} from 'node:zlib';
import {serve} from '../../../../../scripts/serve-web.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../../../../..');
export const site = process.env.CLEARWAY_WEB_SITE || path.join(root, 'build/web/site');
export const artifacts =
  process.env.CLEARWAY_WEB_ARTIFACTS || path.join(root, 'build/web/test-artifacts');
const probe = process.env.CLEARWAY_WEB_PROBE ||
  path.join(root, 'build/debug/src/frontends/web/web_geometry_probe');
const chromiumPath = process.env.CLEARWAY_CHROMIUM || '/usr/bin/chromium';

// Playwright's driver (npm ci) and Debian's Chromium, both installed by scripts/setup-deps, which
// `make test` runs. Without either, `missing` says what is absent and the tests skip.
let chromium = null;
export let missing = null;
try {
  ({chromium} = await import('playwright-core'));
} catch (e) {
  missing = `the node package playwright-core is not installed (${e.code || e.message}); ` +
    'scripts/setup-deps installs it';
}
if (!missing && !existsSync(chromiumPath)) {
  missing = `no Chromium at ${chromiumPath}; scripts/setup-deps installs it`;
}

export const PHONE = {
  viewport: {width: 390, height: 844},
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 ' +
    '(KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
};
export const DESKTOP = {viewport: {width: 1280, height: 800}, deviceScaleFactor: 1};

// Where the game's things are for a page of `options`' size (see geometry_probe.cpp); `extra`
// asks the probe for another script.
export function measure(options, extra = []) {
  if (!existsSync(probe)) throw new Error(`no ${probe}: build the debug preset first`);
  const out = execFileSync(probe, [String(options.viewport.width),
    String(options.viewport.height), String(options.deviceScaleFactor), ...extra],
  {encoding: 'utf8'});
  return JSON.parse(out);
}

export async function startServer(dir = site) {
  if (!existsSync(path.join(dir, 'index.html'))) {
    throw new Error(`no site in ${dir}: run make web-site first`);
  }
  const server = await serve(dir, '127.0.0.1', 0);
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

// A fresh browser profile with the page's console, errors and requests recorded.
export async function launch(options, {initScripts = []} = {}) {
  if (missing) throw new Error('cannot start a browser: ' + missing);
  const profile = mkdtempSync(path.join(tmpdir(), 'clearway-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args, ...options,
  });
  for (const script of initScripts) {
    if (Array.isArray(script)) {
      await context.addInitScript(script[0], script[1]);
    } else {
      await context.addInitScript(script);
    }
  }
  const run = new Run(context, profile);
  context.on('page', (p) => run.watch(p));
  for (const p of context.pages()) run.watch(p);
  return run;
}

class Run {
  constructor(context, profile) {
    this.context = context;
    this.profile = profile;
    this.lines = [];     // console messages: {type, text, at}
    this.problems = [];  // uncaught errors, console errors, failed requests
  }

  watch(page) {
    page.on('console', (m) => {
      this.lines.push({type: m.type(), text: m.text(), at: Date.now()});
      if (m.type() === 'error') this.problems.push('console error: ' + m.text());
    });
    page.on('pageerror', (e) => this.problems.push('uncaught: ' + e.message));
    page.on('requestfailed', (r) => {
      this.problems.push(`request failed: ${r.url()} (${r.failure()?.errorText})`);
    });
    page.on('response', (r) => {
      if (r.status() >= 400) this.problems.push(`request failed: ${r.url()} (${r.status()})`);
    });
  }

  async page() {
    return this.context.pages()[0] || this.context.newPage();
  }

  count(text) {
    return this.lines.filter((l) => l.text.includes(text)).length;
  }

  // Waits until `times` console lines hold `text`.
  async waitForLog(text, {timeout = 15000, times = 1} = {}) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (this.count(text) >= times) return;
      await new Promise((r) => setTimeout(r, 25));
    }
    const tail = this.lines.slice(-15).map((l) => '  ' + l.text).join('\n');
    throw new Error(`no console line "${text}" within ${timeout} ms; last lines:\n${tail}`);
  }

  clearLog() {
    this.lines = [];
  }

  async close() {
    await this.context.close();
    rmSync(this.profile, {recursive: true, force: true});
  }
}

export async function screenshot(page, name) {
  mkdirSync(artifacts, {recursive: true});
  const png = await page.screenshot();
  writeFileSync(path.join(artifacts, name), png);
  return decodePng(png);
}

// An 8-bit RGB or RGBA PNG, not interlaced (what Chromium writes), as {width, height, rgb(x, y)}.
export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unsupported PNG');
      channels = {2: 3, 6: 4}[body[9]];
      if (!channels) throw new Error('unsupported PNG colour type ' + body[9]);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 0xff;
    }
  }
  return {
    width, height,
    rgb(x, y) {
      const i = Math.round(y) * stride + Math.round(x) * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}

// The share of pixels within `radius` image pixels of `at` (CSS pixels times `scale`) that are
// within `tolerance` of `hex` on every channel.
export function shareNear(image, at, scale, hex, {radius = 4, tolerance = 24} = {}) {
  const want = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  const cx = at.x * scale, cy = at.y * scale;
  let near = 0, all = 0;
  for (let y = Math.round(cy - radius); y <= Math.round(cy + radius); ++y) {
    for (let x = Math.round(cx - radius); x <= Math.round(cx + radius); ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      if ((x - cx) ** 2 + (y - cy) ** 2 > radius * radius) continue;
      const p = image.rgb(x, y);
      ++all;
      if (p.every((v, i) => Math.abs(v - want[i]) <= tolerance)) ++near;
    }
  }
  return all ? near / all : 0;
}

// Scripts installed before the page's own: recording stand-ins for vibration and sound.
export function recordVibration() {
  window.__vibrations = [];
  Object.defineProperty(Navigator.prototype, 'vibrate', {
    configurable: true,
    value(pattern) {
      window.__vibrations.push(pattern);
      return true;
    },
  });
}

export function recordAudio() {
  window.__audioContexts = [];
  window.__soundsStarted = 0;
  const Original = window.AudioContext;
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      window.__audioContexts.push(this);
    }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.__soundsStarted += 1;
    return start.apply(this, args);
  };
}

export function refuseStorage() {
  const refuse = () => {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  };
  Storage.prototype.setItem = refuse;
  Storage.prototype.removeItem = refuse;
}

// Reads the canvas at `points` (CSS pixels) after each of the first animation frames, into
// window.__samples: what the game drew in its first moments, before anything covers it.
export function sampleFirstFrames(points) {
  window.__samples = [];
  const grab = () => {
    const canvas = document.getElementById('game');
    if (canvas && canvas.width > 1 && performance.getEntriesByName('clearway-first-frame').length) {
      const ctx = canvas.getContext('2d');
      const r = canvas.getBoundingClientRect();
      const sx = canvas.width / r.width, sy = canvas.height / r.height;
      window.__samples.push(points.map((p) =>
        Array.from(ctx.getImageData(Math.round(p.x * sx), Math.round(p.y * sy), 1, 1).data)
          .slice(0, 3)));
    }
    if (window.__samples.length < 90) requestAnimationFrame(grab);
  };
  requestAnimationFrame(grab);
}

// Whether `rgb` is within `tolerance` of `hex` on every channel.
export function near(rgb, hex, tolerance = 24) {
  return [1, 3, 5].every((i, k) => Math.abs(rgb[k] - parseInt(hex.slice(i, i + 2), 16)) <= tolerance);
}

// A copy of the built site in a folder of its own, which `deploy` can replace under a running
// page as a server's new release would.
export function siteCopy() {
  const dir = mkdtempSync(path.join(tmpdir(), 'clearway-site-'));
  cpSync(site, dir, {recursive: true});
  return dir;
}

// Puts a new build of the game in `dir` in place of the one there: the game's files under new
// content names (the old ones gone), a service worker with a cache of its own, and the page
// marked with `label` (<meta name="clearway-build">).
export function deploy(dir, label) {
  const renames = new Map();
  for (const name of readdirSync(dir)) {
    const m = /^clearway\.([0-9a-f]+)\.(js|wasm|data)$/.exec(name);
    if (!m) continue;
    const sum = createHash('sha256').update(label + name).digest('hex').slice(0, 16);
    renames.set(name, `clearway.${sum}.${m[2]}`);
  }
  const rename = (text) => {
    for (const [from, to] of renames) text = text.split(from).join(to);
    return text;
  };
  for (const [from, to] of renames) renameSync(path.join(dir, from), path.join(dir, to));
  const cache = 'clearway-' + createHash('sha256').update(label).digest('hex').slice(0, 16);
  const page = rename(readFileSync(path.join(dir, 'index.html'), 'utf8'))
    .replace(/clearway-[0-9a-f]{16}/, cache)
    .replace(/<meta name="clearway-build"[^>]*>\n?/, '')
    .replace('<title>', `<meta name="clearway-build" content="${label}">\n<title>`);
  const worker = rename(readFileSync(path.join(dir, 'sw.js'), 'utf8'))
    .replace(/clearway-[0-9a-f]{16}/, cache);
  // The worker last, as a server's release would: by then every file it names is there.
  writeFileSync(path.join(dir, 'index.html'), page);
  writeFileSync(path.join(dir, 'sw.js'), worker);
  return {cache};
}

// Records the gaps between the page's animation frames into window.__frames: {count, longest}
// since the last reset (window.__frames.reset()).
export function recordFrames() {
  const frames = {count: 0, longest: 0, last: 0};
  frames.reset = () => {
    frames.count = 0;
    frames.longest = 0;
    frames.last = 0;
  };
  window.__frames = frames;
  const tick = (t) => {
    if (frames.last) frames.longest = Math.max(frames.longest, t - frames.last);
    frames.last = t;
    ++frames.count;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

// Counts into window.__hintFrames the page's animation frames that begin while a hint's search
// is out in its worker, and the longest gap between two of them.
export function recordHintSearchFrames() {
  const frames = {count: 0, longest: 0, last: 0};
  window.__hintFrames = frames;
  const tick = (t) => {
    const searching = window.Module && Module.cwHint && Module.cwHint.searching();
    if (searching) {
      if (frames.last) frames.longest = Math.max(frames.longest, t - frames.last);
      frames.last = t;
      ++frames.count;
    } else {
      frames.last = 0;
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

// A player in the middle of a late level (the probe's slow-hint position), stored as a level in
// play, with hints to spend.
export function slowHintProgress([level, record]) {
  if (localStorage.getItem('clearway:InitData')) return;
  for (const [k, v] of [['InitData', 1], ['Shop0', 1], ['Coin', 100], ['LevelIndex', level],
    ['Undo', 3], ['Hint', 3]]) {
    localStorage.setItem('clearway:' + k, 'i:' + v);
  }
  localStorage.setItem('clearway:LevelInPlay', 's:' + record);
}
