#pragma once
// Every picture id a field ball can show, in one table. An id is the picture's path under assets/
// without ".svg" (see assets/STYLE.md); skins are "a" (first) and "b" (second). Pictures that do
// not exist yet draw nothing, so a missing file never stops play.
//
// Layers of one ball, all on the 160 x 160 ball canvas centred like the body:
//   body      balls/<colour>_<skin> and the kinds below
//   eyes      balls/eyes_open, shown on colour balls while the front layer is off
//   front     balls/eyes_closed (blink), bombs/<size>_fuse (lit fuse), obstacles/boss_shield_*
//   glow      balls/glow tinted per colour, or the kind's own glow
//   mark      balls/mark and balls/mark_back (chain membership), balls/link_line (the link)
#include <array>
#include <string>

#include "definitions/data_master.h"
#include "engine/vec2.h"

namespace berrova::pictures {

using BallType = DataMaster::BallType;
using BombType = DataMaster::BombType;
using BossType = DataMaster::BossType;

inline constexpr std::array<const char*, 5> kColourNames{"yellow", "green", "blue", "puple", "white"};
inline constexpr std::array<const char*, 4> kBombSizeNames{"s", "m", "l", "xl"};

// Name of a colour; kinds that are not colours use the first colour.
inline const char* ColourName(BallType colour) {
    return kColourNames[DataMaster::IsColor(colour) ? static_cast<std::size_t>(ToInt(colour)) : 0u];
}
inline const char* SkinName(int skinType) { return skinType == 1 ? "b" : "a"; }
inline std::string Skinned(const char* folder, const char* what, BallType colour, int skinType) {
    return std::string(folder) + what + ColourName(colour) + "_" + SkinName(skinType);
}

// --- Colour balls.
inline std::string BallBody(BallType colour, int skinType) { return Skinned("balls/", "", colour, skinType); }
inline constexpr const char* kEyesOpen = "balls/eyes_open";
inline constexpr const char* kEyesClosed = "balls/eyes_closed";  // the colour balls' front layer
inline constexpr const char* kBallGlow = "balls/glow";           // white halo, tinted by BallGlowTint
inline constexpr const char* kMark = "balls/mark";
inline constexpr const char* kMarkBack = "balls/mark_back";
inline constexpr const char* kLinkLine = "balls/link_line";
inline engine::Color BallGlowTint(BallType colour) {
    static constexpr std::array<engine::Color, 5> kTints{{
        {1.0f, 0.95f, 0.55f, 1.0f},
        {0.75f, 1.0f, 0.55f, 1.0f},
        {0.6f, 0.78f, 1.0f, 1.0f},
        {0.88f, 0.7f, 1.0f, 1.0f},
        {1.0f, 0.92f, 0.85f, 1.0f},
    }};
    return kTints[DataMaster::IsColor(colour) ? static_cast<std::size_t>(ToInt(colour)) : 0u];
}
inline constexpr const char* kBurst = "balls/burst";  // objDestroyBall: where a ball bursts

// --- Bombs (four sizes) and their blast areas.
inline std::string Bomb(BombType size) {
    const int i = ToInt(size);
    return std::string("bombs/") + kBombSizeNames[static_cast<std::size_t>(i >= 0 && i < 4 ? i : 3)];
}
inline std::string BombFuse(BombType size) { return Bomb(size) + "_fuse"; }
inline constexpr const char* kBombGlow = "bombs/glow";
inline constexpr const char* kBombSparkle = "bombs/sparkle";  // objBombEffect
inline constexpr const char* kBombAreaCircle = "bombs/area_circle";
inline constexpr const char* kBombAreaLargeCircle = "bombs/area_l";
inline constexpr const char* kBombAreaCross = "bombs/area_cross";
inline constexpr const char* kBombAreaAll = "bombs/area_all";

// --- Boss.
inline std::string BossBody(BossType type) {
    switch (type) {
        case BossType::Water: return "obstacles/boss_water";
        case BossType::Ice: return "obstacles/boss_ice";
        default: return "obstacles/boss_normal";
    }
}
// The hurt face a boss shows for a moment after a hit, and the face of a water or ice boss about
// to attack (a normal boss never attacks: its calm face).
inline std::string BossHurt(BossType type) { return BossBody(type) + "_hit"; }
inline std::string BossReady(BossType type) {
    return type == BossType::Water || type == BossType::Ice ? BossBody(type) + "_ready" : BossBody(type);
}
// Shield index 0, 1, 2: yields to a small, cross, larger bomb.
inline std::string BossShield(int index) {
    static constexpr std::array<const char*, 3> kNames{"s", "m", "l"};
    return std::string("obstacles/boss_shield_") + kNames[static_cast<std::size_t>(index < 0 ? 0 : index > 2 ? 2 : index)];
}
inline constexpr const char* kBossGlow = "obstacles/boss_glow";

// --- Rocks and boxes: hits left 0..2, index 3 is the opened box.
inline std::string Rock(int index) { return "obstacles/rock_" + std::to_string(index); }       // 3: bat box
inline std::string GhostBox(int index) { return "obstacles/ghost_box_" + std::to_string(index); }  // 3: opened
inline constexpr const char* kRockGlow = "obstacles/rock_glow";
inline constexpr const char* kGhostBoxGlow = "obstacles/ghost_box_glow";
inline std::string Snow(int index) { return "obstacles/snow_" + std::to_string(index); }  // 0 melted .. 2 full
inline constexpr const char* kSnowGlow = "obstacles/snow_glow";
// Ice block: the frozen ball of a colour (no extra layers) or the one and two extra layer looks.
inline std::string IceBall(BallType colour, int skinType) { return Skinned("obstacles/", "ice_", colour, skinType); }
inline std::string IceLayers(int layers) { return "obstacles/ice_layers_" + std::to_string(layers); }
inline constexpr const char* kIceGlow = "obstacles/ice_glow";

// --- Drop balls (seeds), picture 0..3.
inline std::string Seed(int index) { return "obstacles/seed_" + std::to_string(index); }

// --- Link (rainbow) ball and reaper.
inline constexpr const char* kRainbow = "balls/rainbow";
inline constexpr const char* kReaper = "obstacles/reaper";
inline constexpr const char* kReaperGlow = "obstacles/reaper_glow";

// --- UFO-type balls: UFO, jail ball, time bomb, by colour.
inline std::string Ufo(BallType colour) { return std::string("obstacles/ufo_") + ColourName(colour); }
inline constexpr const char* kUfoGlow = "obstacles/ufo_glow";
inline std::string JailBall(BallType colour, int skinType) { return Skinned("obstacles/", "jail_", colour, skinType); }
inline constexpr const char* kJailGlow = "obstacles/jail_glow";
inline std::string TimeBomb(BallType colour) { return std::string("obstacles/time_bomb_") + ColourName(colour); }
inline std::string TimeBombFront(BallType colour) { return TimeBomb(colour) + "_front"; }
inline constexpr const char* kTimeBombGlow = "obstacles/time_bomb_glow";
inline constexpr const char* kTimeWarn = "obstacles/time_bomb_warning";  // objTimeWarnEffect
// The count badge that rides on UFO-type balls and reapers, with its digits 0..9.
inline constexpr const char* kUfoBadge = "obstacles/ufo_badge";
// A time bomb's count shows black on a light plate, like its clock face.
inline constexpr const char* kTimeBombBadge = "obstacles/time_bomb_badge";
inline std::string Digit(int digit) { return "icons/digit_" + std::to_string(digit < 0 || digit > 9 ? 0 : digit); }
// The digits of the count badges and of the boss's HP badge: white, tinted by the badge.
inline std::string BadgeDigit(int digit) {
    return "icons/badge_digit_" + std::to_string(digit < 0 || digit > 9 ? 0 : digit);
}
inline constexpr const char* kBossHpBadge = "obstacles/boss_hp_badge";
// The flashes at the boss when it is hit: by a chain, and by a blast.
inline constexpr const char* kBossHitFlash = "effects/boss_hit";
inline constexpr const char* kBossHitBombFlash = "effects/boss_hit_bomb";
// One colour mark of a reaper's colour badge.
inline std::string ReaperMark(BallType colour) { return std::string("obstacles/reaper_mark_") + ColourName(colour); }

// --- Covers on colour balls: jelly and web with one or two layers, frogs.
inline std::string Jelly(BallType colour, int skinType, int layers) {
    return Skinned("obstacles/", "jelly_", colour, skinType) + (layers > 1 ? "_2" : "_1");
}
inline constexpr const char* kJellyGlow = "obstacles/jelly_glow";
// Jelly alone, one or two layers: the layer that wobbles off a hit ball.
inline std::string JellyAlone(int layers) { return layers > 1 ? "obstacles/jelly_2" : "obstacles/jelly_1"; }
inline std::string Web(BallType colour, int skinType, int layers) {
    return Skinned("obstacles/", "web_", colour, skinType) + (layers > 1 ? "_2" : "_1");
}
// Frog of kind 1..3 sitting on a ball; `look` is the picture of its turn (kind 1 has looks 0..2,
// kind 2 looks 0..1, kind 3 look 0).
inline std::string Frog(int frogType, BallType colour, int skinType, int look) {
    return Skinned("obstacles/", ("frog" + std::to_string(frogType) + "_").c_str(), colour, skinType) + "_" +
           std::to_string(look);
}
inline constexpr const char* kFrogGlow = "obstacles/frog_glow";

// --- Inner wall pieces: three looks.
inline constexpr const char* kWallBall = "obstacles/wall_ball";
inline constexpr const char* kWallSkull = "obstacles/wall_skull";
inline constexpr const char* kWallGear = "obstacles/wall_gear";

// --- Burst sparks: 0-4 the colours with the first skin, 5-9 with the second, 10 rock chips.
inline constexpr int kSparkCount = 11;
inline std::string Spark(int index) {
    return "effects/spark_" + std::to_string(index < 0 || index >= kSparkCount ? 0 : index);
}

}  // namespace berrova::pictures
