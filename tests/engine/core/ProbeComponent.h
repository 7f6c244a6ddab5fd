/*
 * A component for tests that turns the engine's calls into text a test can compare, writing to a
 * journal that several probes may share.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Records its lifecycle calls into a shared journal as "name:Event".
class Probe : public engine::Cloneable<Probe> {
public:
    Probe(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    void OnCreate() override { Note("Create"); }
    void OnStart() override { Note("Start"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    // Counted rather than noted, so journals do not grow with the number of frames.
    void OnUpdate() override { ++updates; }
    void OnDestroy() override { Note("Destroy"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }

    int updates = 0;

private:
    void Note(const char* what) { journal_->push_back(tag_ + ":" + what); }
    // Not owned; it must outlive the probe, as OnDestroy still writes to it.
    std::vector<std::string>* journal_;
    std::string tag_;
};
