// The offline copy of the site (BUILD and FILES are written above by scripts/web: FILES maps each
// file of the build, "./" for the page, to the SHA-256 of its bytes). One cache per build and per
// scope, filled whole before the build takes over and emptied of this scope's older builds after,
// so a page never gets files of two builds, and two copies of the site on one host (/stable/ and
// /beta/) each keep their own.
//
// The copy is filled from what the browser already has, never by fetching a file again: the page
// registers this worker once it has its files, and each file is taken from an older copy of this
// scope (a file of the same name and bytes), else from the browser's HTTP cache, where the page's
// own requests left it (the page under the address it was opened at, options included), and only
// else from the server. Whatever it comes from, a file is kept only if its bytes are this build's.
//
// A language's files (under lang/) are fetched only by a page that speaks it: the copy takes them
// from an older copy or the HTTP cache when they are there, never from the server, and keeps them
// as they pass through this worker or when a page that fetched them before the worker took it
// asks for them to be kept.
const OWN = `ludo ${self.registration.scope} `;
const CACHE = OWN + BUILD;
const SCOPE = new URL(self.registration.scope);
const address = (file) => new URL(file, SCOPE).href;

async function sha256(response) {
  const bytes = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, "0")).join("");
}

async function ofBuild(file, response) {
  return response && response.ok && (await sha256(response)) === FILES[file] ? response : null;
}

// The addresses this page was opened at: the browser's HTTP cache keeps it under each.
async function pageAddresses() {
  const found = [];
  for (const client of await self.clients.matchAll({ type: "window", includeUncontrolled: true })) {
    const url = new URL(client.url);
    url.hash = "";
    if (url.origin === SCOPE.origin && [SCOPE.pathname, SCOPE.pathname + "index.html"].includes(url.pathname))
      found.push(url.href);
  }
  return found;
}

const whenAsked = (file) => file.startsWith("lang/");

// The file as the browser already has it, or null.
async function held(file) {
  const url = address(file);
  for (const name of await caches.keys()) {
    const kept = await ofBuild(file, await (await caches.open(name)).match(url));
    if (kept) return kept;
  }
  const asked = file === "./" ? [url, ...(await pageAddresses())] : [url];
  for (const at of asked) {
    // Only what the HTTP cache holds, stale or not: a miss is an error, not a request.
    const cached = await fetch(at, { cache: "only-if-cached", mode: "same-origin" }).catch(() => null);
    const kept = await ofBuild(file, cached);
    if (kept) return kept;
  }
  return null;
}

async function obtain(file) {
  const kept = await held(file);
  if (kept) return kept;
  const url = address(file);
  const fetched = await ofBuild(file, await fetch(url, { cache: "no-cache" }));
  // The server has another build than this worker: the install fails, and the next check tries again.
  if (!fetched) throw new Error(`${url} is not of build ${BUILD}`);
  return fetched;
}

// A stored response keeps its own address: the page's under its plain one.
const keep = (cache, file, response) => cache.put(address(file), new Response(response.body, response));

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then(async (cache) => {
    for (const file of Object.keys(FILES)) {
      if (await ofBuild(file, await cache.match(address(file)))) continue;
      const response = whenAsked(file) ? await held(file) : await obtain(file);
      if (response) await keep(cache, file, response);
    }
  }));
});

// A page's language files, fetched before this worker took the page: kept from the HTTP cache.
self.addEventListener("message", (event) => {
  const urls = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  event.waitUntil(caches.open(CACHE).then(async (cache) => {
    for (const url of urls) {
      const file = fileOf(new Request(new URL(url, SCOPE)));
      if (!file || !whenAsked(file) || (await cache.match(address(file)))) continue;
      const response = await obtain(file).catch(() => null);
      if (response) await keep(cache, file, response);
    }
  }));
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

// The build's file an address is, or null: every address of the page is the one page (its
// options are in its address).
function fileOf(request) {
  const url = new URL(request.url);
  if (url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) return null;
  if (request.mode === "navigate" && [SCOPE.pathname, SCOPE.pathname + "index.html"].includes(url.pathname)) return "./";
  const file = url.pathname.slice(SCOPE.pathname.length);
  return !url.search && Object.prototype.hasOwnProperty.call(FILES, file) ? file : null;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const file = fileOf(event.request);
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const hit = file && (await cache.match(address(file)));
      if (hit) return hit;
      const response = await fetch(event.request);
      // A file of this build missing from the copy (the browser dropped it) is kept as it passes.
      if (file && response.ok)
        event.waitUntil(ofBuild(file, response.clone()).then((kept) => kept && cache.put(address(file), kept)));
      return response;
    }));
});
