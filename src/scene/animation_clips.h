#pragma once
// Every keyframe clip of the game, built from one table and grouped by the object that plays it.
// Code plays a clip by its state name; use the constants below rather than retyping a name.
//
// Clips set absolute local values on the object that carries the animator, so:
// - a clip with a position track moves its object around its parent's origin: put the animator on
//   a child sitting at (0, 0) of the object that is laid out;
// - a clip with a scale track sets the scale outright: objects whose size code chooses (a ball's
//   body, an effect shown at half size) play clips without a scale track, or carry the animator
//   on a child at scale 1.
#include <array>
#include <vector>

#include "engine/animator.h"

namespace berrova::clips {

// --- Field: the dimming overlay over the field while a bomb or a lesson has the player's eye.
inline constexpr const char* kSelectBlack = "SelectBlack";        // dim
inline constexpr const char* kSelectBlackRe = "SelectBlack_Re";   // undim, the dim played backwards
inline constexpr float kFieldDimAlpha = 0.5f;  // alpha of the black frame when the field is dimmed
inline constexpr float kFieldDimSeconds = 0.25f;

// --- Ball (animators of one field ball).
inline constexpr const char* kAniBallAni = "AniBallAni";            // the body's knock when hit
inline constexpr const char* kFocusBall = "FocusBall";              // the hint glow's pulse (loops)
inline constexpr const char* kDestroyBall = "DestroyBall Event";     // the burst of a ball
inline constexpr const char* kDestroyCoinBall = "DestroyCoinBall Event";  // a coin pops out
inline constexpr const char* kJellyEffect = "Jelly Effect";          // a jelly layer wobbles off
inline constexpr const char* kLandBall = "LandBall";                 // a ball squashes as it lands

// --- Bomb.
inline constexpr const char* kBombEvent = "Bomb Event";  // the explosion flash at a bomb

// --- Boss.
inline constexpr const char* kHitBoss = "Hit Boss";           // a chain's hit on the boss
inline constexpr const char* kHitBossBomb = "Hit Boss Bomb";  // a blast's hit; also a piece's hit

// --- Obstacles.
inline constexpr const char* kTimeWarn = "TimeWarn";  // a time bomb about to go off (loops)

// --- HUD, popups and lobby.
inline constexpr const char* kBlinkAni = "BlinkAni";       // the limit warning blink (loops)
inline constexpr const char* kAllBlack = "AllBlack";       // the whole screen fades to black
inline constexpr const char* kAllBlackRe = "AllBlack_Re";  // and back
inline constexpr const char* kSlotPulse = "SlotPulse";     // a goal slot takes an arriving icon
inline constexpr const char* kReady = "Ready";             // the ready banner comes in
inline constexpr const char* kGo = "Go";                   // the go banner slams in
inline constexpr const char* kSlideIn = "SlideIn";         // a popup opens
inline constexpr const char* kPulse = "Pulse";             // a mark or box that wants a tap (loops)
inline constexpr const char* kShow = "Show";               // a reward card turns over
inline constexpr const char* kPress = "Press";             // a big button pressed

// --- Effects.
inline constexpr const char* kMoxaJump = "moxa_jump";  // the clear character's jump
inline constexpr const char* kTouch = "Touch";         // the ring under the finger

// --- Lessons.
inline constexpr const char* kTutorialHandClick = "TutorialHandClick";  // the hand taps (loops)
inline constexpr const char* kTutorialFocus = "TutorialFocus";          // the focus box breathes (loops)

// Every state name above, in table order.
inline constexpr auto kStateNames = std::to_array<const char*>({
    kSelectBlack, kSelectBlackRe,
    kAniBallAni, kFocusBall, kDestroyBall, kDestroyCoinBall, kJellyEffect, kLandBall,
    kBombEvent,
    kHitBoss, kHitBossBomb,
    kTimeWarn,
    kBlinkAni, kAllBlack, kAllBlackRe, kSlotPulse, kReady, kGo, kSlideIn, kPulse, kShow, kPress,
    kMoxaJump, kTouch,
    kTutorialHandClick, kTutorialFocus,
});

enum class ClipOwner { Field, Ball, Bomb, Boss, Obstacles, Hud, Effects, Lessons };

struct GameClip {
    ClipOwner owner;
    engine::AnimationClip clip;
};

// Every clip of the game, grouped by owner in the order of ClipOwner. Keyframes are in time order.
std::vector<GameClip> GameClips();

// Adds every clip to `library` (replacing clips of the same names).
void AddGameClips(engine::AnimationLibrary& library);
// Adds the clips of one owner only.
void AddGameClips(engine::AnimationLibrary& library, ClipOwner owner);

}  // namespace berrova::clips
