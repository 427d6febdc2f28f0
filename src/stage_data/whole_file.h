#pragma once
// Writing a file so that it is either replaced whole or left as it was.
#include <filesystem>
#include <string>
#include <string_view>

namespace berrova {

// Writes `text` beside `target` and moves it over the target, so a failed write
// never leaves half a file. False with a reason in `error` when it fails; the
// target is then unchanged and nothing is left beside it.
bool WriteWholeFile(const std::filesystem::path& target, std::string_view text, std::string& error);

}  // namespace berrova
