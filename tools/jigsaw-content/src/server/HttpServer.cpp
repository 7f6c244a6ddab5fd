#include "server/HttpServer.h"

#include <utility>

namespace jigsaw::content {

// httplib's queue for the connections it accepts. Taking one in only hands it to the reader,
// which does not wait, so that is done at once on the accepting thread.
class HttpServer::ListenQueue : public httplib::TaskQueue {
public:
    explicit ListenQueue(HttpServer& server) : server_(server) {}
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override { server_.StopConnections(); }

private:
    HttpServer& server_;
};

HttpServer::HttpServer(std::size_t workerThreads) : workerThreads_(workerThreads) {
    // httplib asks for the queue as it starts listening and deletes it when listening ends.
    new_task_queue = [this]() -> httplib::TaskQueue* {
        workers_ = std::make_unique<ConnectionThreads>(workerThreads_);
        const HeadReader::Limits limits{std::chrono::seconds(keep_alive_timeout_sec_), kHeadTimeout, kMaxHeadBytes};
        reader_ = std::make_unique<HeadReader>(limits, [this](std::shared_ptr<ClientConnection> connection) {
            workers_->enqueue([this, connection = std::move(connection)] { Serve(connection); });
        });
        return new ListenQueue(*this);
    };
}

HttpServer::~HttpServer() { StopConnections(); }

bool HttpServer::process_and_close_socket(socket_t sock) {
    const auto writeTimeout = std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_);
    reader_->Add(std::make_shared<ClientConnection>(sock, keep_alive_max_count_, writeTimeout));
    return true;
}

void HttpServer::Serve(const std::shared_ptr<ClientConnection>& connection) {
    bool closedByClient = false;
    const bool answered = process_request(*connection, connection->LastRequest(), closedByClient,
                                          [](httplib::Request& request) { request.ranges.clear(); });
    // Once the server stops listening, a connection is closed after its answer.
    if (answered && !closedByClient && connection->FinishRequest() && svr_sock_ != INVALID_SOCKET) reader_->Add(connection);
}

void HttpServer::StopConnections() {
    if (reader_) reader_->Stop();
    if (workers_) workers_->shutdown();
}

}  // namespace jigsaw::content
