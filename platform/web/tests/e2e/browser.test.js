// The browser build in a real browser: Debian's Chromium, headless, driven through Playwright,
// against the site and the photo pack served from one loopback origin by jigsaw-content serve.
//   JIGSAW_BUILD (the desktop build, for its jigsaw-content and jigsaw), JIGSAW_SITE, and
//   JIGSAW_SHOTS (where the screenshots of the menu, a board and the album go).
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { spawn, execFileSync } = require("node:child_process");
const { chromium } = require("playwright-core");

const build = path.resolve(process.env.JIGSAW_BUILD || "build");
const site = path.resolve(process.env.JIGSAW_SITE || "build-web/site");
const shots = path.resolve(process.env.JIGSAW_SHOTS || "build-web/e2e-shots");
const pack = path.join(build, "content");
const contentTool = path.join(build, "tools/jigsaw-content/jigsaw-content");
const game = path.join(build, "app/jigsaw");
// A phone's portrait screen, touched with a finger.
const phone = { viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true };
// Minutes of a software-drawn browser on a loaded machine, not seconds.
const kGameSeconds = 300;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

// The pack (built once for the desktop's tests as well) and a server of our own on a free port.
async function startServer() {
  execFileSync(contentTool, ["build", "--out", pack], { stdio: "ignore" });
  const server = spawn(contentTool, ["serve", "--dir", pack, "--site", site, "--bind", "127.0.0.1", "--port", "0"], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const url = await new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve(text.split("\n")[0].trim());
    });
    server.on("exit", (code) => reject(new Error("jigsaw-content serve ended with " + code)));
  });
  return {
    url,
    stop: () =>
      new Promise((resolve) => {
        if (server.exitCode !== null) return resolve();
        server.on("exit", resolve);
        server.kill("SIGTERM");
      }),
  };
}

async function launch() {
  // Without these, Chromium's own connections to the outside hang on a closed network.
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
}

// The game's console lines as they come, with a way to wait for the next one that matches.
function watchConsole(page) {
  const lines = [];
  const waiters = [];
  page.on("console", (message) => {
    const text = message.text();
    lines.push(text);
    for (let i = waiters.length - 1; i >= 0; --i) {
      if (waiters[i].match(text)) waiters.splice(i, 1)[0].resolve(text);
    }
  });
  page.on("pageerror", (error) => lines.push("pageerror: " + error));
  return {
    lines,
    next(match, what, seconds = kGameSeconds) {
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error("no " + what + " after " + seconds + " s:\n" + lines.slice(-20).join("\n"))),
          seconds * 1000);
        waiters.push({ match, resolve: (text) => { clearTimeout(timer); resolve(text); } });
      });
    },
  };
}

function jsonLines(lines) {
  return lines.filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));
}

function address(base, args) {
  const query = new URLSearchParams();
  for (const a of args) query.append("arg", a);
  return base + "/?" + query.toString();
}

async function exitStatus(page, seconds = kGameSeconds) {
  await page.waitForFunction(() => window.jigsawExit !== undefined, null, { timeout: seconds * 1000, polling: 250 });
  return page.evaluate(() => window.jigsawExit);
}

// A script the page fetches from beside itself (the test answers it, the server never sees it).
async function serveScript(context, name, lines) {
  await context.route("**/e2e/" + name, (route) => route.fulfill({ contentType: "text/plain", body: lines.join("\n") + "\n" }));
  return "e2e/" + name;
}

// The driver's `state` lines (its keys come sorted, the record first).
const isState = (text) => text.startsWith('{"JigsawData"');

function where(text) {
  const point = JSON.parse(text);
  return { x: point.x, y: point.y };
}

const newPlayerToMenu = [
  "wait 21",
  "tap UI/CheckInPanel/Card/GetBtn",
  "wait 1",
  "tap UI/DynamicRolePanel/SelectPartManager/Card0",
  "wait 4.5",
  "tap UI/DynamicRolePanel/PlayBtn",
  "wait 1",
];

let server;
let browser;
test.before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  server = await startServer();
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

test("three levels of autoplay end as on the desktop, and the saved photo is downloaded", async () => {
  const args = ["--autoplay", "3", "--seed", "7"];
  const desktop = execFileSync(game, ["--headless", ...args, "--content-url", server.url], {
    encoding: "utf8",
    stdio: ["ignore", "pipe", "ignore"],
  });
  const expected = JSON.parse(desktop.trim().split("\n").pop());
  const context = await browser.newContext({ acceptDownloads: true, ...phone });
  const page = await context.newPage();
  const output = watchConsole(page);
  const download = page.waitForEvent("download", { timeout: kGameSeconds * 1000 });
  await page.goto(address(server.url, args));
  assert.strictEqual(await exitStatus(page), 0, output.lines.slice(-20).join("\n"));
  const summary = jsonLines(output.lines).pop();
  for (const field of ["levelsPlayed", "CoinCount", "GiftStar", "PigCoin", "LevelId", "MaxLevelId", "SginNum"])
    assert.strictEqual(summary[field], expected[field], field);
  const photos = (s) => s.levels.map((l) => [l.level, l.photoKind, l.photo, l.swaps, l.CoinCount, l.GiftStar]);
  assert.deepStrictEqual(photos(summary), photos(expected));
  assert.deepStrictEqual(summary.album.tiles, expected.album.tiles);
  assert.strictEqual((await download).suggestedFilename(), summary.album.saved);
  assert.strictEqual(await page.evaluate(() => crossOriginIsolated), true, "threads need an isolated page");
  await context.close();
});

