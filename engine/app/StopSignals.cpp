/*
 * Records the latest stop signal in a process-wide atomic and restores the earlier handlers when
 * the instance goes.
 */
#include "engine/app/StopSignals.h"

#include <pthread.h>

#include <atomic>
#include <iterator>

namespace engine {

namespace {
// Written by the handler, so lock-free atomics only.
std::atomic<int> received{0};
std::atomic<pthread_t> loopThread{};

void OnStopSignal(int signal) {
    received.store(signal, std::memory_order_relaxed);
    pthread_t loop = loopThread.load(std::memory_order_relaxed);
    // Sending the signal on runs this handler again on the loop thread, where the two ids match
    // and the forwarding stops.
    if (!pthread_equal(pthread_self(), loop)) pthread_kill(loop, signal);
}
}  // namespace

StopSignals::StopSignals() {
    received.store(0);
    // Stored before any handler is installed, because the handler compares against it and may
    // forward to it.
    loopThread.store(pthread_self());
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: see the class comment
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

int StopSignals::Received() { return received.load(std::memory_order_relaxed); }

}  // namespace engine
