#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/JigsawTools/SingletonJigsaw.h"

namespace engine {
class AssetHandle;
class Object;
}  // namespace engine

namespace game {

// Loads the two character templates once per run, as soon as it starts, and makes character
// instances from them for the panels. It sits in the loading scene so that both loads run while
// the loading bar fills. The handles are held for the whole run and released when it goes.
class RoleResourceMgr : public engine::Cloneable<RoleResourceMgr, SingletonJigsaw<RoleResourceMgr>> {
public:
    static constexpr int kRoleCount = 2;
    // The name the skeleton runtime gives its shader for skeletons drawn in the user interface.
    static constexpr const char* kUiSkeletonShader = "UI/Skeleton";

    // "Roles/Role{n}.prefab".
    static std::string RoleAddress(int roleId);

    void OnStart() override;
    void OnDestroy() override;

    void InitializeTemplateLoading();
    void LoadAddress(const std::string& address);
    // A new copy of a loaded template under parent, keeping the template's local placement; null
    // (with a warning) while the template is still loading, after it failed, or for an address
    // never loaded.
    engine::Object* InstantiateTemplate(const std::string& address, engine::Object& parent);
    // The loaded template itself, to read; null while it is loading, after it failed, or for an
    // address never loaded.
    const engine::Object* Template(const std::string& address) const;

    // Every address whose load was started, entered at the start of the load and never removed.
    std::map<std::string, std::shared_ptr<engine::AssetHandle>> loadHandles;
};

}  // namespace game
