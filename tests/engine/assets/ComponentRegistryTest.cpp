#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

// Its own namespace, since the suites are compiled several to a unit.
namespace component_registry_test {
namespace {

class Lamp : public engine::Cloneable<Lamp> {};

struct Shelf {
    class Drawer : public engine::Cloneable<Drawer> {};
};

template <class T>
void ExpectStoredAs(const std::string& name) {
    SCOPED_TRACE(name);
    engine::ComponentRegistry::Register<T>();
    std::unique_ptr<engine::Component> made = engine::ComponentRegistry::Create(name);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<T*>(made.get()), nullptr);
    EXPECT_EQ(engine::ComponentRegistry::NameOf(*made), name);
}

// A type is stored under its class name alone, whatever namespaces or classes enclose it, so the
// names in prefab files never carry the code's scopes.
TEST(ComponentRegistryTest, StoresATypeUnderItsBareClassName) {
    ExpectStoredAs<engine::Text>("Text");
    ExpectStoredAs<Lamp>("Lamp");
    ExpectStoredAs<Shelf::Drawer>("Drawer");
    EXPECT_FALSE(engine::ComponentRegistry::Has("component_registry_test::Lamp"));
}

}  // namespace
}  // namespace component_registry_test
