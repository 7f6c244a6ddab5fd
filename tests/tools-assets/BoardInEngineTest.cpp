// The board templates as the game meets them: loaded by the engine's prefab loader into the
// game's own board components, laid out by its transforms, hit-tested the way a piece tests the
// pointer and drawn by its renderer.
#include "GameFixture.h"

#include "boards/BoardPainter.h"
#include "core/AssetWriter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/AssetPaths.h"
#include "engine/ui/Image.h"
#include "game/Logic/Black.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GamePlay.h"
#include "game/Logic/TipGuide.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::Black;
using game::DrawPiece;
using game::GamePlay;
using game::TipGuide;

// One generated board and the art it shares on disk, written once per test process (each test
// runs in one of its own) and removed when the process ends.
class BoardFolder {
public:
    explicit BoardFolder(int templateNumber)
        : root_(std::filesystem::temp_directory_path() / ("jigsaw-board-" + std::to_string(::getpid()) + "-" + std::to_string(templateNumber))) {
        assetgen::AssetWriter writer(root_);
        assetgen::BoardPainter painter;
        for (const auto& file : painter.SharedFiles()) writer.Write(file);
        for (const auto& file : painter.TemplateFiles(templateNumber)) writer.Write(file);
    }
    ~BoardFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    BoardFolder(const BoardFolder&) = delete;
    BoardFolder& operator=(const BoardFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

const std::filesystem::path& BoardRoot(int templateNumber) {
    static std::map<int, std::unique_ptr<BoardFolder>> folders;
    auto& folder = folders[templateNumber];
    if (!folder) folder = std::make_unique<BoardFolder>(templateNumber);
    return folder->Root();
}

// A photo in which every pixel differs from its neighbours' colour, so any offset shows.
std::shared_ptr<engine::Sprite> TestPhoto() {
    constexpr int kSize = 480;
    auto texture = engine::Texture::Create(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            texture->SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / (kSize - 1)), static_cast<std::uint8_t>(y * 255 / (kSize - 1)),
                                     static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.05) * std::cos(y * 0.07)), 255});
        }
    }
    return engine::Sprite::Create(texture);
}

class BoardInEngine : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        engine::RegisterComponents<GamePlay, Black, DrawPiece, TipGuide>();
        engine::AssetPaths::SetRoot(BoardRoot(GetParam()));
        engine::LogCapture log;
        prefab = engine::PrefabLoader::Load(*engine, "Levels/" + std::to_string(GetParam()));
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 0);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 0);
        board = engine->Instantiate(*prefab.root);
        gamePlay = board->GetComponent<GamePlay>();
        ASSERT_NE(gamePlay, nullptr);
    }

    // DrawPiece's pointer test: the alpha under a world point of the piece's shape texture.
    static int ShapeAlpha(const engine::Object& piece, engine::Vec2 world) {
        const engine::Rect& rect = piece.rect;
        auto local = rect.WorldToLocal(world);
        if (!local) return -1;
        engine::Vec2 size = rect.Size();
        float u = (local->x + rect.Pivot().x * size.x) / size.x, v = (local->y + rect.Pivot().y * size.y) / size.y;
        const auto& texture = *piece.GetComponent<engine::Image>()->sprite->GetTexture();
        int px = static_cast<int>(std::floor(u * texture.Width())), py = static_cast<int>(std::floor(v * texture.Height()));
        if (px < 0 || py < 0 || px >= texture.Width() || py >= texture.Height()) return 0;
        return texture.Alpha(px, py);
    }

    engine::Prefab prefab;
    engine::Object* board = nullptr;
    GamePlay* gamePlay = nullptr;
};

