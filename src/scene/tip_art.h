#pragma once
// The pictures over the tips' words: each page shows what its tip says with the game's own fruit,
// link lines, bombs and buttons.
#include <array>

#include "engine/scene_object.h"
#include "scene/ui_maker.h"

namespace berrova {

inline constexpr int kTipArtPages = 6;

// Builds one hidden group per page under `panel`, the pictures' centre at `centre`.
std::array<engine::SceneObject*, kTipArtPages> AddTipArts(const UiMaker& m, engine::SceneObject& panel,
                                                          engine::Vec2 centre);

}  // namespace berrova
