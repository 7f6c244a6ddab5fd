#pragma once

#include "core/Vec2.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace assetgen {

// Writes Spine 4.x skeleton JSON: bones, slots, region attachments of the default skin and
// animations whose keys ease in and out (a Bézier per key, its handles 40 % into the span).
// Positions are in skeleton units, y up, relative to the parent bone.
class SkeletonWriter {
public:
    struct Key {
        float time;
        float x;
        float y = 0;  // the second value of two-value timelines (scale)
    };

    void Bone(const std::string& name, const std::string& parent, Vec2 at);
    void Slot(const std::string& name, const std::string& bone, const std::string& attachment,
              const std::string& blend = "normal", const std::string& color = "ffffffff");
    void Region(const std::string& slot, const std::string& name, Vec2 at, float width, float height);

    void Rotate(const std::string& animation, const std::string& bone, const std::vector<Key>& keys);
    void Scale(const std::string& animation, const std::string& bone, const std::vector<Key>& keys);
    void Alpha(const std::string& animation, const std::string& slot, const std::vector<Key>& keys);

    std::string Text() const;

private:
    nlohmann::ordered_json Keys(const std::vector<Key>& keys, bool two, const char* first, const char* second) const;

    nlohmann::ordered_json bones_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json slots_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json attachments_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json animations_ = nlohmann::ordered_json::object();
};

}  // namespace assetgen
