#pragma once
// The SVG pictures under the assets folder, found once at start-up. A picture's id is its
// path below the folder without the extension, with '/' separators: "balls/yellow_a".
#include <filesystem>
#include <string>
#include <vector>

#include "engine/vec2.h"

namespace berrova {

struct PictureFile {
    std::string id;
    std::string svgText;
    engine::Vec2 size;  // natural size in picture units
};

// Every readable .svg file under `assetsDir` with a usable size, sorted by id. A file whose
// size cannot be read is logged and left out; a missing folder gives an empty list (logged).
std::vector<PictureFile> FindPictures(const std::filesystem::path& assetsDir);

}  // namespace berrova
