#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Why a skeleton or its atlas could not be read: one line naming the file and what is wrong
// ("Roles/Role0/Body.json: slot \"eye\": no bone \"head\"").
class SkeletonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
