// Keeps every file of one build of the game, so it starts and plays with no network. The cache
// is named after the build's content: a new build installs beside the old one and removes it.
const CACHE = 'clearway-@CONTENT_HASH@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

// A build that replaces another takes over its open pages and loads them again, so a player
// who had the old one is on the new one from the next load on.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => {
    const old = keys.filter((k) => k.startsWith('clearway-') && k !== CACHE);
    return Promise.all(old.map((k) => caches.delete(k)))
      .then(() => self.clients.claim())
      .then(() => (old.length ? self.clients.matchAll({type: 'window'}) : []))
      .then((pages) => Promise.all(pages.map((page) => page.navigate(page.url))));
  }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(request)));
});
