// The browser build played as a phone: taps through the menu to the board, the dice, a match
// that plays itself, the stored level across reloads and browser restarts, the back gesture,
// the board's layout at phone size, a bad address, touches of many fingers, the offline copies of
// two copies of the site on one host, an unfinished match kept across a browser restart (or for
// the visit in a browser without storage) and played on to its end, copies to the browser's
// storage that fail, and what a first visit and a later start download. No test may see a page or
// console error.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import crypto from "node:crypto";
import * as h from "./harness.mjs";

let server, profile, browser;

before(async () => {
  ({ server, profile, browser } = await h.startSession());
});

after(() => h.endSession({ server, profile, browser }));

async function openGame(query = "") {
  const page = await h.openPhonePage(browser);
  await page.goto(server.url + query);
  await h.waitForMenu(page);
  return page;
}

async function finish(page) {
  assert.deepEqual(page.ludoLog.errors, [], "page or console errors");
  await page.close();
}

async function toTwoPlayerBoard(page) {
  await h.tapObject(page, "VS Computer Button");
  await h.tapObject(page, "Computer 2 Players Button");
  await h.waitForLine(page, /^Turn: RED$/);
}

test("taps reach the board; a tap on the dice rolls it once and the turn passes on", async () => {
  // With this seed red's first roll is no six, so with every token in the yard the dice goes on.
  const page = await openGame("?seed=3");
  await toTwoPlayerBoard(page);
  const before = page.ludoLog.lines.length;
  await h.pause(1000);
  await h.tapObject(page, "DiceRoll");
  const roll = await h.waitForLine(page, /^Roll: RED [1-6]$/, 10000, before);
  const n = Number(roll.line.split(" ")[2]);
  assert.notEqual(n, 6, "the seed was chosen for a first roll below six");
  await h.waitForLine(page, /^Turn: GREEN$/, 10000, roll.index);
  // The computer plays green on its own, and the dice comes back to red.
  await h.waitForLine(page, /^Roll: GREEN [1-6]$/, 10000, roll.index);
  await h.waitForLine(page, /^Turn: RED$/, 15000, roll.index);
  // One tap is one press: red rolled once, not also for a synthesised mouse click.
  assert.equal(h.linesLike(page, /^Roll: RED/, before).length, 1);
  await finish(page);
});

test("a match of four computer colours plays on, and stands still while the page is hidden", async () => {
  const page = await openGame("?players=4&mode=computer&seed=7&autoplay");
  await h.pause(12000);
  const turns = h.linesLike(page, /^Turn: /);
  assert.ok(new Set(turns).size === 4, `all four colours had a turn: ${turns.join(", ")}`);

  await h.setHidden(page, true);
  await h.pause(300);
  const hiddenFrom = page.ludoLog.lines.length;
  await h.pause(4000);
  assert.deepEqual(h.linesLike(page, /^(Turn|Roll): /, hiddenFrom), [], "no frames ran while hidden");
  await h.setHidden(page, false);
  await h.waitForLine(page, /^(Turn|Roll): /, 10000, hiddenFrom);
  await finish(page);
});

test("a level chosen by a tap survives a reload and a browser restart", async () => {
  // A point inside each button, clear of its label.
  const looks = async (page) => {
    const [hard, easy] = [await h.whereIs(page, "Hard Button"), await h.whereIs(page, "Easy Button")];
    return { hard: await h.colourAt(page, hard[0] - 70, hard[1]), easy: await h.colourAt(page, easy[0] - 70, easy[1]) };
  };
  // The level buttons as the computer panel shows them, once drawn as `expected` or after 5 s.
  const chosen = async (page, expected) => {
    await h.tapObject(page, "VS Computer Button");
    let seen;
    for (const start = Date.now(); Date.now() - start < 5000; await h.pause(200)) {
      seen = await looks(page);
      if (JSON.stringify(seen) === JSON.stringify(expected)) break;
    }
    return seen;
  };
  let page = await openGame();
  await h.tapObject(page, "VS Computer Button");
  await h.tapObject(page, "Hard Button");
  await h.pause(300);
  const shown = await looks(page);
  assert.notDeepEqual(shown.hard, shown.easy, "the chosen level looks chosen");
  // The copy to the browser's storage follows the save at once.
  await page.waitForFunction(() => Module.ludoStorageCopies >= 1, { timeout: 5000 });
  await finish(page);

  page = await openGame();
  assert.deepEqual(await chosen(page, shown), shown, "after a reload");
  await finish(page);

  await browser.close();
  browser = await h.launch(profile);
  page = await openGame();
  assert.deepEqual(await chosen(page, shown), shown, "after a browser restart");
  await finish(page);
});

