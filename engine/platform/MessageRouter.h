#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace engine {

// Carries text messages from the native side to objects of the game. Messages may be sent from
// any thread; they wait in one queue and are delivered on the main thread at the start of the
// next frame, to every message target among the components of the object found by that name
// from the roots of the open scene and of the kept objects. An unknown object, or one whose
// components have no such method, is logged and the message dropped.
// The engine's router starts with the Java bridge (or with Of); messages sent before then wait
// for it. Messages still waiting when an engine shuts down are dropped.
class MessageRouter : public Service {
public:
    struct Message {
        std::string object;
        std::string method;
        std::string text;
    };

    explicit MessageRouter(Engine& engine);
    ~MessageRouter() override;
    MessageRouter(const MessageRouter&) = delete;
    MessageRouter& operator=(const MessageRouter&) = delete;

    static MessageRouter& Of(Engine& engine) { return engine.GetService<MessageRouter>(); }

    // Thread-safe.
    static void Send(std::string objectName, std::string method, std::string text);

private:
    static void DeliverPending();
    void Deliver(const Message& message);

    Engine& engine_;
};

inline void SendMessage(std::string objectName, std::string method, std::string text) {
    MessageRouter::Send(std::move(objectName), std::move(method), std::move(text));
}

}  // namespace engine
