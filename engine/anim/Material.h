#pragma once

#include <string>

#include "engine/core/Binder.h"
#include "engine/gfx/Renderer.h"

namespace engine {

// How a skeleton graphic is drawn, chosen by shader name: "UI/Default" or "UI/Skeleton" (see
// Renderer::FindShader). A name the renderer does not know is logged once and the graphic keeps
// the shader it had, so it goes on drawing.
class Material {
public:
    static constexpr const char* kDefaultShader = "UI/Default";

    void SetShader(const std::string& name);
    const std::string& ShaderName() const { return shader_; }
    // The drawing mode for the name (prefabs may hold any name; an unknown one draws as default).
    Renderer::Shader Shader() const;

    void Bind(Binder& b) { b("shader", shader_); }

private:
    std::string shader_ = kDefaultShader;
};

}  // namespace engine
