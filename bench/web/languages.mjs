// What a first visit downloads, gzipped as the browser tests' server sends it: the site's own files
// in English, and what each other language adds (its catalogue and its script's face, under lang/).
// Counted from the built site (LUDO_WEB_SITE, build/web/site by default); tests/web/languages.test.mjs
// checks that a page fetches exactly these.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.LUDO_WEB_SITE || path.resolve(here, "../../build/web/site");
const gzipped = (file) => zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
const kb = (bytes) => (bytes / 1000).toFixed(1) + " KB";

const own = fs.readdirSync(site).filter((f) => fs.statSync(path.join(site, f)).isFile());
const english = own.reduce((n, f) => n + gzipped(f), 0);
console.log(`first visit in English: ${kb(english)} gzipped (${own.length} files), goal <= 1000 KB: ` +
            (english <= 1e6 ? "meets" : "MISSES"));

const lang = fs.readdirSync(path.join(site, "lang"));
const faces = { hi: "NotoSansDevanagari", bn: "NotoSansBengali", ur: "NotoSansArabic", ar: "NotoSansArabic" };
console.log("| language | catalogue | face | adds |\n|---|---|---|---|");
for (const catalogue of lang.filter((f) => f.endsWith(".mo")).sort()) {
  const code = catalogue.split(".")[0];
  const face = faces[code] ? lang.find((f) => f.startsWith(faces[code] + "-")) : null;
  const [c, f] = [gzipped(`lang/${catalogue}`), face ? gzipped(`lang/${face}`) : 0];
  console.log(`| ${code} | ${kb(c)} | ${face ? `${faces[code]} ${kb(f)}` : "none"} | ${kb(c + f)} ` +
              `(goal <= 400 KB: ${c + f <= 400e3 ? "meets" : "MISSES"}) |`);
}
