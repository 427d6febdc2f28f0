#pragma once
// A profile over a preference store in a fresh temporary folder, with a sequencer
// the tests drive by hand. Reopen() closes and reopens the store, as a restart does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/sequence.h"
#include "profile/player_info_manager.h"
#include "engine/temporary_folder.h"

namespace berrova::testing {

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest();
    ~ProfileTest() override;

    std::string StorePath() const { return (folder.Path() / "profile.sqlite").string(); }
    // A new profile over the store, created and loaded as at a scene start.
    PlayerInfoManager& MakeProfile(uint64_t seed = 0);
    // Drops the profile and the store, then opens the store again from its file.
    void Reopen();
    // Advances both clocks by `seconds` in frames of 1/60 s, ticking the sequences.
    void RunSeconds(double seconds);

    engine::TemporaryFolder folder{"berrova-profile"};
    engine::MemoryPlatform platform;
    engine::Sequencer sequencer;
    engine::Clock clock;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<PlayerInfoManager> profile;
};

}  // namespace berrova::testing
