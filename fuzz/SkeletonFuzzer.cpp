// A character's skeleton and its atlas, loaded from the asset folder as the game loads them, then
// posed through each of its animations and drawn. One input holds both files: the skeleton's JSON,
// a line "--- atlas ---", then the atlas; without that line the whole input is the skeleton and
// the atlas is empty. The atlas's pages may name "page.png", which is there.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FreshFolder.h"
#include "FuzzCheck.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"

namespace {

constexpr std::string_view kAtlasLine = "\n--- atlas ---\n";

struct World {
    World() {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        auto picture = engine::Texture::Create(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                picture->SetPixel(x, y, {std::uint8_t(x * 16), std::uint8_t(y * 16), 200, std::uint8_t(x < 8 ? 255 : 128)});
        auto png = picture->EncodePng();
        page.assign(png.begin(), png.end());
    }

    engine::Engine engine{engine::Engine::Options{.workerThreads = 1, .seed = 1}};
    engine::Renderer& renderer = engine.GetService<engine::Renderer>();
    std::string page;
};

// What posing and drawing rely on: parents before children (a pose is composed in one pass), and
// every slot on a bone of the skeleton showing one of its own attachments.
void CheckIndices(const engine::SkeletonData& data) {
    for (std::size_t i = 0; i < data.bones.size(); ++i)
        fuzz::Require(data.bones[i].parent < int(i), "a bone's parent comes before it");
    for (const auto& slot : data.slots) {
        fuzz::Require(slot.bone >= 0 && slot.bone < int(data.bones.size()), "a slot's bone is in the skeleton");
        fuzz::Require(slot.attachment < int(slot.attachments.size()), "a slot's attachment is its own");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: the engine's shutdown clears the atlas's page cache, a static made after it
    // and so gone before it at exit.
    static World& world = *new World;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t cut = input.find(kAtlasLine);
    fuzz::FreshFolder folder("skeleton");
    folder.Put("Role/Body.json", input.substr(0, cut));
    folder.Put("Role/Body.atlas", cut == std::string_view::npos ? std::string_view() : input.substr(cut + kAtlasLine.size()));
    folder.Put("Role/page.png", world.page);
    std::shared_ptr<engine::SkeletonData> skeleton;
    try {
        skeleton = engine::SkeletonData::Load("Role/Body.json");
    } catch (const engine::SkeletonError&) {
        return 0;  // refused with one line naming the file: the reader's promise for a bad file
    }
    CheckIndices(*skeleton);

    // Drawn at the middle of a small window of its own, in the setup pose and then at the start,
    // a third and the end of each animation.
    world.renderer.AttachOffscreen(108, 192, engine::Renderer::OffscreenSize::Window);
    engine::Skeleton pose(skeleton);
    engine::SkeletonDrawList list;
    std::vector<engine::Vertex> placed;
    world.renderer.SetPainter([&](engine::Renderer& r) {
        for (int i = 0; i < list.used; ++i) {
            const auto& batch = list.batches[std::size_t(i)];
            placed = batch.vertices;
            for (auto& v : placed) v.position = v.position + engine::Vec2{540, 960};
            r.DrawTriangles(batch.texture, placed, batch.indices, batch.blend);
        }
    });
    auto draw = [&] {
        pose.UpdateWorldTransform();
        pose.BuildDrawList(list, true);
        world.renderer.DrawFrame();
    };
    draw();
    for (const auto& animation : skeleton->animations)
        for (float at : {0.0f, animation.duration / 3, animation.duration}) {
            pose.SetToSetupPose();
            animation.Apply(pose, at);
            draw();
        }
    world.renderer.SetPainter(nullptr);
    return 0;
}
