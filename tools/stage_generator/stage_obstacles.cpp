// The placement steps of the obstacle families not designed into the table yet; each fills its
// counts, goal and sector code when it is designed. Boxes and jelly are placed in
// stage_boxes_jelly.cpp, the boss and UFOs in stage_boss_ufos.cpp, webs, jails, reapers and time
// bombs in stage_locks.cpp, ice, snow balls and frogs in stage_spreading.cpp.
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {

Placement PlaceWalls(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceDrops(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }

}  // namespace berrova::stagegen
