#pragma once
// Picture ids of the field and its balls (files under assets/, see assets/STYLE.md).
#include <string>

#include "definitions/data_master.h"
#include "engine/vec2.h"

namespace berrova::art {

// Body picture of a colour ball; skin 0 is the first fruit skin, 1 the second. Kinds that are
// not colours use the first colour's picture, other skins the first skin.
std::string BallPicture(DataMaster::BallType type, int skin);
// A soft light tone of the colour, for its highlight glow.
engine::Color GlowColor(DataMaster::BallType type);

inline constexpr const char* kEyesOpen = "balls/eyes_open";
inline constexpr const char* kEyesClosed = "balls/eyes_closed";
inline constexpr const char* kBallGlow = "balls/glow";
inline constexpr const char* kFieldBackground = "field/background";
inline constexpr const char* kFieldFrame = "field/frame";
inline constexpr const char* kFieldWall = "field/wall";
inline constexpr const char* kFieldFloor = "field/floor";

}  // namespace berrova::art
