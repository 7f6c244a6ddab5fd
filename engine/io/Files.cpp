/*
 * Reads and replaces files through POSIX calls and decides which folder holds the game's data.
 * Writing goes to a temporary file beside the target, which is synced and then renamed over it, so
 * a reader finds either the old content or the new. RegularFile checks the opened descriptor
 * before handing out bytes, and DiskCache reads its entries through it. The data folder is the
 * override if one is set, else a platform default; the override is the only state shared between
 * threads and has its own mutex.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/PrefPath.h"

namespace engine {

namespace {

std::mutex& PathMutex() {
    static std::mutex mutex;
    return mutex;
}

// Read and written only under PathMutex. Empty means no override, so DataPath falls back to the
// default.
std::string& PathOverride() {
    static std::string path;
    return path;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Hands the descriptor over; it is no longer closed here.
    int Release() { return std::exchange(fd_, -1); }
    // Closes now so that a failing close (a full disk on some file systems) is seen.
    bool Close() {
        // fd_ is cleared before closing so that the destructor doesn't close the same number
        // again, which another thread may have been given by then.
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write may take fewer bytes than asked: if 4096 of 10000 go through, the next round offers the
// remaining 5904. A call interrupted by a signal is simply repeated.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());
}

// What stands at a path instead of a regular file.
std::string NotRegular(mode_t mode) {
    const char* kind = S_ISDIR(mode)                     ? "a directory"
                       : S_ISFIFO(mode)                  ? "a FIFO"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                  ? "a socket"
                                                         : "something";
    return std::string(kind) + ", not a regular file";
}

std::string DefaultDataPath() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A relative path in either variable is ignored. XDG_DATA_HOME=/data gives /data/jigsaw;
    // without it, HOME=/home/u gives /home/u/.local/share/jigsaw.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return Files::Join(xdg, "jigsaw");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return Files::Join(Files::Join(home, ".local/share"), "jigsaw");
#endif
    return PlatformPrefPath("jigsaw");
}

}  // namespace

Files::RegularFile::RegularFile(int fd, std::uint64_t size, std::string error)
    : fd_(fd), size_(size), error_(std::move(error)) {}

Files::RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), position_(other.position_),
      error_(std::move(other.error_)) {}

Files::RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

Files::RegularFile Files::RegularFile::Open(const std::string& path) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer, and a regular file reads the
    // same either way.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        // A missing file carries no error text, which is how ReadStored tells a plain miss from a
        // file worth a warning.
        if (errno == ENOENT) return {-1, 0, {}};
        return {-1, 0, errno == ELOOP ? "a symbolic link, not a regular file" : std::strerror(errno)};
    }
    // Asks the descriptor, not the path, so the check holds for the very file that is read later,
    // even if the path is replaced meanwhile.
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) return {-1, 0, std::strerror(errno)};
    if (!S_ISREG(status.st_mode)) return {-1, 0, NotRegular(status.st_mode)};
    return {fd.Release(), static_cast<std::uint64_t>(status.st_size), {}};
}

std::optional<std::vector<std::uint8_t>> Files::RegularFile::Read(std::size_t count) {
    if (fd_ < 0) return std::nullopt;
    // Clipped to what is left of the size seen at opening, so a huge count allocates no more than
    // that. After 24 bytes of a 100-byte file, at most 76 follow.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - position_)));
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd_, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        // The file shrank after it was opened; the caller gets a shorter vector, not a failure,
        // and has to compare lengths.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    position_ += got;
    return bytes;
}

// A null time sets access and modification time to now; DiskCache's Trim orders its files by the
// latter.
bool Files::RegularFile::Touch() { return fd_ >= 0 && ::futimens(fd_, nullptr) == 0; }

bool Files::CreateFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path)) return true;
    Log::Error("cannot create folder " + path + ": " + (ec ? ec.message() : "a file is in the way"));
    return false;
}

bool Files::WriteAll(const std::string& path, std::string_view text) {
    return WriteAll(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool Files::WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path target(path);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    // In the target's own folder, because rename can't cross file systems. For saves/a.json the
    // name is saves/.a.json. plus six characters, which mkostemp writes into temp itself.
    std::string temp = Join(folder, "." + target.filename().string() + ".XXXXXX");
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        Log::Error("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    // mkostemp creates the file readable by its owner alone, hence the fchmod. The sync has to
    // precede the rename, or a crash could leave the final name on incomplete content.
    bool written = WriteFully(fd.Get(), bytes.data(), bytes.size()) && ::fchmod(fd.Get(), 0644) == 0 &&
                   ::fsync(fd.Get()) == 0;
    int error = errno;
    // Close stands first so that it runs even after a failed write.
    written = fd.Close() && written;
    if (written && ::rename(temp.c_str(), path.c_str()) == 0) {
        SyncFolder(folder);
        return true;
    }
    // Still true here means that the rename failed, so its errno is taken before unlink can
    // overwrite it.
    if (written) error = errno;
    ::unlink(temp.c_str());
    Log::Error("cannot write " + path + ": " + std::strerror(error));
    return false;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::error_code ec;
    // The size only saves reallocations; when it can't be had, the file is read all the same.
    auto size = std::filesystem::file_size(path, ec);
    if (!ec) bytes.reserve(static_cast<std::size_t>(size));
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    auto bytes = ReadAll(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Puts exactly one slash between the parts when folder ends in at most one: "a/" and "/b" give
// "a/b". An empty folder returns name unchanged, leading slash included.
std::string Files::Join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string result(folder);
    if (result.back() != '/') result += '/';
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    result += name;
    return result;
}

std::string Files::DataPath() {
    std::string path;
    {
        // Held just for the copy, so that no file system call runs under the lock.
        std::lock_guard lock(PathMutex());
        path = PathOverride();
    }
    if (path.empty()) path = DefaultDataPath();
    if (path.empty()) {
        Log::Warning("no data folder is known on this system; using the working folder");
        return ".";
    }
    CreateFolder(path);
    return path;
}

// Trailing slashes go, so "/data//" becomes "/data", while "/" alone stays. An empty path brings
// the default back.
void Files::SetDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::lock_guard lock(PathMutex());
    PathOverride() = std::move(path);
}

}  // namespace engine
