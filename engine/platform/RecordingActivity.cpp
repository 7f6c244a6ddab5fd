#include "engine/platform/RecordingActivity.h"

#include <algorithm>

namespace engine {

bool RecordingActivity::Call(const std::string& method) { return Add({method, {}}); }

bool RecordingActivity::Call(const std::string& method, int first, int second) {
    return Add({method, {first, second}});
}

bool RecordingActivity::Add(Record record) {
    calls_.push_back(std::move(record));
    // The reply may record further calls; it gets its own copy of the one it answers.
    if (reply_) reply_(Record(calls_.back()));
    return true;
}

int RecordingActivity::Count(const std::string& method) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Record& r) { return r.method == method; }));
}

}  // namespace engine
