// What the browser tests share: the built site served on the loopback, Debian's chromium driven
// through puppeteer-core as a phone with touch, and the page's console kept line by line.
import http from "node:http";
import crypto from "node:crypto";
import zlib from "node:zlib";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = process.env.LUDO_WEB_SITE || path.resolve(here, "../../build/web/site");

// The phone: 412 x 915 CSS pixels at a pixel ratio of 2.625, touch only.
export const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".webmanifest": "application/manifest+json", ".ttf": "font/ttf",
};

// A static server for the site folder, at each of the paths `under` ("/stable/", "/beta/": two
// copies of the site on one host); `edit(path, body)` may change a file as it is sent. It answers
// as a static host that knows versioned names would: a file whose name holds its content's hash
// ("ludo.0123456789ab.wasm") may be kept for ever, any other (the page, its worker) is checked
// with the server at each use, and a check of an unchanged file is answered 304 with no body.
// It sends gzip to a browser that takes it, as hosts do. `stats` counts what it sent: the files'
// bytes, their size gzipped, and each request (path, status, bytes, gzipped), the service
// worker's included. `close` also ends the connections kept open, so nothing answers after.
export const versioned = /\.[0-9a-f]{12}\.[a-z]+$/;
const gzipped = new Map();
function gzip(tag, body) {
  if (!gzipped.has(tag)) gzipped.set(tag, zlib.gzipSync(body, { level: 9 }));
  return gzipped.get(tag);
}

export async function serveSite(root = site, { under = ["/"], edit = (name, body) => body } = {}) {
  const stats = { bytes: 0, gzipped: 0, files: [], requests: [] };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const prefix = under.find((p) => name.startsWith(p));
    const inside = prefix === undefined ? null : name.slice(prefix.length - 1);
    const file = inside === null ? "" : path.join(root, inside.endsWith("/") ? inside + "index.html" : inside);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      stats.requests.push({ path: name, status: 404, bytes: 0, gzipped: 0 });
      res.writeHead(404);
      res.end();
      return;
    }
    const body = edit(name, fs.readFileSync(file));
    const tag = `"${crypto.createHash("sha1").update(body).digest("hex")}"`;
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream", "ETag": tag,
                      "Cache-Control": versioned.test(file) ? "public, max-age=31536000, immutable" : "no-cache" };
    if (req.headers["if-none-match"] === tag) {
      stats.requests.push({ path: name, status: 304, bytes: 0, gzipped: 0 });
      res.writeHead(304, headers);
      res.end();
      return;
    }
    const packed = gzip(tag, body);
    stats.bytes += body.length;
    stats.gzipped += packed.length;
    stats.files.push(path.basename(file));
    stats.requests.push({ path: name, status: 200, bytes: body.length, gzipped: packed.length });
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      res.writeHead(200, { ...headers, "Content-Encoding": "gzip", "Vary": "Accept-Encoding" });
      res.end(packed);
    } else {
      res.writeHead(200, headers);
      res.end(body);
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const close = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return { url: origin + under[0], urls: under.map((p) => origin + p), stats, close };
}

// What a server sent from request number `from` of its `stats` on: the bytes as sent, gzipped,
// and how many requests each path had.
export function sentSince(stats, from = 0) {
  const requests = stats.requests.slice(from);
  const perPath = {};
  for (const r of requests) perPath[r.path] = (perPath[r.path] || 0) + 1;
  return { bytes: requests.reduce((n, r) => n + r.bytes, 0), gzipped: requests.reduce((n, r) => n + r.gzipped, 0),
           requests, perPath };
}

// Resolves once the page is controlled by an activated service worker (its offline copy filled).
export async function offlineReady(page, ms = 30000) {
  await page.waitForFunction(
    () => navigator.serviceWorker.controller !== null && navigator.serviceWorker.controller.state === "activated",
    { timeout: ms, polling: 100 });
}

// A test file's server of the site and its browser, with a profile of their own; endSession
// closes what startSession opened.
export async function startSession() {
  if (!fs.existsSync(`${site}/sw.js`)) throw new Error(`no site in ${site}: run scripts/web --build`);
  const server = await serveSite();
  const profile = freshProfile();
  return { server, profile, browser: await launch(profile) };
}

export async function endSession({ server, profile, browser }) {
  if (browser) await browser.close();
  if (server) await server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
}

export function freshProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), "ludo-chromium-"));
}

