#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

// The one layout every prefab file is written in, by hand or by a tool, so that a change shows as
// the few lines it touches. An object that fits the width stays on one line; a longer one keeps
// its own keys on its first line (wrapped at the width), its components on the next and each
// child on lines of its own:
//   { "name": "PlayBtn", "rect": { "size": [560, 200] }, "transform": { "position": [0, -420, 0] },
//     "components": [ { "type": "Image", "fields": { "sprite": "UI/button", "type": "Sliced" } }, { "type": "Button" } ],
//     "children": [
//       { "name": "Label", "components": [ { "type": "Text", "fields": { "text": "Play" } } ] }
//     ] }
// Any other value stays on one line when it fits, else its members wrap at the width (a list of
// records puts one on each line). The keys of objects, rects, transforms and components come in
// one order ("prefab", "name", "active", "rect", "transform", "components", "children"; others
// after them as written); the fields of a component keep the order they are written in. The
// output depends on the parsed value alone, so formatting a formatted file changes nothing, and
// no value changes.
class PrefabFormat {
public:
    static constexpr int kWidth = 140;

    // Throws nlohmann::json::parse_error on malformed text or one nested too deep (JsonTooDeep).
    static std::string FormatText(std::string_view text);
    static std::string Format(const nlohmann::ordered_json& prefab);
    static std::string Format(const nlohmann::json& prefab);
};

}  // namespace engine
