#pragma once
// The one place where play's outside calls meet the live lobby, ads and game services. Every
// entry looks its owner up when it is called (Owner::getInstance()), so it follows whichever
// scene is current and does nothing, or answers "no", while that owner is absent. The entries
// keep no state and live for the whole process, so an installed table can never dangle.
#include "play/outside_calls.h"

namespace berrova {

// The table whose entries forward to the live controllers.
PlayOutsideCalls LivePlayOutsideCalls();

}  // namespace berrova
