/*
 * Builds and tears down the store and the profile on top of it, and drives time for the sequences.
 */
#include "profile/profile_fixture.h"

namespace berrova::testing {

ProfileTest::ProfileTest() { prefs = std::make_unique<engine::Preferences>(StorePath()); }

ProfileTest::~ProfileTest() {
    // The profile works on a reference to the store, so it has to go first. Reopen keeps the same
    // order.
    profile.reset();
    prefs.reset();
}

PlayerInfoManager& ProfileTest::MakeProfile(uint64_t seed) {
    // Ends the old profile before the next is built, so two never exist at once.
    profile.reset();
    profile = std::make_unique<PlayerInfoManager>(*prefs, sequencer, &platform, seed);
    profile->Init();
    return *profile;
}

void ProfileTest::Reopen() {
    profile.reset();
    prefs.reset();
    prefs = std::make_unique<engine::Preferences>(StorePath());
}

void ProfileTest::RunSeconds(double seconds) {
    const double frame = 1.0 / 60.0;
    // The small margin absorbs rounding in the summed frames, so 0.2 s gives 12 frames and not a
    // 13th.
    for (double t = 0; t < seconds - 1e-9; t += frame) {
        // A time scale of 0 freezes game time while real time runs on.
        clock.gameTime += frame * clock.timeScale;
        clock.realTime += frame;
        clock.deltaTime = frame * clock.timeScale;
        clock.realDeltaTime = frame;
        ++clock.frameCount;
        sequencer.Tick(clock);
    }
}

}  // namespace berrova::testing
