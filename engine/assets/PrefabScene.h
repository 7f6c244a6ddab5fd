#pragma once

#include <string>

namespace engine {

class Engine;

// Registers a scene whose contents are a prefab (scenes live under "Scenes/"):
//   RegisterPrefabScene(engine, "Main", "Scenes/Main");
// Opening the scene copies the prefab's roots into it; a prefab that fails to load leaves the
// scene empty and says why in the log. Returns the scene's build index.
int RegisterPrefabScene(Engine& engine, const std::string& name, const std::string& address);

}  // namespace engine
