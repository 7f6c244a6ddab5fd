#pragma once

#include <string>

namespace engine {

// A component that takes text messages sent to its object by name (see SendMessage):
//   class JigsawAdMgr : public engine::Cloneable<JigsawAdMgr>, public engine::MessageTarget { ... };
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    // Handles the message; false when this component has no method of that name.
    virtual bool OnMessage(const std::string& method, const std::string& text) = 0;
};

}  // namespace engine
