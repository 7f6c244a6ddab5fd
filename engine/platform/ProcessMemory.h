#pragma once

#include <cstdint>

namespace engine {

// What the system and the C allocator say of this process's memory; zeros where they say nothing
// (another system, another C library, a sanitizer's allocator in malloc's place).
struct ProcessMemory {
    std::uint64_t residentBytes = 0;
    std::uint64_t anonymousBytes = 0;  // resident and backed by no file: the heap, stacks, pixels
    std::uint64_t fileBytes = 0;       // resident pages of the executable, libraries and mapped files
    std::uint64_t sharedBytes = 0;     // resident shared memory (the window's pixels shared with the X server)
    std::uint64_t heapInUseBytes = 0;  // handed out by malloc and not freed, its own mappings included
    std::uint64_t heapFreeBytes = 0;   // freed, still held by malloc's arenas: the allocator's slack
    std::uint64_t heapArenas = 0;      // malloc's arenas: the main one and those made for other threads

    static ProcessMemory Read();
};

}  // namespace engine
