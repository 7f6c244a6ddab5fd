#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <stdlib.h>

#include "app/AppSettings.h"
#include "app/Autoplay.h"
#include "engine/app/App.h"
#include "engine/app/StopAwareInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/driver/Driver.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/PlayerFiles.h"
#include "game/GameSetup.h"
#include "game/JigsawApp.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/WebPages.h"

namespace {
constexpr int kExitUsage = 2;
constexpr int kExitUnsaved = 4;

int RunScript(engine::Engine& engine, engine::App& app, std::istream& script) {
    engine::Driver driver(engine, app);
    return driver.Run(script);
}

int RunAutoplay(engine::Engine& engine, engine::App& app, const AppSettings& settings) {
    Autoplay autoplay(engine, app, {.levels = settings.autoplay, .screenshotsDir = settings.screenshotsDir, .drawEveryFrame = settings.drawEveryFrame});
    int code = autoplay.Run();
    // Stopped by a signal, the autoplay did not go wrong: the signal says how the run ended.
    return app.StopSignal() != 0 ? 0 : code;
}

// A run that went as it should but whose progress did not reach the store still fails.
int ExitStatus(engine::Engine& engine, int status) {
    if (status != 0) return status;
    const auto* shell = engine.FindObject<game::JigsawApp>(true);
    return shell && shell->ProgressUnsaved() ? kExitUnsaved : 0;
}

// A fresh data folder of its own for an autoplay that was given none, removed when it ends.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "jigsaw-autoplay-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDataFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole run: its objects are gone before the process ends with the status it returns.
int RunGame(int argc, char** argv) {
    std::string error;
    auto settings = AppSettings::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!settings) {
        std::cerr << "jigsaw: " << error << "\n" << AppSettings::Usage() << std::endl;
        return kExitUsage;
    }
    if (settings->help) {
        std::cout << AppSettings::Usage() << std::endl;
        return 0;
    }
    if (settings->version) {
        std::cout << "jigsaw " << engine::Application::Version() << std::endl;
        return 0;
    }
    std::ifstream scriptFile;
    if (!settings->script.empty() && settings->script != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(settings->script, ec)) {
            std::cerr << "jigsaw: --script needs a file, and " << settings->script << " is a folder\n"
                      << AppSettings::Usage() << std::endl;
            return kExitUsage;
        }
        scriptFile.open(settings->script);
        if (!scriptFile) {
            std::cerr << "jigsaw: cannot read the script " << settings->script << std::endl;
            return kExitUsage;
        }
    }
    // Without --assets the game reads the assets installed with it, or those of its build tree.
    std::filesystem::path assets = settings->assetsDir.empty()
                                       ? engine::AssetPaths::BesideExecutable(engine::AssetPaths::ExecutableFolder())
                                       : std::filesystem::path(settings->assetsDir);
    if (!assets.empty()) engine::AssetPaths::SetRoot(assets);
    std::optional<ScratchDataFolder> scratch;
    if (settings->autoplay > 0 && settings->dataDir.empty()) {
        scratch.emplace();
        if (scratch->Path().empty()) {
            std::cerr << "jigsaw: cannot make a data folder for the autoplay" << std::endl;
            return 1;
        }
        settings->dataDir = scratch->Path().string();
    }
    if (!settings->dataDir.empty()) engine::Files::SetDataPath(settings->dataDir);
    // A scratch folder is thrown away at the end; any other is the player's to keep.
    if (!scratch) engine::PlayerFiles::Open(engine::Files::DataPath());

    engine::Engine engine(engine::Engine::Options{.seed = settings->seed});
    // The game's state belongs to one engine, so the addresses are given once this engine exists.
    game::ContentServer::SetBaseUrl(settings->contentUrl);
    if (!settings->privacyHost.empty()) game::WebPages::SetPrivacyHost(settings->privacyHost);
    if (!settings->termsHost.empty()) game::WebPages::SetTermsHost(settings->termsHost);
    game::GameSetup::Register(engine);
    engine.Scenes().Load(0);
    engine::App app(engine, {.headless = settings->headless});
    app.SetExitRule([&engine](int status) { return ExitStatus(engine, status); });

    // However the run ends, Finish sends the quit, which saves the record as closing the game does.
    if (!settings->script.empty()) {
        if (settings->script != "-") return app.Finish(RunScript(engine, app, scriptFile));
        engine::StopAwareInput typed;
        return app.Finish(RunScript(engine, app, typed));
    }
    if (settings->autoplay > 0) return app.Finish(RunAutoplay(engine, app, *settings));
    double seconds = settings->headless && settings->seconds <= 0 ? 3 : settings->seconds;
    int code = app.Run(seconds);
    engine::Log::Info("Ran " + std::to_string(engine.GetTime().FrameCount()) + " frames");
    return app.Finish(code);
}

}  // namespace

int main(int argc, char** argv) { engine::Application::EndProcess(RunGame(argc, argv)); }
