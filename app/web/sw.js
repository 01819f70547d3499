// The page's service worker: every file of one build of the game in one cache named after
// the build, filled whole before the worker takes over, so that the game plays offline and
// a page never gets the files of two builds. A new build's worker fills its own cache, then
// takes over and deletes the old caches in one step. Written by the build from
// app/web/sw.js: the version is a hash of the build's files.
'use strict';
const kCache = 'crystalroad-@VERSION@';
const kFiles = [
@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Straight from the server, never from the browser's HTTP cache: one build only.
    await cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith('crystalroad-') && name !== kCache)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

// The build's files from its cache (the page whatever its query says), anything else from
// the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const page = request.mode === 'navigate' ? new URL('index.html', self.registration.scope).href
      : null;
    const cached = await cache.match(page || request, { ignoreSearch: true });
    return cached || fetch(request);
  })());
});
