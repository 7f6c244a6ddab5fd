// The browser build in Debian's Chromium, headless, for make bench (bench/web.sh runs it):
//   node bench/web.js BASE_URL SITE_DIR
// prints one JSON line: the bytes received before the loading scene shows (and the same files'
// stored size), and the autoplay's summary of three levels played in a 540x960 page.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");

const [base, site] = process.argv.slice(2);
const flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];

async function exited(page) {
  await page.waitForFunction(() => window.jigsawExit !== undefined, null, { timeout: 600000, polling: 250 });
  return page.evaluate(() => window.jigsawExit);
}

// Everything received until the game's first frame has run (a script's first `state` line).
async function bytesBeforeTheLoadingScene(browser) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  await context.route("**/bench/first.txt", (route) => route.fulfill({ body: "frames 1\nstate\nquit\n" }));
  const page = await context.newPage();
  const received = [];
  let shown = Infinity;
  page.on("requestfinished", async (request) => {
    const sizes = await request.sizes();
    received.push({ url: new URL(request.url()), bytes: sizes.responseBodySize + sizes.responseHeadersSize, at: Date.now() });
  });
  page.on("console", (message) => {
    if (message.text().startsWith('{"JigsawData"')) shown = Math.min(shown, Date.now());
  });
  await page.goto(base + "/?arg=--script&arg=bench/first.txt");
  if ((await exited(page)) !== 0) throw new Error("the first frame's script failed");
  await page.waitForTimeout(500);
  let wire = 0;
  let stored = 0;
  for (const r of received) {
    if (r.at > shown || r.url.pathname.startsWith("/bench/")) continue;
    wire += r.bytes;
    const file = path.join(site, r.url.pathname === "/" ? "index.html" : r.url.pathname);
    if (fs.existsSync(file)) stored += fs.statSync(file).size;
  }
  await context.close();
  return { wire, stored };
}

async function autoplay(browser) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  await page.goto(base + "/?arg=--autoplay&arg=3&arg=--seed&arg=7");
  if ((await exited(page)) !== 0) throw new Error("the autoplay failed:\n" + lines.slice(-10).join("\n"));
  await context.close();
  return JSON.parse(lines.filter((l) => l.startsWith("{")).pop());
}

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "chromium", args: flags });
  try {
    const bytes = await bytesBeforeTheLoadingScene(browser);
    const summary = await autoplay(browser);
    console.log(JSON.stringify({ bytes, frames: summary.frames, frameWallSeconds: summary.frameWallSeconds,
      longestFrameMs: summary.longestFrameMs, longestSceneLoadMs: summary.longestSceneLoadMs }));
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
