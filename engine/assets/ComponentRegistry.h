#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace engine {

// The component types prefab files may name, each stored under its bare class name:
//   engine::ComponentRegistry::Register<WinPanel>();   // stored as "WinPanel"
// Registration is process-wide and usually done once at start-up; registering a name again with
// another type replaces it (and says so in the log).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register() {
        static_assert(std::is_default_constructible_v<T>, "prefab components need a default constructor");
        Register(BareClassName<T>(), typeid(T), [] { return std::make_unique<T>(); });
    }
    static void Register(const std::string& name, std::type_index type, Factory factory);

    // A new component of the named type, or null when the name is unknown.
    static std::unique_ptr<Component> Create(const std::string& name);
    static bool Has(const std::string& name);
    // The stored name of a component's type, or empty when it was never registered.
    static std::string NameOf(const Component& component);
};

// Registers several types at once, each under its bare class name: RegisterComponents<A, B>().
template <class... T>
void RegisterComponents() {
    (ComponentRegistry::Register<T>(), ...);
}

}  // namespace engine
