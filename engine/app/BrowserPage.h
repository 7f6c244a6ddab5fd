#pragma once

namespace engine {

class Engine;

// The page's life is the app's in a browser: a hidden page (another tab, the phone's home screen)
// is paused, which is a save point, and shown again it goes on; a page left (closed, reloaded,
// navigated away from) is paused at once, since no frame follows. The engine hears of these as
// it hears of a desktop window's, from the app while it runs.
class BrowserPage {
public:
    static void Watch(Engine& engine);
    static void Unwatch();
};

}  // namespace engine
