#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

// The objects of one open scene (or of the set kept across scenes), at their roots.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    Object* Root(int index) const { return roots_.at(index).get(); }
    Object* FindRoot(const std::string& name) const;

private:
    friend class Object;
    friend class Engine;

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
