// Keeps the whole game in the browser's cache after its first load, so it plays without a
// network. The build stamps VERSION from the program's files: a new build installs beside the
// old one and takes over when a page says it has all of its own files (or none of the old
// build's pages is open), so one page never mixes two builds.
'use strict';

const VERSION = '__BUILD_VERSION__';
const CACHE = 'voidrift-' + VERSION;
// Of the icons, only the page's own: the manifest's large ones are for installing, which the
// browser fetches itself when it installs; playing offline needs none of them.
const FILES = [
  './',
  'index.html',
  'page.css',
  'args.js',
  'page.js',
  'manifest.webmanifest',
  'icons/icon-192.png',
  'voidrift.js',
  'voidrift.wasm',
  'voidrift.data',
];

self.addEventListener('install', (event) => {
  // Revalidated, not taken blindly from the HTTP cache: the copies must be this build's.
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))),
  );
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith('voidrift-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address carries the game's options; every one of them is the same page.
  const lookup = request.mode === 'navigate'
    ? caches.match('index.html', { cacheName: CACHE })
    : caches.match(request, { cacheName: CACHE, ignoreSearch: true });
  event.respondWith(lookup.then((cached) => cached || fetch(request)));
});
