/*
 * Turns skeleton JSON and an atlas into one SkeletonData, throwing SkeletonError at the first
 * problem it finds. A Reader made for a single load fills its data in order: bones, slots, one
 * skin's attachments, then animations. Names become indices as they are met, so a section can
 * refer only to what was stored before it. A slot's setup attachment is the exception: its name
 * waits until the skin is read. Bone and colour timelines go through Keys, which keeps times,
 * values, curves and handles in step; attachment timelines fill only times and indices.
 */
#include "engine/anim/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/anim/SkeletonError.h"
#include "engine/io/JsonText.h"

namespace engine {

using nlohmann::json;

namespace {

// Good for one Read only: the result is moved out of data_ at the end, and setupAttachments_ is
// not cleared.
class Reader {
public:
    Reader(SkeletonAtlas atlas, std::string file) : file_(std::move(file)) { data_.atlas = std::move(atlas); }

    SkeletonData Read(std::string_view text) {
        json root;
        try {
            // Parser errors are rethrown as SkeletonError, so callers see malformed text in the
            // same "file: where: what" form as a bad value.
            root = ParseJson(text);
        } catch (const json::exception& e) {
            Fail("(file)", std::string("malformed JSON: ") + e.what());
        }
        if (!root.is_object()) Fail("(file)", "the top level must be a JSON object");
        // A section that is present but empty, such as "ik": [], passes because it cannot change
        // the picture; one with content stops the load.
        for (const char* unsupported : {"ik", "transform", "path", "physics"})
            if (auto it = root.find(unsupported); it != root.end() && !it->empty())
                Fail(unsupported, "constraints are not supported");
        // A missing section reads as an empty list. The four steps must stay in this order: slots
        // look up bones, attachments look up slots, and timelines look up bones, slots and
        // attachments.
        Bones(root.value("bones", json::array()));
        Slots(root.value("slots", json::array()));
        // Runs even when the file has no skins, since it also resolves the setup attachments
        // gathered by Slots. A slot that names one then fails here instead of being left
        // unresolved.
        Skins(root.value("skins", json::array()));
        if (auto it = root.find("animations"); it != root.end()) {
            if (!it->is_object()) Fail("animations", "expected an object");
            for (auto& [name, animation] : it->items()) Animation(name, animation);
        }
        // data_ is a member, so without the move the whole skeleton would be copied on return.
        return std::move(data_);
    }

private:
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw SkeletonError(file_ + ": " + where + ": " + problem);
    }

