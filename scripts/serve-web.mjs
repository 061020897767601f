// Serves a static folder over HTTP: node scripts/serve-web.mjs DIR [HOST] [PORT].
// Only files below DIR are served, GET and HEAD only; prints the address it listens on.
//
// Text and code go out compressed (Brotli, else gzip, as the browser accepts). Files named
// after their content (name.0123456789abcdef.ext) never change, so browsers keep them for a
// year without asking; everything else (the page, the service worker, the manifest) is asked
// for every time, answered "not modified" while it is the same.
import {createServer} from 'node:http';
import {promises as fs} from 'node:fs';
import path from 'node:path';
import {promisify} from 'node:util';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
};
// PNG is compressed already.
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest',
                              '.svg', '.css']);
export const HASHED = /\.[0-9a-f]{16}\.[a-z0-9]+$/;
export const LONG_CACHE = 'public, max-age=31536000, immutable';

const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);

// The encoding to send for an Accept-Encoding header: 'br', 'gzip' or null.
export function pickEncoding(accept) {
  const offered = new Map();
  for (const part of String(accept || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    offered.set(name, q ? Number(q.slice(2)) : 1);
  }
  const allowed = (name) => {
    const q = offered.has(name) ? offered.get(name) : offered.get('*');
    return q !== undefined && q > 0;
  };
  if (allowed('br')) return 'br';
  if (allowed('gzip')) return 'gzip';
  return null;
}

export function serve(dir, host = '127.0.0.1', port = 8080) {
  const root = path.resolve(dir);
  // Compressed bodies by file, encoding, size and time of change: each is made once.
  const packed = new Map();
  async function body(file, stat, encoding) {
    const key = `${file}\0${encoding}\0${stat.size}\0${stat.mtimeMs}`;
    let hit = packed.get(key);
    if (!hit) {
      const raw = await fs.readFile(file);
      hit = encoding === 'br'
        ? brotli(raw, {params: {
          [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
        }})
        : encoding === 'gzip' ? gzip(raw, {level: 9}) : Promise.resolve(raw);
      for (const k of packed.keys()) {
        if (k.startsWith(`${file}\0${encoding}\0`)) packed.delete(k);
      }
      packed.set(key, hit);
      hit.catch(() => packed.delete(key));
    }
    return hit;
  }

  // Brotli at its best is slow for the larger files: they are packed in the background from the
  // start, so the first visit does not wait for it.
  (async function warm(folder) {
    for (const entry of await fs.readdir(folder, {withFileTypes: true})) {
      const file = path.join(folder, entry.name);
      if (entry.isDirectory()) await warm(file);
      else if (COMPRESSIBLE.has(path.extname(file))) await body(file, await fs.stat(file), 'br');
    }
  })(root).catch(() => {});

  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    let file;
    try {
      const url = new URL(req.url, 'http://localhost');
      file = path.resolve(root, '.' + decodeURIComponent(url.pathname));
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    // Nothing outside the folder, whatever the path says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(404).end();
      return;
    }
    try {
      let stat = await fs.stat(file);
      if (stat.isDirectory()) {
        file = path.join(file, 'index.html');
        stat = await fs.stat(file);
      }
      const ext = path.extname(file);
      const encoding = COMPRESSIBLE.has(ext) ? pickEncoding(req.headers['accept-encoding']) : null;
      const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}` +
        `${encoding ? '-' + encoding : ''}"`;
      const headers = {
        'Content-Type': TYPES[ext] || 'application/octet-stream',
        'Cache-Control': HASHED.test(path.basename(file)) ? LONG_CACHE : 'no-cache',
        'ETag': tag,
      };
      if (COMPRESSIBLE.has(ext)) headers['Vary'] = 'Accept-Encoding';
      const match = req.headers['if-none-match'];
      if (match && match.split(',').some((t) => t.trim().replace(/^W\//, '') === tag)) {
        res.writeHead(304, headers).end();
        return;
      }
      const data = await body(file, stat, encoding);
      if (encoding) headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = data.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : data);
    } catch (e) {
      if (!res.headersSent) res.writeHead(404).end();
      else res.end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: serve-web.mjs DIR [HOST] [PORT]');
    process.exit(2);
  }
  serve(dir, host, Number(port)).then((server) => {
    const a = server.address();
    const shown = a.address.includes(':') ? `[${a.address}]` : a.address;
    console.log(`Clearway is served on http://${shown}:${a.port}/ (Ctrl-C stops)`);
  }, (e) => {
    console.error(`serve-web: cannot listen on ${host}:${port}: ${e.message}`);
    process.exit(1);
  });
}
