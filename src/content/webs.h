#pragma once
// Spider webs: the family's own constants. Its state and operations are the play controller's
// web block (play/game_master.h); their bodies are in webs.cpp.
namespace berrova::obstacles::webs {

// The record counts webs of strength 1 and 2; the strong ones are placed after the weak.
inline constexpr int kStrengths = 2;
// The web lesson's first web is on the ball with this spawn number.
inline constexpr int kLessonBall = 4;

}  // namespace berrova::obstacles::webs
