// Serves a static folder over HTTP: node scripts/serve-web.mjs DIR [HOST] [PORT].
// Only files below DIR are served, GET and HEAD only; prints the address it listens on.
import {createServer} from 'node:http';
import {createReadStream, promises as fs} from 'node:fs';
import path from 'node:path';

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

export function serve(dir, host = '127.0.0.1', port = 8080) {
  const root = path.resolve(dir);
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
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        // The service worker decides what is kept; the browser's own cache asks every time.
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') {
        res.end();
      } else {
        createReadStream(file).pipe(res);
      }
    } catch (e) {
      res.writeHead(404).end();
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
