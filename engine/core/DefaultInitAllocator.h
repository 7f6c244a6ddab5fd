#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// std::allocator, except that a container default-initialises the elements it adds: bytes that
// are about to be overwritten whole (a decoded picture) are not zeroed first.
template <class T>
class DefaultInitAllocator : public std::allocator<T> {
public:
    using std::allocator<T>::allocator;

    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        std::construct_at(p, std::forward<Args>(args)...);
    }
};

}  // namespace engine
