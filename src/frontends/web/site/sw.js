// Keeps every file of one build of the game, so it starts and plays with no network. The cache
// is named after the build's content: a new build installs beside the old one.
//
// A new build never takes over a page in play: it installs in the background and waits. It
// takes over when no page of the old build is left (the next launch), or when a page asks for
// it ("skip-waiting": the page does that at launch, before the game starts, or when the player
// taps the update notice at home) and then loads itself again.
const CACHE = 'clearway-@CONTENT_HASH@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'skip-waiting') self.skipWaiting();
});

// Only an active build's pages are left by now: the old caches go, and a first visit's page is
// taken under control so it plays offline from its next load on. Nothing here waits on a page.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys
      .filter((k) => k.startsWith('clearway-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(request)));
});
