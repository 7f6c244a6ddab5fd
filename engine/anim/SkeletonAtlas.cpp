/*
 * Reads a text atlas line by line into pages and regions, loads the page pictures and turns region
 * rectangles into texture coordinates. Parse works on text alone and leaves the textures null;
 * Load calls it, then fills in textures and real picture sizes. Pages and their sizes are parallel
 * vectors, and a region refers to both by index. Malformed input ends in a SkeletonError, so a
 * caller gets a complete atlas or none. Textures are shared between atlases through a cache that
 * does not keep them alive.
 */
#include "engine/anim/SkeletonAtlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/anim/SkeletonError.h"
#include "engine/core/Engine.h"
#include "engine/core/StdCompat.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

namespace {
// Also drops a trailing carriage return, so files with Windows line ends read the same. The result
// is a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The comma-separated numbers of a property line; false when one is not a finite number.
bool Numbers(std::string_view value, std::vector<float>& out) {
    out.clear();
    while (true) {
        std::size_t comma = value.find(',');
        std::string_view part = Trim(value.substr(0, comma));
        float f = 0;
        // from_chars needs no terminating zero, so it can work on a view into the middle of the
        // text.
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), f);
        // The whole part must be used up, so "12px" fails, as does the empty part in "1,,2".
        // from_chars accepts "inf" and "nan", hence the finite check.
        if (ec != std::errc() || end != part.data() + part.size() || part.empty() || !std::isfinite(f)) return false;
        out.push_back(f);
        // Without a comma, the part just read ran to the end of the value and was the last.
        if (comma == std::string_view::npos) return true;
        value.remove_prefix(comma + 1);
    }
}
// Page pictures by asset path while some atlas holds them: skeletons whose atlases share a page
// share its texture too.
std::shared_ptr<Texture> LoadPage(const std::string& path, bool premultipliedAlpha) {
    // Weak pointers let a picture go once the last atlas using it is gone; the entry then stays
    // behind empty and the page is loaded afresh when next asked for.
    static std::map<std::string, std::weak_ptr<Texture>> pages;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { pages.clear(); });
    }
    // Indexing creates an empty entry for a new path; its lock gives null and loading goes on.
    if (auto held = pages[path].lock()) return held;
    auto file = AssetPaths::Resolve(path);
    // A page named like a folder ("." or "Pages/") has no picture.
    std::error_code ec;
    // The error_code form reports a file system failure as false instead of throwing.
    auto texture = file && std::filesystem::is_regular_file(*file, ec) ? Texture::LoadFile(file->string()) : nullptr;
    if (!texture) return nullptr;
    if (premultipliedAlpha) {
        // Back to straight alpha, which is how the renderer blends.
        auto& px = texture->MutablePixels();
        for (std::size_t p = 0; p < px.size(); p += 4) {
            unsigned a = px[p + 3];
            // Alpha 0 would divide by zero, and alpha 255 leaves the colour as it is.
            if (a == 0 || a == 255) continue;
            // Divides by alpha, rounding to nearest: colour 64 at alpha 128 becomes (64 * 255 +
            // 64) / 128 = 128. A colour larger than its alpha would pass 255, so it is capped
            // before the cast to a byte.
            for (int c = 0; c < 3; ++c) px[p + c] = std::uint8_t(std::min(255u, (px[p + c] * 255u + a / 2) / a));
        }
        texture->MarkChanged();
    }
    pages[path] = texture;
    return texture;
}

}  // namespace

