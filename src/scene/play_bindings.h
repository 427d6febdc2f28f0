#pragma once
// The one place where play's outside calls meet the live lobby, ads and game services. Every
// entry looks its owner up when it is called (Owner::getInstance()), so it follows whichever
// scene is current and does nothing, or answers "no", while that owner is absent. The entries
// keep no state and live for the whole process, so an installed table can never dangle.
//
// Not bound, as their owner does not exist yet (the defaults stay in place): of the
// GameServicesManager calls all but the ranked boards, which post to and show the boards this
// device keeps (profile/local_leaderboards.h) until a game services provider does.
#include "play/outside_calls.h"

namespace berrova {

// The table whose entries forward to the live controllers.
PlayOutsideCalls LivePlayOutsideCalls();

}  // namespace berrova