    // Only a missing key gives the fallback. A key that is present with null or a string fails, so
    // a typing mistake does not quietly become a default.
    float Number(const json& node, const char* key, float fallback, const std::string& where) const {
        auto it = node.find(key);
        if (it == node.end()) return fallback;
        if (!it->is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
        return it->get<float>();
    }

    // Missing and null both read as empty, unlike Number. Callers therefore treat empty as "not
    // given", and an attachment key may use null to mean no attachment.
    std::string Text(const json& node, const char* key, const std::string& where) const {
        auto it = node.find(key);
        if (it == node.end() || it->is_null()) return {};
        if (!it->is_string()) Fail(where, std::string("\"") + key + "\" must be a string");
        return it->get<std::string>();
    }

    // "rrggbbaa" (or "rrggbb") hex, as the editor writes colours.
    Color ParseColor(const std::string& hex, const std::string& where) const {
        // Length and digits are checked before any conversion, so std::stoi below gets exactly two
        // hex digits and cannot throw. An empty string fails here too; callers with an optional
        // colour test for that first.
        if ((hex.size() != 8 && hex.size() != 6) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            Fail(where, "colour \"" + hex + "\" is not rrggbbaa");
        // Channel i is the i-th pair of digits over 255: "ff800040" gives 1, 128/255 (about 0.5),
        // 0 and 64/255 (about 0.25). Six digits leave alpha at 1.
        auto channel = [&](int i) { return float(std::stoi(hex.substr(i * 2, 2), nullptr, 16)) / 255.0f; };
        return {channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : 1.0f};
    }

    void Bones(const json& bones) {
        if (!bones.is_array()) Fail("bones", "expected a list");
        for (const json& b : bones) {
            std::string where = "bone \"" + Text(b, "name", "bones") + "\"";
            SkeletonData::Bone bone;
            bone.name = Text(b, "name", "bones");
            // An entry that is not an object also ends here, because looking up a key in it finds
            // nothing and the name comes out empty.
            if (bone.name.empty()) Fail("bones", "every bone needs a name");
            // Parents, slots and timelines refer to bones by name alone, so a duplicate would make
            // those references ambiguous.
            if (data_.FindBone(bone.name) >= 0) Fail(where, "a second bone of this name");
            std::string parent = Text(b, "parent", where);
            if (!parent.empty()) {
                // The bone itself is not stored yet, so naming itself as parent fails as well. A
                // stored parent index is thus smaller than the bone's own, and walking the list
                // from the front meets parents before children.
                bone.parent = data_.FindBone(parent);
                // Parents come first in the file, so an unknown one is missing, not later.
                if (bone.parent < 0) Fail(where, "no bone \"" + parent + "\"");
            }
            std::string inherit = Text(b, "inherit", where);
            // The mode may be under either key; "transform" is consulted only when "inherit" is
            // missing or empty.
            if (inherit.empty()) inherit = Text(b, "transform", where);
            if (!inherit.empty() && inherit != "normal") Fail(where, "inherit mode \"" + inherit + "\" is not supported");
            bone.x = Number(b, "x", 0, where);
            bone.y = Number(b, "y", 0, where);
            bone.rotation = Number(b, "rotation", 0, where);
            // Scale falls back to 1, not 0, so a bone that leaves it out keeps its size.
            bone.scaleX = Number(b, "scaleX", 1, where);
            bone.scaleY = Number(b, "scaleY", 1, where);
            bone.shearX = Number(b, "shearX", 0, where);
            bone.shearY = Number(b, "shearY", 0, where);
            data_.bones.push_back(std::move(bone));
        }
    }

    void Slots(const json& slots) {
        if (!slots.is_array()) Fail("slots", "expected a list");
        for (const json& s : slots) {
            SkeletonData::Slot slot;
            slot.name = Text(s, "name", "slots");
            if (slot.name.empty()) Fail("slots", "every slot needs a name");
            std::string where = "slot \"" + slot.name + "\"";
            if (data_.FindSlot(slot.name) >= 0) Fail(where, "a second slot of this name");
            std::string bone = Text(s, "bone", where);
            slot.bone = data_.FindBone(bone);
            // No bone is stored with an empty name, so a slot that leaves "bone" out is refused
            // here too.
            if (slot.bone < 0) Fail(where, "no bone \"" + bone + "\"");
            std::string color = Text(s, "color", where);
            if (!color.empty()) slot.color = ParseColor(color, where);
            if (s.contains("dark")) Fail(where, "tint black is not supported");
            std::string blend = Text(s, "blend", where);
            if (blend == "additive") slot.blend = BlendMode::Additive;
            else if (blend == "multiply") slot.blend = BlendMode::Multiply;
            else if (!blend.empty() && blend != "normal") Fail(where, "blend mode \"" + blend + "\" is not supported");
            // Pushed once per slot, empty names included, so that entry i belongs to
            // data_.slots[i]. The name cannot be looked up yet because the slot has no attachments
            // until Skins runs.
            setupAttachments_.push_back(Text(s, "attachment", where));
            data_.slots.push_back(std::move(slot));
        }
    }

    void Skins(const json& skins) {
        if (!skins.is_array()) Fail("skins", "expected a list of skins");
        // The skin named "default", else the first.
        const json* chosen = nullptr;
        std::string chosenName;
        for (const json& skin : skins) {
            if (!skin.is_object()) Fail("skins", "every skin must be an object");
            std::string name = Text(skin, "name", "skins");
            // The first skin is taken, then replaced by one named "default": with "red",
            // "default", "blue" the choice goes red, default, and stays. The pointer refers into
            // the parsed document, which Read keeps alive during this call.
            if (!chosen || name == "default") chosen = &skin, chosenName = name;
        }
        if (chosen && chosen->contains("attachments")) {
            std::string where = "skin \"" + chosenName + "\"";
            const json& attachments = chosen->at("attachments");
            if (!attachments.is_object()) Fail(where, "\"attachments\" must be an object");
            for (auto& [slotName, byName] : attachments.items()) {
                int slot = data_.FindSlot(slotName);
                if (slot < 0) Fail(where, "no slot \"" + slotName + "\"");
                if (!byName.is_object()) Fail(where, "slot \"" + slotName + "\": expected an object of attachments");
                for (auto& [name, a] : byName.items()) Attachment(data_.slots[slot], name, a);
            }
        }
        // Waits until the chosen skin is fully read, since an index means nothing before the
        // slot's attachment list is filled. A slot without a setup name keeps the attachment value
        // it was created with.
        for (std::size_t i = 0; i < data_.slots.size(); ++i) {
            const std::string& name = setupAttachments_[i];
            if (name.empty()) continue;
            data_.slots[i].attachment = data_.slots[i].FindAttachment(name);
            if (data_.slots[i].attachment < 0)
                Fail("slot \"" + data_.slots[i].name + "\"", "no attachment \"" + name + "\"");
        }
    }

    void Attachment(SkeletonData::Slot& slot, const std::string& name, const json& a) {
        std::string where = "slot \"" + slot.name + "\": attachment \"" + name + "\"";
        if (!a.is_object()) Fail(where, "expected an object");
        std::string type = Text(a, "type", where);
        if (!type.empty() && type != "region") Fail(where, "attachment type \"" + type + "\" is not supported");
        std::string path = Text(a, "path", where);
        // The path lets several attachments, under different names, show the same atlas region.
        if (path.empty()) path = name;
        const SkeletonAtlas::Region* region = data_.atlas.FindRegion(path);
        if (!region) Fail(where, "no region \"" + path + "\" in the atlas");
        SkeletonData::Attachment out;
        out.name = name;
        out.page = region->page;
        out.uvMin = data_.atlas.UvMin(*region);
        out.uvMax = data_.atlas.UvMax(*region);
        std::string color = Text(a, "color", where);
        if (!color.empty()) out.color = ParseColor(color, where);
        // Without an explicit size the original picture's size is used, which makes kx and ky
        // below 1.
        float width = Number(a, "width", region->originalWidth, where);
        float height = Number(a, "height", region->originalHeight, where);
        float sx = Number(a, "scaleX", 1, where), sy = Number(a, "scaleY", 1, where);
        // The packed rectangle inside the original picture, centred on (x, y) in the bone's space.
        float kx = region->originalWidth > 0 ? width / region->originalWidth : 1;
        // The ratio converts atlas units to attachment units; a zero original size falls back to 1
        // instead of dividing by zero.
        float ky = region->originalHeight > 0 ? height / region->originalHeight : 1;
        // The offset restores the margin trimmed off when packing. With an original width of 100,
        // offset 10, packed width 60 and attachment width 200, kx is 2, left is -100 + 20 = -80
        // and right is -100 + 140 = 40. A negative scaleX swaps their signs and mirrors the
        // picture.
        float left = (-width / 2 + region->offsetX * kx) * sx;
        float right = (-width / 2 + (region->offsetX + region->width) * kx) * sx;
        float bottom = (-height / 2 + region->offsetY * ky) * sy;
        float top = (-height / 2 + (region->offsetY + region->height) * ky) * sy;
        // Scale is {1, 1} because sx and sy are already in the edges; passing them again would
        // apply them twice.
        Affine place = Affine::Trs({Number(a, "x", 0, where), Number(a, "y", 0, where)}, Number(a, "rotation", 0, where), {1, 1});
        Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        for (int i = 0; i < 4; ++i) out.corners[i] = place.Apply(corners[i]);
        if (slot.FindAttachment(name) >= 0) Fail(where, "a second attachment of this name");
        slot.attachments.push_back(std::move(out));
    }

    // JSON objects are walked in key order, not file order, so timelines are stored by section,
    // then target name, then kind. Unknown names fail instead of dropping their motion.
    void Animation(const std::string& name, const json& node) {
        std::string where = "animation \"" + name + "\"";
        if (!node.is_object()) Fail(where, "expected an object");
        engine::Animation animation;
        animation.name = name;
        for (auto& [section, content] : node.items()) {
            if (section == "bones") {
                for (auto& [boneName, lines] : content.items()) {
                    int bone = data_.FindBone(boneName);
                    if (bone < 0) Fail(where, "no bone \"" + boneName + "\"");
                    for (auto& [kind, keys] : lines.items()) BoneTimeline(animation, where, bone, kind, keys);
                }
            } else if (section == "slots") {
                for (auto& [slotName, lines] : content.items()) {
                    int slot = data_.FindSlot(slotName);
                    if (slot < 0) Fail(where, "no slot \"" + slotName + "\"");
                    for (auto& [kind, keys] : lines.items()) SlotTimeline(animation, where, slot, kind, keys);
                }
            } else if (section != "events") {
                Fail(where, "\"" + section + "\" timelines are not supported");
            }
        }
        // CheckTimesGrow has made the last key the latest in its line, so the longest line sets
        // the duration: lines ending at 0.8 and 1.2 give 1.2. The empty test is for attachment
        // lines, which may have no keys.
        for (const auto& line : animation.timelines)
            if (!line.times.empty()) animation.duration = std::max(animation.duration, line.times.back());
        data_.animations.push_back(std::move(animation));
    }

    // first is the offset of the line's first component within the property and components is how
    // many it drives, so "translatey" is 1, 1 and "alpha" is 3, 1.
    static engine::Animation::Timeline NewTimeline(engine::Animation::Timeline::Property property, int target, int first,
                                                   int components) {
        engine::Animation::Timeline line;
        line.property = property;
        line.target = target;
        line.first = first;
        line.components = components;
        return line;
    }

    void BoneTimeline(engine::Animation& animation, const std::string& where, int bone, const std::string& kind,
                      const json& keys) {
        using P = engine::Animation::Timeline::Property;
        struct Kind {
            const char* name;
            P property;
            int first, components;
        };
        static const Kind kinds[] = {
            {"rotate", P::Rotate, 0, 1},     {"translate", P::Translate, 0, 2}, {"translatex", P::Translate, 0, 1},
            {"translatey", P::Translate, 1, 1}, {"scale", P::Scale, 0, 2},       {"scalex", P::Scale, 0, 1},
            {"scaley", P::Scale, 1, 1},      {"shear", P::Shear, 0, 2},         {"shearx", P::Shear, 0, 1},
            {"sheary", P::Shear, 1, 1},
        };
        std::string lineWhere = where + ": bone \"" + data_.bones[bone].name + "\": " + kind;
        auto found = std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& k) { return kind == k.name; });
        if (found == std::end(kinds)) Fail(lineWhere, "this timeline is not supported");
        // An omitted value means no change from the setup pose, which is 1 for scale and 0 for the
        // rest.
        float fallback = found->property == P::Scale ? 1 : 0;
        auto line = NewTimeline(found->property, bone, found->first, found->components);
        const char* two[] = {"x", "y"};
        // Pushes exactly as many values as the line has components, which Keys checks. A "scale"
        // key holding only "x": 2 yields 2, 1.
        Keys(line, keys, lineWhere, [&](const json& key, std::vector<float>& out) {
            if (found->components == 2)
                for (const char* axis : two) out.push_back(Number(key, axis, fallback, lineWhere));
            else
                out.push_back(Number(key, "value", fallback, lineWhere));
        });
        animation.timelines.push_back(std::move(line));
    }

