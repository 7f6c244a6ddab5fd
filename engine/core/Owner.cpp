/*
 * Hands out ids from one atomic counter starting at 1; Owner uses 0 for a null owner.
 */
#include "engine/core/Owner.h"

#include <atomic>

namespace engine {

std::uint64_t NewOwnerId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
