// The browser build's figures beside a floor page, in one headless chromium as a phone: what a
// first visit and a later start download, counted at the server (the service worker's requests
// included; gzipped, as a compressing host sends it), time to the first drawn frame, script and
// task time per second while waiting on the menu, while hidden and during a four-colour computer
// match, memory after a long match, and Lighthouse's first contentful paint and max potential
// first input delay (mobile, its default throttling) on the served site. Run through scripts/web --bench;
// LUDO_WEB_BENCH_SOAK sets the long match's seconds (300), LUDO_WEB_BENCH_LIGHTHOUSE_RUNS how many
// times Lighthouse runs (3), CHROME_PATH the browser it drives (Debian's chromium).
import path from "node:path";
import fs from "node:fs";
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
  const read = await metrics(page);
  await page.goto(url);
  await h.waitForMenu(page);
  const firstFrame = await page.evaluate(() => performance.getEntriesByName("ludo-first-frame")[0].startTime);
  return { page, read, firstFrame };
}

const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
const ms = (x) => x.toFixed(0) + " ms";
const per = (x) => (x * 1000).toFixed(1) + " ms/s";
const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) + "x" : "n/a");
const verdict = (ok) => (ok ? "meets" : "MISSES");
const rows = [];
const row = (what, value, goal, ok) => rows.push(`${what.padEnd(50)} ${value.padEnd(36)} goal ${goal.padEnd(22)} ${verdict(ok)}`);

// Each page alone in the browser: a page behind another gets no animation frames.
const floorPage = await open(floor.url + "floor.html");
await h.pause(2000);
const floorIdle = await busy(floorPage.read, sampleSeconds);
await floorPage.page.close();

// First visit on a fresh profile: nothing cached, no offline copy yet. Counted once the worker
// has filled the offline copy and taken the page, and a little after, for anything still asked.
const menu = await open(game.url);
await h.offlineReady(menu.page);
await h.pause(1500);
const first = h.sentSince(game.stats);
const again = Object.entries(first.perPath).filter(([, n]) => n > 1).map(([p, n]) => `${p} ${n} times`);
row("first visit transfer, worker's included (gzipped)",
    `${mb(first.gzipped)} (${mb(first.bytes)} as sent, ${first.requests.length} requests)`, "<= 1.00 MB, each file once",
    first.gzipped <= 1e6 && again.length === 0);
if (again.length) console.log(`first visit: asked more than once: ${again.join(", ")}`);
row("navigation to first drawn frame", `${ms(menu.firstFrame)} (floor ${ms(floorPage.firstFrame)})`, "<= floor + 300 ms",
    menu.firstFrame <= floorPage.firstFrame + 300);

// Waiting on the menu.
await h.pause(2000);
const menuIdle = await busy(menu.read, sampleSeconds);
row("script time per second, menu", `${per(menuIdle.script)} (floor ${per(floorIdle.script)}, ${ratio(menuIdle.script, floorIdle.script)})`,
    "<= 1.0x floor", menuIdle.script <= floorIdle.script);
row("task time per second, menu", `${per(menuIdle.task)} (floor ${per(floorIdle.task)}, ${ratio(menuIdle.task, floorIdle.task)})`,
    "<= 1.0x floor", menuIdle.task <= floorIdle.task);
// Hidden, as when its tab is behind another or the phone is locked: against the still page shown.
await h.setHidden(menu.page, true);
await h.pause(1000);
const menuHidden = await busy(menu.read, sampleSeconds);
row("task time per second, page hidden", `${per(menuHidden.task)} (floor shown ${per(floorIdle.task)})`,
    "<= 1.0x floor", menuHidden.task <= floorIdle.task);
await menu.page.close();

// A later start, the server up: only checks for a new build (the page's worker, the page).
const laterFrom = game.stats.requests.length;
const match = await open(game.url + "?players=4&mode=computer&seed=7&autoplay");
await h.pause(2000);
const later = h.sentSince(game.stats, laterFrom);
const checks = later.requests.map((r) => `${r.path} ${r.status}`).join(", ") || "none";
row("later start transfer", `${later.gzipped} bytes (${checks})`, "checks only",
    later.requests.every((r) => ["/", "/sw.js"].includes(r.path) && r.status === 304));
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

