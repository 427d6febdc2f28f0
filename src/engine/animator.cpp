/*
 * Plays keyframed clips on a scene object. The library sorts each clip's tracks and events by time
 * when it is added, and sampling and event firing rely on that order. Starting a state looks up
 * its clip by name and poses the object at once; each update then moves a normalized time forward,
 * fires the events passed on the way and writes the new pose. Event callbacks may restart or stop
 * the animator, so an update gives up its own step when one does.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"

namespace berrova::engine {

namespace {

constexpr float kDefaultLength = 1.0f;

// A missing clip, or a length that is zero, negative or not finite, counts as one second, so
// Update can divide by the result and a state without a clip still runs to an end.
float EffectiveLength(const AnimationClip* clip) {
    return clip != nullptr && clip->length > 0.0f && std::isfinite(clip->length) ? clip->length : kDefaultLength;
}

// The track must be sorted and not empty. With keys 10 at 0 s and 20 at 2 s, time 0.5 gives f =
// 0.25 and the value 12.5; outside the keys the nearest end value holds.
template <typename T>
T Interpolate(const std::vector<Keyframe<T>>& track, float time) {
    if (time <= track.front().time) return track.front().value;
    if (time >= track.back().time) return track.back().value;
    // First keyframe strictly after time; the one before it is at or before time.
    const auto next = std::upper_bound(track.begin(), track.end(), time,
                                       [](float t, const Keyframe<T>& k) { return t < k.time; });
    const auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
    return prev->value + (next->value - prev->value) * f;
}

template <typename T>
void SortByTime(std::vector<T>& v) {
    // Stable, so events sharing a time fire in the order they were given.
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.time < b.time; });
}

}  // namespace

Vec2 SampleTrack(const std::vector<Keyframe<Vec2>>& track, float time, Vec2 fallback) {
    return track.empty() ? fallback : Interpolate(track, time);
}

float SampleTrack(const std::vector<Keyframe<float>>& track, float time, float fallback) {
    return track.empty() ? fallback : Interpolate(track, time);
}

// Pictures do not blend: the last key at or before the time holds, and the first key also covers
// the time before it. Null means the track is empty.
const PictureId* SampleTrack(const std::vector<Keyframe<PictureId>>& track, float time) {
    if (track.empty()) return nullptr;
    const auto next = std::upper_bound(track.begin(), track.end(), time,
                                       [](float t, const Keyframe<PictureId>& k) { return t < k.time; });
    return next == track.begin() ? &track.front().value : &(next - 1)->value;
}

// --- AnimationLibrary ---

void AnimationLibrary::Add(AnimationClip clip) {
    SortByTime(clip.position);
    SortByTime(clip.scale);
    SortByTime(clip.rotation);
    SortByTime(clip.alpha);
    SortByTime(clip.picture);
    SortByTime(clip.events);
    // Assigning into an existing entry keeps its address, so animators holding it stay valid.
    const auto it = clips_.find(clip.name);
    if (it != clips_.end()) {
        it->second = std::move(clip);
    } else {
        // The key is copied out first because the clip, name included, is moved in the same call.
        std::string key = clip.name;
        clips_.emplace(std::move(key), std::move(clip));
    }
}

const AnimationClip* AnimationLibrary::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it != clips_.end() ? &it->second : nullptr;
}

// --- Animator ---

void Animator::SetLibrary(const AnimationLibrary* library) {
    // Looks the current state up again but keeps its time and playing flag, so a library may be
    // set after Play.
    library_ = library;
    clip_ = library_ != nullptr && !state_.empty() ? library_->Find(state_) : nullptr;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (state_ != state) state_.assign(state);  // no allocation when restarting the same state
    clip_ = library_ != nullptr ? library_->Find(state_) : nullptr;
    normalizedTime_ = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    playing_ = true;
    // Lets the next Update fire events lying exactly on the start time, which its range otherwise
    // leaves out.
    freshStart_ = true;
    ++playCount_;
    ApplyPose();
}

void Animator::Stop() { playing_ = false; }

float Animator::length() const { return EffectiveLength(clip_); }

bool Animator::isLooping() const { return clip_ != nullptr && clip_->loop; }

// A clip that does not loop counts as finished at time 1, although playing_ stays set.
bool Animator::IsPlaying(std::string_view state) const {
    return playing_ && state_ == state && (isLooping() || normalizedTime_ < 1.0f);
}

void Animator::Update(double dt) {
    if (!playing_ || !enabled || state_.empty()) return;
    const float len = length();
    const float advance = static_cast<float>(dt) * speed / len;
    if (!(advance > 0.0f) && !freshStart_) return;  // negative speed plays nothing
    const float before = normalizedTime_;
    float after = before + std::max(advance, 0.0f);
    const bool includeStart = freshStart_;
    freshStart_ = false;

    if (isLooping()) {
        // Events to the end of the pass, then from the start of the next one. A step longer than a
        // whole clip fires each event once per step, which is plenty for frame-sized steps.
        if (after >= 1.0f) {
            // With a 2 s clip, going from 0.9 to 1.1 fires events after 1.8 s up to 2 s, then
            // those from 0 to 0.2 s.
            if (!FireEvents(*clip_, before * len, len, includeStart)) return;
            after -= std::floor(after);
            if (!FireEvents(*clip_, 0.0f, after * len, true)) return;
        } else if (!FireEvents(*clip_, before * len, after * len, includeStart)) {
            return;
        }
    } else {
        after = std::min(after, 1.0f);
        if (clip_ != nullptr && !FireEvents(*clip_, before * len, after * len, includeStart)) return;
    }
    // Stored only after the events, so a callback that calls Play keeps the start time it set.
    normalizedTime_ = after;
    ApplyPose();
}

// The range excludes its start unless includeFrom is set, so an event on the border of two updates
// fires once. False means a callback called Play or Stop, and the caller must drop the rest of its
// step.
bool Animator::FireEvents(const AnimationClip& clip, float fromSeconds, float toSeconds, bool includeFrom) {
    if (!onEvent) return true;
    const unsigned generation = playCount_;
    for (const AnimationEvent& e : clip.events) {
        const bool afterStart = includeFrom ? e.time >= fromSeconds : e.time > fromSeconds;
        if (!afterStart || e.time > toSeconds) continue;
        // Copy the callback: it may replace onEvent while it runs.
        const auto callback = onEvent;
        callback(e.name);
        if (playCount_ != generation || !playing_) return false;
    }
    return true;
}

void Animator::ApplyPose() {
    if (clip_ == nullptr || owner_ == nullptr) return;
    const float t = normalizedTime_ * length();
    SceneObject& o = *owner_;
    // An empty track leaves its property untouched, so other code can drive it during the clip.
    if (!clip_->position.empty()) o.SetLocalPosition(SampleTrack(clip_->position, t, o.localPosition()));
    if (!clip_->scale.empty()) o.SetLocalScale(SampleTrack(clip_->scale, t, o.localScale()));
    if (!clip_->rotation.empty()) o.SetLocalRotation(SampleTrack(clip_->rotation, t, o.localRotation()));
    if (!clip_->alpha.empty()) o.SetAlpha(SampleTrack(clip_->alpha, t, o.alpha()));
    if (const PictureId* picture = SampleTrack(clip_->picture, t)) {
        if (Sprite* s = o.sprite()) {
            if (s->picture != *picture) s->picture = *picture;
        } else if (Image* img = o.image()) {
            if (img->picture != *picture) img->picture = *picture;
        }
    }
}

}  // namespace berrova::engine
