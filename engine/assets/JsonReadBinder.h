#pragma once

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Binder.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

// Reads a component's fields from the "fields" object of a prefab file. A prefab is read in
// passes over every component: Values sets plain fields and loads assets while the tree is still
// being built; References runs once the whole tree exists and resolves each reference by its path
// from the prefab's root ("Board/Piece3"; "." is the root itself; "" or null is none); Check then
// finds references to components that came out null because the named object lacks a component
// of the field's type. Fields a file leaves out keep the component's defaults; a key no field reads
// (a misspelling, a field the component lacks) fails the Values pass, at the end of its record or,
// for the component's own keys, in Finish. Enumerations are read by name. Any mismatch throws a
// PrefabError naming the file, the object, the component and the field.
class JsonReadBinder final : public Binder {
public:
    enum class Pass { Values, References, Check };

    struct Context {
        std::string file;        // the prefab file, for messages
        std::string objectPath;  // the object, from the prefab root, for messages
        std::string component;   // the component's type name, for messages
        const Object* root = nullptr;  // where reference paths start
        AssetPaths::Folders* folders = nullptr;  // where asset paths are looked up; null: the asset folder as it is now
    };

    JsonReadBinder(const nlohmann::json& fields, Pass pass, Context context);

    // The object a reference path names from root; null for "" (none). Throws when nothing matches.
    static Object* ResolvePath(const Object& root, const std::string& path);

    // After the component's Bind in the Values pass: throws on a key of "fields" no field read.
    void Finish() const;

protected:
    void Value(const char* name, bool& v) override;
    void Value(const char* name, int& v) override;
    void Value(const char* name, float& v) override;
    void Value(const char* name, double& v) override;
    void Value(const char* name, std::string& v) override;
    void Value(const char* name, Vec2& v) override;
    void Value(const char* name, Vec3& v) override;
    void Value(const char* name, Color& v) override;
    void Enum(const char* name, int& v, std::span<const std::string_view> names) override;
    void Ref(const char* name, Object*& target) override;
    bool AssetPath(const char* name, std::string& path) override;
    int BeginList(const char* name, int currentSize) override;
    void EndList() override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;

private:
    struct Level {
        const nlohmann::json* node;
        std::string label;
        std::size_t next = 0;
        std::vector<std::string> read;  // the keys of a record its fields have read
    };

    // The JSON value for a field (or the next list element when name is null); null when absent.
    const nlohmann::json* Field(const char* name);
    // "file: object: Component.label" for messages.
    std::string Where(const std::string& label) const;
    [[noreturn]] void Fail(const std::string& problem) const;
    // Throws on the first key of a record level that no field read.
    void CheckAllRead(const Level& level) const;
    template <class Number>
    void ReadNumber(const char* name, Number& v);
    // A number that fits the field, whose largest magnitude is most.
    double ReadReal(const nlohmann::json& node, double most) const;
    void ReadFloats(const char* name, float* out, std::size_t minCount, std::size_t maxCount);

    Pass pass_;
    Context context_;
    std::vector<Level> stack_;
    std::string current_;  // label of the field being read, for messages
};

}  // namespace engine
