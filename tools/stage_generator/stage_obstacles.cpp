// One placement step per obstacle family. The table has no obstacles yet; each
// family fills its counts, goal and sector code here when it is designed.
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {

Placement PlaceRocks(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceBatsAndGhosts(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceJelly(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceBoss(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceUfos(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceWalls(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceFrogs(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceIce(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceWebs(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceJails(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceReapers(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceTimeBombs(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }
Placement PlaceDrops(const StageContext&, int, StageInfo&, DesignRandom&) { return Placement::None; }

}  // namespace berrova::stagegen
