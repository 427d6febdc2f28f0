// The profile reaches the HUD, the play controller and the sound of a real session through its
// outside calls; without those controllers the same calls do nothing.
#include "scene/profile_bindings.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio_sink.h"
#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "hud/ui_manager.h"
#include "play/game_master.h"
#include "profile/daily_bonus.h"
#include "profile/data_dir.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "scene/play_session.h"
#include "services/sound_clips.h"
#include "engine/temporary_folder.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;
using Item = DataMaster::ItemType;
namespace clips = sound_clips;

// The sink keeps its events for the whole session, so the result is a running total; callers
// compare it with a count taken before their action.
int EffectCount(const engine::RecordingAudioSink& sink, std::string_view clip) {
    return static_cast<int>(std::count_if(sink.events.begin(), sink.events.end(), [&](const auto& e) {
        return e.kind == engine::RecordingAudioSink::Event::Kind::Effect && e.clip == clip;
    }));
}

class ProfileBindingsTest : public testing::Test {
protected:
    // Call this before Start, so that the session finds the value when it opens the store. The
    // local store is gone again when the function returns.
    void StoreInt(std::string_view key, int value) const {
        engine::Preferences store(ProfileStorePath(dir).string());
        store.SetInt(key, value);
        store.Save();
    }

    bool Start() {
        PlaySessionOptions options;
        options.dataDir = dir;
        options.stageTableFile = fs::path(BERROVA_DATA_DIR) / "stage_table.csv";
        options.stage = 1;
        options.audio = &sink;
        std::string error;
        const bool ok = session.Start(options, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    PlayerInfoManager& Profile() const { return *session.profile(); }
    UIManager& Hud() const { return *session.scene()->Find<UIManager>(); }
    // Turns seconds into frames at 60 a second; the extra frame makes up for the fraction the cast
    // drops. For example, 3.5 seconds give 211 frames.
    void RunSeconds(double seconds) const {
        session.loop()->RunFrames(static_cast<int>(seconds * 60.0) + 1);
    }

    const engine::TemporaryFolder folder{"berrova-bindings"};
    const fs::path dir = folder.Path();
    // Declared before session, which receives its address in Start, so the sink outlives
    // everything that may still write to it.
    engine::RecordingAudioSink sink;
    PlaySession session;
};

// One profile action and the clip it must play exactly once.
struct SoundCase {
    const char* name;
    std::function<void(PlayerInfoManager&, engine::Scene&)> action;
    std::string_view clip;
};

TEST_F(ProfileBindingsTest, ProfileActionsPlayTheirClipThroughTheSessionSound) {
    StoreInt(keys::IsNewUserAtDailyReward.name, 0);
    ASSERT_TRUE(Start());
    // The cases share one session and their order counts: the gift box opened in the third is the
    // one filled and shown in the second.
    const SoundCase cases[] = {
        {"refilling an empty item with gold",
         [](PlayerInfoManager& p, engine::Scene&) {
             p.SetItemCount(Item::Rainbow, 0);
             p.ChangeGoldCount(100000);
             p.ReChargeItem(Item::Rainbow);
         },
         clips::rankPopupSE},
        {"showing a filled gift box",
         [](PlayerInfoManager& p, engine::Scene&) {
             p.SetStarReward(p.StarRewardTarget());
             p.ShowStarRewardPopup(false);
         },
         clips::giftBoxIn},
        {"opening the gift box", [](PlayerInfoManager& p, engine::Scene&) { p.OnClickedOpenStarReward(); },
         clips::giftBoxOpen},
        {"taking the daily reward",
         [](PlayerInfoManager&, engine::Scene& scene) { scene.Find<DailyBonus>()->GiveDailyReward(false); },
         clips::rankPopupSE},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Let earlier effects release their players so the pool has room.
        RunSeconds(3.5);
        // The first and last cases expect the same clip, so a fixed count of 1 would fail in the
        // last one, where the refill has already been recorded.
        const int before = EffectCount(sink, c.clip);
        c.action(Profile(), *session.scene());
        // Gives a sound that starts some frames after the action time to arrive; the exact count
        // below also catches one played twice.
        RunSeconds(2.0);
        EXPECT_EQ(EffectCount(sink, c.clip), before + 1);
    }
}

TEST_F(ProfileBindingsTest, TheRefillStillPaysAndStocksAfterTheBindingsAreRemoved) {
    ASSERT_TRUE(Start());
    // Start leaves the bindings installed, so they are taken off afterwards. What is left is the
    // profile's own work: stock goes from 0 to the maximum and the price leaves the 100000 gold.
    UninstallProfileBindings(Profile());
    Profile().SetItemCount(Item::Hammer, 0);
    Profile().ChangeGoldCount(100000);
    const int before = EffectCount(sink, clips::rankPopupSE);
    Profile().ReChargeItem(Item::Hammer);
    EXPECT_EQ(Profile().ItemCount(Item::Hammer), PlayerInfoManager::ItemCountMax(Item::Hammer));
    EXPECT_EQ(Profile().Gold(), 100000 - PlayerInfoManager::ItemPrice(Item::Hammer));
    EXPECT_EQ(EffectCount(sink, clips::rankPopupSE), before) << "an unbound profile makes no sound";
}

TEST_F(ProfileBindingsTest, TheItemRefillPopupPausesAndResumesPlay) {
    ASSERT_TRUE(Start());
    GameMaster& game = *session.gameMaster();
    Profile().SetIsGaming(true);
    // Play has to be running before the popup opens, otherwise finding it stopped afterwards would
    // prove nothing.
    game.SetGamePlayable(true);
    Profile().ShowItemAddPopup(Item::Bomb);
    EXPECT_FALSE(game.isPlayable);
    EXPECT_TRUE(Hud().isBlackFrame);
    Profile().HideItemAddPopup(false);
    EXPECT_TRUE(game.isPlayable);
    EXPECT_FALSE(Hud().isBlackFrame);

    // Closed because the stage is lost: play stays stopped.
    Profile().ShowItemAddPopup(Item::Bomb);
    Profile().HideItemAddPopup(true);
    EXPECT_FALSE(game.isPlayable);
}

// A HUD popup, opened directly on the UIManager, that must keep the dark overlay up after the gold
// popup above it has closed.
struct PopupCase {
    const char* name;
    std::function<void(UIManager&)> open;
};

TEST_F(ProfileBindingsTest, ClosingTheGoldPopupKeepsTheDarkOverlayWhileAHudPopupIsOpen) {
    ASSERT_TRUE(Start());
    const PopupCase cases[] = {
        {"stage clear", [](UIManager& ui) { ui.ShowStageClearUI(100, 200, 3, 2, 0); }},
        {"continue", [](UIManager& ui) { ui.ShowGameContinueUI(DataMaster::LimitType::Turn, DataMaster::RankGameType::End, 0, 0); }},
        {"game over", [](UIManager& ui) { ui.ShowGameOverUI(); }},
    };
    Profile().SetIsGaming(true);
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the HUD so that the popup of the previous case cannot be what keeps the overlay
        // up in this one.
        Hud().Init();
        c.open(Hud());
        Profile().ShowChargePopup();
        EXPECT_TRUE(Hud().isBlackFrame);
        Profile().HideChargePopup();
        EXPECT_TRUE(Hud().isBlackFrame) << "the HUD popup still needs the overlay";
    }
    // The counterpart to the loop: after the reset only the gold popup asks for the overlay, so
    // closing it must clear the flag. Without this check, an overlay that never goes away would
    // pass every case above.
    Hud().Init();
    Profile().ShowChargePopup();
    Profile().HideChargePopup();
    EXPECT_FALSE(Hud().isBlackFrame) << "no popup left: the overlay goes";
}

// A scene with the profile and its bindings but no HUD, lobby, play controller or sound.
TEST(ProfileBindingsAlone, EveryCallDoesNothingWithoutItsOwner) {
    const engine::TemporaryFolder folder("berrova-bindings");
    const fs::path& dir = folder.Path();
    {
        // The inner block ends the lives of loop, scene, store and sink, in that order, before the
        // folder is deleted below. Store and sink come before the scene because it is given
        // pointers to both.
        engine::RecordingAudioSink sink;
        engine::Preferences store(ProfileStorePath(dir).string());
        engine::Scene scene(&store, nullptr, &sink);
        engine::MainLoop loop(scene);
        PlayerInfoManager& profile = scene.Emplace<PlayerInfoManager>(store, scene.GetSequencer(), nullptr);
        // Installed before Init, so the bindings are already in place for whatever the profile
        // does while it initialises.
        InstallProfileBindings(profile);
        profile.Init();
        profile.SetIsGaming(true);

        profile.ShowItemAddPopup(Item::Pallette);
        profile.HideItemAddPopup(false);
        profile.SetItemCount(Item::Pallette, 0);
        profile.ChangeGoldCount(100000);
        profile.ReChargeItem(Item::Pallette);
        profile.ShowChargePopup();
        profile.HideChargePopup();
        profile.ShowHeartUI();
        profile.SetStarReward(profile.StarRewardTarget());
        profile.ShowStarRewardPopup(false);
        // Two seconds at 60 frames a second let the steps queued by the calls above run, so a
        // missing owner is also met in delayed work, and the box is shown before it is opened.
        loop.RunFrames(120);
        profile.OnClickedOpenStarReward();
        profile.OnClickedOpenStarRewardAd();
        loop.RunFrames(120);

        // The refill must still complete: the count was set to 0 above and has to be back at its
        // maximum, although nobody was there to show or sound it.
        EXPECT_EQ(profile.ItemCount(Item::Pallette), PlayerInfoManager::ItemCountMax(Item::Pallette));
        EXPECT_GE(profile.StarRewardCard(), 0) << "the box still opens";
        // The scene does hold this sink, so an empty list means that nothing asked for a sound,
        // not that sounds went unrecorded.
        EXPECT_TRUE(sink.events.empty()) << "no sound controller, no sound";
        UninstallProfileBindings(profile);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace berrova
