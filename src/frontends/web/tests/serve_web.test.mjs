// The project's web server (make web) on a small folder: what it sends for each kind of file
// and request, read back the way a browser would.
import assert from 'node:assert/strict';
import {mkdtempSync, mkdirSync, rmSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, test} from 'node:test';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const {serve, pickEncoding} = await import(path.join(here, '../../../../scripts/serve-web.mjs'));

const PAGE = '<!doctype html><title>Clearway</title>' + ' <p>tiles</p>'.repeat(200);
const CODE = 'function f(){return 1}\n'.repeat(500);
const PNG = Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex');

let dir, server, port;
before(async () => {
  dir = mkdtempSync(path.join(tmpdir(), 'clearway-serve-'));
  mkdirSync(path.join(dir, 'icons'));
  writeFileSync(path.join(dir, 'index.html'), PAGE);
  writeFileSync(path.join(dir, 'sw.js'), CODE);
  writeFileSync(path.join(dir, 'clearway.0123456789abcdef.js'), CODE);
  writeFileSync(path.join(dir, 'clearway.0123456789abcdef.wasm'), Buffer.alloc(4096, 7));
  writeFileSync(path.join(dir, 'icons', 'icon-192.png'), PNG);
  writeFileSync(path.join(path.dirname(dir), 'outside.txt'), 'secret');
  server = await serve(dir, '127.0.0.1', 0);
  port = server.address().port;
});
after(() => {
  server?.close();
  if (dir) rmSync(dir, {recursive: true, force: true});
});

function get(pathname, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request({host: '127.0.0.1', port, path: pathname, method, headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers,
                                   body: Buffer.concat(chunks)}));
    });
    req.on('error', reject);
    req.end();
  });
}

function decode(res) {
  const e = res.headers['content-encoding'];
  if (e === 'br') return zlib.brotliDecompressSync(res.body);
  if (e === 'gzip') return zlib.gunzipSync(res.body);
  return res.body;
}

test('each file comes compressed as the browser accepts, and cached as its name allows',
     async () => {
  const LONG = 'public, max-age=31536000, immutable';
  const cases = [
    // path, Accept-Encoding, encoding sent, Cache-Control, content
    ['/', 'gzip, deflate, br', 'br', 'no-cache', PAGE],
    ['/index.html', 'gzip', 'gzip', 'no-cache', PAGE],
    ['/sw.js', 'br', 'br', 'no-cache', CODE],
    ['/clearway.0123456789abcdef.js', 'br', 'br', LONG, CODE],
    ['/clearway.0123456789abcdef.wasm', 'gzip, br;q=0', 'gzip', LONG, Buffer.alloc(4096, 7)],
    ['/clearway.0123456789abcdef.js', '', undefined, LONG, CODE],
    ['/clearway.0123456789abcdef.js', 'identity', undefined, LONG, CODE],
    // PNG is compressed already.
    ['/icons/icon-192.png', 'br, gzip', undefined, 'no-cache', PNG],
  ];
  for (const [pathname, accept, encoding, cache, content] of cases) {
    const what = `${pathname} for "${accept}"`;
    const res = await get(pathname, accept ? {'Accept-Encoding': accept} : {});
    assert.equal(res.status, 200, what);
    assert.equal(res.headers['content-encoding'], encoding, what);
    assert.equal(res.headers['cache-control'], cache, what);
    assert.equal(Number(res.headers['content-length']), res.body.length, what);
    assert.deepEqual(decode(res), Buffer.from(content), what);
    if (encoding) {
      assert.match(res.headers.vary, /Accept-Encoding/, what);
      assert.ok(res.body.length < Buffer.from(content).length, what + ': not smaller');
    }
  }
});

test('an unchanged file is answered "not modified", a changed one in full', async () => {
  const first = await get('/index.html', {'Accept-Encoding': 'br'});
  const tag = first.headers.etag;
  assert.ok(tag);
  const again = await get('/index.html', {'Accept-Encoding': 'br', 'If-None-Match': tag});
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  // Another encoding is another body, with a tag of its own.
  const plain = await get('/index.html', {'If-None-Match': tag});
  assert.equal(plain.status, 200);
  assert.deepEqual(plain.body, Buffer.from(PAGE));

  const changed = PAGE.replace('tiles', 'saws');
  writeFileSync(path.join(dir, 'index.html'), changed);
  const fresh = await get('/index.html', {'Accept-Encoding': 'br', 'If-None-Match': tag});
  assert.equal(fresh.status, 200);
  assert.notEqual(fresh.headers.etag, tag);
  assert.deepEqual(decode(fresh), Buffer.from(changed));
});

test('HEAD, other methods, missing files and paths out of the folder', async () => {
  const head = await get('/sw.js', {'Accept-Encoding': 'gzip'}, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.headers['content-encoding'], 'gzip');
  assert.equal(head.body.length, 0);
  assert.ok(Number(head.headers['content-length']) > 0);
  assert.equal((await get('/sw.js', {}, 'POST')).status, 405);
  assert.equal((await get('/nothing.js')).status, 404);
  assert.equal((await get('/../outside.txt')).status, 404);
  assert.equal((await get('/%2e%2e/outside.txt')).status, 404);
});

test('the encoding picked from Accept-Encoding', () => {
  const cases = [
    ['br', 'br'], ['gzip', 'gzip'], ['gzip, deflate, br', 'br'], ['br;q=0, gzip', 'gzip'],
    ['BR', 'br'], ['gzip;q=0.5', 'gzip'], ['*', 'br'], ['*, br;q=0', 'gzip'],
    ['gzip;q=0, br;q=0', null], ['deflate', null], ['identity', null], ['', null],
    [undefined, null],
  ];
  for (const [accept, want] of cases) assert.equal(pickEncoding(accept), want, String(accept));
});