test("the history's back step opens the exit confirmation on the board, and NO closes it", async () => {
  const page = await openGame();
  await toTwoPlayerBoard(page);
  const panel = [200, 500];
  const board = await h.steadyColour(page, ...panel);
  await page.goBack();
  const asking = await h.changedColour(page, ...panel, board);
  assert.notDeepEqual(asking, board, "the confirmation covers the board");
  assert.ok(page.url().startsWith(server.url), "the back step did not leave the game");
  await h.tapObject(page, "No");
  assert.deepEqual(await h.settledColour(page, ...panel, board), board, "NO closed the confirmation");
  await finish(page);
});

// What is wrong with the four yards on the board shown: each yard's coloured band beside its
// tokens' white square, clear of the turn frame, looked at again for a while (frames come at the
// game's pace, slower on a loaded machine).
async function yardsWrong(page) {
  const yards = {
    red: { at: [82, 820], is: ([r, g, b]) => r > 150 && g < 110 && b < 110 },
    blue: { at: [82, 460], is: ([r, g, b]) => b > 150 && r < 110 },
    green: { at: [638, 460], is: ([r, g, b]) => g > 120 && r < 110 && b < 130 },
    yellow: { at: [638, 820], is: ([r, g, b]) => r > 180 && g > 140 && b < 110 },
  };
  let wrong;
  for (const start = Date.now(); Date.now() - start < 5000; await h.pause(200)) {
    wrong = [];
    for (const [name, yard] of Object.entries(yards)) {
      const colour = await h.colourAt(page, ...yard.at);
      if (!yard.is(colour)) wrong.push(`${name} yard at ${yard.at}: ${colour}`);
    }
    if (wrong.length === 0) break;
  }
  return wrong;
}

test("at phone size the board shows the four yards in their corners", async () => {
  const page = await openGame("?players=4&mode=friends&seed=1");
  await h.waitForLine(page, /^Turn: RED$/);
  assert.deepEqual(await yardsWrong(page), []);
  await finish(page);
});

test("a screen of pixel ratio 1, as a desktop browser's, shows the board too", async () => {
  const page = await h.openPhonePage(browser);
  await page.setViewport({ ...h.phone, deviceScaleFactor: 1 });
  await page.goto(server.url + "?players=4&mode=friends&seed=1");
  await h.waitForMenu(page);
  await h.waitForLine(page, /^Turn: RED$/);
  assert.deepEqual(await yardsWrong(page), []);
  await finish(page);
});

test("the menu waiting for a tap runs no frames and has no sound device open; a tap wakes it and opens one", async () => {
  const page = await openGame();
  await h.whereIs(page, "VS Computer Button");
  const frames = () => page.evaluate(() => Module._ludo_frames_run());
  // The audio rests after two quiet seconds; from then on nothing is due.
  await h.pause(2500);
  const before = await frames();
  await h.pause(3000);
  const ran = (await frames()) - before;
  assert.ok(ran <= 2, `${ran} frames ran in 3 s of waiting`);
  const audio = () => page.evaluate(() => Boolean(Module.SDL2 && Module.SDL2.audioContext));
  assert.equal(await audio(), false, "the first screen did not wait for the sound device");
  const tapped = Date.now();
  await h.tapObject(page, "VS Computer Button");
  assert.equal(await audio(), true, "the first tap opened the sound device");
  await h.whereIs(page, "Computer 2 Players Button", 1000);
  assert.ok(Date.now() - tapped < 1000, "the tap was answered within a second");
  await h.tapObject(page, "Computer 2 Players Button");
  await h.waitForLine(page, /^Turn: RED$/);
  await finish(page);
});

