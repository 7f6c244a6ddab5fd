/*
 * Turns prefab JSON into text with a fixed key order and lines kept within kWidth where the values
 * allow it. Each value is first rendered on one line by Inline; if that does not fit at the
 * current column, it is broken in a way that depends on its Kind and contents. Value makes that
 * choice and hands over to Node, Flow or Lines, which call Value again for nested parts. All of
 * them append to one string, whose last line gives the current column.
 */
#include "engine/assets/PrefabFormat.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "engine/io/JsonText.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// What a value is in a prefab, which decides the order of its keys and how it breaks.
enum class Kind { Plain, Node, NodeList, Rect, Transform, ComponentList, Component };

// Kinds without a fixed order get an empty span, so Members leaves their keys as written. The
// arrays are static because the returned span only points at them.
std::span<const std::string_view> KnownKeys(Kind kind) {
    static constexpr std::string_view node[] = {"prefab", "name", "active", "rect", "transform", "components", "children"};
    static constexpr std::string_view rect[] = {"anchorMin", "anchorMax", "size", "pivot"};
    static constexpr std::string_view transform[] = {"position", "rotation", "scale"};
    static constexpr std::string_view component[] = {"type", "enabled", "fields"};
    switch (kind) {
        case Kind::Node: return node;
        case Kind::Rect: return rect;
        case Kind::Transform: return transform;
        case Kind::Component: return component;
        default: return {};
    }
}

// Only a node's own keys lead to special kinds. A key called "children" inside a component's
// "fields" is Plain and gets no tree layout.
Kind MemberKind(Kind object, std::string_view key) {
    if (object == Kind::Node) {
        if (key == "rect") return Kind::Rect;
        if (key == "transform") return Kind::Transform;
        if (key == "components") return Kind::ComponentList;
        if (key == "children") return Kind::NodeList;
    }
    return Kind::Plain;
}

Kind ElementKind(Kind list) {
    if (list == Kind::NodeList) return Kind::Node;
    if (list == Kind::ComponentList) return Kind::Component;
    return Kind::Plain;
}

// The value points into the JSON being formatted and is not owned. Flow also takes list elements
// in this form, with an empty key.
struct Member {
    std::string key;
    const Json* value;
    Kind kind;
};

// An object's members: the known keys of its kind first, in their order, then the rest as written.
std::vector<Member> Members(const Json& object, Kind kind) {
    std::vector<Member> members;
    auto known = KnownKeys(kind);
    for (std::string_view key : known)
        if (auto it = object.find(key); it != object.end()) members.push_back({it.key(), &*it, MemberKind(kind, key)});
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            members.push_back({it.key(), &*it, MemberKind(kind, it.key())});
    return members;
}

bool IsContainer(const Json& v) { return v.is_object() || v.is_array(); }

// Dumping the key as a JSON string adds the quotes and any escapes it needs.
std::string Quoted(const std::string& key) { return Json(key).dump(); }

// Good for one File call, which moves the finished text out.
class Writer {
public:
    std::string File(const Json& top) {
        if (top.is_object() && top.contains("roots")) {
            out_ += "{";
            std::vector<Member> members = Members(top, Kind::Plain);
            // Puts "roots" first and keeps the other keys in their order.
            std::stable_partition(members.begin(), members.end(), [](const Member& m) { return m.key == "roots"; });
            for (std::size_t i = 0; i < members.size(); ++i) {
                bool last = i + 1 == members.size();
                out_ += "\n  " + Quoted(members[i].key) + ": ";
                const Json& v = *members[i].value;
                if (members[i].key == "roots" && v.is_array() && !v.empty())
                    Lines(v, Kind::Node, 2);
                else
                    Value(v, Kind::Plain, 2, last ? 0 : 1);
                if (!last) out_ += ",";
            }
            out_ += "\n}";
        } else {
            // Without "roots", the whole document is laid out as a single tree object.
            Value(top, Kind::Node, 0, 0);
        }
        out_ += "\n";
        return std::move(out_);
    }

private:
    // When there is no line break yet, rfind returns npos and adding 1 wraps to 0, so the column
    // is the full length. It counts bytes, not characters.
    int Column() const { return static_cast<int>(out_.size() - (out_.rfind('\n') + 1)); }
    bool Fits(std::size_t length, int trailing) const {
        return Column() + static_cast<int>(length) + trailing <= PrefabFormat::kWidth;
    }
    void NewLine(int indent) { out_ += "\n" + std::string(static_cast<std::size_t>(indent), ' '); }

