#pragma once
// Jelly covers: the family's own constants. Its state and operations are the play controller's
// jelly block (play/game_master.h); their bodies are in jelly.cpp.
#include "definitions/data_master.h"

namespace berrova::obstacles::jelly {

// The record counts jelly in ten entries: entry j covers colour j mod 5 with one layer (j < 5)
// or two.
inline constexpr int ColourOfEntry(int entry) { return entry % DataMaster::ColorCount; }
inline constexpr int LayersOfEntry(int entry) { return entry < DataMaster::ColorCount ? 1 : 2; }
// Jelly and snow balls share their spaced passes: the start is drawn in 3 ... 21.
inline constexpr int kStartMax = 22;
inline constexpr int kSpacedPasses = 33;

}  // namespace berrova::obstacles::jelly
