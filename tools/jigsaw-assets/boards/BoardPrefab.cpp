#include "boards/BoardPrefab.h"

#include <nlohmann/json.hpp>

#include "engine/assets/PrefabFormat.h"

#include <cmath>

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;

Json Number(float v) { return std::floor(v) == v ? Json(static_cast<int>(v)) : Json(v); }

Json Node(const std::string& name, float width, float height, Vec2 position = {}) {
    Json node;
    node["name"] = name;
    node["rect"] = {{"size", {Number(width), Number(height)}}};
    node["transform"] = {{"position", {Number(position.x), Number(position.y), 0}}};
    return node;
}

Json Component(const std::string& type, Json fields = Json::object()) { return {{"type", type}, {"fields", std::move(fields)}}; }

Json ImageOf(const std::string& sprite, bool hits) { return Component("Image", {{"sprite", sprite}, {"raycastTarget", hits}}); }

std::string Indexed(const std::string& name, int i) { return name + std::to_string(i); }

// How dark the shadow of a resting piece falls on the bare board beside it.
constexpr double kRestShadowAlpha = 0.55;

}  // namespace

std::string BoardPrefab::ShapeSprite(int templateNumber, int piece) {
    return "Levels/" + std::to_string(templateNumber) + "/" + Indexed("shape", piece);
}

std::string BoardPrefab::SlotSprite(int templateNumber, int piece) {
    return "Levels/" + std::to_string(templateNumber) + "/" + Indexed("slot", piece);
}

std::string BoardPrefab::EdgeSprite(int templateNumber, int piece) {
    return "Levels/" + std::to_string(templateNumber) + "/" + Indexed("edge", piece);
}

std::string BoardPrefab::GlowSprite(int templateNumber, int piece) {
    return "Levels/" + std::to_string(templateNumber) + "/" + Indexed("glow", piece);
}

std::string BoardPrefab::ShadowSprite(int templateNumber, int piece) {
    return "Levels/" + std::to_string(templateNumber) + "/" + Indexed("shadow", piece);
}

std::string BoardPrefab::FileName(int templateNumber) { return "Levels/" + std::to_string(templateNumber) + ".prefab.json"; }