    static std::string Inline(const Json& v, Kind kind) {
        if (v.is_object()) {
            if (v.empty()) return "{}";
            std::string s = "{ ";
            bool first = true;
            for (const Member& m : Members(v, kind)) {
                s += (first ? "" : ", ") + Quoted(m.key) + ": " + Inline(*m.value, m.kind);
                first = false;
            }
            return s + " }";
        }
        if (v.is_array()) {
            if (v.empty()) return "[]";
            // Lists that hold containers get inner spaces and lists of plain values do not: [ [1,
            // 2], [3, 4] ].
            bool spaced = std::any_of(v.begin(), v.end(), [](const Json& e) { return IsContainer(e); });
            std::string s = spaced ? "[ " : "[";
            for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Inline(v[i], ElementKind(kind));
            return s + (spaced ? " ]" : "]");
        }
        return v.dump();
    }

    // The start of a broken container: its bracket and first member or element.
    static std::string Opening(const Json& v, Kind kind) {
        if (v.empty()) return Inline(v, kind);
        if (v.is_object()) {
            Member first = Members(v, kind).front();
            return "{ " + Quoted(first.key) + ": " + Inline(*first.value, first.kind);
        }
        return "[" + Inline(v[0], ElementKind(kind));
    }

    // Writes v from the current column; broken lines continue at indent + 2. trailing is what
    // follows v on its last line (a comma, closing brackets), kept within the width.
    void Value(const Json& v, Kind kind, int indent, int trailing) {
        if (kind == Kind::Node && v.is_object()) return Node(v, indent, trailing);
        std::string text = Inline(v, kind);
        // A plain value cannot be broken, so it is written whole even when it passes the width.
        if (Fits(text.size(), trailing) || !IsContainer(v)) {
            out_ += text;
        } else if (v.is_object()) {
            Flow(Members(v, kind), true, "{ ", " }", indent, trailing);
        } else if (std::any_of(v.begin(), v.end(), [](const Json& e) { return IsContainer(e); })) {
            // A list that holds containers goes one element a line, while plain values below are
            // packed by Flow.
            Lines(v, ElementKind(kind), indent);
        } else {
            std::vector<Member> elements;
            for (const Json& e : v) elements.push_back({"", &e, Kind::Plain});
            Flow(elements, false, "[", "]", indent, trailing);
        }
    }

