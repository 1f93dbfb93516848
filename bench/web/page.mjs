// The browser build's figures beside a floor page, in one headless chromium as a phone: bytes
// on first load (gzipped), time to the first drawn frame, script and task time per second while
// waiting on the menu and during a four-colour computer match, and memory after a long match.
// Run through scripts/web --bench; LUDO_WEB_BENCH_SOAK sets the long match's seconds (300).
import path from "node:path";
import fs from "node:fs";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import * as h from "../../tests/web/harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const soakSeconds = Number(process.env.LUDO_WEB_BENCH_SOAK || 300);
const sampleSeconds = Number(process.env.LUDO_WEB_BENCH_SAMPLE || 10);

const game = await h.serveSite(h.site);
const floor = await h.serveSite(here);
const profile = h.freshProfile();
const browser = await h.launch(profile);

async function metrics(page) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const read = async () => Object.fromEntries((await session.send("Performance.getMetrics")).metrics
                                               .map((m) => [m.name, m.value]));
  return read;
}

// Script and task seconds per wall second over the next `seconds`.
async function busy(read, seconds) {
  const a = await read();
  await h.pause(seconds * 1000);
  const b = await read();
  const wall = b.Timestamp - a.Timestamp;
  return { script: (b.ScriptDuration - a.ScriptDuration) / wall, task: (b.TaskDuration - a.TaskDuration) / wall };
}

async function open(url) {
  const page = await h.openPhonePage(browser);
  const files = [];
  page.on("response", (r) => files.push(new URL(r.url()).pathname));
  const read = await metrics(page);
  await page.goto(url);
  await h.waitForMenu(page);
  const firstFrame = await page.evaluate(() => performance.getEntriesByName("ludo-first-frame")[0].startTime);
  return { page, read, files, firstFrame };
}

function sizes(root, files) {
  let raw = 0, gz = 0;
  for (const name of new Set(files)) {
    const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
    if (!fs.existsSync(file)) continue;
    const body = fs.readFileSync(file);
    raw += body.length;
    gz += zlib.gzipSync(body, { level: 9 }).length;
  }
  return { raw, gz };
}

const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
const ms = (x) => x.toFixed(0) + " ms";
const per = (x) => (x * 1000).toFixed(1) + " ms/s";
const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) + "x" : "n/a");
const verdict = (ok) => (ok ? "meets" : "MISSES");
const rows = [];
const row = (what, value, goal, ok) => rows.push(`${what.padEnd(44)} ${value.padEnd(34)} goal ${goal.padEnd(22)} ${verdict(ok)}`);

// Each page alone in the browser: a page behind another gets no animation frames.
const floorPage = await open(floor.url + "floor.html");
await h.pause(2000);
const floorIdle = await busy(floorPage.read, sampleSeconds);
await floorPage.page.close();

// First load on a fresh profile: nothing cached, no offline copy yet.
const menu = await open(game.url);
const load = sizes(h.site, menu.files);
row("bytes on first load (gzipped)", `${mb(load.gz)} (${mb(load.raw)} as sent)`, "<= 1.00 MB", load.gz <= 1e6);
row("navigation to first drawn frame", `${ms(menu.firstFrame)} (floor ${ms(floorPage.firstFrame)})`, "<= floor + 300 ms",
    menu.firstFrame <= floorPage.firstFrame + 300);

// Waiting on the menu.
await h.pause(2000);
const menuIdle = await busy(menu.read, sampleSeconds);
row("script time per second, menu", `${per(menuIdle.script)} (floor ${per(floorIdle.script)}, ${ratio(menuIdle.script, floorIdle.script)})`,
    "<= 1.0x floor", menuIdle.script <= floorIdle.script);
row("task time per second, menu", `${per(menuIdle.task)} (floor ${per(floorIdle.task)}, ${ratio(menuIdle.task, floorIdle.task)})`,
    "<= 1.0x floor", menuIdle.task <= floorIdle.task);
await menu.page.close();

const match = await open(game.url + "?players=4&mode=computer&seed=7&autoplay");
await h.pause(2000);
const matchBusy = await busy(match.read, sampleSeconds);
row("script time per second, 4-colour match", `${per(matchBusy.script)} (${ratio(matchBusy.script, floorIdle.script)} floor)`,
    "<= 2.0x floor", matchBusy.script <= 2 * floorIdle.script);
row("task time per second, 4-colour match", `${per(matchBusy.task)} (${ratio(matchBusy.task, floorIdle.task)} floor)`,
    "<= 2.0x floor", matchBusy.task <= 2 * floorIdle.task);

// Memory: after 30 s of play, then after the whole soak; a finished match is played again.
const memory = async () => {
  const m = await match.read();
  const wasm = await match.page.evaluate(() => (typeof wasmMemory !== "undefined" ? wasmMemory.buffer.byteLength : 0));
  return { heap: m.JSHeapUsedSize, wasm };
};
await h.pause(Math.max(0, 30 - 2 - sampleSeconds) * 1000);
const early = await memory();
await h.pause(Math.max(0, soakSeconds - 30) * 1000);
const late = await memory();
const turns = h.linesLike(match.page, /^Turn: /).length;
row(`JS heap, ${soakSeconds} s against 30 s`, `${mb(late.heap)} against ${mb(early.heap)}`, "growth <= 5 MB",
    late.heap - early.heap <= 5e6);
row(`wasm memory, ${soakSeconds} s against 30 s`, `${mb(late.wasm)} against ${mb(early.wasm)}`, "growth <= 5 MB",
    late.wasm - early.wasm <= 5e6);

console.log(`phone ${h.phone.width} x ${h.phone.height} at ${h.phone.deviceScaleFactor}, ${turns} hand-overs in the match`);
for (const r of rows) console.log(r);
const errors = [...menu.page.ludoLog.errors, ...match.page.ludoLog.errors];
if (errors.length) console.log("page errors:\n" + errors.join("\n"));

await browser.close();
await game.close();
await floor.close();
fs.rmSync(profile, { recursive: true, force: true });

// ---- Frames that draw what changed (issue 24): the GPU process's processor time per frame drawn
// during a four-colour computer match against clear.html's full-size WebGL clear, and the game's
// loop, on two pinned cores in a browser of their own (frames.mjs).
{
  const { frameFigures } = await import("./frames.mjs");
  const figures = await frameFigures({ site: h.site });
  console.log(`frames, on cores ${figures.cores} (${figures.handOvers} hand-overs in the match):`);
  for (const r of figures.rows) console.log(r);
  if (figures.errors.length) console.log("page errors:\n" + figures.errors.join("\n"));
}