    void SlotTimeline(engine::Animation& animation, const std::string& where, int slot, const std::string& kind,
                      const json& keys) {
        using P = engine::Animation::Timeline::Property;
        const SkeletonData::Slot& s = data_.slots[slot];
        std::string lineWhere = where + ": slot \"" + s.name + "\": " + kind;
        // Attachments switch rather than blend, so this branch bypasses Keys and leaves values,
        // curves and handles empty.
        if (kind == "attachment") {
            auto line = NewTimeline(P::Attachment, slot, 0, 0);
            if (!keys.is_array()) Fail(lineWhere, "expected a list of keys");
            for (const json& key : keys) {
                line.times.push_back(Number(key, "time", 0, lineWhere));
                std::string name = Text(key, "name", lineWhere);
                // -1 is stored for an empty name but is also the result of a failed lookup; the
                // next line tells them apart by the name.
                int index = name.empty() ? -1 : s.FindAttachment(name);
                if (!name.empty() && index < 0) Fail(lineWhere, "no attachment \"" + name + "\"");
                line.attachments.push_back(index);
            }
            CheckTimesGrow(line, lineWhere);
            animation.timelines.push_back(std::move(line));
            return;
        }
        // Offsets count r, g, b, a: "rgba" drives 0 to 3, "rgb" 0 to 2, and "alpha" only 3.
        int first = 0, components = 4;
        if (kind == "rgb") components = 3;
        else if (kind == "alpha") first = 3, components = 1;
        else if (kind != "rgba") Fail(lineWhere, "this timeline is not supported");
        auto line = NewTimeline(P::Color, slot, first, components);
        Keys(line, keys, lineWhere, [&](const json& key, std::vector<float>& out) {
            if (kind == "alpha") {
                out.push_back(Number(key, "value", 0, lineWhere));
                return;
            }
            // A colour is required in each key, since a missing one reads as empty and ParseColor
            // refuses it. Any alpha given in an "rgb" key is parsed but dropped.
            Color c = ParseColor(Text(key, "color", lineWhere), lineWhere);
            out.insert(out.end(), {c.r, c.g, c.b});
            if (components == 4) out.push_back(c.a);
        });
        animation.timelines.push_back(std::move(line));
    }

