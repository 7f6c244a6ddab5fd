#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Activity.h"

namespace engine {

// An activity for tests and the desktop: it keeps every call and can answer them, as the native
// part would, through a reply hook (for instance a SendMessage back to the game).
class RecordingActivity : public Activity {
public:
    struct Record {
        std::string method;
        std::vector<int> args;
        bool operator==(const Record&) const = default;
    };
    using Reply = std::function<void(const Record&)>;

    bool Call(const std::string& method) override;
    bool Call(const std::string& method, int first, int second) override;

    const std::vector<Record>& Calls() const { return calls_; }
    // How many calls of that method were made.
    int Count(const std::string& method) const;
    void Clear() { calls_.clear(); }
    void SetReply(Reply reply) { reply_ = std::move(reply); }

private:
    bool Add(Record record);

    std::vector<Record> calls_;
    Reply reply_;
};

}  // namespace engine
