#pragma once

#include <initializer_list>
#include <string>

namespace engine {

// A shared library opened while the game runs rather than linked to it, for the libraries only
// some runs need (the HTTP client's, the mixer's): the process maps them, and the many libraries
// they bring along, when they are first asked for, so none of that lengthens the launch. Once
// opened a library stays for the rest of the process, as a linked one would: the libraries of
// this kind keep threads and exit handlers of their own and cannot be closed safely.
class SharedLibrary {
public:
    // Opens the first of the names that loads (a versioned file name first, then the bare one).
    explicit SharedLibrary(std::initializer_list<const char*> names);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    // Why the library or the last symbol asked for could not be had; empty while all went well.
    const std::string& Error() const { return error_; }

    // Points the function at the library's symbol of that name; false (and Error says which)
    // when the library is not loaded or lacks it.
    template <class Function>
    bool Bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
