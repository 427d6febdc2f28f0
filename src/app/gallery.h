#pragma once
// `berrova --gallery DIR`: pictures of a stage in each of its states, rendered headlessly (SDL
// offscreen, software drawing, no sound) into DIR. Every picture comes from a fresh session with
// its own empty profile and a fixed seed, driven to its state by touches on the field and by the
// play controller's own operations (pause button, giving up), so the pictures show what the game
// really draws there.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "definitions/data_master.h"

namespace berrova {

struct GalleryOptions {
    std::filesystem::path dir;  // created when missing
    std::string assetsDir;      // the SVG art
    unsigned long long seed = 1;
    // The language of every picture (--lang); without it English, but for the two pictures that
    // show the stage in Japanese and in Arabic.
    std::optional<DataMaster::LanguageType> language;
};

// File names of the pictures, in the order they are written.
std::vector<std::string> GalleryPictureNames();

// Writes every picture and prints one line per picture on `out`. Exit status: 0 when all were
// written; 2 when DIR cannot be made or written to; 1 when a state could not be reached or the
// window could not start (each named on `err`; the other pictures are still written).
int RunGallery(const GalleryOptions& options, std::ostream& out, std::ostream& err);

}  // namespace berrova