const errors = [...menu.page.ludoLog.errors, ...match.page.ludoLog.errors];
await browser.close();
await game.close();
await floor.close();
fs.rmSync(profile, { recursive: true, force: true });

// Lighthouse 12, mobile with its default (simulated) throttling, on the site served afresh, in
// its own chromium: the one CHROME_PATH names (Debian's by default); it downloads none.
async function lighthouse(url) {
  let run, launcher;
  try {
    run = (await import("lighthouse")).default;
    launcher = await import("chrome-launcher");
  } catch (e) {
    return { problem: `Lighthouse is not installed (npm ci in bench/web): ${e.message.split("\n")[0]}` };
  }
  const dir = h.freshProfile();
  const flags = ["--headless=new", "--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync", "--mute-audio"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  let chrome;
  try {
    chrome = await launcher.launch({ chromePath: process.env.CHROME_PATH || "/usr/bin/chromium", chromeFlags: flags,
                                     userDataDir: dir, logLevel: "silent" });
    const result = await run(url, { port: chrome.port, output: "json", logLevel: "error",
                                    onlyAudits: ["first-contentful-paint", "max-potential-fid", "metrics"] });
    const lhr = result.lhr;
    const value = (id) => lhr.audits[id] && lhr.audits[id].numericValue;
    const seen = lhr.audits.metrics && lhr.audits.metrics.details ? lhr.audits.metrics.details.items[0] : {};
    const problem = lhr.runtimeError ? `${lhr.runtimeError.code}: ${lhr.runtimeError.message}` : "";
    return { version: lhr.lighthouseVersion, fcp: value("first-contentful-paint"), fid: value("max-potential-fid"),
             seenFcp: seen.observedFirstContentfulPaint, problem };
  } catch (e) {
    return { problem: `Lighthouse did not run: ${e.message.split("\n")[0]}` };
  } finally {
    if (chrome) await chrome.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
// Its simulated figures swing from run to run (the same page gave 0.6 s and 5.6 s): the median
// of a few runs, each on a new server (so a new origin) and a new browser.
const audits = [];
for (let i = 0; i < Number(process.env.LUDO_WEB_BENCH_LIGHTHOUSE_RUNS || 3); ++i) {
  const audited = await h.serveSite(h.site);
  audits.push(await lighthouse(audited.url));
  await audited.close();
}
const lh = audits.find((a) => a.problem) || audits[0] || { problem: "no run" };
const done = audits.filter((a) => !a.problem && a.fcp !== undefined && a.fid !== undefined);
if (done.length) {
  const median = (xs) => xs.sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
  const list = (xs) => xs.map((x) => x.toFixed(0)).join(", ");
  const [fcp, fid] = [median(done.map((a) => a.fcp)), median(done.map((a) => a.fid))];
  row(`Lighthouse ${done[0].version} mobile: first contentful paint`,
      `${ms(fcp)} (runs ${list(done.map((a) => a.fcp))}; seen ${list(done.map((a) => a.seenFcp || 0))})`,
      "<= 1800 ms", fcp <= 1800);
  row(`Lighthouse ${done[0].version} mobile: max potential FID`, `${ms(fid)} (runs ${list(done.map((a) => a.fid))})`,
      "<= 200 ms", fid <= 200);
}

console.log(`phone ${h.phone.width} x ${h.phone.height} at ${h.phone.deviceScaleFactor}, ${turns} hand-overs in the match`);
for (const r of rows) console.log(r);
if (lh.problem) console.log(`Lighthouse: ${lh.problem}`);
if (errors.length) console.log("page errors:\n" + errors.join("\n"));
// ---- Frames that draw what changed: the GPU process's processor time per frame drawn
// during a four-colour computer match against clear.html's full-size WebGL clear, and the game's
// loop, on two pinned cores in a browser of their own (frames.mjs).
{
  const { frameFigures } = await import("./frames.mjs");
  const figures = await frameFigures({ site: h.site });
  console.log(`frames, on cores ${figures.cores} (${figures.handOvers} hand-overs in the match):`);
  for (const r of figures.rows) console.log(r);
  if (figures.errors.length) console.log("page errors:\n" + figures.errors.join("\n"));
}
