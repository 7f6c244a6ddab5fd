// The page around the game: the program's arguments from the address, its output to the console,
// its exit status on window.jigsawExit, and the service worker that keeps the site offline.
//   index.html?arg=--autoplay&arg=3            plays three levels on its own
//   index.html?arg=--script&arg=scripts/a.txt  plays a script fetched from beside the page
"use strict";

// Each `arg` of the query string, in order.
function programArguments(search) {
  return new URLSearchParams(search).getAll("arg");
}

// Where the game finds its photos unless told otherwise: the site that serves the page.
function withContentServer(args, origin) {
  return args.includes("--content-url") ? args : ["--content-url", origin].concat(args);
}

// The script files named after --script, other than standard input, which a page does not have.
// Each is fetched from its address and handed to the game as a file of the page's own.
function scriptsToFetch(args) {
  const scripts = [];
  for (let i = 0; i + 1 < args.length; ++i) {
    if (args[i] === "--script" && args[i + 1] !== "-") {
      scripts.push({ index: i + 1, url: args[i + 1], file: "/scripts/" + scripts.length + ".txt" });
    }
  }
  return scripts;
}

function startGame(window) {
  const document = window.document;
  const args = withContentServer(programArguments(window.location.search), window.location.origin);
  const scripts = scriptsToFetch(args);
  const Module = {
    arguments: args.slice(),
    canvas: document.getElementById("canvas"),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // There is no standard input on a page: a script from "-" ends at once.
    stdin: () => null,
    onExit: (status) => {
      window.jigsawExit = status;
    },
    onAbort: (what) => {
      console.error("jigsaw: aborted: " + what);
      window.jigsawExit = 134;
    },
    preRun: [
      () => {
        if (scripts.length === 0) return;
        Module.addRunDependency("scripts");
        Module.FS.mkdir("/scripts");
        Promise.all(
          scripts.map((s) =>
            fetch(s.url).then((response) => {
              if (!response.ok) throw new Error(s.url + ": " + response.status + " " + response.statusText);
              return response.text();
            }),
          ),
        ).then(
          (texts) => {
            texts.forEach((text, i) => {
              Module.FS.writeFile(scripts[i].file, text);
              Module.arguments[scripts[i].index] = scripts[i].file;
            });
            Module.removeRunDependency("scripts");
          },
          (error) => {
            console.error("jigsaw: cannot read the script " + error.message);
            window.jigsawExit = 2;
          },
        );
      },
    ],
  };
  window.Module = Module;
  if ("serviceWorker" in window.navigator) {
    window.navigator.serviceWorker.register("sw.js").catch((error) => console.warn("jigsaw: no offline copy: " + error));
  }
}

if (typeof module !== "undefined") {
  module.exports = { programArguments, withContentServer, scriptsToFetch };
} else {
  startGame(window);
}
