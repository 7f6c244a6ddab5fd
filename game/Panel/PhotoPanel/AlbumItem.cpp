/*
 * Shows one album entry and manages the life of its thumbnail. InitData and SetNearView may come
 * in either order: a picture is requested once the tile has an entry and is near, and is not
 * requested again until it has been cleared. Clearing and requesting both advance a counter that
 * each answer is checked against, so late answers for an earlier photo are dropped.
 */
#include "game/Panel/PhotoPanel/AlbumItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawClass.h"
#include "game/JigsawTools/ContentServer.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/PhotoPanel/ShowPhotoPanel.h"

namespace game {

void AlbumItem::Bind(engine::Binder& b) {
    b("icon", icon);
    b("albumBtn", albumBtn);
    b("likeBtn", likeBtn);
    b("likeGo", likeGo);
    b("idText", idText);
}

void AlbumItem::OnCreate() {
    if (albumBtn) albumBtn->AddListener({this, &AlbumItem::AlbumClick});
}

void AlbumItem::InitData(RoleData& data) {
    // Keeps a pointer, not a copy, and hands it on to the viewer at a press, so the entry must
    // stay in place while the tile is bound to it.
    roleData = &data;
    std::string url = ContentServer::PhotoUrl(data.PhotoType, data.RoleID);
    // An entry with the same address keeps its picture, so rebuilding an unchanged album neither
    // blanks the tile nor loads again.
    if (url != url_) {
        url_ = std::move(url);
        ClearPicture();
    }
    if (near_ && !requested_) RequestPicture();
    if (idText) idText->text = std::to_string(data.Index);
    if (likeGo) likeGo->SetActive(data.Unfavorite);
}

void AlbumItem::AlbumClick() {
    if (!roleData) return;
    if (Main_UISystem* hub = Main_UISystem::Ins; hub && hub->ShowPhotoPanel) hub->ShowPhotoPanel->Show(roleData);
}

void AlbumItem::SetNearView(bool near) {
    if (near == near_) return;
    near_ = near;
    if (!near) ClearPicture();
    else if (roleData && !requested_) RequestPicture();
}

int AlbumItem::ThumbnailSide() const {
    if (!icon) return 1;
    const engine::Object& shown = icon->GetObject();
    const engine::Vec2 size = shown.rect.Size();
    const engine::Vec3 scale = shown.transform.LossyScale();
    // A 200 by 100 tile at scale 0.5 with an output scale of 2 gives max(100, 50) * 2 = 200
    // pixels. The absolute value keeps a mirrored tile from yielding a negative size.
    const float side = std::max(size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)) *
                       GetEngine().GetService<engine::Renderer>().OutputScale();
    // At least a pixel; a picture asked for larger than its photo comes at the photo's own size.
    return side >= 1 ? int(std::ceil(std::min(side, 8192.0f))) : 1;
}

void AlbumItem::RequestPicture() {
    requested_ = true;
    const int wanted = ++request_;
    JigsawTextureLoader::Instance()->LoadThumbnail(url_, ThumbnailSide(),
                                                   {this, [this, wanted](std::shared_ptr<engine::Sprite> sprite) {
                                                       // If request 1 is still out when the tile is
                                                       // cleared, the counter goes to 2 and the answer
                                                       // carrying 1 is dropped here.
                                                       if (wanted != request_ || !icon) return;
                                                       icon->sprite = std::move(sprite);
                                                       icon->GetObject().SetActive(true);
                                                   }});
}

void AlbumItem::ClearPicture() {
    ++request_;
    requested_ = false;
    if (!icon) return;
    icon->sprite.reset();
    icon->GetObject().SetActive(false);
}

}  // namespace game
