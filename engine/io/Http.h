#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResult.h"

namespace engine {

// GET requests through the running engine's HTTP client. Only http, https and file URLs are
// fetched, and a redirect is followed only as RedirectPolicy allows.
//   auto result = co_await engine::Http::Get(url);
//   if (!result.Ok()) engine::Log::Error(result.error);
class Http {
public:
    static HttpRequest Get(const std::string& url);
    // done runs on the main thread at the start of the frame after the transfer ended, unless its
    // owner is gone by then.
    //   engine::Http::Get(url, {this, [this](engine::HttpResult r) { Show(r); }});
    static void Get(const std::string& url, Callback<HttpResult> done);
    static HttpClient& Client();
};

}  // namespace engine