test("a bad address option is one console line, and the menu opens", async () => {
  const page = await openGame("?players=9&mode=computer");
  await h.waitForLine(page, /^Address options ignored: players=9 is not 2, 3 or 4\. Opening the menu\.$/);
  await h.pause(500);
  assert.deepEqual(h.linesLike(page, /^Turn: /), [], "no match started");
  assert.equal(h.linesLike(page, /Address options/).length, 1);
  await finish(page);
});

test("QUIT leaves no dead page: the page says the game ended, and a tap opens the menu again", async () => {
  const page = await openGame();
  const vsComputer = await h.whereIs(page, "VS Computer Button");
  const button = await h.steadyColour(page, ...vsComputer);
  await h.tapObject(page, "Quit Button");
  await page.waitForSelector("#ended:not([hidden])", { timeout: 5000 });
  await page.tap("#ended");
  await page.waitForSelector("#ended", { hidden: true, timeout: 5000 });
  assert.deepEqual(await h.settledColour(page, ...vsComputer, button), button, "the menu is drawn again");
  await toTwoPlayerBoard(page);
  await finish(page);
});

test("touches of one to five fingers, lifted or cancelled, raise no console error, and a tap still works", async () => {
  const page = await openGame();
  const cdp = await page.createCDPSession();
  // In the band above the letterboxed game, clear of every button.
  const fingers = (n, dy = 0) => Array.from({ length: n }, (_, i) => ({ x: 30 + 85 * i, y: 30 + dy, id: i }));
  const gestures = [];
  for (const end of ["touchEnd", "touchCancel"]) for (let n = 1; n <= 5; ++n) gestures.push({ n, end });
  for (const { n, end } of gestures) {
    // The fingers come down one by one, move together, and are all lifted or cancelled at once.
    for (let k = 1; k <= n; ++k) await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(k) });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(n, 25) });
    await cdp.send("Input.dispatchTouchEvent", { type: end, touchPoints: [] });
  }
  await h.pause(500);
  await toTwoPlayerBoard(page);
  await finish(page);
});

test("each copy of the site on one host starts with the server stopped, from its own offline copy", async () => {
  // Two copies at two paths, each of its own build; /beta/ then gets a newer build, which empties
  // /beta/'s older copies only.
  let betaBuild = "0000000000b1";
  const edit = (name, body) =>
    name === "/beta/sw.js" ? Buffer.from(String(body).replace(/const BUILD = "\w+"/, `const BUILD = "${betaBuild}"`)) : body;
  const sites = await h.serveSite(h.site, { under: ["/stable/", "/beta/"], edit });
  const [stable, beta] = sites.urls;
  const build = fs.readFileSync(`${h.site}/sw.js`, "utf8").match(/const BUILD = "(\w+)"/)[1];
  // Each cache of the origin: its name and which of the two pages it holds.
  const offlineCopies = (page) => page.evaluate(async (pages) => {
    const copies = [];
    for (const name of (await caches.keys()).sort()) {
      const cache = await caches.open(name);
      const holds = [];
      for (const p of pages) if (await cache.match(p)) holds.push(p);
      copies.push({ name, holds });
    }
    return copies;
  }, [stable, beta]);
  const copyOf = (copies, page) => copies.filter((c) => c.holds.includes(page)).map((c) => c.name);
  const open = async (url) => {
    const page = await h.openPhonePage(browser);
    await page.goto(url);
    await h.waitForMenu(page);
    // The worker claims the page once it has emptied the older copies.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    return page;
  };
  try {
    const stablePage = await open(stable);
    let betaPage = await open(beta);
    let copies = await offlineCopies(betaPage);
    const names = (page, b) => copyOf(copies, page).map((name) => name.includes(b));
    assert.deepEqual(names(stable, build), [true], `one copy of /stable/, of its build: ${JSON.stringify(copies)}`);
    assert.deepEqual(names(beta, betaBuild), [true], `one copy of /beta/, of its build: ${JSON.stringify(copies)}`);

    // Caches as builds before this one named them, one of each page.
    await betaPage.evaluate(async (pages) => {
      for (const [name, p] of [["ludo-00000000000a", pages[0]], ["ludo-00000000000b", pages[1]]])
        await (await caches.open(name)).put(p, new Response("an earlier build"));
    }, [stable, beta]);
    betaBuild = "0000000000b2";
    await betaPage.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing || registration.waiting;
      if (worker && worker.state !== "installed")
        await new Promise((resolve) => worker.addEventListener("statechange", () => worker.state !== "installing" && resolve()));
    });
    // The new build takes over once no page of /beta/ is open.
    await finish(betaPage);
    betaPage = await h.openPhonePage(browser);
    await betaPage.goto(beta);
    await h.waitForMenu(betaPage);
    for (const start = Date.now(); Date.now() - start < 20000; await h.pause(200)) {
      copies = await offlineCopies(betaPage);
      if (!copyOf(copies, beta).some((name) => !name.includes(betaBuild))) break;
    }
    assert.deepEqual(names(beta, betaBuild), [true], `only the new copy of /beta/: ${JSON.stringify(copies)}`);
    assert.deepEqual(names(stable, build), [true, false], `/stable/'s copies left to it: ${JSON.stringify(copies)}`);

    // Nothing answers on the loopback any more.
    await sites.close();
    for (const page of [stablePage, betaPage]) {
      await page.bringToFront();
      await page.reload();
      await h.waitForMenu(page);
      await toTwoPlayerBoard(page);
      await finish(page);
    }
  } finally {
    await sites.close();
  }
});

