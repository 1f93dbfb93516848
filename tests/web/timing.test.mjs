// A match's timings on a slow phone: with the page's processor throttled four times through the
// DevTools protocol, a four-colour computer match still takes its specified times. The game's
// clock keeps to real time however late the frames come, and every timed step shows in the first
// frame at or after its due time (within a frame, whatever the frame rate): the computer's 0.5 s
// wait before it rolls, the dice tumbling through its faces for 0.64 s, the second before the
// rolled colour moves.
//
// The page's hook Module.ludoFrame (src/runtime/sdl/sdl_runtime.cpp) tells the test the game's
// clock of every frame and the areas that frame drew; the "Turn:" and "Roll:" lines
// (src/web/turn_log.cpp) and the match's "Game Start" line say in which frame each step came.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import * as h from "./harness.mjs";

const kRate = 4;
const kSeconds = 20;
const kFrame = 1 / 30;
// Waits are counted in 1/30 s steps of doubles: a due time may be missed by rounding alone.
const kRounding = 1e-6;

let server, profile, browser;

before(async () => {
  ({ server, profile, browser } = await h.startSession());
});

after(() => h.endSession({ server, profile, browser }));

// In the page, before its scripts: every frame's clock, the time it ended on the page's own
// clock, the areas it drew and where the dice was then; every console line with the frame it
// came in (the frame whose hook is called next).
function recordFrames() {
  const times = (window.ludoTimes = { lines: [], frames: [] });
  const log = console.log;
  console.log = function (...args) {
    times.lines.push({ text: String(args[0]), frame: times.frames.length });
    return log.apply(console, args);
  };
  function ludoFrame(clock, areas) {
    const frame = { clock, real: performance.now() / 1000, areas };
    if (areas.length) {
      const at = Module.ccall("ludo_where", "string", ["string"], ["DiceRoll"]);
      frame.dice = at ? at.split(" ").map(Number) : null;
    }
    times.frames.push(frame);
  }
  // The page makes its own Module (index.html) before the game's script reads it: the hook is
  // added to whichever object becomes Module.
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (value) => { module = Object.assign(value, { ludoFrame }); },
  });
}

// In the page: the canvas's pixels as WebGL holds them.
function readCanvas() {
  const gl = document.getElementById("canvas").getContext("webgl");
  const pixels = new Uint8Array(gl.drawingBufferWidth * gl.drawingBufferHeight * 4);
  gl.readPixels(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  return pixels;
}

const within = (point, [x, y, w, hh]) => point[0] >= x && point[0] <= x + w && point[1] >= y && point[1] <= y + hh;
const ms = (s) => `${(s * 1000).toFixed(1)} ms`;

test("with the processor four times slower, a computer match keeps its timings to the frame", async (t) => {
  const page = await h.openPhonePage(browser);
  await page.evaluateOnNewDocument(recordFrames);
  await page.goto(server.url + "?players=4&mode=computer&seed=7&autoplay");
  await h.waitForMenu(page);
  // The page loads at full speed; the match from its first frame on is throttled.
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: kRate });
  const from = await page.evaluate(() => window.ludoTimes.frames.length);
  await h.pause(kSeconds * 1000);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  const { lines, frames } = await page.evaluate(() => window.ludoTimes);
  assert.deepEqual(page.ludoLog.errors, [], "page or console errors");
  await page.close();

  const throttled = frames.slice(from);
  const span = throttled.at(-1).clock - throttled[0].clock;
  const gaps = throttled.slice(1).map((f, i) => f.clock - throttled[i].clock).sort((a, b) => a - b);
  t.diagnostic(`${throttled.length} frames in ${span.toFixed(1)} s (${(throttled.length / span).toFixed(1)}/s); ` +
               `gaps: median ${ms(gaps[gaps.length >> 1])}, longest ${ms(gaps.at(-1))}`);

  // The clock is real time, not a count of frames: over the whole stretch it neither falls
  // behind nor runs ahead of the page's own clock by a frame. Each frame ends some way after
  // the moment its clock was read; the least of those ways at either end is the clock's offset.
  const offset = (some) => Math.min(...some.map((f) => f.real - f.clock));
  const drift = offset(throttled.slice(-30)) - offset(throttled.slice(0, 30));
  t.diagnostic(`the game's clock against the page's over ${span.toFixed(1)} s: ${ms(drift)}`);
  assert.ok(Math.abs(drift) <= kFrame, `the game's clock drifted ${ms(drift)} from real time in ${span.toFixed(1)} s`);

  // Frame index of the first frame at or after `due` (a clock time), from frame `start` on.
  const firstAt = (due, start) => {
    for (let i = start; i < frames.length; ++i) if (frames[i].clock >= due - kRounding) return i;
    return -1;
  };
  const lateness = { wait: [], dice: [], move: [] };
  const inWindow = (i) => i >= from && i < frames.length;
  const check = (kind, what, due, at, start) => {
    const expected = firstAt(due, start);
    assert.equal(at, expected, `${what}: in the frame at ${frames[at]?.clock.toFixed(4)} s, not the first frame at or ` +
                               `after its due time ${due.toFixed(4)} s (${frames[expected]?.clock.toFixed(4)} s)`);
    lateness[kind].push(frames[at].clock - due);
  };

  for (let i = 0; i < lines.length; ++i) {
    const line = lines[i];
    if (!inWindow(line.frame)) continue;
    const next = lines.slice(i + 1).find((l) => /^(Turn|Roll): |^Game Start$/.test(l.text));
    if (!next || !inWindow(next.frame)) continue;
    // The dice handed to a computer colour: it rolls 0.5 s later.
    const turn = /^Turn: (GREEN|BLUE|YELLOW)$/.exec(line.text);
    if (turn && next.text.startsWith(`Roll: ${turn[1]} `))
      check("wait", `${turn[1]}'s roll`, frames[line.frame].clock + 0.5, next.frame, line.frame);
    // A computer colour's roll (red's pad may pulse on, redrawn with its dice every frame).
    if (!/^Roll: (GREEN|BLUE|YELLOW) /.test(line.text) || next.text !== "Game Start") continue;
    const rolled = frames[line.frame].clock;
    // The dice shows a new face every 0.08 s, its eighth step the face rolled; each face is drawn
    // in the first frame at or after its due time (a frame so late that two are due shows both).
    const diceDrawn = (k) => frames[k].dice && frames[k].areas.some((a) => within(frames[k].dice, a));
    let last = line.frame;
    for (let step = 0; step <= 8; ++step) {
      const due = rolled + step * Math.fround(0.08);
      const k = firstAt(due, line.frame);
      assert.ok(k >= 0 && k < next.frame, `${line.text}: the dice's step ${step} came only after the offer`);
      assert.ok(diceDrawn(k), `${line.text}: the dice's step ${step}, due at ${due.toFixed(4)} s, is not drawn in ` +
                              `the first frame at or after it (${frames[k].clock.toFixed(4)} s)`);
      if (step === 8) lateness.dice.push(frames[k].clock - due);
      last = k;
    }
    for (let k = last + 1; k < next.frame; ++k)
      assert.ok(!diceDrawn(k), `${line.text}: the dice was drawn again at ${frames[k].clock.toFixed(4)} s, after its ` +
                               `last face (due ${(rolled + 8 * Math.fround(0.08)).toFixed(4)} s)`);
    // A second after the roll the rolled colour's tokens are offered (or the dice goes on).
    check("move", `${line.text}: the offer`, rolled + 1.0, next.frame, line.frame);
  }
  const summary = (values) =>
    values.length ? `${values.length}, late by ${ms(Math.min(...values))} to ${ms(Math.max(...values))}` : "none";
  t.diagnostic(`computer's 0.5 s waits: ${summary(lateness.wait)}`);
  t.diagnostic(`dice animations of 0.64 s: ${summary(lateness.dice)}`);
  t.diagnostic(`1 s waits from roll to offer: ${summary(lateness.move)}`);
  assert.ok(lateness.wait.length >= 3, `only ${lateness.wait.length} computer rolls were timed`);
  assert.ok(lateness.dice.length >= 4, `only ${lateness.dice.length} dice animations were timed`);
});

