/*
 * Builds the album's views from the player record and keeps pictures only in tiles near the
 * viewport. Collect gathers pointers to the matching entries, Fill binds them in order to reused
 * tiles, and UpdateNearTiles compares the range of near tiles with the previous one and tells just
 * those that changed. Fill does this after a rebuild and OnUpdate on every frame, so scrolling
 * needs no event. It all rests on one rule: a tile's index in its list is also its cell in the
 * grid.
 */
#include "game/Panel/PhotoPanel/PhotoPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "game/Data/JigsawData.h"
#include "game/Panel/PhotoPanel/AlbumItem.h"
#include "game/Panel/PhotoPanel/DateItem.h"

namespace game {

void PhotoPanel::Bind(engine::Binder& b) {
    b("PhotoItem", PhotoItem);
    b("PhotoContent", PhotoContent);
    b("likeRectTransform", likeRectTransform);
    b("dateInfos", dateInfos);
    b("numberBtn", numberBtn);
    b("timeBtn", timeBtn);
    b("numberUp", numberUp);
    b("numberDown", numberDown);
    b("timeUp", timeUp);
    b("timeDown", timeDown);
    b("allGoisNull", allGoisNull);
    b("likeGoisNull", likeGoisNull);
    b("dateGoisNull", dateGoisNull);
    b("allScroll", allScroll);
    b("likeScroll", likeScroll);
}

void PhotoPanel::OnCreate() {
    if (numberBtn) numberBtn->AddListener({this, &PhotoPanel::NumberClick});
    if (timeBtn) timeBtn->AddListener({this, &PhotoPanel::TimeClick});
}

void PhotoPanel::OnEnable() { Refresh(); }

void PhotoPanel::OnUpdate() {
    UpdateNearTiles(allItems, allScroll, allTiles_);
    UpdateNearTiles(likeItems, likeScroll, likeTiles_);
}

void PhotoPanel::Refresh() {
    UpdateWhole();
    UpdateLike();
    UpdateDate();
    UpdateSortMarks();
}

// The result points into the record's own catalogues, so it holds only while their entries stay in
// place. The filter is a plain function pointer, so a lambda passed here cannot capture.
std::vector<RoleData*> PhotoPanel::Collect(bool (*passes)(const RoleData&)) const {
    JigsawData& data = JigsawData::Instance();
    std::vector<RoleData*> entries;
    for (auto* catalogue : {&data.RoleDatas, &data.AdRoleDatas, &data.SpecialDatas})
        for (RoleData& entry : *catalogue)
            if (passes(entry)) entries.push_back(&entry);
    // The joined list is turned as a whole, not catalogue by catalogue: normal 1, 2 and
    // advertisement 3 become 3, 2, 1.
    if (!entries.empty() && isReverse) std::reverse(entries.begin(), entries.end());
    return entries;
}

void PhotoPanel::UpdateWhole() {
    // A photo once won stays won, so the list never shrinks and no tile needs hiding.
    std::vector<RoleData*> entries = Collect([](const RoleData& e) { return e.Unlocked; });
    Fill(entries, allItems, PhotoContent, allScroll, allTiles_);
    SetShown(allGoisNull, entries.empty());
}

void PhotoPanel::UpdateLike() {
    // The liked list can shrink, so its tiles are all hidden first and Fill shows again the ones
    // it needs. With 5 tiles and 3 likes, tiles 3 and 4 stay hidden and the count of shown tiles
    // ends at 3.
    HideLikeItems();
    std::vector<RoleData*> entries = Collect([](const RoleData& e) { return e.Unfavorite; });
    Fill(entries, likeItems, likeRectTransform, likeScroll, likeTiles_);
    SetShown(likeGoisNull, entries.empty());
}

void PhotoPanel::UpdateDate() {
    const auto& roles = JigsawData::Instance().RoleInfoDatas;
    const auto complete =
        std::size_t(std::count_if(roles.begin(), roles.end(), [](const RoleInfoData& r) { return r.AllUnlocked; }));
    // An empty slot in dateInfos is skipped but still takes up its position in the count.
    for (std::size_t i = 0; i < dateInfos.size(); ++i)
        if (dateInfos[i]) SetShown(&dateInfos[i]->GetObject(), i < complete);
    SetShown(dateGoisNull, complete == 0);
}

void PhotoPanel::UpdateSortMarks() {
    SetShown(numberUp, isReverse);
    SetShown(numberDown, !isReverse);
    SetShown(timeUp, isTimeReverse);
    SetShown(timeDown, !isTimeReverse);
}

void PhotoPanel::HideLikeItems() {
    for (AlbumItem* item : likeItems) item->GetObject().SetActive(false);
}

void PhotoPanel::NumberClick() {
    isReverse = !isReverse;
    SetShown(numberUp, isReverse);
    SetShown(numberDown, !isReverse);
    // Only the view of all photos is rebuilt here; the liked view takes up the order at the next
    // Refresh.
    UpdateWhole();
}

void PhotoPanel::TimeClick() {
    isTimeReverse = !isTimeReverse;
    // Collect reads isReverse alone, so the time switch takes effect by copying its state there.
    isReverse = isTimeReverse;
    SetShown(timeUp, isTimeReverse);
    SetShown(timeDown, !isTimeReverse);
    UpdateWhole();
}

void PhotoPanel::Fill(const std::vector<RoleData*>& entries, std::vector<AlbumItem*>& items, engine::Object* container,
                      engine::ScrollView* scroll, ViewTiles& tiles) {
    if (!PhotoItem || !container) return;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The index rises by one at a time, so at most one tile is missing at each step. Tiles are
        // added at the end and not removed, which keeps older indices valid.
        if (i == items.size()) {
            engine::Object* copy = GetEngine().Instantiate(PhotoItem->GetObject(), container);
            // The name carries the tile's index, and AllItem in PhotoPanelPaths builds its path
            // from it.
            copy->SetName("Item" + std::to_string(items.size()));
            AlbumItem* made = copy->GetComponent<AlbumItem>();
            // Where a new tile lies is known once the grid has placed it.
            made->SetNearView(!scroll);
            items.push_back(made);
        }
        AlbumItem* item = items[i];
        // A tile made for a scroll view was set far above, so binding it here requests no picture;
        // without a scroll view it loads at once.
        item->InitData(*entries[i]);
        item->GetObject().SetActive(true);
        // Keeps grid cell i and items[i] the same tile, on which UpdateNearTiles relies.
        item->GetObject().SetSiblingIndex(int(i));
    }
    // Tiles beyond the entries stay shown in the view of all photos and hidden in the liked view.
    std::size_t shown = entries.size();
    while (shown < items.size() && items[shown]->GetObject().ActiveSelf()) ++shown;
    tiles.shown = int(shown);
    if (!scroll) return;
    // New tiles change the size of the content, so the grid is laid out before the scroll position
    // is clamped and the near tiles are worked out from both.
    if (auto* grid = container->GetComponent<engine::LayoutGroup>()) grid->Rebuild();
    scroll->Clamp();
    UpdateNearTiles(items, scroll, tiles);
}

