// Keeps every file of one build of the game, so it starts and plays with no network. The cache
// is named after the build's content: a new build installs beside the old one.
//
// A new build never takes over a page in play: it installs in the background and waits. Every
// launch from then on (a page loaded anew) gets the newest build whose files are all kept,
// whichever worker serves it; the new worker takes over once no page of the old build is left,
// or when a page of the new build asks for it ("skip-waiting").
const CACHE = 'clearway-@CONTENT_HASH@';
const FILES = @FILES@;
// Put into a build's cache once every file of it is there.
const COMPLETE = 'clearway-complete';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})))
      .then(() => cache.put(COMPLETE, new Response('')))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'skip-waiting') self.skipWaiting();
});

// The caches of the builds before this one (caches are listed oldest first; a newer one may be
// installing).
function dropOlderBuilds() {
  return caches.keys().then((keys) => Promise.all(keys.slice(0, Math.max(0, keys.indexOf(CACHE)))
    .filter((k) => k.startsWith('clearway-'))
    .map((k) => caches.delete(k))));
}

// A first visit's page is taken under control, so it plays offline from its next load on.
// Nothing here waits on a page or on the old caches going (a launch may be waiting for this
// worker to answer it); they go meanwhile, or at a later launch.
self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
  dropOlderBuilds().catch(() => {});
});

// The newest build kept whole.
async function newestBuild() {
  const keys = (await caches.keys()).filter((k) => k.startsWith('clearway-'));
  for (const key of keys.reverse()) {
    const cache = await caches.open(key);
    if (key === CACHE || await cache.match(COMPLETE)) return cache;
  }
  return caches.open(CACHE);
}

async function respond(request) {
  const options = {ignoreSearch: true};
  const own = await caches.open(CACHE);
  // A launch takes the newest build's page, which names that build's files; those come from
  // its cache, like the files of a page of an older build still in play.
  const hit = request.mode === 'navigate'
    ? await (await newestBuild()).match(request, options) || await own.match(request, options)
    : await own.match(request, options) || await caches.match(request, options);
  return hit || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(respond(request));
  if (request.mode === 'navigate') event.waitUntil(dropOlderBuilds().catch(() => {}));
});
