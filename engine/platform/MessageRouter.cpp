/*
 * Moves text messages from any sending thread through one locked mailbox to the components of game
 * objects. Send appends a message and, when there is a router, makes sure a drain is posted to its
 * engine's queue. DeliverPending then takes the whole batch and gives each message to Deliver,
 * which looks up the object and offers it the message. The mailbox outlives the routers, so
 * messages sent early wait there until a constructor posts the drain for them.
 */
#include "engine/platform/MessageRouter.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/MessageTarget.h"

namespace engine {

namespace {

// One queue for every sending thread; the router says which engine drains it.
struct Mailbox {
    // Guards the other fields, which senders on any thread touch.
    std::mutex mutex;
    std::vector<MessageRouter::Message> pending;
    MessageRouter* router = nullptr;
    // Set from the posting of a drain until it runs, so a hundred messages sent in between cost
    // one queue entry.
    bool drainPosted = false;
};

Mailbox& TheMailbox() {
    static Mailbox mailbox;
    return mailbox;
}

// With the mailbox locked: makes sure the router's engine drains the mailbox in its next frame.
void PostDrain(Mailbox& mailbox, Engine& engine, void (*drain)()) {
    if (mailbox.drainPosted || mailbox.pending.empty()) return;
    mailbox.drainPosted = true;
    engine.Queue().Post(drain);
}

}  // namespace

MessageRouter::MessageRouter(Engine& engine) : engine_(engine) {
    // The static initializer runs once in the process, so later routers do not add the hook again.
    static const bool hooked = [] {
        Engine::AddResetHook([] {
            Mailbox& mailbox = TheMailbox();
            std::lock_guard lock(mailbox.mutex);
            mailbox.pending.clear();
            mailbox.drainPosted = false;
        });
        return true;
    }();
    (void)hooked;
    Mailbox& mailbox = TheMailbox();
    std::lock_guard lock(mailbox.mutex);
    mailbox.router = this;
    // A drain posted to an earlier engine's queue does not serve this one. With the flag left set,
    // PostDrain would return at once and the waiting messages would get no drain here.
    mailbox.drainPosted = false;
    PostDrain(mailbox, engine_, &MessageRouter::DeliverPending);
}

MessageRouter::~MessageRouter() {
    Mailbox& mailbox = TheMailbox();
    std::lock_guard lock(mailbox.mutex);
    // A newer router may have taken over the mailbox already, and the older one must not unhook
    // it.
    if (mailbox.router == this) mailbox.router = nullptr;
}

void MessageRouter::Send(std::string objectName, std::string method, std::string text) {
    Mailbox& mailbox = TheMailbox();
    std::lock_guard lock(mailbox.mutex);
    mailbox.pending.push_back({std::move(objectName), std::move(method), std::move(text)});
    if (mailbox.router) PostDrain(mailbox, mailbox.router->engine_, &MessageRouter::DeliverPending);
}

void MessageRouter::DeliverPending() {
    Mailbox& mailbox = TheMailbox();
    std::vector<Message> messages;
    MessageRouter* router = nullptr;
    {
        std::lock_guard lock(mailbox.mutex);
        // Cleared before delivery, so a Send made by a receiver posts a new drain.
        mailbox.drainPosted = false;
        // A drain left in the queue of an engine whose router has gone leaves the messages waiting.
        if (!mailbox.router) return;
        router = mailbox.router;
        // The swap empties the mailbox under the lock and lets delivery run without it. A receiver
        // that calls Send would otherwise lock the same mutex twice; its message goes into the
        // next batch.
        messages.swap(mailbox.pending);
    }
    for (const Message& message : messages) router->Deliver(message);
}

void MessageRouter::Deliver(const Message& message) {
    Object* target = engine_.FindByPath(message.object);
    if (!target) {
        Log::Warning("SendMessage: no object " + message.object + " for " + message.method);
        return;
    }
    // Collected first, so that no OnMessage runs while the component list is being walked.
    std::vector<MessageTarget*> receivers;
    for (const auto& component : target->Components())
        if (auto* receiver = dynamic_cast<MessageTarget*>(component.get())) receivers.push_back(receiver);
    bool handled = false;
    // OnMessage stands left of the ||, so each receiver gets the message even after another has
    // handled it.
    for (MessageTarget* receiver : receivers) handled = receiver->OnMessage(message.method, message.text) || handled;
    if (!handled) Log::Warning("SendMessage: " + message.object + " has no method " + message.method);
}

}  // namespace engine
