"use strict";
// Keeps the site for use offline: the page's own files when installed, each map as it is
// fetched, and every map when the page asks (after its menu is up). Each build has its own
// cache, named by the digest of everything the site holds; the previous one goes when it
// takes over.
const Version = "@SITE_VERSION@";
const CacheName = `almanor-${Version}`;
const SiteFiles = [@SHELL_FILES@];
const Maps = [@MAP_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(SiteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("almanor-") && name !== CacheName)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// What the site holds, found in the cache first: a build's files never change under its
// version.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CacheName).then(async (cache) => {
    const kept = await cache.match(event.request, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(event.request);
    if (response.ok && url.pathname.includes("/maps/")) await cache.put(event.request, response.clone());
    return response;
  }));
});

self.addEventListener("message", (event) => {
  if (event.data === "keep-maps") event.waitUntil(keepMaps());
});

// One map after another, those not kept yet: a slow link still serves the page first.
async function keepMaps() {
  const cache = await caches.open(CacheName);
  for (const map of Maps) {
    const url = new URL(map, self.registration.scope).href;
    if (await cache.match(url)) continue;
    try {
      const response = await fetch(url);
      if (response.ok) await cache.put(url, response);
    } catch (error) {
      return;  // offline: the rest when the page asks again
    }
  }
}
