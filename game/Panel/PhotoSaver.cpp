#include "game/Panel/PhotoSaver.h"

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/ui/Image.h"
#include "game/Panel/TipPanel.h"

namespace game {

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
    std::vector<std::uint8_t> png = picture->EncodePng();
    std::string folder = engine::Files::Join(engine::Files::DataPath(), kFolder);
    if (png.empty() || !engine::Files::CreateFolder(folder)) {
        engine::Log::Error("The photo could not be prepared for saving");
        return {};
    }
    std::string file = engine::Files::Join(folder, FileName(icon->GetEngine().GetClock().Now()));
    if (!engine::Files::WriteAll(file, png)) return {};
    if (toast) toast->Show(std::string(kSavedMessage));
    return file;
}

}  // namespace game
