#include "engine/platform/PlayerFiles.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Mounts IndexedDB storage at the folder and loads what it kept. Returns 0, or 1 when the
// browser refused its storage (a private window may): the folder then lasts as long as the page.
EM_ASYNC_JS(int, LoadKeptFolder, (const char* folder), {
    var path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    var failed = await new Promise(function(resolve) { FS.syncfs(true, resolve); });
    Module.jigsawStorage = {running: false, again: false};
    return failed ? 1 : 0;
});

// Writes the folder back; a write asked for while one runs follows it, so the last save is kept.
EM_JS(void, KeepFolder, (), {
    var storage = Module.jigsawStorage;
    if (!storage) return;
    if (storage.running) {
        storage.again = true;
        return;
    }
    storage.running = true;
    FS.syncfs(false, function done(failed) {
        if (failed) err("storage: the data folder could not be written back: " + failed);
        if (storage.again) {
            storage.again = false;
            FS.syncfs(false, done);
            return;
        }
        storage.running = false;
    });
});

// A download of the file under its own name, as a browser saves what a page hands it.
EM_JS(void, DownloadFile, (const char* file), {
    var path = UTF8ToString(file);
    var bytes = FS.readFile(path);
    var url = URL.createObjectURL(new Blob([bytes], {type: path.endsWith(".png") ? "image/png" : "application/octet-stream"}));
    var link = document.createElement("a");
    link.href = url;
    link.download = path.substring(path.lastIndexOf("/") + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
});

}  // namespace

void PlayerFiles::Open(const std::string& folder) {
    if (LoadKeptFolder(folder.c_str()) != 0)
        Log::Warning("storage: the browser keeps no data for this page; progress lasts until it closes");
}

void PlayerFiles::Persist() { KeepFolder(); }

void PlayerFiles::Offer(const std::string& file) { DownloadFile(file.c_str()); }

}  // namespace engine
