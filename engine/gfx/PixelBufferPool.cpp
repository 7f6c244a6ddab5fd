/*
 * Hands pixel buffers from pictures that are gone to new ones through one store behind a mutex.
 * Give adds at the back and drops from the front when over budget; Take searches from the back for
 * an exact size. The byte count must stay the sum of the kept buffers' capacities.
 */
#include "engine/gfx/PixelBufferPool.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace engine {

namespace {
struct Kept {
    std::mutex mutex;
    std::deque<PixelBuffer> buffers;  // the most recently given last
    std::size_t bytes = 0;
};

// Never destroyed: textures held by other statics may still give their buffers back at exit.
Kept& State() {
    static Kept* kept = new Kept;
    return *kept;
}
}  // namespace

PixelBuffer PixelBufferPool::Take(std::size_t bytes) {
    if (bytes >= kMinBytes) {
        Kept& k = State();
        std::lock_guard lock(k.mutex);
        auto found =
            std::find_if(k.buffers.rbegin(), k.buffers.rend(), [&](const PixelBuffer& b) { return b.size() == bytes; });
        if (found != k.buffers.rend()) {
            PixelBuffer buffer = std::move(*found);
            // base() of a reverse iterator points one past its element, hence the step before
            // converting.
            k.buffers.erase(std::next(found).base());
            // Capacity, not size, because that is what Give added.
            k.bytes -= buffer.capacity();
            return buffer;
        }
    }
    return PixelBuffer(bytes);
}

void PixelBufferPool::Give(PixelBuffer&& buffer) {
    const std::size_t bytes = buffer.capacity();
    if (buffer.size() < kMinBytes || bytes > kBudgetBytes) return;
    std::deque<PixelBuffer> dropped;  // freed once the lock is let go
    Kept& k = State();
    std::lock_guard lock(k.mutex);
    k.buffers.push_back(std::move(buffer));
    k.bytes += bytes;
    while (k.bytes > kBudgetBytes) {
        k.bytes -= k.buffers.front().capacity();
        dropped.push_back(std::move(k.buffers.front()));
        k.buffers.pop_front();
    }
}

std::size_t PixelBufferPool::KeptBytes() {
    Kept& k = State();
    std::lock_guard lock(k.mutex);
    return k.bytes;
}

void PixelBufferPool::Clear() {
    // Declared before the lock and so destroyed after it: other threads do not wait while the
    // buffers are freed.
    std::deque<PixelBuffer> dropped;
    Kept& k = State();
    std::lock_guard lock(k.mutex);
    dropped.swap(k.buffers);
    k.bytes = 0;
}

}  // namespace engine
