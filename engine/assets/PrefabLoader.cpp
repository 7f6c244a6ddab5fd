/*
 * Turns prefab JSON files into detached object trees, and writes such trees back as JSON. Reading
 * comes first and needs no engine: it gathers the top file and the prefabs reachable from it into
 * one PrefabSource, keyed by normalised address. Building then walks that source to create objects
 * and components and bind their plain values, and goes over the components again for references,
 * since a reference can name an object created later. The source has to outlive the build, which
 * keeps pointers into its JSON. Problems found in a file are thrown as PrefabError, naming the
 * file.
 */
#include "engine/assets/PrefabLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonReadBinder.h"
#include "engine/assets/JsonWriteBinder.h"
#include "engine/assets/PrefabError.h"
#include "engine/assets/PrefabFormat.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/JsonText.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr std::string_view kPrefabSuffix = ".prefab";
constexpr std::string_view kJsonSuffix = ".json";

// The failures handled here leave as a PrefabError that opens with the file name, so Read can keep
// the message of a nested file as it is.
json ReadJsonFile(const std::string& address) {
    std::string name = PrefabLoader::FileName(address);
    auto file = AssetPaths::Resolve(name);
    if (!file) throw PrefabError(name + ": refused file name");
    // Binary mode keeps line ends untranslated, so the byte positions reported below match the
    // file on disk.
    std::ifstream in(*file, std::ios::binary);
    if (!in) throw PrefabError(name + ": file not found");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return ParseJson(text.str());
    } catch (const JsonTooDeep& e) {
        // JsonTooDeep is a kind of parse_error, so its handler has to stand before the general one
        // or it would never be reached.
        throw PrefabError(name + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " +
                          std::to_string(e.byte) + ")");
    } catch (const json::parse_error& e) {
        throw PrefabError(name + ": malformed JSON at byte " + std::to_string(e.byte));
    } catch (const json::out_of_range& e) {
        // A number beyond a double ("1E3333") is refused past the parser's syntax checks.
        throw PrefabError(name + ": malformed JSON (" + e.what() + ")");
    }
}

// Appends the normalised addresses nested by node and its descendants, duplicates included; Read
// filters those. Malformed parts are passed over in silence, because Build meets them again and
// can name the object they belong to.
void CollectNested(const json& node, std::vector<std::string>& out) {
    if (!node.is_object()) return;
    if (auto it = node.find("prefab"); it != node.end() && it->is_string())
        out.push_back(PrefabLoader::Normalize(it->get<std::string>()));
    for (const char* key : {"children", "roots"})
        if (auto it = node.find(key); it != node.end() && it->is_array())
            for (const json& child : *it) CollectNested(child, out);
}

// Builds one file's tree; references are resolved once every object exists.
class TreeBuilder {
public:
    TreeBuilder(Engine& engine, const PrefabSource& source) : engine_(engine), source_(source) {}

    // Runs once per builder, as pending_ and the first entry of including_ are not cleared
    // afterwards.
    Prefab Build() {
        const json& top = source_.files.at(source_.address);
        std::string file = PrefabLoader::FileName(source_.address);
        Prefab prefab;
        // The top file opens the chain, so a nested prefab that leads back to it is caught as
        // well.
        including_.push_back(source_.address);
        if (top.is_object() && top.contains("roots")) {
            CheckKeys(top, {"roots"}, file, "(top level)");
            const json& roots = top["roots"];
            if (!roots.is_array()) throw PrefabError(file + ": (top level): \"roots\" must be a list");
            // "Scenes/Main" gives "Main". Without a slash rfind returns npos, and npos + 1 wraps
            // to 0, so the whole address is the name.
            std::string stem = source_.address.substr(source_.address.rfind('/') + 1);
            prefab.root = engine_.CreateTemplate(stem);
            prefab.root->rect.Fill();
            prefab.multiRoot = true;
            // The scope is the holder, not the single root, so a path written under one root can
            // reach an object under another.
            for (const json& node : roots) Child(node, *prefab.root, file, *prefab.root);
        } else {
            // A top level that is no object ends here too: NameOf refuses it before Fill looks up
            // a key.
            prefab.root = engine_.CreateTemplate(NameOf(top, file, "(root)"));
            Fill(*prefab.root, top, file, *prefab.root);
        }
        // The passes are the outer loop, so every component has its references before the first
        // one is checked. Swapping the loops would let a check see components that are still
        // unresolved.
        for (const Pass pass : {Pass::References, Pass::Check})
            for (const Pending& p : pending_) {
                JsonReadBinder binder(*p.fields, pass, p.context);
                p.component->Bind(binder);
            }
        return prefab;
    }

private:
    using Pass = JsonReadBinder::Pass;

