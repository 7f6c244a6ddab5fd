#pragma once

#include <curl/curl.h>

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace engine {

// The functions of libcurl the HTTP client calls, found in the library opened at run time: a
// launch maps neither libcurl nor the two dozen libraries it needs (TLS, Kerberos, LDAP, SSH,
// HTTP/2, ...). The IO thread asks for it with its first request, so the opening and curl's
// global setup happen off the main thread; both happen once for the whole process.
class CurlLibrary {
public:
    // The library, opened and initialised by the first call from whichever thread; check Loaded.
    static const CurlLibrary& Get();

    // False when libcurl or one of these functions could not be found, or its setup failed;
    // Error then says why (and was logged once).
    bool Loaded() const { return loaded_; }
    const std::string& Error() const { return error_; }

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_setopt) multiSetopt = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;

private:
    CurlLibrary();

    // The library's file name for its ABI version 4, which every libcurl since 7.16 keeps.
    SharedLibrary library_{"libcurl.so.4", "libcurl.so"};
    bool loaded_ = false;
    std::string error_;
};

}  // namespace engine
