// The service worker that keeps the game playable offline: the site's files, kept at install under
// the site's version, and every photo the player has seen, kept as it arrives. A photo never
// changes at its address; the ad configuration may, so it is asked for first and kept for when
// the network is gone.
"use strict";

// Written by the build: the site's files and a digest of their contents. The page itself is also
// kept as the scope's own address, "".
const SITE_VERSION = "@JIGSAW_SITE_VERSION@";
const SITE_FILES = "@JIGSAW_SITE_FILES@".split(" ");
const SITE_CACHE = "jigsaw-site-" + SITE_VERSION;
const PHOTO_CACHE = "jigsaw-photos";

// What a request is: "site" (one of the site's files, or the page with any query), "photo",
// "config" (the ad configuration) or "other" (left to the network).
function requestKind(url, scope, siteFiles) {
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return "other";
  const path = url.pathname.slice(scope.pathname.length);
  if (path === "" || siteFiles.includes(path)) return "site";
  if (/^(photos|adphotos|changephotos)\/\d+\.jpg$/.test(path)) return "photo";
  if (/^[^/]+\/JigsawADInfo\.json$/.test(path)) return "config";
  return "other";
}

// The caches of older versions of the site, to be removed once this one is in charge.
function staleCaches(names, current) {
  return names.filter((name) => name.startsWith("jigsaw-site-") && name !== current);
}

// A complete answer of our own origin is worth keeping; a partial or failed one is not.
function worthKeeping(response) {
  return response.ok && response.status === 200 && response.type === "basic";
}

async function fromSite(request) {
  const cache = await caches.open(SITE_CACHE);
  const kept = await cache.match(request, { ignoreSearch: true });
  return kept || fetch(request);
}

async function keptOrFetched(request) {
  const cache = await caches.open(PHOTO_CACHE);
  const kept = await cache.match(request);
  if (kept) return kept;
  const response = await fetch(request);
  if (worthKeeping(response)) await cache.put(request, response.clone());
  return response;
}

async function fetchedOrKept(request) {
  const cache = await caches.open(PHOTO_CACHE);
  try {
    const response = await fetch(request);
    if (worthKeeping(response)) await cache.put(request, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(request);
    if (kept) return kept;
    throw error;
  }
}

function listen(worker) {
  const scope = new URL(worker.registration.scope);
  worker.addEventListener("install", (event) => {
    event.waitUntil(
      caches
        .open(SITE_CACHE)
        .then((cache) => cache.addAll(["", ...SITE_FILES].map((file) => new URL(file, scope).href)))
        .then(() => worker.skipWaiting()),
    );
  });
  worker.addEventListener("activate", (event) => {
    event.waitUntil(
      caches
        .keys()
        .then((names) => Promise.all(staleCaches(names, SITE_CACHE).map((name) => caches.delete(name))))
        .then(() => worker.clients.claim()),
    );
  });
  worker.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    const kind = requestKind(new URL(event.request.url), scope, SITE_FILES);
    if (kind === "site") event.respondWith(fromSite(event.request));
    else if (kind === "photo") event.respondWith(keptOrFetched(event.request));
    else if (kind === "config") event.respondWith(fetchedOrKept(event.request));
  });
}

if (typeof module !== "undefined") {
  module.exports = { requestKind, staleCaches, worthKeeping };
} else {
  listen(self);
}