    // A component whose plain values are bound and whose later passes are still to come. fields
    // points into the source, or at the shared empty record in AddComponent, and is not owned.
    struct Pending {
        Component* component;
        const json* fields;
        JsonReadBinder::Context context;
    };

    // Needs node to be an object, since iterators over other JSON values have no key. Callers test
    // that first, or rely on NameOf having done so.
    static void CheckKeys(const json& node, std::initializer_list<std::string_view> allowed, const std::string& file,
                          const std::string& where) {
        for (auto it = node.begin(); it != node.end(); ++it)
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                throw PrefabError(file + ": " + where + ": unknown key \"" + it.key() + "\"");
    }

    // Also the gate that proves node is an object, so it has to run before Fill. A nested
    // reference may go without a name: the empty string returned for it tells FillNested to take
    // the name of the inner root.
    static std::string NameOf(const json& node, const std::string& file, const std::string& where) {
        if (!node.is_object()) throw PrefabError(file + ": " + where + ": an object must be a JSON object");
        if (node.contains("prefab")) {
            auto it = node.find("name");
            return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
        }
        auto it = node.find("name");
        if (it == node.end() || !it->is_string() || it->get<std::string>().empty())
            throw PrefabError(file + ": " + where + ": every object needs a name");
        return it->get<std::string>();
    }

    void Child(const json& node, Object& parent, const std::string& file, const Object& scope) {
        // The new child has no path yet, so errors about its name use the index it is about to
        // take: the first child of "Panel" is reported as "Panel/[0]".
        std::string where = parent.Path() + "/[" + std::to_string(parent.ChildCount()) + "]";
        Object* child = engine_.CreateObject(NameOf(node, file, where), &parent);
        Fill(*child, node, file, scope);
    }

