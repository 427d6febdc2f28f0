#pragma once
// The design of every clip, by clip id.
#include <functional>
#include <string_view>
#include <vector>

#include "synth.h"

namespace berrova::sound_synth {

struct Recipe {
    std::string_view id;
    std::function<Buffer()> make;
};

// Short effects (pooled and music-channel ones, the warning bar).
std::vector<Recipe> EffectRecipes();
// Music loops and jingles.
std::vector<Recipe> MusicRecipes();

// The finished clip of `id`: rendered, levelled and faded for its use. False when no
// recipe has that id.
bool MakeClip(std::string_view id, Buffer& out);

}  // namespace berrova::sound_synth
