// What a drawn frame costs the browser, measured from outside: the GPU process's processor time
// per frame drawn and the game's loop iterations per second during a four-colour computer match,
// against clear.html, a page that clears a WebGL canvas of the screen's size in device pixels on
// every animation frame. One headless chromium as the phone, pinned to two cores (the first two
// this process may use, or LUDO_WEB_BENCH_CORES, say "2,3"), one page open at a time: the GPU
// process serves every page.
//
// A frame drawn is a task of the page that drew into its WebGL canvas (a clear or a draw call),
// counted by wrapping the context's methods before the page runs, so the same count serves the
// game of any build and the floor. Processor time is the process's own, all its threads, read
// from /proc.
//
// Run on its own (node bench/web/frames.mjs, with LUDO_WEB_SITE naming a built site) or from
// page.mjs (scripts/web --bench). LUDO_WEB_BENCH_FRAMES_SECONDS sets each sample's seconds (20).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { fileURLToPath, pathToFileURL } from "node:url";
import * as h from "../../tests/web/harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const seconds = Number(process.env.LUDO_WEB_BENCH_FRAMES_SECONDS || 20);
const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"]).toString().trim()) || 100;

// The cores to pin the browser to: the first two of this process's own, unless told.
function cores() {
  if (process.env.LUDO_WEB_BENCH_CORES) return process.env.LUDO_WEB_BENCH_CORES;
  const status = fs.readFileSync("/proc/self/status", "utf8");
  const list = /Cpus_allowed_list:\s*(\S+)/.exec(status)?.[1] || "0-1";
  const all = [];
  for (const part of list.split(",")) {
    const [a, b] = part.split("-").map(Number);
    for (let c = a; c <= (Number.isNaN(b) || b === undefined ? a : b); ++c) all.push(c);
  }
  return all.slice(0, 2).join(",");
}

// Chromium started through taskset, so it and every process it starts stay on those cores.
function pinnedChromium(folder, list) {
  const chromium = process.env.LUDO_CHROMIUM || "/usr/bin/chromium";
  const script = path.join(folder, "chromium-pinned");
  fs.writeFileSync(script, `#!/bin/sh\nexec taskset -c ${list} ${JSON.stringify(chromium)} "$@"\n`, { mode: 0o755 });
  return script;
}

// In the page, before its own scripts: counts the tasks that drew into a WebGL canvas.
function countDrawnFrames() {
  window.ludoBenchFramesDrawn = 0;
  let inTask = false;
  const mark = () => {
    if (inTask) return;
    inTask = true;
    ++window.ludoBenchFramesDrawn;
    // Microtasks run when the task's script is done: every draw of one frame counts once.
    queueMicrotask(() => { inTask = false; });
  };
  for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!type) continue;
    for (const name of ["clear", "drawArrays", "drawElements"]) {
      const original = type.prototype[name];
      type.prototype[name] = function (...args) {
        mark();
        return original.apply(this, args);
      };
    }
  }
}

function children(pid) {
  const out = [];
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (ppid === pid) out.push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  return out;
}

function descendants(pid) {
  const out = [];
  for (let queue = [pid]; queue.length;) {
    const p = queue.shift();
    for (const c of children(p)) {
      out.push(c);
      queue.push(c);
    }
  }
  return out;
}

function processesOfType(browser, type) {
  return descendants(browser.process().pid).filter((pid) => {
    try {
      // Processes forked from the zygote rewrite their command line as one string.
      return new RegExp(`(^|[\\s\\0])--type=${type}([\\s\\0]|$)`).test(fs.readFileSync(`/proc/${pid}/cmdline`, "utf8"));
    } catch {
      return false;
    }
  });
}

// Processor seconds of a process so far, its ended threads included.
function cpuSeconds(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    return (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;  // utime, stime
  } catch {
    return 0;
  }
}

const sum = (pids) => pids.reduce((s, p) => s + cpuSeconds(p), 0);