    // Gives obj what node describes; scope is the root that node's reference paths start from.
    void Fill(Object& obj, const json& node, const std::string& file, const Object& scope) {
        if (node.contains("prefab")) {
            FillNested(obj, node, file);
            return;
        }
        std::string where = obj.Path();
        CheckKeys(node, {"name", "active", "rect", "transform", "components", "children"}, file, where);
        Placement(obj, node, file);
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) throw PrefabError(file + ": " + where + ": \"components\" must be a list");
            for (const json& c : *it) AddComponent(obj, c, file, scope);
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) throw PrefabError(file + ": " + where + ": \"children\" must be a list");
            // Children share their parent's scope, so a path means the same wherever in one file
            // it is written.
            for (const json& c : *it) Child(c, obj, file, scope);
        }
    }

    // Fills obj from another file and then lays the placement of the referring node over it. The
    // object already exists under its parent, so nesting adds no extra level to the tree.
    void FillNested(Object& obj, const json& node, const std::string& file) {
        std::string where = obj.Path();
        // Components and children are left out of this list: a reference can rename, switch and
        // place the nested prefab, but not extend it.
        CheckKeys(node, {"prefab", "name", "active", "rect", "transform"}, file, where);
        if (!node["prefab"].is_string()) throw PrefabError(file + ": " + where + ": \"prefab\" must be a prefab name");
        std::string nested = PrefabLoader::Normalize(node["prefab"].get<std::string>());
        // including_ holds just the files open above this node, so using one prefab twice side by
        // side is fine, while A nesting B nesting A is refused before it recurses without end.
        if (std::find(including_.begin(), including_.end(), nested) != including_.end())
            throw PrefabError(file + ": " + where + ": prefab \"" + nested + "\" includes itself");
        auto found = source_.files.find(nested);
        if (found == source_.files.end()) {
            // Read keeps the reason a nested file failed; it becomes an error only here, where the
            // object that asks for it is known.
            auto why = source_.unreadable.find(nested);
            throw PrefabError(file + ": " + where + ": nested prefab \"" + nested + "\" cannot be loaded (" +
                              (why != source_.unreadable.end() ? why->second : std::string("not read")) + ")");
        }
        const json& inner = found->second;
        std::string innerFile = PrefabLoader::FileName(nested);
        // One object stands for the reference, so it can take the contents of one root only.
        if (inner.is_object() && inner.contains("roots"))
            throw PrefabError(file + ": " + where + ": nested prefab \"" + nested + "\" has several roots");
        std::string innerName = NameOf(inner, innerFile, "(root)");
        // The inner root may itself be an unnamed reference. The name then stays empty, and the
        // FillNested call one level deeper sets it.
        if (obj.Name().empty()) obj.SetName(innerName);
        including_.push_back(nested);
        // obj is passed as the new scope, so paths in the nested file start at its own root and
        // work wherever it is placed.
        Fill(obj, inner, innerFile, obj);
        including_.pop_back();
        // Has to follow Fill, or the inner file's own placement would overwrite what the referring
        // node asks for.
        Placement(obj, node, file);
    }

    // Checked before it is narrowed: 3e125 is no float, and would be written back as null.
    static float ReadFloat(const json& n, const std::string& what) {
        double d = n.get<double>();
        // Compared as doubles, before the cast, which is undefined for a value outside the float
        // range. The negated form also refuses NaN, for which each comparison is false.
        if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
            throw PrefabError(what + ": " + DescribeJson(n) + " is beyond the range of a float");
        return static_cast<float>(d);
    }

    // A single number sets all axes when scalarIsUniform, else z alone: scale 2 gives (2, 2, 2),
    // while rotation 15 over (0, 0, 0) gives (0, 0, 15). Two numbers keep the z of fallback, so
    // [0, 120] over (5, 5, 3) gives (0, 120, 3).
    static Vec3 ReadVec(const json& v, Vec3 fallback, bool scalarIsUniform, const std::string& what) {
        if (v.is_number()) {
            float f = ReadFloat(v, what);
            return scalarIsUniform ? Vec3{f, f, f} : Vec3{fallback.x, fallback.y, f};
        }
        if (!v.is_array() || v.size() < 2 || v.size() > 3) throw PrefabError(what + ": expected 2 or 3 numbers");
        for (const json& n : v)
            if (!n.is_number()) throw PrefabError(what + ": expected numbers");
        return {ReadFloat(v[0], what), ReadFloat(v[1], what), v.size() == 3 ? ReadFloat(v[2], what) : fallback.z};
    }

    static Vec2 ReadVec2(const json& v, const std::string& what) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            throw PrefabError(what + ": expected 2 numbers");
        return {ReadFloat(v[0], what), ReadFloat(v[1], what)};
    }

    // Active flag, rect and transform: whatever node gives, over what obj has.
    static void Placement(Object& obj, const json& node, const std::string& file) {
        std::string where = file + ": " + obj.Path() + ": ";
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) throw PrefabError(where + "active: expected true or false");
            obj.SetActive(it->get<bool>());
        }
        if (auto it = node.find("rect"); it != node.end()) {
            const json& r = *it;
            if (!r.is_object()) throw PrefabError(where + "rect: expected a record");
            CheckKeys(r, {"size", "pivot", "anchorMin", "anchorMax"}, file, obj.Path() + ": rect");
            if (r.contains("size")) obj.rect.SetSize(ReadVec2(r["size"], where + "rect.size"));
            if (r.contains("pivot")) obj.rect.SetPivot(ReadVec2(r["pivot"], where + "rect.pivot"));
            // Both anchors are set in one call, so one that is left out is read back from the rect
            // and passed on unchanged.
            Vec2 min = r.contains("anchorMin") ? ReadVec2(r["anchorMin"], where + "rect.anchorMin") : obj.rect.AnchorMin();
            Vec2 max = r.contains("anchorMax") ? ReadVec2(r["anchorMax"], where + "rect.anchorMax") : obj.rect.AnchorMax();
            obj.rect.SetAnchors(min, max);
        }
        if (auto it = node.find("transform"); it != node.end()) {
            const json& t = *it;
            if (!t.is_object()) throw PrefabError(where + "transform: expected a record");
            CheckKeys(t, {"position", "rotation", "scale"}, file, obj.Path() + ": transform");
            Transform& tr = obj.transform;
            if (t.contains("position"))
                tr.SetLocalPosition(ReadVec(t["position"], tr.LocalPosition(), false, where + "transform.position"));
            if (t.contains("rotation"))
                tr.SetLocalRotation(ReadVec(t["rotation"], tr.LocalRotation(), false, where + "transform.rotation"));
            if (t.contains("scale")) tr.SetLocalScale(ReadVec(t["scale"], tr.LocalScale(), true, where + "transform.scale"));
        }
    }

    // Attaches the component and binds its plain values at once; references wait in pending_ until
    // the whole tree stands.
    void AddComponent(Object& obj, const json& node, const std::string& file, const Object& scope) {
        std::string where = file + ": " + obj.Path() + ": ";
        if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
            throw PrefabError(where + "a component needs a \"type\"");
        CheckKeys(node, {"type", "enabled", "fields"}, file, obj.Path());
        std::string type = node["type"].get<std::string>();
        std::unique_ptr<Component> made = ComponentRegistry::Create(type);
        if (!made) throw PrefabError(where + "unknown component type \"" + type + "\"");
        Component* component = obj.AttachComponent(std::move(made));
        if (auto it = node.find("enabled"); it != node.end()) {
            if (!it->is_boolean()) throw PrefabError(where + type + ".enabled: expected true or false");
            component->SetEnabled(it->get<bool>());
        }
        // Static because pending_ keeps the pointer after this call returns; a local record would
        // be gone by the later passes.
        static const json kNoFields = json::object();
        const json* fields = &kNoFields;
        if (auto it = node.find("fields"); it != node.end()) {
            if (!it->is_object()) throw PrefabError(where + type + ".fields: expected a record");
            fields = &*it;
        }
        JsonReadBinder::Context context{file, obj.Path(), type, &scope, &folders_};
        JsonReadBinder values(*fields, JsonReadBinder::Pass::Values, context);
        component->Bind(values);
        values.Finish();
        // The context is moved away last, once the Values pass has finished with it. Its scope
        // pointer stays valid because the objects are held by the tree, which lives through the
        // build.
        pending_.push_back({component, fields, std::move(context)});
    }

    Engine& engine_;
    // Held by reference: the pending field pointers lead into its JSON, so it must not change or
    // go away during the build.
    const PrefabSource& source_;
    std::vector<Pending> pending_;
    // The addresses being filled now, outermost first; FillNested pushes and pops in step with its
    // recursion.
    std::vector<std::string> including_;
    AssetPaths::Folders folders_;
};

