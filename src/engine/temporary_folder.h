#pragma once
// A fresh folder of its own under the system's temporary folder, named "<prefix>-XXXXXX" with a
// unique ending, removed with everything in it when the object goes away. Two programs (or two
// builds running the same test) never share one.
#include <filesystem>
#include <string_view>

namespace berrova::engine {

class TemporaryFolder {
public:
    // Where the folder lives. Memory: in the system's memory-backed folder (/dev/shm) when there is
    // one and TMPDIR names no other place, for throwaway stores whose every commit is synced to
    // the disk (the sweep's fresh profiles: on a busy disk the syncs cost more than the play).
    enum class Backing { Disk, Memory };

    // Creates the folder; Path() is empty when that failed.
    explicit TemporaryFolder(std::string_view prefix = "berrova", Backing backing = Backing::Disk);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace berrova::engine
