/*
 * Takes one snapshot of memory figures from the resident sizes in /proc/self/status and, with
 * glibc, from malloc's own totals. Where the status file cannot be opened the loop does not start
 * and its fields stay zero.
 */
#include "engine/platform/ProcessMemory.h"

#include <fstream>
#include <string>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#endif

namespace engine {

#if defined(__GLIBC__)
namespace {
// The arenas as malloc_info lists them: one <heap nr="..."> element each.
std::uint64_t CountArenas() {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    if (!out) return 0;
    bool written = malloc_info(0, out) == 0;
    // Closing flushes the stream and settles text and size, so the buffer is read only after this.
    // It still has to be freed below.
    std::fclose(out);
    std::uint64_t count = 0;
    if (written && text) {
        std::string_view xml(text, size);
        for (std::size_t at = xml.find("<heap nr="); at != std::string_view::npos; at = xml.find("<heap nr=", at + 1)) ++count;
    }
    std::free(text);
    return count;
}
}  // namespace
#endif

ProcessMemory ProcessMemory::Read() {
    ProcessMemory m;
    // Lines such as "RssAnon:	  190276 kB".
    std::ifstream status("/proc/self/status");
    std::string key;
    std::uint64_t kib = 0;
    while (status >> key) {
        bool wanted = key == "VmRSS:" || key == "RssAnon:" || key == "RssFile:" || key == "RssShmem:";
        if (!wanted) {
            // Drops the rest of the line, so that the next word read is a key again.
            status.ignore(1 << 12, '\n');
            continue;
        }
        if (!(status >> kib)) break;
        status.ignore(1 << 12, '\n');
        // The kernel's kB is 1024 bytes: 190276 kB gives 194842624.
        std::uint64_t bytes = kib * 1024;
        if (key == "VmRSS:") m.residentBytes = bytes;
        else if (key == "RssAnon:") m.anonymousBytes = bytes;
        else if (key == "RssFile:") m.fileBytes = bytes;
        else m.sharedBytes = bytes;
    }
#if defined(__GLIBC__)
    struct mallinfo2 info = mallinfo2();
    // uordblks leaves out the blocks that malloc mapped separately, which hblkhd counts.
    m.heapInUseBytes = info.uordblks + info.hblkhd;
    m.heapFreeBytes = info.fordblks;
    m.heapArenas = CountArenas();
#endif
    return m;
}

}  // namespace engine