// Writes these values in full, defaults included. Components and children are added by Write, and
// only when there are some.
json WriteObject(const Object& o) {
    json node;
    node["name"] = o.Name();
    node["active"] = o.ActiveSelf();
    auto v2 = [](Vec2 v) { return json::array({v.x, v.y}); };
    auto v3 = [](Vec3 v) { return json::array({v.x, v.y, v.z}); };
    // A braced list whose elements are all pairs led by a string becomes a JSON object, which is
    // how this turns into a record.
    node["rect"] = {{"size", v2(o.rect.SizeDelta())},
                    {"pivot", v2(o.rect.Pivot())},
                    {"anchorMin", v2(o.rect.AnchorMin())},
                    {"anchorMax", v2(o.rect.AnchorMax())}};
    node["transform"] = {{"position", v3(o.transform.LocalPosition())},
                         {"rotation", v3(o.transform.LocalRotation())},
                         {"scale", v3(o.transform.LocalScale())}};
    return node;
}
}  // namespace

std::string PrefabLoader::Normalize(std::string_view address) {
    // The outer suffix goes first: "A.prefab.json" becomes "A.prefab" and then "A". In the other
    // order ".prefab" would not be at the end and would stay.
    if (address.ends_with(kJsonSuffix)) address.remove_suffix(kJsonSuffix.size());
    if (address.ends_with(kPrefabSuffix)) address.remove_suffix(kPrefabSuffix.size());
    return std::string(address);
}

