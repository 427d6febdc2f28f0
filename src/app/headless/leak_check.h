#pragma once
// LeakSanitizer's check, asked for at a chosen moment: sweep workers end with _exit (their
// parent's buffers and objects are not theirs to tear down), which skips the check that
// otherwise runs at exit.

namespace berrova::headless {

// Whether this build carries LeakSanitizer (-DBERROVA_SANITIZE=ON).
bool LeakCheckAvailable();

// Runs the leak check now; true when it found leaks (the report goes to standard error).
// False without LeakSanitizer.
bool LeaksFoundNow();

}  // namespace berrova::headless