test("a first visit downloads each file of the site once, and a later start only checks for a new build", async () => {
  const sites = await h.serveSite();
  const context = await browser.createBrowserContext();
  try {
    // Opened with options: the browser keeps the page under that address.
    let page = await h.openPhonePage(context);
    await page.goto(sites.url + "?seed=3");
    await h.waitForMenu(page);
    await h.offlineReady(page);
    // Whatever the worker or the browser would still ask for.
    await h.pause(1500);
    const first = h.sentSince(sites.stats);
    const files = ["/", "/sw.js", ...fs.readdirSync(h.site).filter((f) => h.versioned.test(f)).map((f) => "/" + f)];
    const lines = first.requests.map((r) => `${r.status} ${r.path}`).join(", ");
    assert.deepEqual(Object.keys(first.perPath).sort(), files.sort(), `every file asked for: ${lines}`);
    assert.ok(Object.values(first.perPath).every((n) => n === 1), `each file once: ${lines}`);
    assert.ok(first.requests.every((r) => r.status === 200), lines);
    // Every file is in the offline copy: the worker took the page's own downloads.
    const missing = await page.evaluate(async (files) => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith(`ludo ${location.origin}/ `)));
      const absent = [];
      for (const f of files) if (f !== "/sw.js" && !(await cache.match(location.origin + f))) absent.push(f);
      return absent;
    }, files);
    assert.deepEqual(missing, [], "files missing from the offline copy");
    await finish(page);

    // A later start, the server up: the page and its files come from the offline copy, and the
    // browser asks only whether the page or its worker changed.
    const from = sites.stats.requests.length;
    page = await h.openPhonePage(context);
    await page.goto(sites.url);
    await h.waitForMenu(page);
    await h.offlineReady(page);
    await h.pause(1500);
    const later = h.sentSince(sites.stats, from);
    const checks = later.requests.map((r) => `${r.status} ${r.path}`).join(", ");
    assert.ok(later.requests.every((r) => ["/", "/sw.js"].includes(r.path) && r.status === 304),
              `only checks, answered "not changed": ${checks}`);
    assert.equal(later.bytes, 0, checks);
    await finish(page);
  } finally {
    await context.close();
    await sites.close();
  }
});

