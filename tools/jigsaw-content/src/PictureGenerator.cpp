#include "PictureGenerator.h"

#include "CityScene.h"
#include "GardenScene.h"
#include "LandscapeScene.h"
#include "MosaicScene.h"
#include "SpaceScene.h"
#include "StainedGlassScene.h"
#include "UnderwaterScene.h"
#include "Painter.h"
#include "Rng.h"

#include <array>
#include <cstdint>

namespace jigsaw::content {

namespace {

using SceneFunction = void (*)(Painter&, Rng&);

constexpr std::array<SceneFunction, 7> kScenes = {
    &LandscapeScene::Draw, &UnderwaterScene::Draw, &MosaicScene::Draw, &CityScene::Draw,
    &GardenScene::Draw,    &SpaceScene::Draw,      &StainedGlassScene::Draw,
};

}  // namespace

Image PictureGenerator::Paint(int index, int size) {
    Image image(size, size);
    Painter painter(image);
    // Scene kinds alternate so neighbouring pictures in a folder look different;
    // the seed mixes in the index so pictures of the same kind differ in layout.
    Rng rng(0x4A16'5A77ull * static_cast<std::uint64_t>(index + 1) + 0x1234'5678'9ABCull);
    kScenes[static_cast<std::size_t>(index) % kScenes.size()](painter, rng);
    return image;
}

int PictureGenerator::SceneCount() { return static_cast<int>(kScenes.size()); }

}  // namespace jigsaw::content
