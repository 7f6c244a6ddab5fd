#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// What the game added to the driver's state lines, kept per engine so that each test starts clean.
class DriverExtensions : public Service {
public:
    explicit DriverExtensions(Engine&) {}

    struct Provider {
        std::string name;
        std::function<nlohmann::json()> fn;
    };
    struct PanelType {
        std::string label;
        std::function<bool(const Component&)> is;
    };

    std::vector<Provider> providers;
    std::vector<PanelType> panelTypes;
};

}  // namespace engine
