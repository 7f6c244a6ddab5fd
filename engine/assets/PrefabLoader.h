#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Object;

// Prefab files: JSON object trees under the asset folder, named "<address>.prefab.json". An
// address may be given with or without ".prefab": "Levels/1", "Roles/Role0.prefab" and
// "Panels/TipPanel" name Levels/1.prefab.json, Roles/Role0.prefab.json, Panels/TipPanel.prefab.json.
//
// One object:
//   { "name": "WinPanel", "active": true,
//     "rect": { "size": [800, 600], "pivot": [0.5, 0.5], "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5] },
//     "transform": { "position": [0, 120, 0], "rotation": [0, 0, 15], "scale": [1, 1, 1] },
//     "components": [ { "type": "WinPanel", "enabled": true, "fields": { "continueBtn": "Buttons/Continue" } } ],
//     "children": [ ... ] }
// Everything but "name" may be left out and keeps the defaults; rotation and scale may also be a
// single number (degrees about z, a uniform scale). A child can be another prefab, optionally
// renamed, shown or hidden and placed:
//   { "prefab": "Panels/TipPanel", "name": "Tip", "active": false, "rect": {...}, "transform": { "position": [0, 0] } }
// A file whose top level is { "roots": [ ... ] } holds several roots (scenes are written so); its
// template is a holder object named after the file with the roots as its children.
// References inside "fields" are paths from the root of the file they are written in ("." is the
// root itself); asset fields are asset names. Loading fails, naming the file, the object path and
// the field, on malformed JSON or JSON nested deeper than the engine's limit, an unknown key (of an
// object, a component or its fields) or component type, a field value of the wrong kind
// (enumerations are written by name: "type": "Sliced"), a whole number outside its field's range,
// a nested prefab or asset that does not exist, a prefab that includes itself, and a
// reference that names no object. Files are kept in the one layout PrefabFormat writes.
struct PrefabSource {
    std::string address;                                // normalised, of the top file
    std::map<std::string, nlohmann::json> files;        // by normalised address, nested ones too
    std::map<std::string, std::string> unreadable;      // nested addresses that failed to read, and why
};

struct Prefab {
    std::unique_ptr<Object> root;
    bool multiRoot = false;  // root is a holder; its children are the file's roots
};

class PrefabLoader {
public:
    // "Roles/Role0.prefab" and "Roles/Role0" -> "Roles/Role0".
    static std::string Normalize(std::string_view address);
    // The file name inside the asset folder: "Roles/Role0.prefab.json".
    static std::string FileName(std::string_view address);

    // Reads and parses the file and every prefab it nests. Touches no engine state, so it runs on
    // worker threads. Throws PrefabError.
    static PrefabSource Read(std::string_view address);
    // Builds the detached template tree from what Read found. Main thread. Throws PrefabError.
    static Prefab Build(Engine& engine, const PrefabSource& source);
    static Prefab Load(Engine& engine, std::string_view address) { return Build(engine, Read(address)); }

    // The JSON of a tree built in code; every component's type must be registered. Throws PrefabError.
    static nlohmann::json Write(const Object& root);
    static void WriteFile(const Object& root, const std::filesystem::path& file);
};

}  // namespace engine
