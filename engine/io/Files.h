#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file access and the app's persistent data folder. Failures are logged and reported by the
// return value; nothing here throws.
class Files {
public:
    // A regular file open for reading. Opening refuses whatever else may stand at a path in a
    // folder others can write to (a directory, a symbolic link, a FIFO, a device), so that a read
    // never throws, never waits for a writer and never goes on without end.
    //   Files::RegularFile file = Files::RegularFile::Open(path);
    //   if (!file) return file.Error().empty() ? Missing() : Refuse(file.Error());
    class RegularFile {
    public:
        // Opens without following a symbolic link and without blocking, then keeps the file only
        // if it is a regular one.
        static RegularFile Open(const std::string& path);
        RegularFile(RegularFile&& other) noexcept;
        RegularFile& operator=(RegularFile&&) = delete;
        RegularFile(const RegularFile&) = delete;
        RegularFile& operator=(const RegularFile&) = delete;
        ~RegularFile();

        explicit operator bool() const { return fd_ >= 0; }
        // Why the file is not open: empty when nothing is at the path, which is no fault.
        const std::string& Error() const { return error_; }
        // The size when it was opened. Reads never go past it, so that a file that grows
        // meanwhile cannot make one endless.
        std::uint64_t Size() const { return size_; }
        // The next count bytes, fewer only at the end; nothing on a read error.
        std::optional<std::vector<std::uint8_t>> Read(std::size_t count);
        // Sets the file's modification time to now.
        bool Touch();

    private:
        RegularFile(int fd, std::uint64_t size, std::string error);
        int fd_;
        std::uint64_t size_;
        std::uint64_t position_ = 0;
        std::string error_;
    };

    // Creates the folder and any missing parents; true if it exists afterwards.
    static bool CreateFolder(const std::string& path);
    // Replaces the file in one step: the bytes go to a temporary file in the same folder, are
    // flushed to the disk and then renamed over the target, so a crash leaves the old file or the
    // new one, never a part of either.
    static bool WriteAll(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool WriteAll(const std::string& path, std::string_view text);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);
    static bool Exists(const std::string& path);
    static std::string Join(std::string_view folder, std::string_view name);

    // Where the game keeps its store and saved photos: the folder set by SetDataPath, else
    // $XDG_DATA_HOME/jigsaw or $HOME/.local/share/jigsaw on Linux, else the platform's app folder.
    // The folder is created on first use.
    static std::string DataPath();
    // Overrides the data folder (the app's --data-dir, the tests' temporary folders); an empty
    // path returns to the default.
    static void SetDataPath(std::string path);
};

}  // namespace engine
