/*
 * Runs Xvfb as a child that picks a free display itself and reports its number on standard output,
 * from which the name is built.
 */
#include "XvfbServer.h"

#include <csignal>
#include <vector>

#include "ChildProcess.h"

namespace fs = std::filesystem;

XvfbServer::XvfbServer(const fs::path& log, const std::string& screen)
    : server_(std::make_unique<ChildProcess>(
          "/usr/bin/env", std::vector<std::string>{"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", screen}, log)) {
    // The server writes its display number once it accepts clients.
    if (auto number = server_->ReadLine(20'000)) name_ = ":" + *number;
}

XvfbServer::~XvfbServer() { Stop(); }

// A repeated call does nothing, so the destructor may follow it.
void XvfbServer::Stop() {
    if (!server_) return;
    server_->Signal(SIGTERM);
    server_->Wait(10'000);
    server_.reset();
}
