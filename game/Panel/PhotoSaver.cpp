#include "game/Panel/PhotoSaver.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/platform/PlayerFiles.h"
#include "engine/ui/Image.h"
#include "game/Panel/TipPanel.h"

namespace game {

namespace {
// Saves are encoded side by side on the workers, so a save can come to its write after a later
// one of the same second: the later save's file is the one kept.
std::atomic<std::uint64_t> lastTicket{0};
std::mutex writeMutex;
std::map<std::string, std::uint64_t> newestWritten;

bool Write(const std::string& file, std::uint64_t ticket, const std::vector<std::uint8_t>& png) {
    std::lock_guard lock(writeMutex);
    std::uint64_t& newest = newestWritten[file];
    if (newest > ticket) return true;
    if (!engine::Files::WriteAll(file, png)) return false;
    newest = ticket;
    return true;
}
}  // namespace

std::string PhotoSaver::FileName(const engine::DateTime& when) { return when.Format("yyyy-MM-dd-HH-mm-ss") + ".png"; }

std::string PhotoSaver::SavePhoto(const engine::Image* icon, TipPanel* toast) {
    const engine::Sprite* sprite = icon ? icon->sprite.get() : nullptr;
    if (!sprite || !sprite->GetTexture()) {
        engine::Log::Error("No sprite to save!");
        return {};
    }
    // Only the sprite's own rectangle of its texture, in whole pixels.
    const engine::TextureRect& r = sprite->GetRect();
    auto picture = sprite->GetTexture()->CopyBlock(int(r.x), int(r.y), int(r.width), int(r.height));
    if (!picture) {
        engine::Log::Error("The photo's rectangle lies outside its texture; nothing saved");
        return {};
    }
    engine::Engine& engine = icon->GetEngine();
    std::string folder = engine::Files::Join(engine::Files::DataPath(), kFolder);
    std::string file = engine::Files::Join(folder, FileName(engine.GetClock().Now()));
    std::shared_ptr<engine::Texture> copy = std::move(picture);
    // The toast only while it lives: the player may have left the scene by the time the file is written.
    engine::Callback<> tell;
    if (toast) tell = {toast, [toast] { toast->Show(std::string(kSavedMessage)); }};
    std::uint64_t ticket = ++lastTicket;
    engine.Workers().RunThen<bool>(
        engine.Queue(),
        [copy, folder, file, ticket] {
            std::vector<std::uint8_t> png = copy->EncodePng();
            if (png.empty() || !engine::Files::CreateFolder(folder)) {
                engine::Log::Error("The photo could not be prepared for saving");
                return false;
            }
            return Write(file, ticket, png);
        },
        [file, tell](bool written) {
            if (!written) return;
            engine::Log::Info("Photo saved to " + file);
            engine::PlayerFiles::Persist();
            engine::PlayerFiles::Offer(file);
            tell();
        });
    return file;
}

}  // namespace game
