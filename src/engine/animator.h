#pragma once
// Keyframe animation clips and the animator that plays them on a scene object by state name.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/picture_id.h"
#include "engine/tween.h"
#include "engine/vec2.h"

namespace berrova::engine {

class SceneObject;

template <typename T>
struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    T value{};
};

// A point in a clip at which the animator reports a named event (see Animator::onEvent).
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

// A clip of our own format. Tracks are optional: an empty track leaves its property alone.
// Numeric tracks interpolate linearly between keyframes and hold the end values outside them;
// the picture track steps (the last keyframe at or before the time wins).
// Keyframes must be in time order; AnimationLibrary::Add sorts them.
struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds; a non-positive length counts as 1
    bool loop = false;
    std::vector<Keyframe<Vec2>> position;    // local position
    std::vector<Keyframe<Vec2>> scale;       // local scale
    std::vector<Keyframe<float>> rotation;   // local rotation, degrees
    std::vector<Keyframe<float>> alpha;      // the object's own alpha
    std::vector<Keyframe<PictureId>> picture;  // sprite picture (or image picture without a sprite)
    std::vector<AnimationEvent> events;
};

// Track sampling at a time in seconds. An empty track gives the fallback.
Vec2 SampleTrack(const std::vector<Keyframe<Vec2>>& track, float time, Vec2 fallback);
float SampleTrack(const std::vector<Keyframe<float>>& track, float time, float fallback);
const PictureId* SampleTrack(const std::vector<Keyframe<PictureId>>& track, float time);

// Clips by name. Set up with the scene; animators keep a pointer to it, so it must outlive them.
class AnimationLibrary {
public:
    // Adds or replaces the clip of the same name; keyframes and events are sorted by time.
    void Add(AnimationClip clip);
    const AnimationClip* Find(std::string_view name) const;
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, AnimationClip, std::less<>> clips_;
};

// Plays one state at a time on its owner object. A state name is the name of a clip in the library.
// A state with no clip is still held: its time runs with a length of 1 s and stops at 1, and
// nothing on the object changes.
class Animator {
public:
    explicit Animator(SceneObject& owner) : owner_(&owner) {}

    // Clips are looked up when a state starts (and again when the library changes).
    void SetLibrary(const AnimationLibrary* library);
    const AnimationLibrary* library() const { return library_; }

    // Starts (or restarts) a state at a normalised time (0 = start, 1 = end; clamped) and applies
    // the pose at that time at once.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Stops advancing; the state, time and pose stay as they are.
    void Stop();

    const std::string& state() const { return state_; }
    // Progress through the clip: 0..1. Looping clips wrap back into 0..1; others stop at 1.
    float normalizedTime() const { return normalizedTime_; }
    // Length in seconds of the current state's clip; 1 when the state has no clip.
    float length() const;
    bool isLooping() const;
    // True while `state` is the current state and time still runs (looping, or not yet at 1).
    bool IsPlaying(std::string_view state) const;
    // True when the current state is `state`, running or not.
    bool IsInState(std::string_view state) const { return state_ == state; }
    bool isPlaying() const { return playing_; }

    // Advances by dt seconds (already chosen from the right clock) times speed, fires events
    // passed on the way and applies the pose. Called by UpdateTree.
    void Update(double dt);
    // Applies the pose of the current time to the owner.
    void ApplyPose();

    float speed = 1.0f;
    TimeMode timeMode = TimeMode::Game;
    bool enabled = true;  // a disabled animator does not advance
    // Called with the name of every clip event the time passes (in order; may be empty).
    std::function<void(std::string_view eventName)> onEvent;

    // Used when objects are copied: the copy drives its own owner.
    void Rebind(SceneObject& owner) { owner_ = &owner; }
    SceneObject& Owner() const { return *owner_; }

private:
    const AnimationClip* clip() const { return clip_; }
    // Returns false when a callback restarted the animator, which ends this update.
    bool FireEvents(const AnimationClip& clip, float fromSeconds, float toSeconds, bool includeFrom);

    SceneObject* owner_;
    const AnimationLibrary* library_ = nullptr;
    const AnimationClip* clip_ = nullptr;
    std::string state_;
    float normalizedTime_ = 0.0f;
    bool playing_ = false;
    bool freshStart_ = false;  // events at the very start time fire on the first update
    unsigned playCount_ = 0;   // bumped by Play, so an event callback that restarts is noticed
};

}  // namespace berrova::engine