void PhotoPanel::UpdateNearTiles(const std::vector<AlbumItem*>& items, engine::ScrollView* scroll, ViewTiles& tiles) {
    using Cells = engine::GridLayout::Cells;
    // A view that is not on screen leaves its tiles as they are, pictures included.
    if (!scroll || !scroll->GetObject().ActiveInHierarchy()) return;
    const auto* grid = scroll->content ? scroll->content->GetComponent<engine::GridLayout>() : nullptr;
    const engine::ScrollView::Span shown = grid ? scroll->ShownSpan() : engine::ScrollView::Span{};
    // The tiles within this many viewport heights of the viewport; without a grid to tell where
    // the tiles lie, every tile counts as near.
    auto crossing = [&](float views) -> Cells {
        if (!grid) return {0, tiles.shown};
        // For a viewport from 1000 to 1600, one view of margin reaches from 400 to 2200 and two
        // reach from -200 to 2800.
        const float margin = views * (shown.toTop - shown.fromTop);
        return grid->CellsCrossing(shown.fromTop - margin, shown.toTop + margin, tiles.shown);
    };
    const Cells wanted = crossing(kNearViews);
    // The wider range for letting go keeps a tile at the edge from loading and unloading as the
    // scroll position wavers.
    const Cells kept = crossing(2 * kNearViews);
    // Near tiles still within reach stay near while they join up with the wanted ones.
    Cells next{std::max(tiles.near.first, kept.first), std::min(tiles.near.end, kept.end)};
    const bool staying = next.first < next.end;
    if (wanted.first >= wanted.end) {
        if (!staying) next = {};
    } else if (!staying || next.first > wanted.end || next.end < wanted.first) {
        // After a long jump the old range may no longer touch the wanted one. With 10 to 12 left
        // over and 40 to 60 wanted, joining them would load everything between, so the old tiles
        // are given up.
        next = wanted;
    } else {
        // With near tiles 10 to 30, wanted 14 to 34 and kept 4 to 44, ends excluded, the result is
        // 10 to 34: tiles 30 to 33 are told to load and none is let go.
        next = {std::min(next.first, wanted.first), std::max(next.end, wanted.end)};
    }
    auto inside = [](const Cells& cells, int i) { return i >= cells.first && i < cells.end; };
    // Both loops run over near ranges only, so their cost does not grow with the album. Tiles that
    // leave are told first, which drops their pictures before new ones are requested.
    for (int i = tiles.near.first; i < tiles.near.end; ++i)
        if (!inside(next, i)) items[std::size_t(i)]->SetNearView(false);
    for (int i = next.first; i < next.end; ++i)
        if (!inside(tiles.near, i)) items[std::size_t(i)]->SetNearView(true);
    tiles.near = next;
}

void PhotoPanel::SetShown(engine::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace game
