#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

struct RoleData;

// One photo tile of the album: the photo's thumbnail, the number of the level it was won on and a
// heart while it is liked; pressing it opens the photo viewer. A tile asks for its picture only
// while it is near the album's viewport and lets it go when it is far away, so that a long album
// holds few pictures; a tile bound to a new entry shows its empty frame, never the old photo,
// until the new picture arrives. The picture comes at the size the tile draws it on the screen.
class AlbumItem : public engine::Cloneable<AlbumItem> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;

    // Binds the tile to an entry of the player record.
    void InitData(RoleData& data);
    void AlbumClick();
    // Near the viewport the tile asks for its picture (at once if it is cached); away from it the
    // picture is let go and a request still out is dropped.
    void SetNearView(bool near);
    bool NearView() const { return near_; }
    // The address of the photo the tile shows.
    const std::string& PhotoUrl() const { return url_; }
    // The longer side, in output pixels, of the tile's picture as it is drawn now.
    int ThumbnailSide() const;

    engine::Image* icon = nullptr;
    engine::Button* albumBtn = nullptr;
    engine::Button* likeBtn = nullptr;
    engine::Object* likeGo = nullptr;
    engine::Text* idText = nullptr;
    RoleData* roleData = nullptr;

private:
    void RequestPicture();
    void ClearPicture();

    std::string url_;
    // Counts the requests, so that only the latest one's picture is shown.
    int request_ = 0;
    bool requested_ = false;
    bool near_ = true;
};

}  // namespace game