test("a photo redirected on its own server arrives, one redirected to another server is refused", async () => {
  const level = ["--autoplay", "1", "--seed", "7"];
  // The first level's photo, as the desktop's autoplay of the same seed shows.
  const photo = "/photos/140.jpg";
  const jpeg = fs.readFileSync(path.join(pack, photo));
  // Another server that lets any page read its photos: only the game's own rule keeps them out.
  const other = http.createServer((request, response) => {
    response.writeHead(200, { "Content-Type": "image/jpeg", "Access-Control-Allow-Origin": "*",
      "Cross-Origin-Resource-Policy": "cross-origin" });
    response.end(jpeg);
  });
  await new Promise((resolve) => other.listen(0, "127.0.0.1", resolve));
  const elsewhere = "http://127.0.0.1:" + other.address().port + photo;
  const play = async (to) => {
    // Without the service worker, whose own requests the test's routes would not see.
    const context = await browser.newContext({ ...phone, serviceWorkers: "block" });
    await context.route(server.url + photo, (route) => route.fulfill({ status: 302, headers: { Location: to } }));
    const page = await context.newPage();
    const output = watchConsole(page);
    await page.goto(address(server.url, level));
    const status = await exitStatus(page);
    await context.close();
    return { status, lines: output.lines };
  };
  try {
    const own = await play(server.url + photo + "?moved");
    assert.strictEqual(own.status, 0, own.lines.slice(-10).join("\n"));
    const refused = await play(elsewhere);
    assert.strictEqual(refused.status, 1, "the level's photo did not arrive");
    assert.ok(refused.lines.some((l) => l.includes("a redirect to another server was refused: " + elsewhere)),
      refused.lines.slice(-10).join("\n"));
  } finally {
    other.close();
  }
});

test("a script that fails ends the page with its status, as the desktop's does", async () => {
  const context = await browser.newContext(phone);
  const script = await serveScript(context, "fails.txt", ["wait 1", "frobnicate"]);
  const page = await context.newPage();
  const output = watchConsole(page);
  await page.goto(address(server.url, ["--script", script]));
  assert.strictEqual(await exitStatus(page), 2);
  assert.ok(output.lines.some((l) => l.includes('unknown command "frobnicate"')));
  await context.close();
});

test("a tap opens a level and a finger's drag swaps two pieces, with the page holding still", async () => {
  const context = await browser.newContext(phone);
  const script = await serveScript(context, "touch.txt", [
    ...newPlayerToMenu,
    "where UI/MainPanel/PlayBtn",
    "wait 20",
    "where UI/SelectWomanPanel/Card/Offer1/PlayBtn",
    "wait 20",
    "settle",
    "wait 2",
    "state",
    "where UI/GameManager/Board/Pieces/Piece0",
    "where UI/GameManager/Board/Pieces/Piece1",
    "wait 30",
    "settle",
    "state",
    "quit",
  ]);
  const page = await context.newPage();
  const output = watchConsole(page);
  const isWhere = (path) => (text) => text.startsWith('{"where":"' + path);
  await page.goto(address(server.url, ["--seed", "7", "--script", script]));

  const play = where(await output.next(isWhere("UI/MainPanel/PlayBtn"), "menu"));
  await page.screenshot({ path: path.join(shots, "menu.png") });
  await page.touchscreen.tap(play.x, play.y);
  const offer = where(await output.next(isWhere("UI/SelectWomanPanel"), "picture choice"));
  await page.touchscreen.tap(offer.x, offer.y);

  const before = JSON.parse(await output.next((t) => isState(t) && JSON.parse(t).board.length > 0, "the board"));
  const a = where(await output.next(isWhere("UI/GameManager/Board/Pieces/Piece0"), "piece 0"));
  const b = where(await output.next(isWhere("UI/GameManager/Board/Pieces/Piece1"), "piece 1"));
  await page.screenshot({ path: path.join(shots, "board.png") });
  // A finger the browser numbers 5, moved in steps a frame or more apart, as a hand moves.
  const cdp = await context.newCDPSession(page);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 5 }] : [] });
  await touch("touchStart", a);
  for (let i = 1; i <= 12; ++i) {
    await page.waitForTimeout(30);
    await touch("touchMove", { x: a.x + ((b.x - a.x) * i) / 12, y: a.y + ((b.y - a.y) * i) / 12 });
  }
  await page.waitForTimeout(30);
  await touch("touchEnd");
  await page.waitForTimeout(200);
  assert.deepStrictEqual(await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]), [0, 0, 1]);
  await page.screenshot({ path: path.join(shots, "board-after-drag.png") });

  assert.strictEqual(await exitStatus(page), 0, output.lines.slice(-20).join("\n"));
  const after = jsonLines(output.lines.filter(isState)).pop();
  const slotOf = (state, n) => {
    const piece = state.board.find((p) => p.piece.endsWith("/Piece" + n));
    return piece ? piece.slot : "home";
  };
  const [slot0, slot1] = [slotOf(before, 0), slotOf(before, 1)];
  // Piece n's home is slot n: a piece swapped onto its own slot leaves the board.
  assert.strictEqual(slotOf(after, 0), slot1 === 0 ? "home" : slot1, "piece 0 took piece 1's slot");
  assert.strictEqual(slotOf(after, 1), slot0 === 1 ? "home" : slot0, "piece 1 took piece 0's slot");
  await context.close();
});

