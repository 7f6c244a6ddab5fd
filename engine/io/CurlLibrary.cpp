/*
 * Looks up each libcurl function by name in the library opened at run time and runs curl's global
 * setup, leaving either a full set of pointers or an error text. The outcome lives in one
 * process-wide object, so a failure is final: later calls get the same object and no new attempt
 * is made.
 */
#include "engine/io/CurlLibrary.h"

#include "engine/core/Log.h"

namespace engine {

CurlLibrary::CurlLibrary() {
    decltype(&curl_global_init) globalInit = nullptr;
    // The chain stops at the first name that is missing, so later pointers stay null; callers must
    // test Loaded before using one.
    bool found = library_.Loaded() && library_.Bind(globalInit, "curl_global_init") &&
                 library_.Bind(easyInit, "curl_easy_init") && library_.Bind(easyCleanup, "curl_easy_cleanup") &&
                 library_.Bind(easySetopt, "curl_easy_setopt") && library_.Bind(easyGetinfo, "curl_easy_getinfo") &&
                 library_.Bind(easyStrerror, "curl_easy_strerror") && library_.Bind(multiInit, "curl_multi_init") &&
                 library_.Bind(multiCleanup, "curl_multi_cleanup") && library_.Bind(multiSetopt, "curl_multi_setopt") &&
                 library_.Bind(multiAddHandle, "curl_multi_add_handle") &&
                 library_.Bind(multiRemoveHandle, "curl_multi_remove_handle") &&
                 library_.Bind(multiPerform, "curl_multi_perform") && library_.Bind(multiInfoRead, "curl_multi_info_read") &&
                 library_.Bind(multiPoll, "curl_multi_poll") && library_.Bind(multiWakeup, "curl_multi_wakeup");
    if (!found) {
        error_ = "libcurl could not be loaded (" + library_.Error() + ")";
    } else if (CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        // easyStrerror is already bound here, because this branch needs the whole chain to have
        // succeeded.
        error_ = std::string("libcurl could not be set up (") + easyStrerror(code) + ")";
    } else {
        loaded_ = true;
        return;
    }
    Log::Error("HTTP: " + error_ + "; every download fails");
}

const CurlLibrary& CurlLibrary::Get() {
    static const CurlLibrary curl;
    return curl;
}

}  // namespace engine
