#pragma once

#include <memory>
#include <string>

#include "engine/platform/Activity.h"

namespace engine {

// The game's way to the app's Android activity. On Android the activity is the one SDL runs in;
// elsewhere there is none unless one was installed (tests install a RecordingActivity), and every
// call is then a no-op that returns false. Answers come back as text messages (SendMessage).
// Main thread only. An installed activity is dropped when the engine shuts down.
class JavaBridge {
public:
    static std::shared_ptr<Activity> CurrentActivity();
    static void SetActivity(std::shared_ptr<Activity> activity);

    static bool Call(const std::string& method);
    static bool Call(const std::string& method, int first, int second);
};

}  // namespace engine