export async function launch(profile) {
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader", "--mute-audio",
    "--autoplay-policy=no-user-gesture-required", `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: process.env.LUDO_CHROMIUM || "/usr/bin/chromium", args,
                            headless: true, defaultViewport: null, protocolTimeout: 120000 });
}

// A page set up as the phone, keeping every console line and page error.
export async function openPhonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone,
                       userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) " +
                                  "Chrome/126.0 Mobile Safari/537.36" });
  const log = { lines: [], errors: [] };
  page.on("console", (m) => {
    log.lines.push(m.text());
    if (m.type() === "error") log.errors.push(`console: ${m.text()}`);
  });
  page.on("pageerror", (e) => log.errors.push(`page: ${e.message}`));
  page.ludoLog = log;
  return page;
}

// Resolves once a console line matches, or fails after `ms` with the lines seen.
export async function waitForLine(page, pattern, ms = 30000, from = 0) {
  const log = page.ludoLog;
  const start = Date.now();
  for (;;) {
    const i = log.lines.findIndex((l, k) => k >= from && pattern.test(l));
    if (i >= 0) return { line: log.lines[i], index: i };
    if (Date.now() - start > ms)
      throw new Error(`no console line like ${pattern} within ${ms} ms; lines:\n${log.lines.join("\n")}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

export async function waitForMenu(page) {
  await page.waitForFunction(() => performance.getEntriesByName("ludo-first-frame").length > 0, { timeout: 60000 });
}

// A tap at a point of the game's 720 x 1280 canvas, letterboxed in the viewport as the game draws it.
export async function tapCanvas(page, x, y) {
  const scale = Math.min(phone.width / 720, phone.height / 1280);
  const left = (phone.width - 720 * scale) / 2, top = (phone.height - 1280 * scale) / 2;
  await page.touchscreen.tap(left + x * scale, top + y * scale);
}

// The colour [r, g, b] of the page at a point of the game's canvas, read from a screenshot.
export async function colourAt(page, x, y) {
  const scale = Math.min(phone.width / 720, phone.height / 1280);
  const left = (phone.width - 720 * scale) / 2, top = (phone.height - 1280 * scale) / 2;
  const png = await page.screenshot({ encoding: "base64",
                                      clip: { x: left + x * scale, y: top + y * scale, width: 1, height: 1 } });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
  }, png);
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Lines from index `from` on that match.
export function linesLike(page, pattern, from = 0) {
  return page.ludoLog.lines.slice(from).filter((l) => pattern.test(l));
}

// The colour at a canvas point once it is `expected`, or the last one seen after `ms`: frames
// come at the game's own pace, slower on a loaded machine.
export async function settledColour(page, x, y, expected, ms = 5000) {
  let seen;
  for (const start = Date.now(); Date.now() - start < ms; await pause(200)) {
    seen = await colourAt(page, x, y);
    if (JSON.stringify(seen) === JSON.stringify(expected)) break;
  }
  return seen;
}

// The colour at a canvas point once it differs from `before`, or `before` after `ms`.
export async function changedColour(page, x, y, before, ms = 5000) {
  let seen = before;
  for (const start = Date.now(); Date.now() - start < ms; await pause(200)) {
    seen = await colourAt(page, x, y);
    if (JSON.stringify(seen) !== JSON.stringify(before)) break;
  }
  return seen;
}

// The colour at a canvas point once two looks a little apart agree.
export async function steadyColour(page, x, y) {
  let last = await colourAt(page, x, y);
  for (let i = 0; i < 25; ++i) {
    await pause(200);
    const now = await colourAt(page, x, y);
    if (JSON.stringify(now) === JSON.stringify(last)) return now;
    last = now;
  }
  return last;
}

// The canvas point of a shown scene object, by name, once it is shown (within `ms`).
export async function whereIs(page, name, ms = 10000) {
  const start = Date.now();
  for (;;) {
    const at = await page.evaluate((n) => Module.ccall("ludo_where", "string", ["string"], [n]), name);
    if (at) return at.split(" ").map(Number);
    if (Date.now() - start > ms) throw new Error(`no shown object named "${name}" within ${ms} ms`);
    await pause(100);
  }
}

export async function tapObject(page, name) {
  const [x, y] = await whereIs(page, name);
  await tapCanvas(page, x, y);
}

// Whether a scene object by that name is shown now.
export async function isShown(page, name) {
  return (await page.evaluate((n) => Module.ccall("ludo_where", "string", ["string"], [n]), name)) !== "";
}

// The page says it is hidden, or shown again, as a browser does when its tab goes to the
// background and back.
function reportHidden(hidden) {
  Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
  Object.defineProperty(document, "visibilityState", { configurable: true,
                                                        get: () => (hidden ? "hidden" : "visible") });
  document.dispatchEvent(new Event("visibilitychange"));
}

export async function setHidden(page, hidden) {
  await page.evaluate(reportHidden, hidden);
}

