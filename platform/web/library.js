// The browser build's own additions to emscripten's JavaScript library: the player's folder in
// the page's IndexedDB storage, the download of a file, and an fsync that does not wait.
mergeInto(LibraryManager.library, {
  // The folder mounted with emscripten's IDBFS, in its format (one entry per file and folder).
  // Loading is IDBFS's own; writing back is not: FS.syncfs first reads what is stored, a round
  // trip a closing page never finishes. The changes since the last save go straight into one
  // transaction instead, on the connection opened by the load, issued before the call returns.
  $JigsawStorage__deps: ["$FS", "$IDBFS"],
  $JigsawStorage: {
    mount: null,
    kept: {},
    local: function () {
      const times = {};
      IDBFS.getLocalSet(JigsawStorage.mount, (error, set) => {
        if (error) throw error;
        for (const path of Object.keys(set.entries)) times[path] = set.entries[path].timestamp.getTime();
      });
      return times;
    },
  },

  // Returns 0, or 1 when the browser keeps no storage for the page (a private window may not).
  jigsaw_storage_open__deps: ["$JigsawStorage", "$FS", "$IDBFS"],
  jigsaw_storage_open: function (folder) {
    return Asyncify.handleSleep((wakeUp) => {
      const path = UTF8ToString(folder);
      FS.mkdirTree(path);
      const root = FS.mount(IDBFS, {}, path);
      FS.syncfs(true, (error) => {
        if (error) {
          wakeUp(1);
          return;
        }
        JigsawStorage.mount = root.mount;
        JigsawStorage.kept = jigsawStorageChanges({}, JigsawStorage.local(), Date.now()).next;
        // Asked once: storage the browser may not clear under pressure, as an installed app's.
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
        wakeUp(0);
      });
    });
  },

  jigsaw_storage_keep__deps: ["$JigsawStorage", "$FS", "$IDBFS"],
  jigsaw_storage_keep__proxy: "sync",
  jigsaw_storage_keep: function () {
    const storage = JigsawStorage;
    const db = storage.mount && IDBFS.dbs[storage.mount.mountpoint];
    if (!db) return;
    const changes = jigsawStorageChanges(storage.kept, storage.local(), Date.now());
    if (changes.put.length === 0 && changes.remove.length === 0) return;
    const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    for (const path of changes.put) {
      IDBFS.loadLocalEntry(path, (error, entry) => {
        if (!error) store.put(entry, path);
      });
    }
    for (const path of changes.remove) store.delete(path);
    // Committed at once rather than when the page next has its turn, which a page being left
    // has no more of.
    if (transaction.commit) transaction.commit();
    storage.kept = changes.next;
    transaction.onerror = (event) => {
      err("storage: the data folder could not be written back: " + transaction.error);
      event.preventDefault();
      // Everything again next time: what this transaction held is not stored.
      storage.kept = {};
    };
  },

  // A download of the file under its own name, as a browser saves what a page hands it.
  jigsaw_offer_file__deps: ["$FS"],
  jigsaw_offer_file__proxy: "sync",
  jigsaw_offer_file: function (file) {
    const path = UTF8ToString(file);
    const type = path.endsWith(".png") ? "image/png" : "application/octet-stream";
    const url = URL.createObjectURL(new Blob([FS.readFile(path)], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = path.substring(path.lastIndexOf("/") + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  },

  // The page's files live in its memory and reach the browser's storage when the game keeps its
  // folder, at every save point. fsync has nothing to wait for here; emscripten's own would pause
  // the program until the whole folder is written.
  fd_sync__sig: "ii",
  fd_sync__proxy: "sync",
  fd_sync__deps: ["$SYSCALLS", "$FS"],
  fd_sync: function (fd) {
    try {
      SYSCALLS.getStreamFromFD(fd);
      return 0;
    } catch (e) {
      if (!(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
});
