#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Application.h"

using engine::Application;

namespace {

// Keeps the real browser shut and notes what would have been opened.
class ApplicationTest : public EngineTest {
protected:
    ApplicationTest() {
        previous_ = Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~ApplicationTest() override { Application::SetUrlOpener(std::move(previous_)); }

    std::vector<std::string> opened;

private:
    Application::UrlOpener previous_;
};

}  // namespace

TEST_F(ApplicationTest, VersionIsTheBuildsAndTheDesktopIsNotAndroid) {
    EXPECT_EQ(Application::Version(), JIGSAW_EXPECTED_VERSION);
    EXPECT_FALSE(Application::IsAndroid());
}

TEST_F(ApplicationTest, OnlyWebAddressesReachTheBrowser) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/privacy.html", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Terms", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"http://example.com/a b", false},
        {"http://example.com/\n--flag", false},
        {"example.com", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        engine::LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
        EXPECT_EQ(log.Count("OpenURL: refused"), c.opens ? 0 : 1) << c.url;
    }
}

TEST_F(ApplicationTest, QuitEndsTheRunAfterTheCurrentFrame) {
    engine->AddFrameHook(engine::FramePhase::Late, [this] {
        if (engine->GetTime().FrameCount() == 5) Application::Quit();
    });
    EXPECT_EQ(app->Run(10), 0);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(engine->GetTime().FrameCount(), 5);
}
