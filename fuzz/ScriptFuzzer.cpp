// The driver's script: any text given to --script, played on a headless engine that holds a
// button to tap, a hidden object and a text.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The one thing kept from the driver: a long wait costs the frames it asks for, however well it
// is parsed, and would only slow the search down. Numbers the driver must refuse still reach it.
bool LongWait(const std::vector<std::string>& words) {
    if (words.size() != 2 || (words[0] != "frames" && words[0] != "wait")) return false;
    double n = 0;
    const char* end = words[1].data() + words[1].size();
    auto [stop, ec] = std::from_chars(words[1].data(), end, n);
    if (ec != std::errc() || stop != end) return false;
    return !(n <= (words[0] == "frames" ? 120.0 : 2.0));
}

void BuildWorld(engine::Engine& engine) {
    engine::Object* ui = engine.CreateObject("UI");
    ui->rect.Fill();
    engine::Object* play = engine.CreateObject("Play Button", ui);
    play->rect.SetSize({200, 80});
    play->AddComponent<engine::Image>();
    auto* button = play->AddComponent<engine::Button>();
    engine::Object* label = engine.CreateObject("Label", play);
    auto* text = label->AddComponent<engine::Text>();
    text->text = "0";
    button->AddListener({text, [text] { text->text += "1"; }});
    engine.CreateObject("Hidden", ui)->SetActive(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::Engine engine({.workerThreads = 1, .seed = 1});
    engine::App app(engine, {.headless = true});
    BuildWorld(engine);
    std::ostringstream out, err;
    engine::Driver::Options options;
    options.out = &out;
    options.err = &err;
    options.screenshot = [](const std::string&) { return false; };
    options.settleSeconds = 0.05;
    engine::Driver driver(engine, app, std::move(options));
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (LongWait(engine::Driver::Split(line))) continue;
        engine::Driver::Result r = driver.Execute(line, number);
        fuzz::Require(r.code == 0 || r.code == 2 || r.code == 3, "a line goes on, is a script error or a failed command");
        fuzz::Require(r.code == 0 || r.message.starts_with("script line " + std::to_string(number) + ": "),
                      "a failing line is named in the message");
        if (r.code != 0 || r.quit || engine.QuitRequested()) break;
    }
    return 0;
}
