/*
 * Builds the pack: three folders of numbered JPEGs, a settings file and a marker. Input checks and
 * photo listing come first, then a marker comparison that may end the run early. Otherwise the old
 * marker is removed, pictures are made on worker threads, and the settings and new marker are
 * written last. Picture content depends on the job index, not on which thread takes the job, so
 * scheduling doesn't affect the result.
 */
#include "pack/PackBuilder.h"

#include "common/AtomicFile.h"
#include "pack/ImageLoader.h"
#include "pack/ImageResizer.h"
#include "pack/JpegWriter.h"
#include "scenes/PictureGenerator.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <sched.h>

namespace jigsaw::content {

namespace fs = std::filesystem;

namespace {

// Part of the marker text, so changing it makes existing packs rebuild.
constexpr int kJpegQuality = 90;
// Bump whenever the pictures change, so packs built by an older tool are rebuilt.
constexpr int kPainterRevision = 1;

// Compares the extension in lower case, so "A.JPG" counts; the file's content is not looked at.
bool IsPhoto(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jpg" || extension == ".jpeg" || extension == ".png";
}

// Gives an empty string when the file can't be opened; the marker check then sees a mismatch,
// since a marker is never empty.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The stream is kept by reference and must outlive the builder.
PackBuilder::PackBuilder(BuildOptions options, std::ostream& progress) : options_(std::move(options)), progress_(progress) {}

const std::vector<PackFolder>& PackBuilder::Folders() {
    static const std::vector<PackFolder> folders = {{"photos", 200}, {"adphotos", 100}, {"changephotos", 30}};
    return folders;
}

int PackBuilder::PictureCount() {
    int total = 0;
    for (const PackFolder& folder : Folders()) {
        total += folder.count;
    }
    return total;
}

std::string PackBuilder::SettingsJson() {
    // Ordered so the file reads in the order the game documents its fields.
    nlohmann::ordered_json settings;
    settings["JigsawAd"] = 0;
    settings["JigsawTimer"] = 60;
    settings["JigsawPercent"] = 0;
    return settings.dump();
}

// An empty result means no photo folder was given, since a folder without photos throws. Run
// relies on this to choose between photos and painted pictures. Subfolders are not searched.
std::vector<fs::path> PackBuilder::ListPhotos() const {
    std::vector<fs::path> photos;
    if (!options_.fromDir) {
        return photos;
    }
    std::error_code error;
    if (!fs::is_directory(*options_.fromDir, error)) {
        throw std::runtime_error("not a folder: " + options_.fromDir->string());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(*options_.fromDir)) {
        if (entry.is_regular_file() && IsPhoto(entry.path())) {
            photos.push_back(entry.path());
        }
    }
    if (photos.empty()) {
        throw std::runtime_error("no JPEG or PNG photos in " + options_.fromDir->string());
    }
    // Directory order is arbitrary; sorting keeps the numbering stable between builds.
    std::sort(photos.begin(), photos.end());
    return photos;
}

// Lists the inputs that decide the pictures, including each photo's name, size and modification
// time, so editing or adding a photo changes the text. Thread count and the force flag are left
// out because they don't alter the output.
std::string PackBuilder::MarkerText(const std::vector<fs::path>& photos) const {
    std::ostringstream text;
    text << "jigsaw-content pack\n"
         << "painter " << kPainterRevision << "\n"
         << "size " << options_.size << "\n"
         << "version " << options_.version << "\n"
         << "quality " << kJpegQuality << "\n";
    if (options_.fromDir) {
        text << "from " << fs::absolute(*options_.fromDir).lexically_normal().string() << "\n";
        for (const fs::path& photo : photos) {
            text << "photo " << photo.filename().string() << " " << fs::file_size(photo) << " "
                 << fs::last_write_time(photo).time_since_epoch().count() << "\n";
        }
    } else {
        text << "from procedural\n";
    }
    return text.str();
}

// Needs an exact marker match and every expected file in place. Pictures are checked for existence
// only, so a deleted one triggers a rebuild but an altered one does not.
bool PackBuilder::IsComplete(const std::string& marker) const {
    const fs::path markerPath = options_.outDir / kMarkerName;
    std::error_code error;
    if (!fs::is_regular_file(markerPath, error) || ReadFile(markerPath) != marker) {
        return false;
    }
    for (const PackFolder& folder : Folders()) {
        for (int i = 0; i < folder.count; ++i) {
            if (!fs::is_regular_file(options_.outDir / folder.name / (std::to_string(i) + ".jpg"), error)) {
                return false;
            }
        }
    }
    return fs::is_regular_file(options_.outDir / options_.version / kSettingsName, error);
}

// An explicit positive setting wins; otherwise the CPU affinity mask decides, with the hardware
// count as fallback.
int PackBuilder::JobCount() const {
    if (options_.jobs > 0) {
        return options_.jobs;
    }
    // The cores this process may actually run on, which under taskset or a container quota
    // can be fewer than the machine has.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Workers draw indices from a shared counter, so slow items don't hold up the others. After a
// failure no new item starts, but items already running finish before the exception is rethrown to
// the caller.
void PackBuilder::Parallel(int count, const std::function<void(int)>& work) const {
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr firstError;
    std::mutex errorMutex;
    auto worker = [&] {
        for (int i = next++; i < count && !failed; i = next++) {
            try {
                work(i);
            } catch (...) {
                // An exception leaving a thread's function would terminate the process, so it is
                // stored here; later ones are dropped.
                const std::lock_guard lock(errorMutex);
                if (!firstError) {
                    firstError = std::current_exception();
                }
                failed = true;
            }
        }
    };
    std::vector<std::jthread> threads;
    const int threadCount = std::min(JobCount(), count);
    // Starts at 1 because the calling thread is a worker too: 8 jobs and 3 items give 2 extra
    // threads.
    for (int t = 1; t < threadCount; ++t) {
        threads.emplace_back(worker);
    }
    worker();
    // Destroying a jthread joins it. This must happen before firstError is read without the lock,
    // and while the captured locals still exist.
    threads.clear();
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

BuildOutcome PackBuilder::Run() {
    // These checks and the photo listing run before anything on disk is touched, so a rejected
    // call leaves an existing pack as it was.
    if (options_.size < 16 || options_.size > 8192) {
        throw std::runtime_error("picture size must be between 16 and 8192 pixels");
    }
    // The version becomes a folder under the output; a slash or ".." could place it elsewhere, and
    // "." would be the output folder itself.
    if (options_.version.empty() || options_.version.find('/') != std::string::npos || options_.version == "." || options_.version == "..") {
        throw std::runtime_error("invalid version folder name: '" + options_.version + "'");
    }
    const std::vector<fs::path> photos = ListPhotos();
    const std::string marker = MarkerText(photos);
    if (!options_.force && IsComplete(marker)) {
        progress_ << "pack in " << options_.outDir.string() << " is up to date (--force rebuilds it)" << std::endl;
        return BuildOutcome::UpToDate;
    }

    const auto started = std::chrono::steady_clock::now();
    fs::create_directories(options_.outDir);
    // Removed first, so an interrupted build is never mistaken for a complete one.
    fs::remove(options_.outDir / kMarkerName);
    for (const PackFolder& folder : Folders()) {
        fs::create_directories(options_.outDir / folder.name);
    }
    fs::create_directories(options_.outDir / options_.version);

    struct Job {
        std::size_t folder;
        int number;
    };
    // Flattened in folder order: jobs 0 to 199 are photos, 200 to 299 adphotos and 300 to 329
    // changephotos.
    std::vector<Job> jobs;
    for (std::size_t f = 0; f < Folders().size(); ++f) {
        for (int i = 0; i < Folders()[f].count; ++i) {
            jobs.push_back({f, i});
        }
    }
    const int total = static_cast<int>(jobs.size());
    progress_ << "building " << total << " pictures of " << options_.size << " px into " << options_.outDir.string() << " from "
              << (options_.fromDir ? options_.fromDir->string() : std::string("the painter")) << " on " << std::min(JobCount(), total)
              << " threads" << std::endl;

    // With the user's photos, each distinct photo is decoded and encoded once, then reused when cycling.
    std::vector<std::string> encodedPhotos;
    if (!photos.empty()) {
        // No more photos are encoded than there are pictures: 400 photos give 330 entries, 5
        // photos give 5.
        encodedPhotos.resize(std::min(photos.size(), jobs.size()));
        Parallel(static_cast<int>(encodedPhotos.size()), [&](int i) {
            const Image square = ImageResizer::CenterSquare(ImageLoader::Load(photos[static_cast<std::size_t>(i)]), options_.size);
            encodedPhotos[static_cast<std::size_t>(i)] = JpegWriter::Encode(square, kJpegQuality);
        });
    }

    // Sized at construction because atomics can't be copied or moved, which growing the vector
    // would need.
    std::vector<std::atomic<int>> remaining(Folders().size());
    for (std::size_t f = 0; f < Folders().size(); ++f) {
        remaining[f] = Folders()[f].count;
    }
    std::mutex progressMutex;
    Parallel(total, [&](int index) {
        const Job& job = jobs[static_cast<std::size_t>(index)];
        const fs::path path = options_.outDir / Folders()[job.folder].name / (std::to_string(job.number) + ".jpg");
        // The painter gets the pack-wide index, not the number within the folder, so
        // adphotos/0.jpg is painted as picture 200.
        if (encodedPhotos.empty()) {
            AtomicFile::Write(path, JpegWriter::Encode(PictureGenerator::Paint(index, options_.size), kJpegQuality));
        } else {
            // With 5 photos, job 7 reuses photo 2, and job 200 starts again at photo 0.
            AtomicFile::Write(path, encodedPhotos[static_cast<std::size_t>(index) % encodedPhotos.size()]);
        }
        // The atomic decrement lets exactly one thread see zero, so each folder is reported once,
        // after its last file is written.
        if (--remaining[job.folder] == 0) {
            const std::lock_guard lock(progressMutex);
            progress_ << "  " << Folders()[job.folder].name << "/: " << Folders()[job.folder].count << " pictures" << std::endl;
        }
    });

    AtomicFile::Write(options_.outDir / options_.version / kSettingsName, SettingsJson());
    // Must stay the last write: if an earlier step throws, no marker exists and the next run
    // builds again.
    AtomicFile::Write(options_.outDir / kMarkerName, marker);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    progress_ << "  " << options_.version << "/" << kSettingsName << "\ndone in " << seconds << " s" << std::endl;
    return BuildOutcome::Built;
}

}  // namespace jigsaw::content
