/*
 * Loads the role prefabs ahead of use and makes instances of them on request. LoadAddress keeps
 * one handle for each address in loadHandles, which both stops a second load and is where Template
 * looks for the finished prefab. Until a load has succeeded, and after one has failed,
 * InstantiateTemplate returns null, so callers must be ready for that. The handles are held until
 * OnDestroy releases them.
 */
#include "game/JigsawTools/RoleResourceMgr.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

std::string RoleResourceMgr::RoleAddress(int roleId) { return "Roles/Role" + std::to_string(roleId) + ".prefab"; }

void RoleResourceMgr::OnStart() { InitializeTemplateLoading(); }

void RoleResourceMgr::OnDestroy() {
    SingletonJigsaw::OnDestroy();
    for (auto& [address, handle] : loadHandles)
        if (!handle->IsReleased()) handle->Release();
}

void RoleResourceMgr::InitializeTemplateLoading() {
    // Role ids start at 0, so the first address is "Roles/Role0.prefab" and the last one ends in
    // kRoleCount - 1.
    for (int roleId = 0; roleId < kRoleCount; ++roleId) LoadAddress(RoleAddress(roleId));
}

void RoleResourceMgr::LoadAddress(const std::string& address) {
    // A failed load keeps its entry too, so its address is not tried again.
    if (loadHandles.count(address)) {
        engine::Log::Warning(address + " is already loading or has been loaded.");
        return;
    }
    auto handle = engine::AssetLoader::LoadAsync(address);
    loadHandles[address] = handle;
    // The callback only logs; Template reads the status from the handle itself.
    handle->Completed({this, [address](engine::AssetHandle& done) {
                           if (done.GetStatus() == engine::AssetHandle::Status::Succeeded)
                               engine::Log::Info(address + " loaded successfully.");
                           else
                               engine::Log::Error("Failed to load prefab: " + address);
                       }});
}

const engine::Object* RoleResourceMgr::Template(const std::string& address) const {
    auto it = loadHandles.find(address);
    if (it == loadHandles.end() || it->second->GetStatus() != engine::AssetHandle::Status::Succeeded) return nullptr;
    return it->second->Result();
}

engine::Object* RoleResourceMgr::InstantiateTemplate(const std::string& address, engine::Object& parent) {
    const engine::Object* loaded = Template(address);
    if (!loaded) {
        engine::Log::Warning(address + " is not loaded yet or failed to load.");
        return nullptr;
    }
    engine::Object* instance = engine::Instantiate(*loaded, &parent);
    // The shader is set on the new instance because the template is const and shared by later
    // copies.
    for (auto* graphic : instance->GetComponentsInChildren<engine::SkeletonGraphic>())
        graphic->Material().SetShader(kUiSkeletonShader);
    return instance;
}

}  // namespace game
