/*
 * Picks at compile time between LeakSanitizer's runtime and stubs that answer false.
 */
#include "app/headless/leak_check.h"

#if defined(__SANITIZE_ADDRESS__)
#define BERROVA_LEAK_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define BERROVA_LEAK_SANITIZER 1
#endif
#endif

#ifdef BERROVA_LEAK_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace berrova::headless {

#ifdef BERROVA_LEAK_SANITIZER
bool LeakCheckAvailable() { return true; }
// The recoverable check returns after reporting, so the process can go on and ask again later.
bool LeaksFoundNow() { return __lsan_do_recoverable_leak_check() != 0; }
#else
bool LeakCheckAvailable() { return false; }
bool LeaksFoundNow() { return false; }
#endif

}  // namespace berrova::headless
