// What the service worker keeps: the site's files, every photo, and the ad configuration for when
// the network is gone; nothing of another origin or outside its scope.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { requestKind, staleCaches, worthKeeping } = require("../../sw.js");

const scope = new URL("https://games.example.org/jigsaw/");
const site = ["", "index.html", "jigsaw.wasm", "jigsaw-assets.data"];

test("requests are sorted into the site, photos, the configuration and the rest", () => {
  const cases = [
    ["https://games.example.org/jigsaw/", "site"],
    ["https://games.example.org/jigsaw/?arg=--autoplay&arg=3", "site"],
    ["https://games.example.org/jigsaw/index.html", "site"],
    ["https://games.example.org/jigsaw/jigsaw.wasm", "site"],
    ["https://games.example.org/jigsaw/photos/12.jpg", "photo"],
    ["https://games.example.org/jigsaw/adphotos/0.jpg", "photo"],
    ["https://games.example.org/jigsaw/changephotos/29.jpg", "photo"],
    ["https://games.example.org/jigsaw/1.0.0/JigsawADInfo.json", "config"],
    // Not ours to keep: elsewhere, outside the scope, or not a file of the pack.
    ["https://other.example.org/jigsaw/photos/12.jpg", "other"],
    ["https://games.example.org/photos/12.jpg", "other"],
    ["https://games.example.org/jigsaw/photos/12.jpg.part", "other"],
    ["https://games.example.org/jigsaw/photos/../index.html", "site"],
    ["https://games.example.org/jigsaw/scripts/tour.txt", "other"],
    ["https://games.example.org/jigsaw/a/b/JigsawADInfo.json", "other"],
  ];
  for (const [url, kind] of cases) assert.strictEqual(requestKind(new URL(url), scope, site), kind, url);
});

test("only older versions of the site's cache are removed, never the photos", () => {
  const names = ["jigsaw-site-old1", "jigsaw-photos", "jigsaw-site-new", "someone-else", "jigsaw-site-old2"];
  assert.deepStrictEqual(staleCaches(names, "jigsaw-site-new"), ["jigsaw-site-old1", "jigsaw-site-old2"]);
});

test("only a whole answer of the site's own origin is kept", () => {
  const cases = [
    [{ ok: true, status: 200, type: "basic" }, true],
    [{ ok: true, status: 206, type: "basic" }, false],
    [{ ok: false, status: 404, type: "basic" }, false],
    [{ ok: false, status: 0, type: "opaque" }, false],
  ];
  for (const [response, kept] of cases) assert.strictEqual(worthKeeping(response), kept, JSON.stringify(response));
});
