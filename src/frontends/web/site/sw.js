// Keeps every file of one build of the game, so it starts and plays with no network. The cache
// is named after the build's content: a new build installs beside the old one.
//
// A new build never disturbs a page in play: it installs in the background, then this worker
// takes over at once without loading any page again. Pages of the old build play on with what
// they have loaded (their files stay kept until a launch); every launch from then on gets the
// newest build kept whole.
const CACHE = 'clearway-@CONTENT_HASH@';
const FILES = @FILES@;
// Put into a build's cache once every file of it is there.
const COMPLETE = 'clearway-complete';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})))
      .then(() => cache.put(COMPLETE, new Response(''))))
    .then(() => self.skipWaiting()));
});

// The caches of the builds before this one (caches are listed oldest first; a newer one may be
// installing).
function dropOlderBuilds() {
  return caches.keys().then((keys) => Promise.all(keys.slice(0, Math.max(0, keys.indexOf(CACHE)))
    .filter((k) => k.startsWith('clearway-'))
    .map((k) => caches.delete(k))));
}

// The open pages are taken under control (a first visit's, so it plays offline from its next
// load on). Nothing here waits on a page, and nothing is loaded again.
self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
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
  // A launch is of the newest build: the older ones' files are not needed any more.
  if (request.mode === 'navigate') event.waitUntil(dropOlderBuilds().catch(() => {}));
});