test("a match's frames draw only what changed, and the board drawn a piece at a time is the board drawn whole", async () => {
  const page = await h.openPhonePage(browser);
  await page.evaluateOnNewDocument(recordFrames);
  await page.evaluateOnNewDocument(`window.readCanvas = ${readCanvas}`);
  // Held right after the frame that handed the dice to a computer colour for the sixth time: the
  // board then waits half a second for that colour's roll, with nothing moving.
  await h.holdAtLine(page, /^Turn: (GREEN|BLUE|YELLOW)$/, 6);
  await page.goto(server.url + "?players=4&mode=computer&seed=7&autoplay");
  await h.waitForMenu(page);
  await h.waitHeld(page);
  // The canvas keeps its pixels between frames, so a frame may draw only what changed.
  const keeps = await page.evaluate(
    () => document.getElementById("canvas").getContext("webgl").getContextAttributes().preserveDrawingBuffer);
  assert.equal(keeps, true, "the page's canvas keeps its drawing buffer");
  const frames = await page.evaluate(() => window.ludoTimes.frames);
  const drawn = frames.slice(1).filter((f) => f.areas.length);
  const share = (f) => f.areas.reduce((s, [, , w, hh]) => s + w * hh, 0) / (720 * 1280);
  const small = drawn.filter((f) => share(f) < 0.25).length;
  assert.ok(drawn.length >= 30, `only ${drawn.length} frames drew`);
  assert.ok(small >= 0.9 * drawn.length, `only ${small} of ${drawn.length} frames drew less than a quarter of the canvas`);

  // What the held frame shows, put together from what each frame changed, read from the canvas
  // itself (which it keeps)...
  await page.evaluate(() => { window.ludoPieces = readCanvas(); });
  // ...and the same board drawn whole: shown again, the page draws everything in its next
  // frame, still within the colour's wait.
  const before = await page.evaluate(() => window.ludoTimes.frames.length);
  const linesBefore = page.ludoLog.lines.length;
  await h.setHidden(page, false);
  await page.waitForFunction((n) => window.ludoTimes.frames.slice(n).some((f) => f.areas.length), { polling: 5 }, before);
  await h.setHidden(page, true);
  const redrawn = await page.evaluate((n) => window.ludoTimes.frames.slice(n), before);
  assert.ok(redrawn.some((f) => share(f) > 0.99), "shown again, the page drew its whole canvas");
  assert.deepEqual(h.linesLike(page, /^(Turn|Roll): /, linesBefore), [], "nothing happened in the match meanwhile");
  const difference = await page.evaluate(() => {
    const [a, b] = [window.ludoPieces, readCanvas()];
    let count = 0;
    for (let i = 0; i < a.length; i += 4) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
    return { count, size: a.length / 4, shows: a.some((v, i) => i % 4 !== 3 && v !== 0) };
  });
  assert.ok(difference.shows, "the canvas shows the board");
  assert.equal(difference.count, 0, `of ${difference.size} pixels, ${difference.count} differ between the board drawn ` +
                                    "a piece at a time and drawn whole");
  assert.deepEqual(page.ludoLog.errors, [], "page or console errors");
  await page.close();
});
