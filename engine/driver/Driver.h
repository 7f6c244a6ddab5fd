#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/platform/InputQueue.h"

namespace engine {

class App;
class Component;
class Engine;
class Object;

// Plays the game from a script, one command a line, through the same input queue a real pointer
// feeds (so what a script can do, a player can do):
//   frames N           run N frames of the virtual clock
//   wait SECONDS       advance virtual time by whole frames
//                      (either asks for a day of virtual time at most)
//   tap PATH           pointer down, then up, on the centre of the object's rectangle
//   drag FROM TO       press on FROM, move in steps well past the drag threshold, release over TO
//   press PATH         pointer down on the object and hold it
//   move PATH          move the pointer in steps, a frame each, to the object's centre (held or not)
//   release            pointer up where it was held
//   wheel DY           the mouse wheel turned DY notches where the pointer is (see move):
//                      positive away from the player, scrolling up, as SDL counts; fractions
//                      as a trackpad gives them
//   key NAME           a key press, as the window's key events bring it: NAME is an SDL key
//                      name (Left, Right, Up, Down, Space, Return, Tab, Escape, F11), optionally
//                      after Shift+, Ctrl+ or Alt+ (Shift+Tab), or back, the device's back key
//   date WHEN          the local date and time the game sees, as yyyy-MM-ddTHH:mm or
//                      yyyy-MM-ddTHH:mm:ss (2027-01-05T09:00); it runs on with the virtual clock
//   settle             run frames until nothing is in flight (downloads, decodes, asset loads),
//                      no tween runs, no scene is pending and nothing waits to start; before
//                      each frame it waits in real time for the work in flight to come back, so
//                      the virtual time it takes does not depend on the machine; gives up after
//                      10 s of real time
//   state              one JSON line: scene, panels, the active Text widgets, the last web
//                      address asked for (lastUrl; headless runs open none), the window's size
//                      and whether it is in full screen (in a window only) and whatever the
//                      game added
//   memory             one JSON line, {"memory": ...}: what the process holds (resident, anonymous,
//                      file-backed, shared), the allocator's heap in use, its free slack and its
//                      arenas, and each holder of the engine's memory ledger, all in KiB
//   screenshot FILE    the canvas as a PNG
//   quit               stop here
// Paths are the "/"-joined object names from a scene root ("Main/MainPanel/playBtn"); a path with
// spaces is written in double quotes. "#" starts a comment; blank lines are skipped. An unknown
// command, bad arguments, a path that matches nothing or an inactive object to tap, press or drag
// stop the script with exit code 2 and a message naming the line; a command that cannot be
// carried out (a screenshot that cannot be written) stops it with 3.
class Driver {
public:
    struct Options {
        std::ostream* out = nullptr;  // state lines; standard output when null
        std::ostream* err = nullptr;  // messages; standard error when null
        // Canvas point (y up) -> window pixel (y down) as the input queue expects it. By default
        // the renderer's letterbox mapping, or the canvas filling a 540x960 window without one.
        std::function<Vec2(Vec2)> canvasToWindow;
        // Writes the canvas to a PNG; by default the renderer's screenshot.
        std::function<bool(const std::string&)> screenshot;
        double settleSeconds = 10;  // real time settle waits at most
    };

    struct Result {
        int code = 0;  // 0: go on, 2: script error, 3: command failed
        bool quit = false;
        std::string message;
    };

    Driver(Engine& engine, App& app);
    Driver(Engine& engine, App& app, Options options);

    // Runs the script to its end or its first failing line; returns the exit code.
    int Run(std::istream& script);
    // One line of a script; lineNumber only names it in messages.
    Result Execute(std::string_view line, int lineNumber = 0);

    // The state line as JSON.
    nlohmann::json State() const;
    // The memory line's object: the process's figures and the ledger's holders, in KiB. The heap
    // the holders do not account for is given too, so that the report says where the rest is.
    static nlohmann::json MemoryReport(Engine& engine);

    // Extension points, per engine: a provider adds a member to every state line; an object with
    // an active component of a panel type is listed under "panels" with the type's label.
    static void RegisterStateProvider(const std::string& name, std::function<nlohmann::json()> provider);
    template <class T>
    static void RegisterPanelType(const std::string& label) {
        RegisterPanelType(label, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }
    static void RegisterPanelType(const std::string& label, std::function<bool(const Component&)> is);

    // Splits a script line into words: whitespace apart, double quotes around words with spaces,
    // "#" outside quotes ending the line.
    static std::vector<std::string> Split(std::string_view line);

private:
    // One command of the script language: its name, how many words follow it, the form a wrong
    // call is answered with when there is more to it than the bare name, and what it does (its
    // result is the line's).
    struct Call;
    struct Command {
        const char* name;
        std::size_t arguments;
        const char* usage;
        Result (*run)(Driver&, const Call&);
    };
    static const std::vector<Command>& Commands();

    Result Fail(int code, const std::string& why, std::string_view line, int lineNumber) const;
    Object* Find(const std::string& path) const;
    Vec2 WindowPointOf(const Object& object) const;
    void Pointer(InputEvent::Kind kind, Vec2 windowPoint);
    bool Busy() const;
    void Settle();

    Engine& engine_;
    App& app_;
    Options options_;
    Vec2 pointer_{};
    bool pressed_ = false;
};

}  // namespace engine
