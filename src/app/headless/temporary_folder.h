#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes away.
#include <filesystem>

namespace berrova::headless {

class TemporaryFolder {
public:
    // Creates the folder; Path() is empty when that failed.
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace berrova::headless
