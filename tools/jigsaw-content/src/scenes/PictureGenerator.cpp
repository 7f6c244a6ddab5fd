#include "scenes/PictureGenerator.h"

#include "scenes/CityScene.h"
#include "scenes/GardenScene.h"
#include "scenes/LandscapeScene.h"
#include "scenes/MosaicScene.h"
#include "scenes/SpaceScene.h"
#include "scenes/StainedGlassScene.h"
#include "scenes/UnderwaterScene.h"
#include "paint/Painter.h"
#include "common/Rng.h"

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
