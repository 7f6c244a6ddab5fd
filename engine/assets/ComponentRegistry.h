#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"

namespace engine {

// The component types prefab files may name, by the name they are stored under:
//   engine::ComponentRegistry::Register<WinPanel>("WinPanel");
// Registration is process-wide and usually done once at start-up; registering a name again with
// another type replaces it (and says so in the log).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register(const std::string& name) {
        static_assert(std::is_default_constructible_v<T>, "prefab components need a default constructor");
        Register(name, typeid(T), [] { return std::make_unique<T>(); });
    }
    static void Register(const std::string& name, std::type_index type, Factory factory);

    // A new component of the named type, or null when the name is unknown.
    static std::unique_ptr<Component> Create(const std::string& name);
    static bool Has(const std::string& name);
    // The stored name of a component's type, or empty when it was never registered.
    static std::string NameOf(const Component& component);
};

// Registers several types at once under their given names: RegisterComponents<A, B>({"A", "B"}).
template <class... T>
void RegisterComponents(const std::array<const char*, sizeof...(T)>& names) {
    std::size_t i = 0;
    (ComponentRegistry::Register<T>(names[i++]), ...);
}

}  // namespace engine
