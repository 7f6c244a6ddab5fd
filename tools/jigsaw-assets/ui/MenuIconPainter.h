#pragma once

#include "ui/Sprite.h"

#include <vector>

namespace assetgen {

// Paints the main menu's button icons in the kit's icon style (light faces, a navy ink outline,
// warm accents; see KitStyle): shop, piggy bank, check-in, settings, play, home, album,
// characters, music, sound, close, the web page links and exit. All 160 x 160 and only ever
// scaled whole, so each must still read at half size on the blue and the green button.
class MenuIconPainter {
public:
    std::vector<Sprite> PaintAll() const;

    Sprite ShopIcon() const;
    Sprite PiggyIcon() const;
    Sprite CalendarIcon() const;
    Sprite GearIcon() const;
    Sprite PlayIcon() const;
    Sprite HomeIcon() const;
    Sprite AlbumIcon() const;
    Sprite HeartIcon() const;
    Sprite MusicIcon() const;
    Sprite SoundIcon() const;
    Sprite CloseIcon() const;
    Sprite LinkIcon() const;
    Sprite ExitIcon() const;
};

}  // namespace assetgen
