#include "server/ContentServer.h"

#include "server/ByteRange.h"
#include "server/HttpServer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

#include <httplib.h>
#include <sys/socket.h>

namespace jigsaw::content {

namespace {

// Requests handled at once, each on a thread of its own; held requests may take at most half.
constexpr std::size_t kRequestThreads = 256;
// A client that stops reading the answer is let go.
constexpr time_t kWriteTimeoutSeconds = 5;

struct MediaType {
    const char* extension;  // lower case, with the dot
    const char* type;
};
// Files of any other extension are served as application/octet-stream.
constexpr MediaType kMediaTypes[] = {
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".png", "image/png"},
    {".json", "application/json"},
    // The browser build's site.
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".webmanifest", "application/manifest+json"},
    {".svg", "image/svg+xml"},
};

std::string ContentType(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const MediaType& media : kMediaTypes) {
        if (extension == media.extension) return media.type;
    }
    return "application/octet-stream";
}

// The client takes gzip, by the Accept-Encoding it sent (a q of 0 refuses it).
bool AcceptsGzip(const httplib::Request& request) {
    std::string accepted = request.get_header_value("Accept-Encoding");
    std::transform(accepted.begin(), accepted.end(), accepted.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t at = accepted.find("gzip");
    if (at == std::string::npos) {
        return false;
    }
    const std::size_t end = accepted.find(',', at);
    const std::string options = accepted.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::size_t q = options.find("q=");
    return q == std::string::npos || std::strtod(options.c_str() + q + 2, nullptr) > 0;
}

void Answer(httplib::Response& response, int status, const char* text) {
    response.status = status;
    response.set_content(std::string(text) + "\n", "text/plain");
}

// Reads length bytes of the file from offset; nothing when the file cannot give them.
std::optional<std::string> ReadSpan(const std::filesystem::path& file, std::uintmax_t offset, std::uintmax_t length) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    if (!in || static_cast<std::uintmax_t>(in.gcount()) != length) return std::nullopt;
    return bytes;
}

}  // namespace

ContentServer::ContentServer(ServeOptions options, std::ostream& log)
    : options_(std::move(options)), log_(log), guard_(options_.dir), server_(std::make_unique<HttpServer>(kRequestThreads)) {
    if (!options_.site.empty()) siteGuard_.emplace(options_.site);
    server_->set_write_timeout(kWriteTimeoutSeconds, 0);
    // httplib's default sets SO_REUSEPORT, which would let a second server share a fixed port
    // and take half its requests. SO_REUSEADDR alone still allows a quick restart on the same port.
    server_->set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        listenSocket_ = sock;
    });
    // A connection that sends nothing for a second, before its first request or between two, is closed.
    server_->set_keep_alive_timeout(1);
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) { Log(request, response); });
}

ContentServer::~ContentServer() { Stop(); }

int ContentServer::Bind() {
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.bind);
    } else {
        port_ = server_->bind_to_port(options_.bind, options_.port) ? options_.port : -1;
    }
    if (port_ < 0) {
        throw std::runtime_error("cannot listen on " + options_.bind + ":" + std::to_string(options_.port));
    }
    // httplib listens with a backlog of 5: a burst of connections overflows it and each one over
    // waits a second for its SYN to be sent again. Listening again only makes the queue longer.
    if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
    return port_;
}

std::string ContentServer::BaseUrl() const {
    const bool ipv6 = options_.bind.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + options_.bind + "]" : options_.bind) + ":" + std::to_string(port_);
}

void ContentServer::Run() {
    running_ = true;
    if (!stopping_) {
        server_->listen_after_bind();
    }
    running_ = false;
}

