#pragma once
// Picture ids of the field around play (files under assets/field, see assets/STYLE.md). The
// pieces on the field name theirs in play/ball_pictures.h.

namespace berrova::art {

inline constexpr const char* kFieldBackground = "field/background";
inline constexpr const char* kFieldFrame = "field/frame";
inline constexpr const char* kFieldWall = "field/wall";
inline constexpr const char* kFieldFloor = "field/floor";

}  // namespace berrova::art
