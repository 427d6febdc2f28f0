/*
 * Builds the paths of the data folder and the profile store from environment variables, without
 * creating anything on disk.
 */
#include "profile/data_dir.h"

#include <cstdlib>

namespace berrova {

std::filesystem::path DefaultDataDir() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "berrova";
    }
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the result is relative to the working directory:
    // ./.local/share/berrova.
    const std::filesystem::path base = (home != nullptr && *home != '\0') ? std::filesystem::path(home) : ".";
    return base / ".local" / "share" / "berrova";
}

std::filesystem::path ProfileStorePath(const std::filesystem::path& dataDir) {
    return dataDir / "profile.sqlite";
}

}  // namespace berrova