void ContentServer::Stop() {
    {
        const std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    // httplib ignores stop() before its loop has started and must not be told twice,
    // so wait for the loop to be running, stop it once, and wait for Run to return.
    const std::lock_guard lock(stopCallMutex_);
    while (running_) {
        if (!listenerStopped_ && server_->is_running()) {
            server_->stop();
            listenerStopped_ = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool ContentServer::WaitUnlessStopped(std::chrono::milliseconds duration) {
    std::unique_lock lock(stopMutex_);
    return !stopSignal_.wait_for(lock, duration, [this] { return stopping_.load(); });
}

void ContentServer::Handle(const httplib::Request& request, httplib::Response& response) {
    const long number = ++requests_;
    if (siteGuard_) {
        // The game's threads share memory, which a browser allows only to an isolated page.
        response.set_header("Cross-Origin-Opener-Policy", "same-origin");
        response.set_header("Cross-Origin-Embedder-Policy", "require-corp");
    }
    if (options_.delayMs > 0 && !WaitUnlessStopped(std::chrono::milliseconds(options_.delayMs))) {
        Answer(response, 503, "shutting down");
        return;
    }
    if (request.method != "GET" && request.method != "HEAD") {
        response.set_header("Allow", "GET, HEAD");
        Answer(response, 405, "method not allowed");
        return;
    }
    if (std::find(options_.stalls.begin(), options_.stalls.end(), request.path) != options_.stalls.end()) {
        if (++held_ > kMaxHeldRequests) {
            --held_;
            Answer(response, 503, "too many held requests");
            return;
        }
        std::unique_lock lock(stopMutex_);
        stopSignal_.wait(lock, [this] { return stopping_.load(); });
        --held_;
        Answer(response, 503, "shutting down");
        return;
    }
    if (options_.failEvery > 0 && number % options_.failEvery == 0) {
        Answer(response, 500, "induced failure");
        return;
    }
    bool fromSite = false;
    const PathGuard::Result result = Resolve(request, fromSite);
    if (result.verdict == PathGuard::Verdict::Refused) {
        Answer(response, 403, "forbidden");
        return;
    }
    if (result.verdict == PathGuard::Verdict::Missing) {
        Answer(response, 404, "not found");
        return;
    }
    // The site's module and asset package come with a gzip copy beside them, written by the
    // build, for a client that takes it whole (httplib compresses text by itself, not these).
    std::filesystem::path file = result.file;
    std::filesystem::path gzipped = file;
    gzipped += ".gz";
    std::error_code error;
    const bool compressed = fromSite && !request.has_header("Range") && AcceptsGzip(request) &&
                            std::filesystem::symlink_status(gzipped, error).type() == std::filesystem::file_type::regular;
    if (compressed) {
        file = gzipped;
        response.set_header("Content-Encoding", "gzip");
    }
    if (fromSite) response.set_header("Vary", "Accept-Encoding");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        Answer(response, 500, "read error");
        return;
    }
    // Only a GET has ranges; a HEAD describes the whole file.
    const ByteRange range = ByteRange::Of(request.method == "GET" ? request.get_header_value("Range") : "", size);
    if (range.kind == ByteRange::Kind::Unsatisfiable) {
        response.set_header("Content-Range", range.ContentRange(size));
        Answer(response, 416, "range not satisfiable");
        return;
    }
    std::optional<std::string> body = ReadSpan(file, range.first, range.Length());
    if (!body) {
        Answer(response, 500, "read error");
        return;
    }
    response.status = range.kind == ByteRange::Kind::Part ? 206 : 200;
    if (range.kind == ByteRange::Kind::Part) response.set_header("Content-Range", range.ContentRange(size));
    response.set_content(std::move(*body), ContentType(result.file));
}

PathGuard::Result ContentServer::Resolve(const httplib::Request& request, bool& fromSite) const {
    fromSite = false;
    if (!siteGuard_) {
        return guard_.Resolve(request.target, request.path);
    }
    const bool index = request.path == "/";
    const PathGuard::Result page = index ? siteGuard_->Resolve("/index.html", "/index.html")
                                         : siteGuard_->Resolve(request.target, request.path);
    if (page.verdict != PathGuard::Verdict::Missing || index) {
        fromSite = page.verdict == PathGuard::Verdict::Serve;
        return page;
    }
    return guard_.Resolve(request.target, request.path);
}

void ContentServer::Log(const httplib::Request& request, const httplib::Response& response) {
    // The target is whatever the client sent; control bytes are masked so one request stays one line.
    std::string target = request.target;
    std::replace_if(target.begin(), target.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }, '?');
    const std::lock_guard lock(logMutex_);
    log_ << request.method << " " << target << " " << response.status << std::endl;
}

}  // namespace jigsaw::content
