/*
 * Appends accepted messages to a plain vector in arrival order, for a test to read back
 * afterwards. Nothing locks that vector, so OnMessage must not run at the same time as another
 * call or a read.
 */
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/MessageTarget.h"

// Takes the messages of one method name and notes the thread each one arrived on.
class MessageProbe : public engine::Cloneable<MessageProbe>, public engine::MessageTarget {
public:
    struct Received {
        std::string method;
        std::string text;
        std::thread::id thread;
    };

    explicit MessageProbe(std::string handles = "Callback") : handles(std::move(handles)) {}

    bool OnMessage(const std::string& method, const std::string& text) override {
        // The match is exact, so "callback" is refused by the default "Callback", and a refused
        // message leaves no record.
        if (method != handles) return false;
        received.push_back({method, text, std::this_thread::get_id()});
        return true;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& r : received) texts.push_back(r.text);
        return texts;
    }

    std::string handles;
    std::vector<Received> received;
};
