// The page for a low-sighted player and a screen reader: the page may be zoomed and taps still
// reach the button under the finger, and the live region says each roll, offer, move and turn.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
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

// A point of the game's canvas on the page, in CSS pixels of the page's layout: where a touch
// on it reports itself, zoomed or not.
function onPage(x, y) {
  const scale = Math.min(h.phone.width / 720, h.phone.height / 1280);
  const left = (h.phone.width - 720 * scale) / 2, top = (h.phone.height - 1280 * scale) / 2;
  return [left + x * scale, top + y * scale];
}

test("the page may be zoomed, and a tap on the zoomed page lands on the button under it", async () => {
  const page = await openGame();
  const viewport = await page.$eval('meta[name="viewport"]', (m) => m.content);
  assert.doesNotMatch(viewport, /user-scalable\s*=\s*no|maximum-scale\s*=\s*1\b/);

  // Zoomed by half again, the page shows its top left, and VS FRIENDS is in sight.
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setPageScaleFactor", { pageScaleFactor: 1.5 });
  await page.waitForFunction(() => visualViewport.scale > 1.4, { timeout: 10000 });
  const [px, py] = onPage(...(await h.whereIs(page, "VS Friends Button")));
  const v = await page.evaluate(() => ({ x: visualViewport.offsetLeft, y: visualViewport.offsetTop,
                                         w: visualViewport.width, h: visualViewport.height }));
  assert.ok(px > v.x && px < v.x + v.w && py > v.y && py < v.y + v.h, `VS FRIENDS out of sight: ${px}, ${py}`);
  // A finger on it: the browser reports the touch at that point of the page.
  await page.touchscreen.tap(px, py);
  await page.waitForFunction(() => Module.ccall("ludo_where", "string", ["string"], ["Friends 2 Players Button"]) !== "",
                             { timeout: 10000 });
  assert.equal(await h.isShown(page, "Computer 2 Players Button"), false, "the tap chose friends");
  await finish(page);
});

test("the live region says each roll, offer, move and turn of a match as it is played", async () => {
  const page = await h.openPhonePage(browser);
  const said = [];
  // Every sentence, as a screen reader hears it, from the page's start (the region keeps only the
  // last few, and the match's first roll may come before any later look).
  await page.exposeFunction("ludoHeard", (s) => said.push(s));
  await page.evaluateOnNewDocument(() => {
    document.addEventListener("DOMContentLoaded", () => {
      new MutationObserver((changes) => {
        for (const c of changes) for (const n of c.addedNodes) window.ludoHeard(n.textContent);
      }).observe(document.getElementById("announcer"), { childList: true });
    });
  });
  await page.goto(server.url + "?players=2&mode=computer&seed=3&autoplay");
  await h.waitForMenu(page);
  const region = await page.$eval("#announcer", (e) => [e.getAttribute("aria-live"), e.getAttribute("role")]);
  assert.deepEqual(region, ["polite", "log"]);
  await h.waitForLine(page, /^Roll: GREEN [1-6]$/, 30000);
  await h.waitForLine(page, /^Turn: RED$/, 30000, page.ludoLog.lines.findIndex((l) => /^Roll: GREEN/.test(l)));
  const rolls = h.linesLike(page, /^Roll: /).map((l) => l.split(" "));
  const spoken = rolls.map(([, colour, n]) => `${colour[0]}${colour.slice(1).toLowerCase()} rolled ${n}.`);
  for (const s of spoken) assert.ok(said.includes(s), `"${s}" not said; said:\n${said.join("\n")}`);
  assert.ok(said.some((s) => /^Green's turn: the computer rolls\.$/.test(s)), said.join("\n"));
  assert.ok(said.some((s) => /^Your turn, Red: tap the dice\.$/.test(s)), said.join("\n"));
  assert.ok(said.some((s) => /^(Red|Green) (may move token [IV]+( or [IV]+)*|has no move)\.$/.test(s)), said.join("\n"));
  const text = await page.$eval("#announcer", (e) => e.textContent);
  assert.ok(text.length > 0, "the region holds the last sentences");
  await finish(page);
});
