/*
 * Opens the first library in a list of names that dlopen accepts and looks up symbols in it,
 * keeping the loader's messages as the error text.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle_) {
            // The failures of earlier names no longer matter once one has loaded.
            error_.clear();
            return;
        }
        const char* why = dlerror();
        if (!error_.empty()) error_ += "; ";
        error_ += why ? why : std::string(name) + " could not be opened";
    }
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    // Drops any older message, so the dlerror below speaks of this lookup.
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) {
        const char* why = dlerror();
        error_ = why ? why : std::string("no symbol ") + name;
    }
    return address;
}

}  // namespace engine
