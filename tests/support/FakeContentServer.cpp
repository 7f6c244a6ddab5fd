/*
 * Answers GET requests through one handler on the server's threads while the test's thread changes
 * the maps it reads, all under one mutex. A request is counted, waits while its path is held, then
 * gets its redirect, else its body, else a 404. The lookup follows the wait, so a body put during
 * a hold is the one served.
 */
#include "FakeContentServer.h"

#include "engine/gfx/Texture.h"

FakeContentServer::FakeContentServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        ++requests_[req.path];
        released_.wait(lock, [&] { return stopping_ || !held_[req.path]; });
        if (auto to = redirects_.find(req.path); to != redirects_.end()) {
            res.set_redirect(to->second);
            return;
        }
        auto it = bodies_.find(req.path);
        if (it == bodies_.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second.first, it->second.second);
    });
    // Bound before the thread starts, so the port is known when construction ends.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
}

FakeContentServer::~FakeContentServer() {
    {
        std::lock_guard lock(mutex_);
        // Lets handlers waiting on held paths return; otherwise the join below could wait for
        // ever.
        stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
}

void FakeContentServer::Put(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(mutex_);
    bodies_[path] = {std::move(body), std::move(contentType)};
}

void FakeContentServer::Redirect(const std::string& path, std::string location) {
    std::lock_guard lock(mutex_);
    redirects_[path] = std::move(location);
}

void FakeContentServer::Hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_[path] = true;
}

void FakeContentServer::Release(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        held_[path] = false;
    }
    // Handlers of different paths share this condition, so waking just one could pick a path that
    // is still held.
    released_.notify_all();
}

int FakeContentServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

std::string FakeContentServer::TestPicture(int size) {
    auto texture = engine::Texture::Create(size, size, {200, 80, 40, 255});
    // Red grows rightwards and green downwards: at size 16 the last column's red is 15 * 255 / 16
    // = 239.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, {std::uint8_t(x * 255 / size), std::uint8_t(y * 255 / size), 90, 255});
    auto png = texture->EncodePng();
    return std::string(png.begin(), png.end());
}
