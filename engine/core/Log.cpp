/*
 * One mutex guards the sink and the minimum level, and Write holds it until the line is out, so
 * lines from several threads come one at a time. A sink must therefore not call Log itself, since
 * the mutex is not recursive.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex logMutex;
Log::Sink logSink;
LogLevel minimumLevel = LogLevel::Info;
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(logMutex);
    // A sink gets lines of every level; the minimum filters only standard error.
    if (logSink) {
        logSink(level, std::string(message));
        return;
    }
    if (level < minimumLevel) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(logMutex);
    minimumLevel = level;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(logMutex);
    // After the swap the parameter holds the old sink; an empty one brings standard error back.
    std::swap(logSink, sink);
    return sink;
}

}  // namespace engine
