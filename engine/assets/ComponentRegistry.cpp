/*
 * Keeps one process-wide table that turns a type name into a component factory and a component's
 * runtime type back into its name. Registering fills both maps under one mutex, and each lookup
 * takes the same mutex.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>
#include <mutex>
#include <typeinfo>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::pair<std::type_index, ComponentRegistry::Factory>, std::less<>> byName;
    std::map<std::type_index, std::string> byType;
};

Registry& Instance() {
    static Registry registry;
    return registry;
}
}  // namespace

void ComponentRegistry::Register(const std::string& name, std::type_index type, Factory factory) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    if (it != r.byName.end()) {
        // Repeating a name with the same type keeps the first factory and logs nothing.
        if (it->second.first == type) return;
        Log::Warning("Component type name \"" + name + "\" registered again for another type");
        r.byType.erase(it->second.first);
        r.byName.erase(it);
    }
    r.byName.emplace(name, std::make_pair(type, std::move(factory)));
    r.byType[type] = name;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    Factory factory;
    {
        Registry& r = Instance();
        std::lock_guard lock(r.mutex);
        auto it = r.byName.find(name);
        if (it == r.byName.end()) return nullptr;
        // The factory is copied out so that it can run after the lock is released. A constructor
        // that itself uses the registry would otherwise lock a non-recursive mutex twice.
        factory = it->second.second;
    }
    return factory();
}

bool ComponentRegistry::Has(const std::string& name) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    return r.byName.contains(name);
}

std::string ComponentRegistry::NameOf(const Component& component) {
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(typeid(component));
    return it == r.byType.end() ? std::string() : it->second;
}

}  // namespace engine