std::string BoardPrefab::Text(const BoardLayout& layout, int frameSize, int markerSize, int arrowHeight) {
    const int k = layout.TemplateNumber();
    const float photo = BoardLayout::kPhotoSize;

    Json slots = Node("Slots", photo, photo);
    // Pieces on wrong slots, and the glow around them, stay inside the photo's square.
    Json pieces = Node("Pieces", photo, photo);
    pieces["components"] = {Component("RectClip")};
    Json glows = Node("Glows", photo, photo);
    glows["components"] = {Component("RectClip")};
    Json tips = Node("Tips", photo, photo);
    tips["components"] = {Component("TipGuide", {{"arrow", "Tips/Arrow"}, {"pieceMark", MarkerSprite()}, {"homeMark", HomeMarkerSprite()}})};
    // Under the pieces: the soft shadow each resting piece casts on the board, seen only where
    // a piece on a wrong slot leaves part of the slot bare.
    Json rests = Node("Rests", photo, photo);
    rests["components"] = {Component("RectClip")};
    Json dragLayer = Node("DragLayer", photo, photo);
    // The clip is off under a pointer drag, which may take a piece anywhere, and on while a key
    // holds one; the game fades a piece held so.
    dragLayer["components"] = {{{"type", "RectClip"}, {"enabled", false}, {"fields", Json::object()}},
                               Component("CanvasGroup")};
    Json blackPaths = Json::array(), piecePaths = Json::array(), tipPaths = Json::array();
    for (int i = 0; i < layout.PieceCount(); ++i) {
        PixelBox box = layout.PieceBox(i);
        Vec2 home = layout.CentreOffset(i);
        float w = static_cast<float>(box.width), h = static_cast<float>(box.height);

        Json slot = Node(Indexed("Slot", i), w, h, home);
        slot["components"] = {ImageOf(SlotSprite(k, i), false), Component("Black", {{"blackID", i}})};
        slots["children"].push_back(std::move(slot));
        blackPaths.push_back("Slots/" + Indexed("Slot", i));

        // The photo hangs under the piece offset by the piece's home, so at home every pixel of
        // the piece shows the photo pixel under its slot.
        Json photoChild = Node("Photo", photo, photo, {-home.x, -home.y});
        photoChild["components"] = {ImageOf(PlaceholderSprite(), false)};
        Json edge = Node("Edge", w, h);
        edge["components"] = {ImageOf(EdgeSprite(k, i), false)};

        std::string pieceName = Indexed("Piece", i);
        Json piece = Node(pieceName, w, h, home);
        // The shape only cuts: the photo and the rim draw the piece, so no white seam shows
        // along its antialiased outline.
        piece["components"] = {ImageOf(ShapeSprite(k, i), true), Component("Mask", {{"showMaskGraphic", false}}),
                               Component("HitSwitch"),
                               Component("DrawPiece", {{"icon", "Pieces/" + pieceName + "/Photo"},
                                                       {"glow", "Glows/" + Indexed("Glow", i)},
                                                       {"shadow", "DragLayer/" + Indexed("Shadow", i)},
                                                       {"restShadow", "Rests/" + Indexed("Rest", i)}})};
        piece["children"] = {std::move(photoChild), std::move(edge)};
        pieces["children"].push_back(std::move(piece));
        piecePaths.push_back("Pieces/" + pieceName);

        Json tip = Node(Indexed("Tip", i), static_cast<float>(markerSize), static_cast<float>(markerSize), home);
        tip["active"] = false;
        tip["components"] = {ImageOf(MarkerSprite(), false), Component("Black", {{"blackID", i}})};
        tips["children"].push_back(std::move(tip));

        Json glow = Node(Indexed("Glow", i), w, h, home);
        glow["active"] = false;
        glow["components"] = {ImageOf(GlowSprite(k, i), false)};
        glows["children"].push_back(std::move(glow));
        // Shadows come first in the drag layer, so a lifted piece, added after them, draws above.
        Json shadow = Node(Indexed("Shadow", i), w, h, home);
        shadow["active"] = false;
        shadow["components"] = {ImageOf(ShadowSprite(k, i), false)};
        dragLayer["children"].push_back(std::move(shadow));
        Json rest = Node(Indexed("Rest", i), w, h, home);
        rest["components"] = {Component("Image", {{"sprite", ShadowSprite(k, i)}, {"color", {1, 1, 1, kRestShadowAlpha}}, {"raycastTarget", false}})};
        rests["children"].push_back(std::move(rest));
        tipPaths.push_back("Tips/" + Indexed("Tip", i));
    }

    // Drawn over the markers it joins, hidden until the tip prop shows them.
    Json arrow = Node("Arrow", static_cast<float>(2 * arrowHeight), static_cast<float>(arrowHeight));
    arrow["active"] = false;
    arrow["components"] = {Component("Image", {{"sprite", ArrowSprite()}, {"type", "Sliced"}, {"raycastTarget", false}})};
    tips["children"].push_back(std::move(arrow));

    Json frame = Node("Frame", static_cast<float>(frameSize), static_cast<float>(frameSize));
    frame["components"] = {ImageOf(FrameSprite(), false)};
    Json icon = Node("Icon", photo, photo);
    icon["components"] = {ImageOf(PlaceholderSprite(), false)};

    Json board = Node("Board", static_cast<float>(frameSize), static_cast<float>(frameSize));
    board["components"] = {Component("GamePlay", {{"icon", "Icon"},
                                                  {"blacks", std::move(blackPaths)},
                                                  {"drawPieces", std::move(piecePaths)},
                                                  {"tips", std::move(tipPaths)},
                                                  {"originalTrans", "Pieces"},
                                                  {"dragParentTrans", "DragLayer"},
                                                  {"tipGuide", "Tips"}})};
    // The glows come last: a drop target's outline shows even under the piece lifted over it.
    board["children"] = {std::move(frame), std::move(icon), std::move(slots), std::move(rests),
                         std::move(pieces), std::move(tips), std::move(dragLayer), std::move(glows)};
    return engine::PrefabFormat::Format(board);
}

}  // namespace assetgen
