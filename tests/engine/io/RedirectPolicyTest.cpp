#include <gtest/gtest.h>

#include <string>

#include "engine/io/RedirectPolicy.h"

TEST(RedirectPolicyTest, ARedirectIsFollowedOnlyToTheSameSchemeHostAndPort) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/photos/1.jpg", "http://127.0.0.1:8080/moved/1.jpg?x=1#top", true},
        {"http://photos.test/a", "http://photos.test:80/b", true},
        {"https://photos.test:443/a", "https://photos.test/b", true},
        {"HTTP://Photos.Test/a", "http://photos.test/b", true},
        {"http://photos.test/a", "http://player:secret@photos.test/b", true},
        {"http://[::1]:8080/a", "http://[::1]:8080/b", true},
        {"http://photos.test?a=1", "http://photos.test#b", true},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8081/a", false},
        {"http://127.0.0.1:8080/a", "http://127.0.0.2:8080/a", false},
        {"http://photos.test/a", "https://photos.test/a", false},
        {"https://photos.test/a", "http://photos.test:443/a", false},
        {"http://photos.test/a", "http://photos.test.other.test/a", false},
        {"http://photos.test/a", "http://photos.test@other.test/a", false},
        {"http://photos.test/a", "http://other.test/photos.test/a", false},
        {"http://[::1]:8080/a", "http://[::2]:8080/a", false},
        {"http://photos.test/a", "/b", false},
        {"file:///photos/a", "file:///photos/b", false},
        {"http://photos.test:99999/a", "http://photos.test:99999/b", false},
        {"http://photos.test:8o/a", "http://photos.test:8o/b", false},
        {"http://[::1/a", "http://[::1/b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::RedirectPolicy::Allows(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}
