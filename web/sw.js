// The offline copy of the site (BUILD and FILES are written above by scripts/web): one cache per
// build and per scope, filled whole before the build takes over and emptied of this scope's older
// builds after, so a page never gets files of two builds, and two copies of the site on one host
// (/stable/ and /beta/) each keep their own.
const OWN = `ludo ${self.registration.scope} `;
const CACHE = OWN + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" })))));
});

// Caches of earlier builds were named "ludo-<build>" whatever their scope: one is ours when it
// holds this scope's page.
async function older(name) {
  if (name.startsWith(OWN)) return name !== CACHE;
  if (!/^ludo-[0-9a-f]+$/.test(name)) return false;
  return (await (await caches.open(name)).match(self.registration.scope)) !== undefined;
}

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then(async (names) => {
        for (const name of names) if (await older(name)) await caches.delete(name);
      })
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