// In the page: right after the frame that printed the `count`th console line like the pattern,
// and before the next frame, the page is hidden, so the game stands still with that frame on the
// canvas.
function holdOnLine(hide, source, flags, count) {
  const pattern = new RegExp(source, flags);
  const log = console.log;
  let seen = 0;
  console.log = function (...args) {
    log.apply(console, args);
    if (seen < count && pattern.test(String(args[0])) && ++seen === count)
      setTimeout(() => {
        hide(true);
        window.heldByTest = true;
      }, 0);
  };
}

// Holds every document the page opens from now on at that line (see holdOnLine); setHidden(page,
// false) lets it go on.
export async function holdAtLine(page, pattern, count = 1) {
  await page.evaluateOnNewDocument(
    `(${holdOnLine})(${reportHidden}, ${JSON.stringify(pattern.source)}, ${JSON.stringify(pattern.flags)}, ${count})`);
}

export async function waitHeld(page, ms = 60000) {
  await page.waitForFunction(() => window.heldByTest === true, { timeout: ms, polling: 100 });
}

// Resolves once the page's copies to the browser's storage have stopped for `quietMs`. While
// nothing saves (the page held, or a screen that saves nothing), the last save is then kept.
export async function storageSettled(page, quietMs = 1000, ms = 15000) {
  const copies = () => page.evaluate(() => Module.ludoStorageCopies || 0);
  let last = await copies(), since = Date.now();
  for (const start = Date.now(); Date.now() - since < quietMs; await pause(100)) {
    if (Date.now() - start > ms) throw new Error(`the copies to the browser's storage went on for ${ms} ms`);
    const now = await copies();
    if (now !== last) [last, since] = [now, Date.now()];
  }
  return last;
}

// A screenshot of the game's canvas as it is letterboxed in the viewport, as PNG in base64.
export async function canvasShot(page) {
  const scale = Math.min(phone.width / 720, phone.height / 1280);
  const left = (phone.width - 720 * scale) / 2, top = (phone.height - 1280 * scale) / 2;
  return page.screenshot({ encoding: "base64", clip: { x: left, y: top, width: 720 * scale, height: 1280 * scale } });
}

// A canvas shot once two taken a little apart agree: the page may not have shown its last frame
// yet when it was held.
export async function steadyCanvasShot(page, ms = 5000) {
  let last = await canvasShot(page);
  for (const start = Date.now(); Date.now() - start < ms; ) {
    await pause(200);
    const now = await canvasShot(page);
    if (now === last) return now;
    last = now;
  }
  return last;
}

// Keeps shots as PNG files in a new folder, to look at after a failure; the folder's path.
export function keepShots(shots) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "ludo-shots-"));
  for (const [name, data] of Object.entries(shots)) fs.writeFileSync(path.join(folder, `${name}.png`), data, "base64");
  return folder;
}

// Where two canvas shots differ: how many pixels, and the box around them in canvas units
// ("x y width height"; "" when they are the same).
export async function shotDifference(page, a, b) {
  return page.evaluate(async (a, b) => {
    const pixels = async (data) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [one, two] = [await pixels(a), await pixels(b)];
    if (one.width !== two.width || one.height !== two.height)
      return { pixels: one.width * one.height, box: "shots of different sizes" };
    let count = 0, x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
    for (let y = 0; y < one.height; ++y)
      for (let x = 0; x < one.width; ++x) {
        const i = 4 * (y * one.width + x);
        if (one.data[i] === two.data[i] && one.data[i + 1] === two.data[i + 1] && one.data[i + 2] === two.data[i + 2])
          continue;
        ++count;
        [x0, y0, x1, y1] = [Math.min(x0, x), Math.min(y0, y), Math.max(x1, x), Math.max(y1, y)];
      }
    const unit = 720 / one.width;
    const box = count ? [x0, y0, x1 - x0 + 1, y1 - y0 + 1].map((v) => Math.round(v * unit)).join(" ") : "";
    return { pixels: count, box };
  }, a, b);
}

// Where every token of the board is, by name ("" for one not shown): the board a test left and
// the one it comes back to are compared through it.
export async function tokenPlaces(page) {
  return page.evaluate(() => {
    const places = {};
    for (const colour of ["Red", "Green", "Blue", "Yellow"])
      for (const numeral of ["I", "II", "III", "IV"]) {
        const name = `${colour}Player${numeral}`;
        places[name] = Module.ccall("ludo_where", "string", ["string"], [name]);
      }
    return places;
  });
}

// Whether a canvas shot shows anything: a page held still is now and then captured before its
// canvas reaches the screen, all black.
export async function shotShowsSomething(page, shot) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    for (let i = 0; i < pixels.length; i += 4) if (pixels[i] || pixels[i + 1] || pixels[i + 2]) return true;
    return false;
  }, shot);
}