// Over `seconds` of the open page: the GPU process's and the renderers' processor seconds, the
// frames drawn and the loop's iterations (the game's frames run, or the floor's animation frames).
export async function sample(browser, page, loop, sampleSeconds = seconds) {
  const gpu = processesOfType(browser, "gpu-process");
  const renderers = processesOfType(browser, "renderer");
  const read = async () => ({ t: performance.now() / 1000, gpu: sum(gpu), renderer: sum(renderers),
                              drawn: await page.evaluate(() => window.ludoBenchFramesDrawn),
                              loop: await page.evaluate(loop) });
  const a = await read();
  await h.pause(sampleSeconds * 1000);
  const b = await read();
  const wall = b.t - a.t, drawn = b.drawn - a.drawn;
  return { wall, drawn, drawnPerSecond: drawn / wall, loopPerSecond: (b.loop - a.loop) / wall,
           gpuPerFrame: drawn > 0 ? (b.gpu - a.gpu) / drawn : NaN, gpuPerSecond: (b.gpu - a.gpu) / wall,
           rendererPerFrame: drawn > 0 ? (b.renderer - a.renderer) / drawn : NaN };
}

export async function openPage(browser, url) {
  const page = await h.openPhonePage(browser);
  await page.evaluateOnNewDocument(countDrawnFrames);
  await page.goto(url);
  return page;
}

const msText = (s) => (s * 1000).toFixed(1) + " ms";
const verdict = (ok) => (ok ? "meets" : "MISSES");
const row = (what, value, goal, ok) =>
  `${what.padEnd(44)} ${value.padEnd(34)} goal ${goal.padEnd(22)} ${verdict(ok)}`;

// A headless chromium as in the browser tests, pinned to two cores; close() ends it.
export async function pinnedBrowser() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "ludo-bench-frames-"));
  const list = cores();
  const savedChromium = process.env.LUDO_CHROMIUM;
  process.env.LUDO_CHROMIUM = pinnedChromium(folder, list);
  const profile = h.freshProfile();
  let browser;
  try {
    browser = await h.launch(profile);
  } finally {
    if (savedChromium === undefined) delete process.env.LUDO_CHROMIUM;
    else process.env.LUDO_CHROMIUM = savedChromium;
  }
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(folder, { recursive: true, force: true });
  };
  return { browser, cores: list, close };
}

// The figures as rows of page.mjs's table, and the raw numbers.
export async function frameFigures({ site = h.site } = {}) {
  const { browser, cores: list, close } = await pinnedBrowser();
  const game = await h.serveSite(site);
  const floor = await h.serveSite(here);
  try {
    const clearPage = await openPage(browser, floor.url + "clear.html");
    await h.pause(3000);
    const clear = await sample(browser, clearPage, () => window.ludoBenchAnimationFrames);
    await clearPage.close();

    const matchPage = await openPage(browser, game.url + "?players=4&mode=computer&seed=7&autoplay");
    await h.waitForMenu(matchPage);
    await h.pause(3000);
    const match = await sample(browser, matchPage, () => Module.ccall("ludo_frames_run", "number", [], []));
    const hand = h.linesLike(matchPage, /^Turn: /).length;
    const errors = matchPage.ludoLog.errors;
    await matchPage.close();

    const ratio = match.gpuPerFrame / clear.gpuPerFrame;
    const rows = [
      row("match GPU process CPU per frame drawn",
          `${msText(match.gpuPerFrame)} (clear floor ${msText(clear.gpuPerFrame)}, ${ratio.toFixed(2)}x)`,
          "<= 2.0x clear floor", ratio <= 2.0),
      row("game loop during a 4-colour match", `${match.loopPerSecond.toFixed(1)} iterations/s of 30`,
          ">= 28 iterations/s", match.loopPerSecond >= 28),
      row("  frames drawn, match (clear floor)", `${match.drawnPerSecond.toFixed(1)}/s (${clear.drawnPerSecond.toFixed(1)}/s)`,
          "information", true),
      row("  GPU process CPU per second, match", `${msText(match.gpuPerSecond)}/s (floor ${msText(clear.gpuPerSecond)}/s)`,
          "information", true),
      row("  renderer CPU per frame drawn, match", `${msText(match.rendererPerFrame)} (floor ${msText(clear.rendererPerFrame)})`,
          "information", true),
    ];
    return { rows, match, clear, cores: list, handOvers: hand, errors };
  } finally {
    await close();
    await game.close();
    await floor.close();
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const figures = await frameFigures();
  console.log(`frames on cores ${figures.cores}, ${seconds} s each, ${figures.handOvers} hand-overs in the match`);
  for (const r of figures.rows) console.log(r);
  if (figures.errors.length) console.log("page errors:\n" + figures.errors.join("\n"));
}
