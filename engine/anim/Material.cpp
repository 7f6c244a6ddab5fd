#include "engine/anim/Material.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Names already reported, so that a panel opened again and again does not fill the log.
void ReportUnknown(const std::string& name) {
    static std::set<std::string> reported;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { reported.clear(); });
    }
    if (reported.insert(name).second) Log::Warning("Unknown shader \"" + name + "\"; drawing with the one it had");
}
}  // namespace

void Material::SetShader(const std::string& name) {
    if (!Renderer::FindShader(name)) {
        ReportUnknown(name);
        return;
    }
    shader_ = name;
}

Renderer::Shader Material::Shader() const {
    auto found = Renderer::FindShader(shader_);
    if (found) return *found;
    ReportUnknown(shader_);
    return Renderer::Shader::Default;
}

}  // namespace engine
