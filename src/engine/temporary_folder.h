#pragma once
// A fresh folder of its own under the system's temporary folder, named "<prefix>-XXXXXX" with a
// unique ending, removed with everything in it when the object goes away. Two programs (or two
// builds running the same test) never share one.
#include <filesystem>
#include <string_view>

namespace berrova::engine {

class TemporaryFolder {
public:
    // Creates the folder; Path() is empty when that failed.
    explicit TemporaryFolder(std::string_view prefix = "berrova");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace berrova::engine