    // Appends one time, one curve, components values and components * 4 handles per key. Three
    // "translate" keys thus give 3 times, 6 values, 3 curves and 24 handles, and a key's data can
    // be found from its index alone.
    template <class ReadValues>
    void Keys(engine::Animation::Timeline& line, const json& keys, const std::string& where, ReadValues readValues) {
        if (!keys.is_array() || keys.empty()) Fail(where, "expected a list of keys");
        for (const json& key : keys) {
            if (!key.is_object()) Fail(where, "every key must be an object");
            line.times.push_back(Number(key, "time", 0, where));
            std::size_t before = line.values.size();
            readValues(key, line.values);
            if (line.values.size() - before != std::size_t(line.components)) Fail(where, "wrong number of values");
            auto curve = key.find("curve");
            if (curve == key.end()) {
                line.curves.push_back(engine::Animation::Curve::Linear);
                // Linear and stepped keys are padded with unused zeros; without them the handles
                // of later Bezier keys would shift.
                line.handles.insert(line.handles.end(), std::size_t(line.components) * 4, 0.0f);
            } else if (curve->is_string() && *curve == "stepped") {
                line.curves.push_back(engine::Animation::Curve::Stepped);
                // A "translate" curve needs 8 numbers, four for x and then four for y; a "rotate"
                // curve needs 4.
                line.handles.insert(line.handles.end(), std::size_t(line.components) * 4, 0.0f);
            } else if (curve->is_array() && curve->size() == std::size_t(line.components) * 4) {
                line.curves.push_back(engine::Animation::Curve::Bezier);
                for (const json& n : *curve) {
                    if (!n.is_number()) Fail(where, "a curve is \"stepped\" or numbers");
                    line.handles.push_back(n.get<float>());
                }
            } else {
                Fail(where, "a curve is \"stepped\" or " + std::to_string(line.components * 4) + " numbers");
            }
        }
        CheckTimesGrow(line, where);
    }

    // Equal neighbours are accepted: 0, 0.5, 0.5, 1 passes, while 0, 1, 0.5 fails. Animation
    // relies on this order when it takes the last time as the line's end.
    void CheckTimesGrow(const engine::Animation::Timeline& line, const std::string& where) const {
        if (!std::is_sorted(line.times.begin(), line.times.end())) Fail(where, "key times must not go back");
    }

    std::string file_;
    SkeletonData data_;
    // Setup attachment names by slot index, filled by Slots and resolved by Skins.
    std::vector<std::string> setupAttachments_;
};

}  // namespace

// Each call gets its own Reader, so nothing carries over between loads and a failed one leaves no
// partial result.
SkeletonData SkeletonJson::Read(std::string_view text, SkeletonAtlas atlas, const std::string& file) {
    return Reader(std::move(atlas), file).Read(text);
}

}  // namespace engine
