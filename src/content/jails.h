#pragma once
// Jail balls: the family's own constants. Its state and operations are the play controller's jail
// block (play/game_master.h); their bodies are in jails.cpp.
namespace berrova::obstacles::jails {

// The jail lesson's jail is green, on the ball with spawn number 5, and keeps the balls 2 to 5
// free of further jails.
inline constexpr int kLessonColour = 1;
inline constexpr int kLessonBall = 5;
inline constexpr int kLessonFreeFirst = 2;
inline constexpr int kLessonFreeLast = 5;

}  // namespace berrova::obstacles::jails
