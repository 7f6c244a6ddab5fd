/*
 * Forwards both forms of GET to the current engine's HttpClient service, looked up anew on each
 * call.
 */
#include "engine/io/Http.h"

namespace engine {

HttpClient& Http::Client() { return Engine::Current().GetService<HttpClient>(); }

HttpRequest Http::Get(const std::string& url) { return Client().Get(url); }

void Http::Get(const std::string& url, Callback<HttpResult> done) { Client().Get(url, std::move(done)); }

}  // namespace engine
