/*
 * The constructor installs a sink that appends each line to a heap-held State, and the queries
 * read that State under its own mutex, so other threads may log meanwhile. Nested captures must
 * end in reverse order, because each destructor puts back the sink it found.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>
#include <mutex>

namespace engine {

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture() : state_(std::make_unique<State>()) {
    State* state = state_.get();
    previous_ = Log::SetSink([state](LogLevel level, const std::string& text) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    // SetSink waits for a Write in progress, so no line can reach state_ once it is freed after
    // this body.
    Log::SetSink(std::move(previous_));
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(std::count_if(state_->lines.begin(), state_->lines.end(),
                                          [&](const Line& l) { return l.level == level; }));
}

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    // A line counts once however often the fragment occurs in it; an empty fragment matches every
    // line.
    return static_cast<int>(std::count_if(state_->lines.begin(), state_->lines.end(), [&](const Line& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine
