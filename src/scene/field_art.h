#pragma once
// Picture ids of the field around play (files under assets/field, see assets/STYLE.md). The
// pieces on the field name theirs in play/ball_pictures.h.

namespace berrova::art {

inline constexpr const char* kFieldBackground = "field/background";
inline constexpr const char* kFieldFrame = "field/frame";
inline constexpr const char* kFieldWall = "field/wall";
inline constexpr const char* kFieldFloor = "field/floor";

}  // namespace berrova::art

namespace berrova {

// Drawing orders of the art around play: the background under every ball, the sky's shooting
// star over the background and under the fruit, the walls and the frame over the balls (the
// play scene's own dimmer draws among the balls).
struct FieldArtOrder {
    static constexpr int background = -100;
    static constexpr int sky = -50;
    static constexpr int walls = 1100;
    static constexpr int frame = 1200;
};

}  // namespace berrova
