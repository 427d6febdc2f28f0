#include "recipes.h"

#include "services/sound_clips.h"

namespace berrova::sound_synth {

namespace clips = sound_clips;

namespace {

// Loudest sample of each use: music sits under the effects.
double PeakFor(clips::ClipUse use) {
    switch (use) {
        case clips::ClipUse::MusicLoop: return 0.5;
        case clips::ClipUse::Jingle: return 0.6;
        default: return 0.8;
    }
}

constexpr double kEffectLoudness = 0.26;

}  // namespace

bool MakeClip(std::string_view id, Buffer& out) {
    const clips::ClipInfo* info = nullptr;
    for (const clips::ClipInfo& c : clips::kAllClips) {
        if (c.id == id) info = &c;
    }
    if (info == nullptr) return false;
    for (const auto& recipes : {EffectRecipes(), MusicRecipes()}) {
        for (const Recipe& r : recipes) {
            if (r.id != id) continue;
            out = r.make();
            Normalize(out, PeakFor(info->use));
            // Steady buzzes (squares held long) would sound far louder than pops at one peak.
            if (info->use != clips::ClipUse::MusicLoop && info->use != clips::ClipUse::Jingle) {
                LimitLoudness(out, kEffectLoudness);
            }
            const double bound = clips::MaxSeconds(info->use);
            // The warning loop is exactly one bar, replayed back to back; a longer clip would be cut
            // anyway when its player is returned.
            const bool tooLong = bound > 0.0 && out.size() > static_cast<std::size_t>(bound * kSampleRate);
            if (info->use == clips::ClipUse::WarningLoop || tooLong) FitLength(out, bound);
            // Loops wrap their own tails round, so only one-shot clips need soft edges.
            if (info->use != clips::ClipUse::MusicLoop) Declick(out);
            return true;
        }
    }
    return false;
}

}  // namespace berrova::sound_synth