test("a new build downloads only the files it changed, and takes over from the old copy", async () => {
  // Build B: build A's files with another ludo.js, so another page and another worker.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "ludo-builds-"));
  fs.cpSync(h.site, folder, { recursive: true });
  const script = fs.readdirSync(h.site).find((f) => /^ludo\.[0-9a-f]{12}\.js$/.test(f));
  const scriptB = fs.readFileSync(path.join(h.site, script), "utf8") + "\n// build B\n";
  const sha = (text) => crypto.createHash("sha256").update(text).digest("hex");
  const nameB = `ludo.${sha(scriptB).slice(0, 12)}.js`;
  fs.writeFileSync(path.join(folder, nameB), scriptB);
  const pageB = fs.readFileSync(path.join(h.site, "index.html"), "utf8").replace(`"${script}"`, `"${nameB}"`);
  const workerA = fs.readFileSync(path.join(h.site, "sw.js"), "utf8");
  const filesA = JSON.parse(workerA.match(/const FILES = (\{[^}]*\});/)[1]);
  const filesB = { ...filesA, "./": sha(pageB), [nameB]: sha(scriptB) };
  delete filesB[script];
  const workerB = workerA.replace(/const BUILD = "\w+";/, 'const BUILD = "00000000000b";')
                         .replace(/const FILES = \{[^}]*\};/, `const FILES = ${JSON.stringify(filesB)};`);
  let build = "A";
  const edit = (name, body) => (build === "A" ? body : name === "/index.html" || name === "/" ? Buffer.from(pageB)
                                                    : name === "/sw.js" ? Buffer.from(workerB) : body);
  const sites = await h.serveSite(folder, { edit });
  const context = await browser.createBrowserContext();
  try {
    let page = await h.openPhonePage(context);
    await page.goto(sites.url);
    await h.waitForMenu(page);
    await h.offlineReady(page);
    const copiesA = await page.evaluate(() => caches.keys());

    build = "B";
    const from = sites.stats.requests.length;
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing || registration.waiting;
      if (worker && worker.state !== "installed")
        await new Promise((resolve) => worker.addEventListener("statechange", () => worker.state !== "installing" && resolve()));
    });
    const update = h.sentSince(sites.stats, from);
    const asked = update.requests.map((r) => `${r.status} ${r.path}`).sort();
    assert.deepEqual(asked, ["200 /", `200 /${nameB}`, "200 /sw.js"], "the new worker, page and script only");
    await finish(page);

    // With no page of the old build open, the new build takes over: its page, its copy only.
    page = await h.openPhonePage(context);
    await page.goto(sites.url);
    await h.waitForMenu(page);
    let copies;
    for (const start = Date.now(); Date.now() - start < 20000; await h.pause(200)) {
      copies = await page.evaluate(() => caches.keys());
      if (copies.length === 1 && copies[0].endsWith(" 00000000000b")) break;
    }
    assert.equal(copiesA.length, 1, `one copy of build A: ${copiesA}`);
    assert.deepEqual(copies, [copiesA[0].replace(/ \w+$/, " 00000000000b")], "build B's copy in place of A's");
    assert.ok(await page.evaluate((n) => document.querySelector(`script[src="${n}"]`) !== null, nameB), "build B's page");
    await finish(page);
  } finally {
    await context.close();
    await sites.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

// A page that holds still right after the frame that printed the `count`th "Turn:" line (the
// first is the match's start, each later one a hand-over of the dice, where the match is kept).
async function openHeldAtTurn(count, query, context = browser) {
  const page = await h.openPhonePage(context);
  await h.holdAtLine(page, /^Turn: /, count);
  await page.goto(server.url + query);
  return page;
}

const lastTurn = (page) => h.linesLike(page, /^Turn: /).at(-1);

test("a match left with the browser closed opens again from the menu's CONTINUE: its board and its rolls", async () => {
  // With this seed every colour brings a token out on a six at once; the tenth hand-over gives
  // the dice to blue, a computer colour, after red moved: all four colours have tokens on the
  // track and no pad shows "NO MOVE".
  let page = await openHeldAtTurn(11, "?players=4&mode=computer&seed=1873&autoplay");
  await h.waitHeld(page, 120000);
  const saved = lastTurn(page);
  assert.equal(saved, "Turn: BLUE", "the seed hands the dice to blue there");
  const left = await h.steadyCanvasShot(page);
  const leftPlaces = await h.tokenPlaces(page);
  assert.equal(Object.values(leftPlaces).filter(Boolean).length, 16, "every token is found by its name");
  await h.storageSettled(page);
  // From here the page no longer reaches the browser's storage, as if the browser had died at
  // this hand-over, and plays on to show what the match does next without an interruption.
  await page.evaluate(() => {
    Module.ludoSyncStorage = () => {};
  });
  const from = page.ludoLog.lines.length;
  await h.setHidden(page, false);
  await h.waitForLine(page, /^Turn: RED$/, 30000, from);
  const goesOn = [saved, ...h.linesLike(page, /^(Turn|Roll): /, from)];
  await finish(page);

  await browser.close();
  browser = await h.launch(profile);
  page = await openHeldAtTurn(1, "");
  await h.waitForMenu(page);
  await h.whereIs(page, "VS Computer Button");
  assert.ok(await h.isShown(page, "Continue Button"), "the menu offers CONTINUE");
  assert.ok(!(await h.isShown(page, "Title Picture")), "in place of the title picture");
  const before = page.ludoLog.lines.length;
  await h.tapObject(page, "Continue Button");
  // Held on the board's first frame: the dice waits for blue there, as it did when it was left.
  await h.waitHeld(page, 20000);
  const shown = await h.steadyCanvasShot(page);
  assert.deepEqual(await h.tokenPlaces(page), leftPlaces, "every token on the square it was left on");
  // The board as drawn (the pads' last rolls, the colour to roll), where both shots caught it.
  const drawn = (await h.shotShowsSomething(page, left)) && (await h.shotShowsSomething(page, shown));
  const back = drawn ? await h.shotDifference(page, left, shown) : { pixels: 0 };
  if (back.pixels) {
    const kept = h.keepShots({ left, shown });
    assert.fail(`the board differs from the one left in ${back.pixels} pixels, in ${back.box}; shots in ${kept}`);
  }
  await h.setHidden(page, false);
  const first = await h.waitForLine(page, /^Turn: /, 10000, before);
  assert.equal(first.line, saved, "the colour to roll is the one saved");
  // The dice are part of what is kept: the same rolls as without the interruption.
  await h.waitForLine(page, /^Turn: RED$/, 30000, first.index + 1);
  assert.deepEqual(h.linesLike(page, /^(Turn|Roll): /, before), goesOn);
  await finish(page);
});

test("a continued match plays itself to its end, and then the menu offers CONTINUE no more", async () => {
  // Two colours and a seed whose match is one of the shortest (under five minutes). It is left
  // at its fifth hand-over, before the automatic player has had a choice to make, so with the same
  // seed that player goes on as it would have.
  let page = await openHeldAtTurn(6, "?players=2&mode=computer&seed=87136&autoplay");
  await h.waitHeld(page);
  const saved = lastTurn(page);
  await h.storageSettled(page);
  await finish(page);

  page = await openGame("?continue&autoplay&seed=87136");
  assert.equal((await h.waitForLine(page, /^Turn: /)).line, saved, "the saved match goes on");
  await h.waitForLine(page, /^Turn: NONE$/, 10 * 60000);
  await h.whereIs(page, "GameCompletedScreen");
  await h.storageSettled(page);

  // With the match-end screen still open, a visit in another tab finds nothing to continue.
  const visit = await openGame();
  await h.whereIs(visit, "VS Computer Button");
  assert.ok(!(await h.isShown(visit, "Continue Button")), "no CONTINUE in the browser's storage");
  await finish(visit);

  await page.bringToFront();
  await h.tapObject(page, "Menu");
  await h.whereIs(page, "VS Computer Button");
  assert.ok(!(await h.isShown(page, "Continue Button")), "no CONTINUE after the match ended");
  assert.ok(await h.isShown(page, "Title Picture"), "the title picture is back");
  await finish(page);
});

// Browsers that keep nothing: the page reports it in one line, and the match is kept for the visit.
const withoutStorage = [
  ["refuses to open its storage, as some private windows do", () => {
    IDBFactory.prototype.open = () => {
      throw new DOMException("The operation is insecure.", "SecurityError");
    };
  }],
  ["has no IndexedDB at all", () => {
    delete window.indexedDB;
  }],
];

for (const [browserThat, fixture] of withoutStorage)
  test(`in a browser that ${browserThat}, the match is kept for the visit`, async () => {
    const context = await browser.createBrowserContext();
    const page = await h.openPhonePage(context);
    await page.evaluateOnNewDocument(fixture);
    await page.goto(server.url + "?players=4&mode=computer&seed=1873&autoplay");
    await h.waitForLine(page, /^Browser storage cannot be opened/);
    // A few hand-overs in, back to the menu by the back gesture and YES.
    await h.waitForLine(page, /^Turn: BLUE$/);
    await page.goBack();
    await h.tapObject(page, "Yes");
    await h.whereIs(page, "VS Computer Button");
    const saved = lastTurn(page);
    assert.ok(await h.isShown(page, "Continue Button"), "the menu offers the match of this visit");
    const from = page.ludoLog.lines.length;
    await h.tapObject(page, "Continue Button");
    assert.equal((await h.waitForLine(page, /^Turn: /, 10000, from)).line, saved, "the match goes on");
    assert.equal(h.linesLike(page, /storage/i).length, 1, "one line about the storage");

    // The visit ends with the page: the next one has no match to continue.
    await page.goto(server.url);
    await h.waitForMenu(page);
    await h.whereIs(page, "VS Computer Button");
    assert.ok(!(await h.isShown(page, "Continue Button")), "nothing kept past the visit");
    await finish(page);
    await context.close();
  });

// In the page: writes to IndexedDB go wrong while `window.ludoWrites` says so. "abort": each
// request of a write succeeds, then the write is aborted, as when a full quota refuses its commit;
// "hang": the write's completion never reaches the page. `window.ludoSpoilt` counts those writes.
function spoilWrites() {
  window.ludoWrites = "ok";
  window.ludoSpoilt = 0;
  const spoilt = new WeakMap();
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
    const t = transaction.call(this, stores, mode, ...rest);
    if (mode !== "readwrite" || window.ludoWrites === "ok") return t;
    ++window.ludoSpoilt;
    if (window.ludoWrites === "hang") Object.defineProperty(t, "oncomplete", { set() {}, get: () => null });
    else spoilt.set(t, { pending: 0 });
    return t;
  };
  for (const method of ["put", "delete"]) {
    const call = IDBObjectStore.prototype[method];
    IDBObjectStore.prototype[method] = function (...args) {
      const request = call.apply(this, args);
      const write = spoilt.get(this.transaction);
      if (write) {
        ++write.pending;
        request.addEventListener("success", () => {
          if (--write.pending === 0) this.transaction.abort();
        });
      }
      return request;
    };
  }
}

