// The page's service worker: keeps this build's files so a later visit starts with the network
// off. The cache is named after the build's version; the page asks for its script, wasm and data
// by versioned addresses, so a new build's page, fetched from the network first, never mixes with
// an old build's files, and the old cache goes when the new worker takes over.
'use strict';

const site = {};  // stamped by scripts/lib/package_site.py: version, sizes, other files
const cacheName = 'roostrush-' + site.version;
const versioned = (name) => name + '?v=' + site.version;
const files = ['./', ...Object.keys(site.sizes).map(versioned), ...site.files];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith('roostrush-') && n !== cacheName)
            .map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
    if (request.mode === 'navigate') {
        // The page from the network, so a new build shows on the next visit; the kept one offline.
        event.respondWith(fetch(request).catch(() => caches.match('./', { cacheName })
            .then((kept) => kept || Response.error())));
        return;
    }
    event.respondWith(caches.match(request, { cacheName }).then((kept) => kept || fetch(request)));
});