std::string PrefabLoader::FileName(std::string_view address) {
    // Normalising first means an address that already has its suffixes does not get them twice.
    return Normalize(address) + std::string(kPrefabSuffix) + std::string(kJsonSuffix);
}

PrefabSource PrefabLoader::Read(std::string_view address) {
    PrefabSource source;
    source.address = Normalize(address);
    std::vector<std::string> todo{source.address};
    std::set<std::string> seen{source.address};
    source.files[source.address] = ReadJsonFile(source.address);
    for (std::size_t i = 0; i < todo.size(); ++i) {
        std::vector<std::string> nested;
        CollectNested(source.files[todo[i]], nested);
        for (auto& n : nested) {
            // Each address is tried once, whether it succeeds or fails. This also ends the walk
            // when prefabs include each other; Build is what refuses the cycle.
            if (!seen.insert(n).second) continue;
            try {
                source.files[n] = ReadJsonFile(n);
                todo.push_back(n);
            } catch (const PrefabError& e) {
                source.unreadable[n] = e.what();
            }
        }
    }
    return source;
}

Prefab PrefabLoader::Build(Engine& engine, const PrefabSource& source) {
    // The builder lives for this call only, so its pointers into source do not outlast the
    // argument.
    TreeBuilder builder(engine, source);
    return builder.Build();
}

// Emits the tree as it stands, with neither "prefab" nor "roots" keys, so what came from a nested
// prefab is written out as ordinary objects.
json PrefabLoader::Write(const Object& root) {
    // The lambda gets itself as an argument in order to recurse. Its return type is spelled out
    // because it calls itself before its first return statement, where a deduced type would not be
    // known yet.
    auto write = [&](auto& self, const Object& o) -> json {
        json node = WriteObject(o);
        json components = json::array();
        for (auto& c : o.Components()) {
            std::string type = ComponentRegistry::NameOf(*c);
            if (type.empty()) throw PrefabError(o.Path() + ": a component of an unregistered type cannot be written");
            // Each component gets a binder of its own, but all of them get the root of the whole
            // tree rather than the current object, as reference paths start there.
            JsonWriteBinder fields(root);
            try {
                c->Bind(fields);
            } catch (const PrefabError& e) {
                throw PrefabError(o.Path() + ": " + type + "." + e.what());
            }
            components.push_back({{"type", type}, {"enabled", c->Enabled()}, {"fields", fields.Take()}});
        }
        if (!components.empty()) node["components"] = std::move(components);
        if (o.ChildCount() > 0) {
            json children = json::array();
            for (int i = 0; i < o.ChildCount(); ++i) children.push_back(self(self, *o.Child(i)));
            node["children"] = std::move(children);
        }
        return node;
    };
    return write(write, root);
}

void PrefabLoader::WriteFile(const Object& root, const std::filesystem::path& file) {
    // Done before the file is opened: opening truncates it, so a tree that cannot be written
    // leaves an existing file as it was.
    json node = Write(root);
    std::error_code ec;
    // The error code is not looked at, since a folder that could not be made shows up as a failed
    // open just below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw PrefabError(file.string() + ": cannot be written");
    out << PrefabFormat::Format(node);
    if (!out) throw PrefabError(file.string() + ": cannot be written");
}

}  // namespace engine
