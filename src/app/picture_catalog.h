#pragma once
// The SVG pictures under the assets folder, found once at start-up. A picture's id is its
// path below the folder without the extension, with '/' separators: "balls/yellow_a". Only the
// head of each file is read then, for its size; the rest waits until the picture is first drawn.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/vec2.h"

namespace berrova {

struct PictureFile {
    std::string id;
    std::string svgText;  // the SVG of a picture made in code; empty for one read from a file
    engine::Vec2 size;    // natural size in picture units
    std::filesystem::path path{};  // the file, for a picture read from one
    // One colour all over (a picture made in code): rasterised as a single pixel of it whatever
    // size it is drawn at.
    bool flat = false;
};

// Every readable .svg file under `assetsDir` with a usable size, sorted by id. A file whose
// size cannot be read is logged and left out; a missing folder gives an empty list (logged).
std::vector<PictureFile> FindPictures(const std::filesystem::path& assetsDir);

// The picture's SVG: its own text, or its file read now (empty, logged, when it cannot be read).
std::string SvgTextOf(const PictureFile& picture);

}  // namespace berrova
