#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Skeleton;

// One named animation of a skeleton: keyframed timelines, each moving one property of one bone or
// slot. Between two keys a value follows the first key's curve: linear, stepped (held until the
// next key) or a cubic Bézier whose two handles are given in time and value, as the editor
// stores them. Before a timeline's first key the setup pose shows; after its last key, the last
// value holds.
class Animation {
public:
    enum class Curve : std::uint8_t { Linear, Stepped, Bezier };

    struct Timeline {
        // Bone timelines add to the setup pose (scale multiplies it); colour and attachment
        // timelines replace the slot's own.
        enum class Property : std::uint8_t { Rotate, Translate, Scale, Shear, Color, Attachment };
        Property property = Property::Rotate;
        int target = 0;      // bone or slot index
        int first = 0;       // first component moved: 0 = x (or red), 1 = y, 3 = alpha
        int components = 1;  // values per key
        std::vector<float> times;
        std::vector<float> values;       // key-major, `components` per key
        std::vector<Curve> curves;       // per key: the curve to the next key
        std::vector<float> handles;      // per key and component: cx1, cy1, cx2, cy2
        std::vector<int> attachments;    // per key, for attachment timelines (-1: none)

        // The value of component j at time t, at or after the first key.
        float ValueAt(int key, int j, float t) const;
        // The last key at or before t; -1 before the first.
        int KeyAt(float t) const;
    };

    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;

    // Poses the skeleton's bones and slots at time t (seconds from the start, not wrapped).
    void Apply(Skeleton& skeleton, float t) const;
};

}  // namespace engine
