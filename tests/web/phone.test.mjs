// The browser build played as a phone: taps through the menu to the board, the dice, a match
// that plays itself, the stored level across reloads and browser restarts, the back gesture,
// the board's layout at phone size and a bad address. No test may see a page or console error.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import * as h from "./harness.mjs";

let server, profile, browser;

before(async () => {
  assert.ok(fs.existsSync(`${h.site}/ludo.wasm`), `no site in ${h.site}: run scripts/web --build`);
  server = await h.serveSite();
  profile = h.freshProfile();
  browser = await h.launch(profile);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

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

  const setHidden = (hidden) =>
    page.evaluate((hidden) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
      Object.defineProperty(document, "visibilityState", { configurable: true,
                                                            get: () => (hidden ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  await setHidden(true);
  await h.pause(300);
  const hiddenFrom = page.ludoLog.lines.length;
  await h.pause(4000);
  assert.deepEqual(h.linesLike(page, /^(Turn|Roll): /, hiddenFrom), [], "no frames ran while hidden");
  await setHidden(false);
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

test("at phone size the board shows the four yards in their corners", async () => {
  const page = await openGame("?players=4&mode=friends&seed=1");
  await h.waitForLine(page, /^Turn: RED$/);
  // In each yard's coloured band beside its tokens' white square, clear of the turn frame.
  const yards = {
    red: { at: [82, 820], is: ([r, g, b]) => r > 150 && g < 110 && b < 110 },
    blue: { at: [82, 460], is: ([r, g, b]) => b > 150 && r < 110 },
    green: { at: [638, 460], is: ([r, g, b]) => g > 120 && r < 110 && b < 130 },
    yellow: { at: [638, 820], is: ([r, g, b]) => r > 180 && g > 140 && b < 110 },
  };
  // Frames come at the game's pace, slower on a loaded machine: look again for a while.
  let wrong;
  for (const start = Date.now(); Date.now() - start < 5000; await h.pause(200)) {
    wrong = [];
    for (const [name, yard] of Object.entries(yards)) {
      const colour = await h.colourAt(page, ...yard.at);
      if (!yard.is(colour)) wrong.push(`${name} yard at ${yard.at}: ${colour}`);
    }
    if (wrong.length === 0) break;
  }
  assert.deepEqual(wrong, []);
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

test("after one visit the game starts offline, from the offline copy of this build", async () => {
  const page = await openGame();
  const cache = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return (await caches.keys()).filter((name) => name.startsWith("ludo-"));
  });
  const build = fs.readFileSync(`${h.site}/sw.js`, "utf8").match(/const CACHE = "([^"]+)"/)[1];
  assert.deepEqual(cache, [build], "one offline copy, named after this build");
  await page.setOfflineMode(true);
  await page.reload();
  await h.waitForMenu(page);
  await h.tapObject(page, "VS Computer Button");
  await h.tapObject(page, "Computer 2 Players Button");
  await h.waitForLine(page, /^Turn: RED$/);
  await page.setOfflineMode(false);
  await finish(page);
});