test("a claim of the day's check-in outlives a reload in the middle of the game", async () => {
  const context = await browser.newContext(phone);
  const claim = await serveScript(context, "claim.txt", [
    "wait 21",
    "tap UI/CheckInPanel/Card/GetBtn",
    "wait 1",
    "state",
    "wait 3600",
  ]);
  const look = await serveScript(context, "look.txt", ["wait 21", "state", "quit"]);
  const page = await context.newPage();
  const output = watchConsole(page);
  await page.goto(address(server.url, ["--script", claim]));
  const claimed = JSON.parse(await output.next(isState, "the claim"));
  assert.strictEqual(claimed.JigsawData.SginNum, 1);
  // Straight away: the page is left with the game running, as a player closes a tab.
  await page.goto(address(server.url, ["--script", look]));
  assert.strictEqual(await exitStatus(page), 0, output.lines.slice(-20).join("\n"));
  const seen = jsonLines(output.lines.filter(isState)).pop();
  assert.strictEqual(seen.JigsawData.SginNum, 1, "the claim was kept");
  assert.ok(!seen.panels.some((p) => p.path === "UI/CheckInPanel"), "no second check-in offered on the same day");
  await context.close();
});

test("won levels are in the album after a reload, and the privacy page opens in a new tab", async () => {
  const context = await browser.newContext(phone);
  const album = await serveScript(context, "album.txt", [
    "wait 21",
    "tap UI/TabBar/AlbumTab",
    "wait 2",
    "settle",
    "state",
    "where UI/PhotoPanel",
    "wait 5",
    "tap UI/TabBar/HomeTab",
    "wait 1",
    "tap UI/MainPanel/SetBtn",
    "wait 1",
    "tap UI/SetPanel/Card/PrivacyBtn",
    "wait 1",
    "quit",
  ]);
  const page = await context.newPage();
  const output = watchConsole(page);
  await page.goto(address(server.url, ["--autoplay", "1", "--seed", "7", "--data-dir", "/jigsaw-e2e"]));
  assert.strictEqual(await exitStatus(page), 0, output.lines.slice(-20).join("\n"));
  const won = jsonLines(output.lines).pop();

  // The privacy page is answered here: the machine may have no way out to its host.
  await context.route("**://www.example.com/**", (route) => route.fulfill({ contentType: "text/html", body: "privacy" }));
  const opened = context.waitForEvent("page", { timeout: kGameSeconds * 1000 });
  await page.goto(address(server.url, ["--data-dir", "/jigsaw-e2e", "--script", album]));
  await output.next((t) => t.startsWith('{"where":"UI/PhotoPanel'), "the album");
  await page.screenshot({ path: path.join(shots, "album.png") });
  const tab = await opened;
  assert.strictEqual(await exitStatus(page), 0, output.lines.slice(-20).join("\n"));
  const state = jsonLines(output.lines.filter(isState)).pop();
  assert.ok(state.panels.some((p) => p.path === "UI/PhotoPanel"), "the album is open");
  assert.strictEqual(state.JigsawData.LevelId, won.LevelId, "the win was kept");
  assert.match(tab.url(), /^https?:\/\/www\.example\.com\//);
  await context.close();
});

test("the site is an installable app, and after one visit it plays a seen photo with the server stopped", async () => {
  const own = await startServer();
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const output = watchConsole(page);
  const level = ["--autoplay", "1", "--seed", "7"];
  await page.goto(address(own.url, ["--version"]));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send("Page.getAppManifest");
  assert.deepStrictEqual(manifest.errors, []);
  assert.strictEqual(JSON.parse(manifest.data).orientation, "portrait");
  // A test's browser context is a private one, which no browser installs apps from.
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepStrictEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== "in-incognito"), []);
  await page.goto(address(own.url, level));
  assert.strictEqual(await exitStatus(page), 0, output.lines.slice(-20).join("\n"));
  const online = jsonLines(output.lines).pop();
  await own.stop();
  output.lines.length = 0;
  await page.goto(address(own.url, level));
  assert.strictEqual(await exitStatus(page), 0, output.lines.slice(-20).join("\n"));
  const offline = jsonLines(output.lines).pop();
  assert.deepStrictEqual(offline.levels.map((l) => l.photo), online.levels.map((l) => l.photo));
  await context.close();
});
