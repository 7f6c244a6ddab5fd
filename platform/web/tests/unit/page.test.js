// The page's reading of its address: the program's arguments, the default content server, and
// the scripts it fetches before the game starts.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { programArguments, withContentServer, scriptsToFetch } = require("../../page.js");

test("each arg of the query string is one argument, in order and decoded", () => {
  const cases = [
    ["", []],
    ["?arg=--autoplay&arg=3", ["--autoplay", "3"]],
    ["?arg=--seed&other=x&arg=7", ["--seed", "7"]],
    ["?arg=--script&arg=scripts%2Fa%20b.txt", ["--script", "scripts/a b.txt"]],
    ["?arg=&arg=--headless", ["", "--headless"]],
  ];
  for (const [search, expected] of cases) assert.deepStrictEqual(programArguments(search), expected, search);
});

test("the page's own site serves the photos unless the arguments name another server", () => {
  assert.deepStrictEqual(withContentServer(["--autoplay", "1"], "http://127.0.0.1:9"), [
    "--content-url",
    "http://127.0.0.1:9",
    "--autoplay",
    "1",
  ]);
  const own = ["--content-url", "http://10.0.0.1:1", "--autoplay", "1"];
  assert.deepStrictEqual(withContentServer(own, "http://127.0.0.1:9"), own);
});

test("scripts named after --script are fetched into files, standard input is not", () => {
  const args = ["--content-url", "x", "--script", "a.txt", "--seed", "1", "--script", "-", "--script", "b/c.txt"];
  assert.deepStrictEqual(scriptsToFetch(args), [
    { index: 3, url: "a.txt", file: "/scripts/0.txt" },
    { index: 9, url: "b/c.txt", file: "/scripts/1.txt" },
  ]);
  assert.deepStrictEqual(scriptsToFetch(["--script"]), [], "a --script without its file is the program's to refuse");
});
