// The page in its players' languages: a language asked for in the address fetches its catalogue
// and its script's face, and the menu then shows its texts shaped as the desktop draws them (the
// page's canvas at one pixel per canvas unit, beside the desktop's screenshot of the same menu);
// an English visit fetches neither; and a language chosen on the menu's language screen is
// spoken again at the next start, with the server gone. No test may see a page or console error.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import * as h from "./harness.mjs";

const desktop = process.env.LUDO_DESKTOP ||
  path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build/release/ludo");
// A phone whose canvas is exactly the game's 720 x 1280 pixels: the page draws its labels at the
// sizes the desktop's screenshot draws them.
const full = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let server, profile, browser;

before(async () => {
  ({ server, profile, browser } = await h.startSession());
});

after(() => h.endSession({ server, profile, browser }));

async function openFull(context, url, languages = ["en-US", "en"]) {
  const page = await h.openPhonePage(context);
  await page.setViewport(full);
  await page.evaluateOnNewDocument((listed) => {
    Object.defineProperty(navigator, "languages", { get: () => listed });
  }, languages);
  await page.goto(url);
  await h.waitForMenu(page);
  return page;
}

// The whole canvas at its 720 x 1280 pixels, as PNG in base64, once two shots a little apart agree.
async function fullShot(page) {
  const shot = () => page.screenshot({ encoding: "base64", captureBeyondViewport: false,
                                       clip: { x: 0, y: 0, width: full.width, height: full.height } });
  let last = await shot();
  for (let i = 0; i < 25; ++i) {
    await h.pause(200);
    const now = await shot();
    if (now === last) return now;
    last = now;
  }
  return last;
}

// A canvas unit is a pixel of the page here, half a CSS pixel.
async function tap(page, name) {
  const [x, y] = await h.whereIs(page, name);
  await page.touchscreen.tap(x / 2, y / 2);
}

async function finish(page) {
  assert.deepEqual(page.ludoLog.errors, [], "page or console errors");
  await page.close();
}

// The paths of the languages' files the server sent since request `from`.
const languageFiles = (stats, from = 0) =>
  h.sentSince(stats, from).requests.filter((r) => r.path.includes("/lang/")).map((r) => r.path).sort();

