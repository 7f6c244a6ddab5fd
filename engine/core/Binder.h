#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"

namespace engine {

class Component;
class Object;

// An asset a field can refer to by its path in the asset folder (sprites, clips, prefabs).
template <class T>
concept PathAsset = requires(const T& t, const std::string& path) {
    { t.AssetPath() } -> std::convertible_to<std::string>;
    { T::LoadAsset(path) } -> std::convertible_to<std::shared_ptr<T>>;
};

template <class T>
concept SharedPathAsset = requires { typename T::element_type; } && PathAsset<typename T::element_type>;

// An enumeration stored by name. Beside the enum sits a function, found by argument lookup, that
// lists the names in the order of the values, which run from 0:
//   inline std::span<const std::string_view> EnumNames(Image::Type) {
//       static constexpr std::string_view names[] = {"Simple", "Sliced", "Filled"};
//       return names;
//   }
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T t) {
    { EnumNames(t) } -> std::convertible_to<std::span<const std::string_view>>;
};

// A plain record bound field by field, nested inside a component.
template <class T>
concept BindableRecord = requires(T& t, class Binder& b) { t.Bind(b); } && !std::derived_from<T, Component>;

// One visitor over a component's fields, written once per component in Bind():
//   void WinPanel::Bind(engine::Binder& b) { b("continueBtn", continueBtn); b("allStar", allStar); }
// The prefab loader reads the fields from files and resolves references by path; Instantiate
// remaps references into the copy. A reference to a component is stored as its object, and
// resolves to the first component of the field's type on that object.
class Binder {
public:
    virtual ~Binder() = default;

    template <class T>
    void operator()(const char* name, T& field);

protected:
    virtual void Value(const char* name, bool& v) = 0;
    virtual void Value(const char* name, int& v) = 0;
    virtual void Value(const char* name, float& v) = 0;
    virtual void Value(const char* name, double& v) = 0;
    virtual void Value(const char* name, std::string& v) = 0;
    virtual void Value(const char* name, Vec2& v) = 0;
    virtual void Value(const char* name, Vec3& v) = 0;
    virtual void Value(const char* name, Color& v) = 0;
    // An enumeration's value, with its names by value; binders that read or write no files keep
    // the number.
    virtual void Enum(const char* name, int& v, std::span<const std::string_view> /*names*/) { Value(name, v); }
    // An object of the same tree; may be null.
    virtual void Ref(const char* name, Object*& target) = 0;
    // The path of an asset; true when the binder set a new path that must be loaded.
    virtual bool AssetPath(const char* name, std::string& path) = 0;
    // Lists: returns the number of elements to bind (-1: leave the list as it is); the elements
    // are then bound with a null name, in order, before EndList.
    virtual int BeginList(const char* name, int currentSize) = 0;
    virtual void EndList() = 0;
    // Nested records: false leaves the record as it is.
    virtual bool BeginRecord(const char* name) = 0;
    virtual void EndRecord() = 0;

    // The component a reference names on an object, for the reference's type.
    template <class T>
    static T* ComponentOn(Object* object);
};

}  // namespace engine

#include "engine/core/Object.h"

namespace engine {

template <class T>
T* Binder::ComponentOn(Object* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

template <class T>
void Binder::operator()(const char* name, T& field) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
                  std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
        Value(name, field);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "an enum field needs EnumNames() beside the enum");
        int v = static_cast<int>(field);
        Enum(name, v, EnumNames(field));
        field = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, Object*>) {
        Ref(name, field);
    } else if constexpr (std::is_pointer_v<T> && std::derived_from<std::remove_pointer_t<T>, Component>) {
        Object* object = field ? &field->GetObject() : nullptr;
        Object* before = object;
        Ref(name, object);
        if (object != before || (object && !field)) field = ComponentOn<std::remove_pointer_t<T>>(object);
    } else if constexpr (SharedPathAsset<T>) {
        std::string path = field ? std::string(field->AssetPath()) : std::string();
        if (AssetPath(name, path)) field = path.empty() ? nullptr : T::element_type::LoadAsset(path);
    } else if constexpr (requires { typename T::value_type; field.resize(0); }) {
        int n = BeginList(name, static_cast<int>(field.size()));
        if (n < 0) return;
        field.resize(n);
        for (auto& element : field) (*this)(nullptr, element);
        EndList();
    } else if constexpr (BindableRecord<T>) {
        if (!BeginRecord(name)) return;
        field.Bind(*this);
        EndRecord();
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be bound");
    }
}

}  // namespace engine