// Two variables decide what a line means. A name line starts a page when none is open and a region
// otherwise; a property line belongs to the current region, or to the page while region is null.
SkeletonAtlas SkeletonAtlas::Parse(std::string_view text, const std::string& file) {
    SkeletonAtlas atlas;
    bool pageOpen = false;  // the next name line starts a page
    Region* region = nullptr;
    std::vector<float> numbers;
    int lineNumber = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = Trim(text.substr(pos, end - pos));
        // Steps past the newline; on a last line without one, pos lands beyond the size and ends
        // the loop.
        pos = end + 1;
        ++lineNumber;
        auto fail = [&](const std::string& problem) {
            throw SkeletonError(file + ":" + std::to_string(lineNumber) + ": " + problem);
        };
        if (line.empty()) {
            // A blank line closes the page, so the next name starts a new one.
            pageOpen = false;
            region = nullptr;
            continue;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (!pageOpen) {
                atlas.pages_.push_back({std::string(line), false, nullptr});
                atlas.pageSizes_.push_back({0, 0});
                pageOpen = true;
                region = nullptr;
            } else {
                atlas.regions_.push_back({std::string(line), int(atlas.pages_.size()) - 1});
                // Points into a vector that may move when it grows, so it is set again after each
                // push_back and never kept across one.
                region = &atlas.regions_.back();
            }
            continue;
        }
        // fail throws, so the code below can rely on there being a last page.
        if (atlas.pages_.empty()) fail("a property before the first page name");
        std::string_view key = Trim(line.substr(0, colon));
        std::string_view value = Trim(line.substr(colon + 1));
        if (!region) {
            // "size" here is the page's; after a region name the same key gives the region's size.
            if (key == "size") {
                if (!Numbers(value, numbers) || numbers.size() != 2) fail("size needs two numbers");
                atlas.pageSizes_.back() = {numbers[0], numbers[1]};
            } else if (key == "pma") {
                atlas.pages_.back().premultipliedAlpha = value == "true";
            }
            // format, filter and repeat are the renderer's business.
            continue;
        }
        // Leaves exactly count values in numbers or throws, so the indexing below stays in range.
        auto numbersOf = [&](std::size_t count) {
            if (!Numbers(value, numbers) || numbers.size() != count)
                fail(std::string(key) + " of region \"" + region->name + "\" needs " + std::to_string(count) + " numbers");
        };
        if (key == "bounds") {
            numbersOf(4);
            region->x = numbers[0];
            region->y = numbers[1];
            region->width = numbers[2];
            region->height = numbers[3];
        } else if (key == "offsets") {
            numbersOf(4);
            region->offsetX = numbers[0];
            region->offsetY = numbers[1];
            region->originalWidth = numbers[2];
            region->originalHeight = numbers[3];
        } else if (key == "xy") {
            numbersOf(2);
            region->x = numbers[0];
            region->y = numbers[1];
        } else if (key == "size") {
            numbersOf(2);
            region->width = numbers[0];
            region->height = numbers[1];
        } else if (key == "orig") {
            numbersOf(2);
            region->originalWidth = numbers[0];
            region->originalHeight = numbers[1];
        } else if (key == "offset") {
            numbersOf(2);
            region->offsetX = numbers[0];
            region->offsetY = numbers[1];
        } else if (key == "rotate") {
            // Any other value, such as "true" or "90", is refused.
            if (value != "false" && value != "0")
                fail("region \"" + region->name + "\" is stored rotated, which this reader does not support");
        }
        // index, split and pad do not change how a region attachment is drawn.
    }
    // Done after the last line because a region's properties may come in any order. A region with
    // only bounds of 40 by 24 gets an original size of 40 by 24, meaning nothing was stripped.
    for (Region& r : atlas.regions_) {
        if (r.originalWidth <= 0) r.originalWidth = r.width;
        if (r.originalHeight <= 0) r.originalHeight = r.height;
    }
    return atlas;
}

SkeletonAtlas SkeletonAtlas::Load(const std::string& assetPath) {
    auto file = AssetPaths::Resolve(assetPath);
    std::ifstream in(file ? *file : std::filesystem::path(), std::ios::binary);
    if (!file || !in) throw SkeletonError(assetPath + ": file not found");
    std::stringstream text;
    text << in.rdbuf();
    SkeletonAtlas atlas = Parse(text.str(), assetPath);
    // Page names are relative to the atlas: "Roles/Role0/Body.atlas" with page "Body.png" gives
    // "Roles/Role0/Body.png". An atlas at the top has an empty folder and takes the name alone.
    std::string folder = std::filesystem::path(assetPath).parent_path().generic_string();
    for (std::size_t i = 0; i < atlas.pages_.size(); ++i) {
        Page& page = atlas.pages_[i];
        page.texture = LoadPage(folder.empty() ? page.name : folder + "/" + page.name, page.premultipliedAlpha);
        if (!page.texture) throw SkeletonError(assetPath + ": page picture \"" + page.name + "\" not found");
        // The picture's true size replaces the one in the file, so coordinates fit the loaded
        // texture.
        atlas.pageSizes_[i] = {float(page.texture->Width()), float(page.texture->Height())};
    }
    return atlas;
}

const SkeletonAtlas::Region* SkeletonAtlas::FindRegion(std::string_view name) const {
    for (const Region& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

Vec2 SkeletonAtlas::UvMin(const Region& region) const {
    Vec2 size = pageSizes_[region.page];
    if (size.x <= 0 || size.y <= 0) return {0, 0};
    // The region counts y from the top while v runs up, so its bottom edge gives the smaller v. On
    // a 512 by 256 page, bounds 2, 2, 40, 24 give u = 2/512 and v = 1 - 26/256, about 0.004 and
    // 0.898.
    return {region.x / size.x, 1 - (region.y + region.height) / size.y};
}

Vec2 SkeletonAtlas::UvMax(const Region& region) const {
    Vec2 size = pageSizes_[region.page];
    // With no known page size, this and UvMin together cover the whole texture.
    if (size.x <= 0 || size.y <= 0) return {1, 1};
    return {(region.x + region.width) / size.x, 1 - region.y / size.y};
}

}  // namespace engine
