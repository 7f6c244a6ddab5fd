#pragma once

#include <string>

namespace engine {

// The app's current Android activity as the game sees it: public void Java methods called by
// name, with no arguments or with two ints. Both return false when the call did not happen.
class Activity {
public:
    virtual ~Activity() = default;
    virtual bool Call(const std::string& method) = 0;
    virtual bool Call(const std::string& method, int first, int second) = 0;
};

}  // namespace engine
