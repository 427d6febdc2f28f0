/*
 * Turns a ball type into one index that both the picture names and the glow colours are looked up
 * with, so the two tables must keep the same colour order.
 */
#include "scene/ball_art.h"

#include <array>

namespace berrova::art {
namespace {

constexpr std::array<const char*, DataMaster::ColorCount> kColourNames{"yellow", "green", "blue", "puple", "white"};

int ColourIndex(DataMaster::BallType type) { return DataMaster::IsColor(type) ? ToInt(type) : 0; }

}  // namespace

// Index 0 with skin 1 gives "balls/yellow_b"; with skin 0 or 5 it gives "balls/yellow_a".
std::string BallPicture(DataMaster::BallType type, int skin) {
    return std::string("balls/") + kColourNames[static_cast<std::size_t>(ColourIndex(type))] +
           (skin == 1 ? "_b" : "_a");
}

engine::Color GlowColor(DataMaster::BallType type) {
    static constexpr std::array<engine::Color, DataMaster::ColorCount> kGlow{{
        {1.0f, 0.95f, 0.55f, 1.0f},   // lemon
        {0.75f, 1.0f, 0.55f, 1.0f},   // lime
        {0.6f, 0.78f, 1.0f, 1.0f},    // blueberry
        {0.88f, 0.7f, 1.0f, 1.0f},    // grape
        {1.0f, 0.92f, 0.85f, 1.0f},   // white peach
    }};
    return kGlow[static_cast<std::size_t>(ColourIndex(type))];
}

}  // namespace berrova::art
