/*
 * Builds a JSON object from a component's fields, with a stack of pointers to the container being
 * filled. Put adds each value to the top one, by key in a record or at the end in a list.
 */
#include "engine/assets/JsonWriteBinder.h"

#include "engine/assets/PrefabError.h"

namespace engine {

using nlohmann::json;

std::string JsonWriteBinder::PathFrom(const Object& root, const Object* target) {
    if (!target) return {};
    if (target == &root) return ".";
    if (!target->IsChildOf(root)) return {};
    std::string path = target->Name();
    // Climbs from target to root and puts each parent's name in front; root's own name is left
    // out.
    for (const Object* p = target->Parent(); p != &root; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

json& JsonWriteBinder::Put(const char* name, json value) {
    json& top = *stack_.back();
    if (name) return top[name] = std::move(value);
    top.push_back(std::move(value));
    return top.back();
}

void JsonWriteBinder::Enum(const char* name, int& v, std::span<const std::string_view> names) {
    if (v < 0 || static_cast<std::size_t>(v) >= names.size())
        throw PrefabError(std::string(name ? name : "(list element)") + ": " + std::to_string(v) + " has no name");
    Put(name, std::string(names[static_cast<std::size_t>(v)]));
}

void JsonWriteBinder::Ref(const char* name, Object*& target) {
    std::string path = PathFrom(root_, target);
    Put(name, path.empty() ? json(nullptr) : json(path));
}

bool JsonWriteBinder::AssetPath(const char* name, std::string& path) {
    Put(name, path.empty() ? json(nullptr) : json(path));
    // False tells the caller that path was only written out, not changed.
    return false;
}

int JsonWriteBinder::BeginList(const char* name, int currentSize) {
    // The pointer stays valid while the list is open, because nothing is added to its parent until
    // EndList pops it.
    stack_.push_back(&Put(name, json::array()));
    return currentSize;
}

bool JsonWriteBinder::BeginRecord(const char* name) {
    stack_.push_back(&Put(name, json::object()));
    return true;
}

}  // namespace engine
