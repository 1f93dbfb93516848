// The offline copy of the site (CACHE and FILES are written above by scripts/web): one cache
// per build, filled whole before the build takes over and emptied of every older build after,
// so a page never gets files of two builds.
self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("ludo-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  // The page's options are in its address: every address of the page is the one page.
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: event.request.mode === "navigate" })
        .then((hit) => hit || fetch(event.request))));
});
