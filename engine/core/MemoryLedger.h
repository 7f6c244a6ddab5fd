#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Owner.h"

namespace engine {

// Who holds a running game's memory: each cache, pool and store adds the lines of what it holds,
// asked afresh each time a report is made, for as long as its owner lives. The driver's memory
// report sets these lines beside what the system and the allocator say of the whole process.
class MemoryLedger : public Service {
public:
    struct Line {
        std::string holder;
        std::size_t bytes = 0;
    };
    using Lines = std::vector<Line>;

    explicit MemoryLedger(Engine&) {}

    // One line, the holder's bytes now.
    void Add(Owner owner, std::string holder, std::function<std::size_t()> bytes);
    // A holder whose lines vary (one per asset folder, say).
    void Add(Owner owner, std::function<Lines()> lines);

    // Every live owner's lines in the order they were added; the lines of owners that are gone are dropped.
    Lines Report();

private:
    struct Entry {
        Owner owner;
        std::function<Lines()> lines;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
