// jigsaw-content: builds the game's photo pack and serves it over HTTP for local play and tests.

#include "CommandLine.h"
#include "server/ContentServer.h"
#include "pack/PackBuilder.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#ifndef JIGSAW_VERSION
#error "JIGSAW_VERSION must be defined by the build"
#endif

namespace {

using jigsaw::content::Command;

int Serve(const jigsaw::content::ServeOptions& options) {
    // Signals are taken by one watcher thread (sigtimedwait) rather than a handler, so stopping
    // the server happens in ordinary code. They must be blocked before any thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    jigsaw::content::ContentServer server(options, std::cerr);
    server.Bind();
    std::cout << server.BaseUrl() << std::endl;

    std::atomic<bool> finished{false};
    std::thread watcher([&] {
        const timespec poll{0, 100'000'000};
        while (!finished) {
            if (sigtimedwait(&stopSignals, nullptr, &poll) > 0) {
                std::cerr << "stopping" << std::endl;
                server.Stop();
                return;
            }
        }
    });
    server.Run();
    finished = true;
    watcher.join();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const Command command = jigsaw::content::CommandLine::Parse(arguments, JIGSAW_VERSION);
        switch (command.kind) {
            case Command::Kind::Help:
                std::cout << jigsaw::content::CommandLine::Usage();
                return 0;
            case Command::Kind::Build:
                jigsaw::content::PackBuilder(command.build, std::cerr).Run();
                return 0;
            case Command::Kind::Serve:
                return Serve(command.serve);
        }
    } catch (const jigsaw::content::UsageError& error) {
        std::cerr << "jigsaw-content: " << error.what() << "\n\n" << jigsaw::content::CommandLine::Usage();
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "jigsaw-content: " << error.what() << std::endl;
        return 1;
    }
    return 1;
}
