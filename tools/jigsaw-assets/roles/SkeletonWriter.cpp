/*
 * Collects a skeleton piece by piece in four JSON members and turns them into text at the end.
 * Bones and slots are arrays that keep the order of the calls, which matters to Spine: a parent
 * must come before its children, and slots are drawn from first to last. Attachments and
 * animations are objects keyed by name, whose entries appear on first use, so writing the same key
 * again replaces what was there. Names are not checked against each other; the caller keeps them
 * consistent.
 */
#include "roles/SkeletonWriter.h"

#include <cmath>

namespace assetgen {

using Json = nlohmann::ordered_json;

namespace {
// Three decimals: enough for the eye, and the files stay readable.
Json Rounded(float v) { return std::round(v * 1000) / 1000; }
}  // namespace

// An empty parent marks the root bone. Zero coordinates are left out because Spine reads a missing
// x or y as zero.
void SkeletonWriter::Bone(const std::string& name, const std::string& parent, Vec2 at) {
    Json bone{{"name", name}};
    if (!parent.empty()) bone["parent"] = parent;
    if (at.x != 0) bone["x"] = Rounded(at.x);
    if (at.y != 0) bone["y"] = Rounded(at.y);
    bones_.push_back(std::move(bone));
}

void SkeletonWriter::Slot(const std::string& name, const std::string& bone, const std::string& attachment,
                          const std::string& blend, const std::string& color) {
    Json slot{{"name", name}, {"bone", bone}, {"color", color}, {"attachment", attachment}};
    if (blend != "normal") slot["blend"] = blend;
    slots_.push_back(std::move(slot));
}

// Several regions may share a slot under different names; the slot shows at first the one named as
// its attachment.
void SkeletonWriter::Region(const std::string& slot, const std::string& name, Vec2 at, float width, float height) {
    attachments_[slot][name] = {{"x", Rounded(at.x)}, {"y", Rounded(at.y)}, {"width", Rounded(width)}, {"height", Rounded(height)}};
}

// Keys must be in time order. Each key but the last carries the curve to its successor; an empty
// list gives an empty array.
Json SkeletonWriter::Keys(const std::vector<Key>& keys, bool two, const char* first, const char* second) const {
    Json out = Json::array();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Key& k = keys[i];
        Json key{{"time", Rounded(k.time)}, {first, Rounded(k.x)}};
        if (two) key[second] = Rounded(k.y);
        if (i + 1 < keys.size()) {
            const Key& n = keys[i + 1];
            // Both handles keep the value of their own key, so motion starts and stops level. From
            // x 0 at time 0 to x 10 at time 2.5 the lead is 1 and the curve is 1, 0, 1.5, 10:
            // absolute times and values, not offsets.
            float lead = (n.time - k.time) * 0.4f;
            Json curve = {Rounded(k.time + lead), Rounded(k.x), Rounded(n.time - lead), Rounded(n.x)};
            if (two) {
                // The second value's four numbers follow the first's, with the same handle times.
                for (float v : {k.time + lead, k.y, n.time - lead, n.y}) curve.push_back(Rounded(v));
            }
            key["curve"] = std::move(curve);
        }
        out.push_back(std::move(key));
    }
    return out;
}

void SkeletonWriter::Rotate(const std::string& animation, const std::string& bone, const std::vector<Key>& keys) {
    animations_[animation]["bones"][bone]["rotate"] = Keys(keys, false, "value", nullptr);
}

void SkeletonWriter::Scale(const std::string& animation, const std::string& bone, const std::vector<Key>& keys) {
    animations_[animation]["bones"][bone]["scale"] = Keys(keys, true, "x", "y");
}

// Alpha belongs to a slot rather than a bone, hence the separate branch; as with Rotate, the y of
// the keys is ignored.
void SkeletonWriter::Alpha(const std::string& animation, const std::string& slot, const std::vector<Key>& keys) {
    animations_[animation]["slots"][slot]["alpha"] = Keys(keys, false, "value", nullptr);
}

// Changes nothing, so it can be called at any point and again after more additions.
std::string SkeletonWriter::Text() const {
    Json root{{"skeleton", {{"spine", "4.1.24"}}}, {"bones", bones_}, {"slots", slots_},
              {"skins", Json::array({Json{{"name", "default"}, {"attachments", attachments_}}})},
              {"animations", animations_}};
    return root.dump(1, '\t') + "\n";
}

}  // namespace assetgen