TEST_P(BoardInEngine, LoadsWithEveryPieceExactlyOnItsSlotAndTip) {
    ASSERT_EQ(gamePlay->blacks.size(), gamePlay->drawPieces.size());
    ASSERT_EQ(gamePlay->tips.size(), gamePlay->blacks.size());
    ASSERT_NE(gamePlay->icon, nullptr);
    ASSERT_NE(gamePlay->originalTrans, nullptr);
    ASSERT_NE(gamePlay->dragParentTrans, nullptr);
    for (std::size_t i = 0; i < gamePlay->blacks.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        ASSERT_TRUE(gamePlay->blacks[i] && gamePlay->drawPieces[i] && gamePlay->tips[i]);
        const engine::Object& piece = gamePlay->drawPieces[i]->GetObject();
        engine::Vec3 slot = gamePlay->blacks[i]->GetObject().transform.Position();
        engine::Vec3 home = piece.transform.Position();
        engine::Vec3 tip = gamePlay->tips[i]->GetObject().transform.Position();
        // Exact, coordinate by coordinate, as the home test compares them.
        EXPECT_TRUE(home.x == slot.x && home.y == slot.y && home.z == slot.z);
        EXPECT_TRUE(tip.x == slot.x && tip.y == slot.y && tip.z == slot.z);
        EXPECT_EQ(gamePlay->tips[i]->blackID, gamePlay->blacks[i]->blackID);
        EXPECT_EQ(piece.Parent(), gamePlay->originalTrans);
        ASSERT_NE(gamePlay->drawPieces[i]->icon, nullptr);
        EXPECT_EQ(gamePlay->drawPieces[i]->icon->GetObject().Parent(), &piece);
        // The shadow it casts at rest lies under it, beneath all the pieces.
        const engine::Object* rest = gamePlay->drawPieces[i]->restShadow;
        ASSERT_NE(rest, nullptr);
        EXPECT_TRUE(rest->ActiveInHierarchy());
        EXPECT_EQ(rest->transform.Position(), home);
        EXPECT_LT(rest->Parent()->SiblingIndex(), gamePlay->originalTrans->SiblingIndex());
        EXPECT_GT(rest->Parent()->SiblingIndex(), gamePlay->blacks[i]->GetObject().Parent()->SiblingIndex());
    }
    // The tip's two looks, and an arrow that stretches between its round tail and its head.
    ASSERT_NE(gamePlay->tipGuide, nullptr);
    ASSERT_TRUE(gamePlay->tipGuide->pieceMark && gamePlay->tipGuide->homeMark);
    EXPECT_NE(gamePlay->tipGuide->pieceMark, gamePlay->tipGuide->homeMark);
    ASSERT_NE(gamePlay->tipGuide->arrow, nullptr);
    EXPECT_FALSE(gamePlay->tipGuide->arrow->ActiveSelf());
    const auto* arrow = gamePlay->tipGuide->arrow->GetComponent<engine::Image>();
    ASSERT_TRUE(arrow && arrow->sprite);
    EXPECT_EQ(arrow->type, engine::Image::Type::Sliced);
    EXPECT_EQ(arrow->sprite->Border().left, assetgen::BoardPainter::kArrowTail);
    EXPECT_EQ(arrow->sprite->Border().right, assetgen::BoardPainter::kArrowHead);
}

TEST_P(BoardInEngine, PointerFindsExactlyOnePieceOpaqueAnywhereOnThePhoto) {
    // Swept over the photo area as the pointer would touch it: each point is inside at least one
    // piece's shape and never deep inside two, so every touch grabs or drops onto one piece.
    engine::Vec2 centre = gamePlay->icon->GetObject().rect.WorldCentre();
    engine::Vec2 size = gamePlay->icon->GetObject().rect.Size();
    int misses = 0, doubles = 0;
    for (float y = 0.25f; y < size.y; y += 3.5f) {
        for (float x = 0.25f; x < size.x; x += 3.5f) {
            engine::Vec2 world{centre.x - size.x / 2 + x, centre.y - size.y / 2 + y};
            int touched = 0, opaque = 0;
            for (DrawPiece* piece : gamePlay->drawPieces) {
                int a = ShapeAlpha(piece->GetObject(), world);
                touched += a > 0;
                opaque += a >= 200;
            }
            misses += touched == 0;
            doubles += opaque > 1;
        }
    }
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(doubles, 0);
}

TEST_P(BoardInEngine, PiecesAtHomeDrawThePhotoUnderThem) {
    auto& renderer = engine->GetService<engine::Renderer>();
    // The board deals the pieces out on its first frame; each goes back onto its own slot.
    Frames(1);
    for (DrawPiece* piece : gamePlay->drawPieces) piece->SetNewData(piece->winPos, false);
    auto photo = TestPhoto();
    // The downloaded photo goes into the board's image and every piece's, as the game does.
    gamePlay->icon->sprite = photo;
    for (DrawPiece* piece : gamePlay->drawPieces) piece->icon->sprite = photo;
    for (Black* slot : gamePlay->blacks) slot->GetObject().SetActive(false);
    // At home a piece casts no shadow: the game hides it as the piece arrives.
    for (DrawPiece* piece : gamePlay->drawPieces) piece->restShadow->SetActive(false);
    gamePlay->originalTrans->SetActive(false);
    Frames(1);
    auto bare = renderer.ReadCanvas();
    gamePlay->originalTrans->SetActive(true);
    Frames(1);
    auto pieces = renderer.ReadCanvas();

    // Away from the outlines, where the rim shades the photo, the pieces must show exactly the
    // photo pixels the board shows.
    int compared = 0, wrong = 0;
    for (DrawPiece* piece : gamePlay->drawPieces) {
        const engine::Object& object = piece->GetObject();
        engine::Vec2 c = object.rect.WorldCentre();
        for (float dy = -40; dy <= 40; dy += 8) {
            for (float dx = -40; dx <= 40; dx += 8) {
                engine::Vec2 p{c.x + dx, c.y + dy};
                engine::Color32 a = bare->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
                engine::Color32 b = pieces->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
                ++compared;
                wrong += std::abs(a.r - b.r) > 3 || std::abs(a.g - b.g) > 3 || std::abs(a.b - b.b) > 3;
            }
        }
    }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardInEngine, ::testing::Range(0, 5),
                         [](const auto& info) { return "Template" + std::to_string(info.param); });

}  // namespace
