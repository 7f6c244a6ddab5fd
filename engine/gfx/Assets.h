#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where the game's files live (sprites, fonts, prefabs). The build's asset folder by default; the
// app sets another one from its flags before anything is loaded.
class Assets {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);
    // The file of a path relative to the root ("UI/panel.png" -> "<root>/UI/panel.png").
    static std::string Path(std::string_view relative);
};

}  // namespace engine
