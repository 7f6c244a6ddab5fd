#pragma once

#include "server/ClientConnection.h"
#include "server/ConnectionThreads.h"
#include "server/HeadReader.h"

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>

namespace jigsaw::content {

// httplib's server over a connection layer of its own. httplib gives each connection a thread
// that reads the request straight from the socket, with a timeout for each read but none for the
// whole request and no bound on its header fields: a client sending a byte now and then holds a
// thread for good, and one sending header lines without end grows the server's memory without
// end. Here one thread waits on every connection until it has sent its request head
// (HeadReader: kHeadTimeout from its first byte, kMaxHeadBytes at most), and only then does the
// request take a worker thread, where httplib parses and answers it. Keep-alive (its count and
// idle timeout) and the write timeout keep their httplib settings; request bodies are not read.
// httplib applies no ranges: the handler sees the Range header and answers it itself.
class HttpServer : public httplib::Server {
public:
    static constexpr std::chrono::seconds kHeadTimeout{5};
    static constexpr std::size_t kMaxHeadBytes = 32 * 1024;

    // At most workerThreads requests are handled at once; later ones wait for a free thread.
    explicit HttpServer(std::size_t workerThreads);
    ~HttpServer() override;

private:
    class ListenQueue;

    bool process_and_close_socket(socket_t sock) override;
    // On a worker: parses and answers the request whose head has arrived.
    void Serve(const std::shared_ptr<ClientConnection>& connection);
    // Closes every connection and waits for the requests being handled.
    void StopConnections();

    const std::size_t workerThreads_;
    // Live while the server listens. The workers hand connections back to the reader, so they
    // are stopped after it and destroyed before it.
    std::unique_ptr<HeadReader> reader_;
    std::unique_ptr<ConnectionThreads> workers_;
};

}  // namespace jigsaw::content