    // Items one after another, wrapped at the width. An item too long even for a line of its own
    // is broken where it stands, and the next item starts a line. keyed: members of an object, not
    // elements of a list.
    void Flow(const std::vector<Member>& items, bool keyed, std::string_view open, std::string_view close, int indent,
              int trailing) {
        out_ += open;
        bool startOfLine = true;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Member& item = items[i];
            bool last = i + 1 == items.size();
            // Room to keep after the item: the closing bracket and whatever follows it for the
            // last item, otherwise one comma.
            int after = last ? static_cast<int>(close.size()) + trailing : 1;
            std::string prefix = keyed ? Quoted(item.key) + ": " : "";
            std::string text = prefix + Inline(*item.value, item.kind);
            // Whether the item would fit whole on a fresh line.
            bool fitsLine = indent + 2 + static_cast<int>(text.size()) + after <= PrefabFormat::kWidth;
            // Whether at least its key, bracket and first member fit here, counting the space
            // before it and a comma after.
            bool opensHere = IsContainer(*item.value) && Fits(prefix.size() + 1 + Opening(*item.value, item.kind).size(), 1);
            // An item that does not fit here moves down if a fresh line would hold it whole, or if
            // it cannot even be opened here. Were kWidth 40, then at column 30 with indent 0 a
            // 15-character item followed by a comma would need 30 + 16 + 1 = 47, but only 2 + 15 +
            // 1 = 18 on a new line, so it moves.
            if (!startOfLine && !Fits(text.size() + 1, after) && (fitsLine || !opensHere)) {
                NewLine(indent + 2);
                startOfLine = true;
            }
            if (!startOfLine) out_ += " ";
            // Measured again, since the line break or the space above has changed the column.
            bool broken = !Fits(text.size(), after) && IsContainer(*item.value);
            if (broken) {
                out_ += prefix;
                Value(*item.value, item.kind, indent + 2, after);
            } else {
                out_ += text;
            }
            if (last) break;
            out_ += ",";
            // The line break after a broken item is written just below, so the next item must add
            // neither a space nor a second break.
            startOfLine = broken;
            if (broken) NewLine(indent + 2);
        }
        out_ += close;
    }

    // One element a line, between brackets on lines of their own.
    void Lines(const Json& list, Kind elementKind, int indent) {
        out_ += "[";
        for (std::size_t i = 0; i < list.size(); ++i) {
            bool last = i + 1 == list.size();
            NewLine(indent + 2);
            // Each element ends its line, so only the comma needs room after it, and the last
            // element has none.
            Value(list[i], elementKind, indent + 2, last ? 0 : 1);
            if (!last) out_ += ",";
        }
        NewLine(indent);
        out_ += "]";
    }

    // An object of the tree: its own keys on the first line(s), then its components, then its
    // children one a line.
    void Node(const Json& node, int indent, int trailing) {
        // A small object stays on one line, with its components and children included.
        std::string text = Inline(node, Kind::Node);
        if (Fits(text.size(), trailing)) {
            out_ += text;
            return;
        }
        // Members puts unknown keys last, so this split brings them in front of the components.
        // For the keys "name", "children" and "tag", head gets "name" and "tag", and tail gets
        // "children".
        std::vector<Member> head, tail;
        for (Member& m : Members(node, Kind::Node))
            (m.key == "components" || m.key == "children" ? tail : head).push_back(std::move(m));
        if (tail.empty()) return Flow(head, true, "{ ", " }", indent, trailing);
        if (head.empty()) {
            out_ += "{";
        } else {
            // The object is not finished here, so Flow closes with nothing and keeps one column
            // for the comma.
            Flow(head, true, "{ ", "", indent, 1);
            out_ += ",";
        }
        for (std::size_t i = 0; i < tail.size(); ++i) {
            bool last = i + 1 == tail.size();
            NewLine(indent + 2);
            out_ += Quoted(tail[i].key) + ": ";
            const Json& v = *tail[i].value;
            // Children get a line each even when the list would fit on one. Other members go
            // through Value; the last of them keeps two columns for the closing " }" plus what
            // follows the object.
            if (tail[i].key == "children" && v.is_array() && !v.empty())
                Lines(v, Kind::Node, indent + 2);
            else
                Value(v, tail[i].kind, indent + 2, last ? 2 + trailing : 1);
            if (!last) out_ += ",";
        }
        out_ += " }";
    }

    // Column measures the end of this string, so text has to be appended in its final order.
    std::string out_;
};

}  // namespace

// Parsed into the ordered JSON type, so keys without a fixed place keep the order they have in the
// text.
std::string PrefabFormat::FormatText(std::string_view text) { return Format(ParseJson<Json>(text)); }

std::string PrefabFormat::Format(const nlohmann::ordered_json& prefab) { return Writer().File(prefab); }

// This JSON type sorts its keys, so those without a fixed place come out in alphabetical order.
// Dumping and parsing again converts it to the ordered type that Writer takes.
std::string PrefabFormat::Format(const nlohmann::json& prefab) { return Format(Json::parse(prefab.dump())); }

}  // namespace engine
