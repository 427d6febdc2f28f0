/*
 * Makes a uniquely named folder with mkdtemp and deletes it with its contents on destruction;
 * filesystem errors are not thrown, so a failed creation shows only as an empty path.
 */
#include "app/headless/temporary_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>
#include <vector>

namespace berrova::headless {

TemporaryFolder::TemporaryFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / "berrova-headless-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace berrova::headless
