#include "engine/app/BrowserPage.h"

#include <SDL.h>
#include <emscripten.h>

#include "engine/core/Engine.h"

namespace engine {

namespace {

Engine* watched = nullptr;
bool paused = false;

EM_JS(void, ListenToPage, (), {
    var tell = function(hidden) { Module["_JigsawPageHidden"](hidden ? 1 : 0); };
    Module.jigsawPageListeners = {
        visibilitychange: function() { tell(document.visibilityState === "hidden"); },
        pagehide: function() { tell(true); },
        pageshow: function() { tell(document.visibilityState === "hidden"); },
    };
    document.addEventListener("visibilitychange", Module.jigsawPageListeners.visibilitychange);
    window.addEventListener("pagehide", Module.jigsawPageListeners.pagehide);
    window.addEventListener("pageshow", Module.jigsawPageListeners.pageshow);
});

EM_JS(void, StopListeningToPage, (), {
    var listeners = Module.jigsawPageListeners;
    if (!listeners) return;
    document.removeEventListener("visibilitychange", listeners.visibilitychange);
    window.removeEventListener("pagehide", listeners.pagehide);
    window.removeEventListener("pageshow", listeners.pageshow);
    delete Module.jigsawPageListeners;
});

}  // namespace

// Called by the page's listeners between frames, while the app loop waits for its turn.
extern "C" EMSCRIPTEN_KEEPALIVE void JigsawPageHidden(int hidden) {
    if (!watched || paused == (hidden != 0)) return;
    paused = hidden != 0;
    watched->SendApplicationPause(paused);
}

void BrowserPage::Watch(Engine& engine) {
    // The app loop gives the browser its turns between frames. SDL would also take some inside
    // its own calls (showing a frame, waiting), where the page's events would find a frame half
    // done.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    watched = &engine;
    paused = false;
    ListenToPage();
}

void BrowserPage::Unwatch() {
    StopListeningToPage();
    watched = nullptr;
}

}  // namespace engine
