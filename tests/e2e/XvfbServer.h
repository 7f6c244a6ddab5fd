#pragma once

#include <filesystem>
#include <memory>
#include <string>

class ChildProcess;

// An X server of its own for a test (Xvfb on a free display number), stopped on destruction.
class XvfbServer {
public:
    // Starts the server with a screen of that size; its messages go to log. Name() is empty
    // when it did not start.
    XvfbServer(const std::filesystem::path& log, const std::string& screen = "640x1000x24");
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The display's name (":3").
    const std::string& Name() const { return name_; }
    // Ends the server now, as when it goes away under its clients.
    void Stop();

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};
