/*
 * Creates a uniquely named folder with mkdtemp under a chosen base and deletes it on destruction;
 * an empty path_ marks a failed creation and leaves the destructor nothing to do.
 */
#include "engine/temporary_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

namespace berrova::engine {

namespace {

std::filesystem::path BaseFolder(TemporaryFolder::Backing backing, std::error_code& ec) {
    if (backing == TemporaryFolder::Backing::Memory && std::getenv("TMPDIR") == nullptr) {
        const std::filesystem::path shared = "/dev/shm";
        // The folder must be both writable and searchable to create entries in it; otherwise the
        // usual temporary folder is used.
        if (std::filesystem::is_directory(shared, ec) && access(shared.c_str(), W_OK | X_OK) == 0) return shared;
    }
    return std::filesystem::temp_directory_path(ec);
}

}  // namespace

TemporaryFolder::TemporaryFolder(std::string_view prefix, Backing backing) {
    std::error_code ec;
    const std::filesystem::path base = BaseFolder(backing, ec);
    if (ec) return;
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated buffer,
    // which then holds the real path.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace berrova::engine