// The desktop's menu in `code`, as PNG in base64.
function desktopMenu(code) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "ludo-desktop-"));
  try {
    const file = path.join(dir, "menu.png");
    execFileSync(desktop, ["--lang", code, "--data-dir", dir, "--screenshot", file, "--after", "2"],
                 { env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" }, stdio: "pipe" });
    return fs.readFileSync(file).toString("base64");
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// How far the letters of a label differ between two shots of the whole canvas: of the pixels
// that are letters (near white) in either within the box around (x, y), the share that is a
// letter in one and not within a pixel of a letter in the other. Text drawn from the same
// glyphs lands on the same pixels; unshaped letters, another face or none differ in most.
async function letterDifference(page, a, b, [x, y], [w, hgt]) {
  return page.evaluate(async (a, b, box) => {
    const pixels = async (data) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = new OffscreenCanvas(720, 1280);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0, 720, 1280);
      return context.getImageData(0, 0, 720, 1280).data;
    };
    const [one, two] = [await pixels(a), await pixels(b)];
    const letter = (p, px, py) => {
      const i = 4 * (py * 720 + px);
      return p[i] > 200 && p[i + 1] > 200 && p[i + 2] > 200;
    };
    const near = (p, px, py) => {
      for (let dy = -1; dy <= 1; ++dy)
        for (let dx = -1; dx <= 1; ++dx) if (letter(p, px + dx, py + dy)) return true;
      return false;
    };
    let letters = 0, apart = 0;
    for (let py = box.y0; py < box.y1; ++py)
      for (let px = box.x0; px < box.x1; ++px) {
        const [l1, l2] = [letter(one, px, py), letter(two, px, py)];
        if (!l1 && !l2) continue;
        ++letters;
        if ((l1 && !near(two, px, py)) || (l2 && !near(one, px, py))) ++apart;
      }
    return { letters, share: letters ? apart / letters : 1 };
  }, a, b, { x0: Math.round(x - w / 2), y0: Math.round(y - hgt / 2), x1: Math.round(x + w / 2),
             y1: Math.round(y + hgt / 2) });
}

// The menu's two mode buttons show the language's texts as the desktop draws them.
async function showsLike(page, code) {
  const reference = desktopMenu(code);
  const shot = await fullShot(page);
  for (const name of ["VS Friends Button", "VS Computer Button"]) {
    const at = await h.whereIs(page, name);
    const english = await letterDifference(page, shot, desktopMenu("en"), at, [560, 90]);
    const drawn = await letterDifference(page, shot, reference, at, [560, 90]);
    assert.ok(drawn.letters > 300, `${code}: ${name} shows letters`);
    assert.ok(drawn.share < 0.05, `${code}: ${name} drawn as on the desktop (${JSON.stringify(drawn)}); ` +
              `shots in ${h.keepShots({ page: shot, desktop: reference })}`);
    assert.ok(english.share > 0.3, `${code}: ${name} is not in English (${JSON.stringify(english)})`);
  }
}

for (const [code, face] of [["hi", "NotoSansDevanagari"], ["ar", "NotoSansArabic"]]) {
  test(`?lang=${code} fetches its catalogue and ${face}, and the menu shows them shaped as on the desktop`,
       async () => {
    const from = server.stats.requests.length;
    const page = await openFull(browser, `${server.url}?lang=${code}`);
    await h.waitForLine(page, new RegExp(`^The texts are shown in ${code}\\b`));
    const fetched = languageFiles(server.stats, from);
    assert.equal(fetched.length, 2, `one catalogue and one face: ${fetched}`);
    assert.match(fetched.join(" "), new RegExp(`/lang/${code}\\.[0-9a-f]{12}\\.mo`));
    assert.match(fetched.join(" "), new RegExp(`/lang/${face}-Regular\\.[0-9a-f]{12}\\.ttf`));
    await showsLike(page, code);
    await finish(page);
  });
}

test("an English visit fetches no catalogue and no face beyond the page's own", async () => {
  const sites = await h.serveSite();
  const context = await browser.createBrowserContext();
  try {
    const page = await openFull(context, sites.url);
    await h.offlineReady(page);
    await h.pause(1500);
    assert.deepEqual(languageFiles(sites.stats), []);
    assert.ok(await h.isShown(page, "Language Button"), "the menu offers the languages");
    await finish(page);
  } finally {
    await context.close();
    await sites.close();
  }
});

test("the browser's language is spoken, and one chosen in the menu is spoken again offline", async () => {
  const sites = await h.serveSite();
  const own = h.freshProfile();
  let chromium = await h.launch(own);
  try {
    // A browser that asks for Brazilian Portuguese first.
    let page = await openFull(chromium, sites.url, ["pt-BR", "en"]);
    await h.waitForLine(page, /^The texts are shown in pt-BR\b/);
    await h.offlineReady(page);
    await tap(page, "Language Button");
    await tap(page, "Language ar");
    await h.waitForLine(page, /^The texts are shown in ar\b/);
    // Kept in the offline copy as they passed through the worker.
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith(`ludo ${location.origin}/ `)));
      const kept = (await cache.keys()).map((r) => new URL(r.url).pathname);
      return kept.some((p) => /^\/lang\/ar\./.test(p)) && kept.some((p) => /^\/lang\/NotoSansArabic/.test(p));
    }, { timeout: 10000, polling: 200 });
    await h.storageSettled(page);
    await finish(page);
    await chromium.close();

    await sites.close();
    chromium = await h.launch(own);
    page = await openFull(chromium, sites.url, ["pt-BR", "en"]);
    await h.waitForLine(page, /^The texts are shown in ar\b/);
    await showsLike(page, "ar");
    await finish(page);
  } finally {
    await chromium.close();
    await sites.close();
    fs.rmSync(own, { recursive: true, force: true });
  }
});
