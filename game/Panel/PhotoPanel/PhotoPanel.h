#pragma once

#include <vector>

#include "engine/ui/GridLayout.h"
#include "game/Panel/UIPanel.h"

namespace engine {
class Button;
class Object;
class ScrollView;
}  // namespace engine

namespace game {

class AlbumItem;
class DateItem;
struct RoleData;

// The album on the menu's album page: every photo won, the photos liked, and the dates (one tile
// for each character with all its parts). The photo views list the catalogues in order, normal
// photos, then advertisement photos, then special ones, each by number, or exactly that order
// reversed. The views are rebuilt every time the page comes into view. Tiles are made as the lists
// grow and reused from the start of the list; only the tiles near a view's viewport hold pictures.
// Which tiles those are follows from the scroll position and the grid's cell size, so a frame
// costs the same however many photos the album holds.
class PhotoPanel : public engine::Cloneable<PhotoPanel, UIPanel> {
public:
    // Tiles within this many viewport heights of the viewport hold their pictures; beyond twice
    // that they let them go.
    static constexpr float kNearViews = 1;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    void Refresh();
    void UpdateWhole();
    void UpdateLike();
    void UpdateDate();
    void UpdateSortMarks();
    void HideLikeItems();
    void NumberClick();
    void TimeClick();

    AlbumItem* PhotoItem = nullptr;
    engine::Object* PhotoContent = nullptr;
    engine::Object* likeRectTransform = nullptr;
    std::vector<DateItem*> dateInfos;
    engine::Button* numberBtn = nullptr;
    engine::Button* timeBtn = nullptr;
    engine::Object* numberUp = nullptr;
    engine::Object* numberDown = nullptr;
    engine::Object* timeUp = nullptr;
    engine::Object* timeDown = nullptr;
    engine::Object* allGoisNull = nullptr;
    engine::Object* likeGoisNull = nullptr;
    engine::Object* dateGoisNull = nullptr;
    // The viewports of the two photo views.
    engine::ScrollView* allScroll = nullptr;
    engine::ScrollView* likeScroll = nullptr;
    std::vector<AlbumItem*> allItems;
    std::vector<AlbumItem*> likeItems;
    bool isReverse = false;
    bool isTimeReverse = false;

private:
    // The tiles of a photo view in use (the first shown ones, in the grid in that order), and the
    // positions of those among them near the viewport.
    struct ViewTiles {
        int shown = 0;
        engine::GridLayout::Cells near;
    };

    // The entries of the three catalogues that pass, in catalogue order or reversed.
    std::vector<RoleData*> Collect(bool (*passes)(const RoleData&)) const;
    void Fill(const std::vector<RoleData*>& entries, std::vector<AlbumItem*>& items, engine::Object* container,
              engine::ScrollView* scroll, ViewTiles& tiles);
    // Tells the tiles of a view that came near its viewport, or went far from it, so.
    static void UpdateNearTiles(const std::vector<AlbumItem*>& items, engine::ScrollView* scroll, ViewTiles& tiles);
    static void SetShown(engine::Object* o, bool shown);

    ViewTiles allTiles_;
    ViewTiles likeTiles_;
};

}  // namespace game