// The settings file as the page's file system holds it.
const settingsText = (page) => page.evaluate(() => {
  const find = (dir) => {
    for (const name of Module.FS.readdir(dir).filter((n) => n !== "." && n !== "..")) {
      const path = `${dir}/${name}`;
      const found = Module.FS.isDir(Module.FS.stat(path).mode) ? find(path) : name === "settings.txt" && path;
      if (found) return found;
    }
    return null;
  };
  const file = find("/libsdl");
  return file && Module.FS.readFile(file, { encoding: "utf8" });
});

for (const [that, writes] of [["is refused at its commit (as with a full quota)", "abort"], ["never answers", "hang"]])
  test(`a copy to the browser's storage that ${that} is reported once, and the next save is copied`, async () => {
    const context = await browser.createBrowserContext();
    const page = await h.openPhonePage(context);
    await page.evaluateOnNewDocument(spoilWrites);
    await page.goto(server.url);
    await h.waitForMenu(page);
    await h.tapObject(page, "VS Computer Button");
    await h.storageSettled(page);
    await page.evaluate((w) => { window.ludoWrites = w; }, writes);
    await h.tapObject(page, "Hard Button");
    await h.waitForLine(page, /^Browser storage could not be written/, 15000);
    // A second spoilt copy is not reported again.
    await h.tapObject(page, "Medium Button");
    await page.waitForFunction(() => window.ludoSpoilt >= 2, { timeout: 15000 });
    const copies = await page.evaluate(() => Module.ludoStorageCopies || 0);
    await page.evaluate(() => { window.ludoWrites = "ok"; });
    await h.tapObject(page, "Easy Button");
    await page.waitForFunction((n) => Module.ludoStorageCopies > n, { timeout: 20000 }, copies);
    const kept = await settingsText(page);
    assert.equal(h.linesLike(page, /^Browser storage could not be written/).length, 1, "reported once");
    await finish(page);

    // As after a restart: the page reads the browser's storage again.
    const next = await h.openPhonePage(context);
    await next.goto(server.url);
    await h.waitForMenu(next);
    assert.equal(await settingsText(next), kept, "the last level chosen is the one kept");
    await finish(next);
    await context.close();
  });
