// What the page writes back of the player's folder at a save point.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { jigsawStorageChanges } = require("../../storage.js");

test("new and changed entries are written, gone ones removed, unchanged ones left alone", () => {
  const kept = { "/d": 10, "/d/jigsaw.db": 20, "/d/Photos/a.png": 30 };
  const local = { "/d": 10, "/d/jigsaw.db": 25, "/d/Photos": 26, "/d/Photos/b.png": 27 };
  const changes = jigsawStorageChanges(kept, local, 1000);
  assert.deepStrictEqual(changes.put.sort(), ["/d/Photos", "/d/Photos/b.png", "/d/jigsaw.db"]);
  assert.deepStrictEqual(changes.remove, ["/d/Photos/a.png"]);
  assert.deepStrictEqual(changes.next, local);
  assert.deepStrictEqual(jigsawStorageChanges(changes.next, local, 2000), { put: [], remove: [], next: local });
});

test("a file changed in the millisecond of the look is written again at the next one", () => {
  // Two commits in one millisecond leave the same time on the file: the second must not be lost.
  const first = jigsawStorageChanges({}, { "/d/jigsaw.db": 500 }, 500);
  assert.deepStrictEqual(first.put, ["/d/jigsaw.db"]);
  const second = jigsawStorageChanges(first.next, { "/d/jigsaw.db": 500 }, 501);
  assert.deepStrictEqual(second.put, ["/d/jigsaw.db"]);
  assert.deepStrictEqual(jigsawStorageChanges(second.next, { "/d/jigsaw.db": 500 }, 502).put, []);
});
