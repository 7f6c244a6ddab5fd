#pragma once

#include <csignal>

namespace engine {

// SIGINT, SIGTERM and SIGHUP ask the run to stop the way a closed window does: the app loop sees
// the request at its next frame, sends the application quit (the quit save) and ends. The handlers
// are in place while an instance lives and the previous ones come back when it goes. A signal that
// lands on another thread is passed on to the thread that installed the handlers, and none of them
// restarts an interrupted call, so that a blocking read there (a script typed on standard input)
// ends at once instead of waiting for the next line.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The last stop signal received since the handlers were installed, or 0.
    static int Received();

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous_[sizeof kSignals / sizeof kSignals[0]] = {};
};

}  // namespace engine
