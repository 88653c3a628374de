// The service worker: keeps the game's files so that an installed game starts
// and plays offline. The build stamps the version below from the files, so a
// new build installs a new worker, which fills a new cache and drops the old.
'use strict';
const VERSION = '@ZAVIK_BUILD@';
const CACHE = 'zavik-' + VERSION;
const FILES = [
  './', 'index.html', 'zavik.js', 'zavik.wasm', 'zavik.data', 'zavik-regions.js', 'zavik-regions.data',
  'zavik-fonts-title.js', 'zavik-fonts-title.data',
  'zavik-fonts-jp.js', 'zavik-fonts-jp.data', 'zavik-fonts-sc.js', 'zavik-fonts-sc.data',
  'zavik-music.js', 'zavik-music.data', 'zavik-grounds.js', 'zavik-grounds.data',
  @ZAVIK_COUNTRY_FILES@
  'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'icon-maskable-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('zavik-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache first (they change only with a new
// worker); anything else from the network, falling back to the cache.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
