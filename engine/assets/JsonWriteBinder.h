#pragma once

#include <nlohmann/json.hpp>

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Binder.h"

namespace engine {

// Writes a component's fields as the "fields" object of a prefab file, so that tools and tests
// can save trees built in code. References become paths from root ("." for root itself); a
// reference that leads out of the tree cannot be stored and is written as null. Enumerations are
// written by name; a value without one throws a PrefabError.
class JsonWriteBinder final : public Binder {
public:
    explicit JsonWriteBinder(const Object& root) : root_(root) { stack_.push_back(&out_); }

    nlohmann::json Take() { return std::move(out_); }

    // root's path to target, or empty when target is null or outside root's tree.
    static std::string PathFrom(const Object& root, const Object* target);

protected:
    void Value(const char* name, bool& v) override { Put(name, v); }
    void Value(const char* name, int& v) override { Put(name, v); }
    void Value(const char* name, float& v) override { Put(name, v); }
    void Value(const char* name, double& v) override { Put(name, v); }
    void Value(const char* name, std::string& v) override { Put(name, v); }
    void Value(const char* name, Vec2& v) override { Put(name, nlohmann::json::array({v.x, v.y})); }
    void Value(const char* name, Vec3& v) override { Put(name, nlohmann::json::array({v.x, v.y, v.z})); }
    void Value(const char* name, Color& v) override { Put(name, nlohmann::json::array({v.r, v.g, v.b, v.a})); }
    void Enum(const char* name, int& v, std::span<const std::string_view> names) override;
    void Ref(const char* name, Object*& target) override;
    bool AssetPath(const char* name, std::string& path) override;
    int BeginList(const char* name, int currentSize) override;
    void EndList() override { stack_.pop_back(); }
    bool BeginRecord(const char* name) override;
    void EndRecord() override { stack_.pop_back(); }

private:
    nlohmann::json& Put(const char* name, nlohmann::json value);

    const Object& root_;
    nlohmann::json out_ = nlohmann::json::object();
    std::vector<nlohmann::json*> stack_;
};

}  // namespace engine
