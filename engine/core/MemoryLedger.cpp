/*
 * Both Add forms store a callback that yields lines, and Report runs those callbacks in turn and
 * joins their results.
 */
#include "engine/core/MemoryLedger.h"

#include <iterator>

namespace engine {

void MemoryLedger::Add(Owner owner, std::string holder, std::function<std::size_t()> bytes) {
    Add(std::move(owner), [holder = std::move(holder), bytes = std::move(bytes)] { return Lines{{holder, bytes()}}; });
}

void MemoryLedger::Add(Owner owner, std::function<Lines()> lines) { entries_.push_back({std::move(owner), std::move(lines)}); }

MemoryLedger::Lines MemoryLedger::Report() {
    // Dropped before any callback runs, since a callback may refer to things that went with its
    // owner.
    std::erase_if(entries_, [](const Entry& e) { return !e.owner.Alive(); });
    Lines all;
    for (const Entry& e : entries_) {
        Lines lines = e.lines();
        all.insert(all.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    }
    return all;
}

}  // namespace engine
