#pragma once
// Where the player's files live: $XDG_DATA_HOME/berrova, or ~/.local/share/berrova
// when XDG_DATA_HOME is unset or empty. The app may override the folder with its
// --data-dir option and passes the chosen folder on; nothing else reads these.
#include <filesystem>

namespace berrova {

std::filesystem::path DefaultDataDir();

// The preference store inside a data folder: <dataDir>/profile.sqlite.
std::filesystem::path ProfileStorePath(const std::filesystem::path& dataDir);

}  // namespace berrova
