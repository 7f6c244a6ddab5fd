/*
 * Encodes one generated picture up front, then answers matching requests with those bytes from a
 * listener thread that lives as long as the object.
 */
#include "PhotoServer.h"

#include <cstdint>

#include "engine/gfx/Texture.h"

PhotoServer::PhotoServer(const std::string& pattern) {
    auto texture = engine::Texture::Create(1024, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            texture->SetPixel(x, y, {std::uint8_t(x / 4), std::uint8_t(y / 4), std::uint8_t((x ^ y) & 255), 255});
    auto jpeg = texture->EncodeJpeg();
    photo_.assign(jpeg.begin(), jpeg.end());
    server_.Get(pattern, [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(photo_, "image/jpeg");
    });
    // Bound before the thread starts, so Url() already has its port when the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
}

PhotoServer::~PhotoServer() {
    // Ends listen_after_bind; without it the join would never return.
    server_.stop();
    thread_.join();
}
