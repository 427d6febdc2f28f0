// The game services of a real session: the local account's sign-in with its name question, the
// boards and achievements at stage clears, ranked boards opened signed out, and the cloud save
// carried between two data folders through one cloud folder.
#include "profile/game_services_manager.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/temporary_folder.h"
#include "lobby/menu_manager.h"
#include "play/game_master.h"
#include "profile/game_progress.h"
#include "profile/player_info_manager.h"
#include "services/ad_manager.h"
#include "profile/preference_keys.h"
#include "scene/play_session.h"
#include "scene/services_screens.h"
#include "sdk/game_services.h"
#include "sdk/local_game_services.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;
using RankGameType = DataMaster::RankGameType;

// Services that record what they are asked and answer a frame later, signed in from the start.
class RecordingServices final : public sdk::GameServices {
public:
    void Activate() override {}
    bool IsSignedIn() const override { return signedIn; }
    // Keeps the callback instead of answering, so a test decides when the sign-in ends by calling
    // pendingSignIn itself. signedIn is left as it was.
    void Authenticate(std::function<void(bool)> done) override { pendingSignIn = std::move(done); }
    // Notes the call as "board=score", for example "leaderboard_stage_rank=10", so a test compares
    // board and value in one string. The callback is dropped, so the reporter gets no answer.
    void ReportScore(const std::string& board, int64_t score, std::function<void(bool)>) override {
        scores.push_back(board + "=" + std::to_string(score));
    }
    // Keeps the id alone. The progress value is dropped, so a test sees which achievements were
    // reported and in what order, not how far along they were.
    void ReportProgress(const std::string& achievement, double, std::function<void(bool)>) override {
        achievements.push_back(achievement);
    }
    // The fixed words "all" and "achievements" share one list with the board ids, so the list
    // gives the order of whatever was opened.
    void ShowLeaderboardsUI() override { shown.push_back("all"); }
    void ShowLeaderboardUI(const std::string& board) override { shown.push_back(board); }
    void ShowAchievementsUI() override { shown.push_back("achievements"); }
    // The saved-game calls answer inside the call, before it returns, unlike Authenticate, which
    // waits for the test.
    void OpenSavedGame(const std::string&, std::function<void(bool)> done) override { done(true); }
    void CommitSavedGame(const std::string&, const std::string&, const std::string&,
                         std::function<void(bool, int64_t)> done) override {
        done(true, 0);
    }
    // Answers success with an empty string, the answer a read without any content gives.
    void ReadSavedGame(const std::string&, std::function<void(bool, const std::string&)> done) override {
        done(true, {});
    }

    // Changed by the tests directly. Nothing in this class sets it, so a test that completes a
    // sign-in must set it before running pendingSignIn.
    bool signedIn = true;
    // Empty until Authenticate is called, so testing it as a bool tells whether a sign-in was
    // asked for.
    std::function<void(bool)> pendingSignIn;
    std::vector<std::string> scores;
    std::vector<std::string> achievements;
    std::vector<std::string> shown;
};

// Gives each test one temporary folder with a cloud folder inside it. Tests name their data
// folders beside it ("a", "b"), so two sessions can have separate profiles and accounts but the
// same cloud.
class GameServicesTest : public testing::Test {
protected:
    // Builds the options every test here starts from. A test that needs a recording provider or an
    // analytics log adds it to the result before calling Start.
    PlaySessionOptions Options(const fs::path& dataDir, SessionStart start = SessionStart::Map, int stage = 0) const {
        PlaySessionOptions options;
        options.dataDir = dataDir;
        options.stageTableFile = fs::path(BERROVA_DATA_DIR) / "stage_table.csv";
        options.start = start;
        options.stage = stage;
        options.gameServices.enabled = true;
        // The account store lies in the data folder while the cloud folder comes from the fixture.
        // A session on another data folder therefore knows no player name but finds the same
        // saves.
        options.gameServices.storeFile = dataDir / "services.sqlite";
        options.gameServices.cloudFolder = cloud;
        // A fixed clock lets the save test compare the stored day and time with exact strings.
        options.gameServices.utcNow = [] { return int64_t{1798200000}; };  // 2026-12-25 12:00 UTC
        return options;
    }
    // Returns void because ASSERT_TRUE leaves its function with a plain return. The helpers below
    // dereference scene objects, so they may be called only after this has succeeded.
    void Start(PlaySession& session, const PlaySessionOptions& options) const {
        std::string error;
        ASSERT_TRUE(session.Start(options, error)) << error;
        // Local time is UTC + 2 h for these tests.
        session.scene()->Find<GameServicesManager>()->SetLocalOffset([] { return int64_t{7200}; });
    }
    static void RunSeconds(PlaySession& session, double seconds) {
        // The cast cuts off a part frame and the added one makes up for it: 0.4 s gives 24 + 1 =
        // 25 frames, 0.1 s gives 7.
        session.loop()->RunFrames(static_cast<int>(seconds * 60.0) + 1);
    }
    static GameServicesManager& Services(PlaySession& session) { return *session.scene()->Find<GameServicesManager>(); }
    static ServicesScreens& Screens(PlaySession& session) { return *session.scene()->Find<ServicesScreens>(); }
    static MenuManager& Menu(PlaySession& session) { return *session.scene()->Find<MenuManager>(); }
    // The lobby's dark blocker over everything while the services work.
    static bool IsBlocked(PlaySession& session) {
        // Looked up by name on each call. A scene without the object counts as not blocked, and
        // the object's own switch is read, not its parents'.
        const engine::SceneObject* blocker = session.scene()->Root().FindInDescendants("objTouchBlockBlack");
        return blocker != nullptr && blocker->activeSelf();
    }
    // Signs in through the settings' button, typing `name` into the question.
    static void SignIn(PlaySession& session, const std::string& name) {
        // Works only while the account has no name yet: with a stored name the sign-in starts
        // without the question and the next assertion fails.
        Menu(session).OnClickedLoginButton();
        ASSERT_TRUE(Screens(session).IsActivedSignInPopup());
        // The question may open with a name already filled in, so one backspace is typed for each
        // character of it first. A six-character suggestion gets six backspaces, then the name,
        // then Enter.
        std::string erase(Screens(session).TypedName().size(), engine::Input::kBackspace);
        session.scene()->GetInput().Type(erase + name + engine::Input::kEnter);
        // The answer arrives some frames after Enter, so callers can check the signed-in state as
        // soon as this returns.
        RunSeconds(session, 1.0);
    }

    // Gives an empty string when the label or its text is absent, so a comparison fails instead of
    // crashing.
    static std::string LoginLabel(PlaySession& session) {
        const engine::SceneObject* label = Menu(session).Views().popups.textOptionLogin;
        return label != nullptr && label->text() != nullptr ? label->text()->text : std::string();
    }

    // Must stay declared before cloud, which is built from its path: members are initialised in
    // the order of declaration. Sessions are locals of the tests and so end before this folder
    // does.
    const engine::TemporaryFolder folder{"berrova-services"};
    // Only the path is made here, not the folder. Tests that plant a slot by hand create the
    // folder first.
    const fs::path cloud = folder.Path() / "cloud";
};

TEST_F(GameServicesTest, TheFirstSignInAsksForANameAndLaterOnesUseIt) {
    PlaySession session;
    PlaySessionOptions options = Options(folder.Path() / "a");
    options.analytics.log = folder.Path() / "a" / "analytics.jsonl";
    Start(session, options);
    RunSeconds(session, 0.1);  // the analytics log answers
    EXPECT_FALSE(Services(session).Authenticated()) << "nobody signs in on their own";
    SignIn(session, "Ann");
    EXPECT_TRUE(Services(session).Authenticated());
    EXPECT_FALSE(Screens(session).IsActivedSignInPopup());
    EXPECT_EQ(session.scene()->Find<sdk::LocalGameServices>()->PlayerName(), "Ann");
    // The default of 0 makes a missing key fail, so the sign-in must really have stored its 1.
    EXPECT_EQ(session.scene()->GetPreferences()->GetInt(keys::LoginLog.name, 0), 1);
    // Read while the session is still running, so the entry has to reach the file without waiting
    // for shutdown.
    std::ifstream log(options.analytics.log);
    std::ostringstream buffer;
    buffer << log.rdbuf();
    const std::string text = buffer.str();
    // Matches raw text, so the order of the two keys and the lack of spaces in the log line matter
    // here.
    EXPECT_NE(text.find(R"("event":"Login","parameter":"attribution")"), std::string::npos) << text;

    // The next run signs in without asking.
    PlaySession again;
    // The first session is still alive on the same folder, so the name must have been stored at
    // the sign-in and not when the session closes.
    Start(again, Options(folder.Path() / "a"));
    Menu(again).OnClickedLoginButton();
    EXPECT_FALSE(Screens(again).IsActivedSignInPopup());
    // Checked before any frame has run: the button alone starts the sign-in.
    EXPECT_TRUE(Services(again).IsAuthenticating());
    Services(again).ShowAchievements();  // dropped while the sign-in runs
    RunSeconds(again, 1.0);
    EXPECT_TRUE(Services(again).Authenticated());
    // A request kept for later would have opened the popup during the second just run.
    EXPECT_FALSE(Screens(again).IsActivedAchievementsPopup());
}

TEST_F(GameServicesTest, ACancelledSignInChangesNothing) {
    PlaySession session;
    Start(session, Options(folder.Path() / "a"));
    // The settings are opened before the label is read, so the text compared at the end is the one
    // they show to a signed-out player.
    Menu(session).OnClickedOptionButton();
    const std::string label = LoginLabel(session);
    Menu(session).OnClickedLoginButton();
    Screens(session).OnClickedSignInCancel();
    RunSeconds(session, 1.0);
    EXPECT_FALSE(Services(session).Authenticated());
    EXPECT_FALSE(Services(session).IsAuthenticating());
    // The name is an optional and must still be empty. An empty name stored by the cancel would
    // fail here.
    EXPECT_FALSE(session.scene()->Find<sdk::LocalGameServices>()->PlayerName());
    EXPECT_FALSE(session.profile()->IsActivedErrorPopup()) << "a refused sign-in shows nothing";
    EXPECT_TRUE(Menu(session).IsActivedOptionPopup());
    EXPECT_EQ(LoginLabel(session), label);
    // Asks for anything but 1, since 1 is the value a completed sign-in stores.
    EXPECT_NE(session.scene()->GetPreferences()->GetInt(keys::LoginLog.name, 0), 1);
}

TEST_F(GameServicesTest, HalfASecondAfterASignInTheStoredAdsRemovedFlagIsAppliedAgain) {
    PlaySession session;
    Start(session, Options(folder.Path() / "a"));
    AdManager* ads = session.scene()->Find<AdManager>();
    ASSERT_NE(ads, nullptr);
    // The stored flag changed behind the profile's back (as a cloud load writes it).
    session.scene()->GetPreferences()->SetInt(keys::RemoveAds.name, 1);
    // Makes sure the preference and the profile's own copy differ at this point. Otherwise the
    // later checks could not show that the flag was applied again.
    ASSERT_FALSE(session.profile()->IsRemovedAds());

    // SignIn is not used here because it runs a full second, which would go past the half second
    // being measured.
    Menu(session).OnClickedLoginButton();
    session.scene()->GetInput().Type(std::string("Ann") + engine::Input::kEnter);
    // The frame the answer reaches the lobby, which stores the sign-in at once.
    const engine::Preferences& prefs = *session.scene()->GetPreferences();
    // Steps one frame at a time and stops on the frame that stores the sign-in, so the delay is
    // counted from there. The limit of 120 frames keeps a sign-in that fails from looping forever.
    for (int frame = 0; frame < 120 && prefs.GetInt(keys::LoginLog.name, 0) != 1; ++frame) session.loop()->RunFrames(1);
    ASSERT_EQ(prefs.GetInt(keys::LoginLog.name, 0), 1);
    ASSERT_TRUE(Services(session).Authenticated());
    // 25 frames, about 0.42 s. The 0.1 s below adds 7, which makes 32 frames or about 0.53 s, so
    // the two checks lie on either side of the half second.
    RunSeconds(session, 0.4);
    EXPECT_FALSE(session.profile()->IsRemovedAds()) << "not before half a second";
    EXPECT_FALSE(ads->IsRemovedAds());
    RunSeconds(session, 0.1);
    EXPECT_TRUE(session.profile()->IsRemovedAds());
    EXPECT_TRUE(ads->IsRemovedAds());
    const engine::SceneObject* adButton = session.scene()->Root().FindInDescendants("objStoreAdButton");
    ASSERT_NE(adButton, nullptr);
    // The button is hidden by a scale of zero, so its active switch would not show the change.
    EXPECT_EQ(adButton->localScale().x, 0.0f) << "the gold popup's ad button goes with the flag";
}

TEST_F(GameServicesTest, ClearsReportTheirMilestoneTheHighestBurstTierAndTheStageBoard) {
    // Declared before the session, which holds a pointer to it: locals are destroyed in reverse
    // order, so it outlives the session.
    RecordingServices recording;
    PlaySessionOptions options = Options(folder.Path() / "a", SessionStart::Stage, 10);
    options.gameServices.provider = &recording;
    PlaySession session;
    Start(session, options);
    RunSeconds(session, 4.0);
    GameMaster& game = *session.gameMaster();
    engine::Preferences& prefs = *session.scene()->GetPreferences();

    // The stored total plus this play's count crosses 500, and the list below holds a single fruit
    // entry for that clear.
    prefs.SetInt(keys::TotalRescueStar.name, 90);
    game.rescueStarCount = 510;  // 90 -> 600
    game.GameClear();
    // Adds nothing, so the total stays at 600. The 500 tier is reported again all the same: a
    // clear reports from the total, without remembering what was sent before.
    game.rescueStarCount = 0;
    game.GameClear();  // stage 10 again
    // Comparing whole vectors checks the order as well: the stage milestone comes before the fruit
    // tier at each clear.
    EXPECT_EQ(recording.achievements,
              (std::vector<std::string>{"achievement_10_stage_clear", "achievement_collect_fruits_500",
                                        "achievement_10_stage_clear", "achievement_collect_fruits_500"}));
    EXPECT_EQ(recording.scores, (std::vector<std::string>{"leaderboard_stage_rank=10", "leaderboard_stage_rank=10"}));

    // Signed out, nothing is reported and nothing is queued.
    recording.signedIn = false;
    game.GameClear();
    // Four is two achievements for each of the two signed-in clears, so the third clear added
    // none.
    EXPECT_EQ(recording.achievements.size(), 4u);
    recording.signedIn = true;
    EXPECT_EQ(recording.scores.size(), 2u);
}

TEST_F(GameServicesTest, ARankedBoardOpenedSignedOutSignsInReportsTheRecordThenShowsIt) {
    RecordingServices recording;
    // Set before Start, so the session finds the player signed out from its first frame.
    recording.signedIn = false;
    PlaySessionOptions options = Options(folder.Path() / "a");
    options.gameServices.provider = &recording;
    PlaySession session;
    Start(session, options);
    session.profile()->SetRankScore(RankGameType::Combo, 42);

    Services(session).ShowLeaderBoardRankCombo();
    EXPECT_TRUE(recording.shown.empty());
    ASSERT_TRUE(recording.pendingSignIn);
    // Must come before the callback, because the recorder does not change its own state and the
    // services may ask IsSignedIn while handling the answer.
    recording.signedIn = true;
    // No frame is run afterwards, so the record is reported and the board opened within this one
    // call.
    recording.pendingSignIn(true);
    EXPECT_EQ(recording.scores, (std::vector<std::string>{"leaderboard_combo_rank=42"}));
    EXPECT_EQ(recording.shown, (std::vector<std::string>{"leaderboard_combo_rank"}));
}

TEST_F(GameServicesTest, ABoardShowsItsBestEntriesAndThePlayersRank) {
    PlaySession session;
    Start(session, Options(folder.Path() / "a"));
    SignIn(session, "Ann");
    Services(session).AddScoreToLeaderBoardStage(12);
    Services(session).AddScoreToLeaderBoardStage(9);  // the best stays
    RunSeconds(session, 1.0);
    Services(session).ShowLeaderBoardStage();
    ASSERT_TRUE(Screens(session).IsActivedLeaderboardPopup());
    // A row reads rank, name, score. One row with 12 shows that the 9 neither replaced the score
    // nor added a second entry.
    EXPECT_EQ(Screens(session).ShownRows(), (std::vector<std::string>{"1 Ann 12"}));

    Services(session).ShowAchievements();
    EXPECT_TRUE(Screens(session).IsActivedAchievementsPopup());
}

TEST_F(GameServicesTest, ASaveOnOneDataFolderLoadsOnAnotherThroughTheCloudFolder) {
    PlaySession first;
    Start(first, Options(folder.Path() / "a"));
    SignIn(first, "Ann");
    // Stage first, then stars. The two stages get different counts, so a load that mixed them up
    // would be noticed.
    first.profile()->RecordStageResult(1, 3);
    first.profile()->RecordStageResult(2, 2);
    Menu(first).ShowSaveQuestionPopup();
    Menu(first).OnClickedSaveGameButton();
    RunSeconds(first, 2.0);
    EXPECT_FALSE(IsBlocked(first)) << "the blocker goes when the save answers";
    // The commit's own time, in local time (UTC + 2 h).
    EXPECT_EQ(first.scene()->GetPreferences()->GetString(keys::LastSaveDay.name), "2026-12-25");
    EXPECT_EQ(first.scene()->GetPreferences()->GetString(keys::LastSaveTime.name), "14:00");
    // The tests below write their own slots under this same file name, so a change of name has to
    // be made there too.
    ASSERT_TRUE(fs::exists(cloud / "autosave.save"));

    PlaySession second;
    // A new data folder has its own account store, so the name is asked for again, as SignIn
    // needs.
    Start(second, Options(folder.Path() / "b"));
    SignIn(second, "Ann");
    // Shows that this folder starts without the stars, so the ones found after the load can have
    // come only from the cloud.
    EXPECT_EQ(second.profile()->StageStars(1), 0);
    Menu(second).ShowLoadQuestionPopup();
    Menu(second).OnClickedLoadGameButton();
    RunSeconds(second, 2.0);
    EXPECT_FALSE(IsBlocked(second));
    EXPECT_EQ(second.profile()->StageStars(1), 3);
    EXPECT_EQ(second.profile()->StageStars(2), 2);
}

TEST_F(GameServicesTest, ANeverWrittenSlotChangesNothingAndADamagedOneFailsWithoutChangingAnything) {
    PlaySession session;
    Start(session, Options(folder.Path() / "a"));
    SignIn(session, "Ann");
    // Two stars on stage 1 is the progress that both failed and empty loads must leave alone.
    session.profile()->RecordStageResult(1, 2);

    Menu(session).ShowLoadQuestionPopup();
    Menu(session).OnClickedLoadGameButton();
    RunSeconds(session, 2.0);
    EXPECT_EQ(session.profile()->StageStars(1), 2);
    EXPECT_FALSE(IsBlocked(session));
    EXPECT_FALSE(session.profile()->IsActivedErrorPopup()) << "a slot never written still finishes";

    // Nothing has been saved in this test, so the cloud folder may not exist yet.
    fs::create_directories(cloud);
    // The object lacks its closing brace, so it cannot be parsed. The unnamed stream closes at the
    // end of the statement, which puts the text on disk before the load reads it.
    std::ofstream(cloud / "autosave.save") << R"({"data": 12)";
    Menu(session).ShowLoadQuestionPopup();
    Menu(session).OnClickedLoadGameButton();
    RunSeconds(session, 2.0);
    EXPECT_EQ(session.profile()->StageStars(1), 2);
    EXPECT_FALSE(IsBlocked(session)) << "the blocker goes on failure too";
    EXPECT_TRUE(session.profile()->IsActivedErrorPopup());
}

TEST_F(GameServicesTest, ASlotWhosePayloadTheProgressRecordRefusesFailsWithoutChangingAnything) {
    PlaySession session;
    Start(session, Options(folder.Path() / "a"));
    SignIn(session, "Ann");
    session.profile()->RecordStageResult(1, 2);
    const engine::SceneObject* loaded = Menu(session).Views().popups.textLoadSuccess;
    ASSERT_NE(loaded, nullptr);
    fs::create_directories(cloud);
    // A well-formed slot carrying a payload that is not a progress record (stars outside 0-3; no
    // header at all).
    for (const std::string payload : {"GPv3?0!7?1!3", "hello"}) {
        SCOPED_TRACE(payload);
        // Opening the stream empties the file, so each round replaces the slot of the round
        // before.
        std::ofstream(cloud / "autosave.save")
            << R"({"description":"autosave","modified":1798200000,"data":")" << payload << R"("})";
        Menu(session).ShowLoadQuestionPopup();
        Menu(session).OnClickedLoadGameButton();
        RunSeconds(session, 2.0);
        EXPECT_EQ(session.profile()->StageStars(1), 2);
        // Stage 2 is checked as well because a refusal must be complete: no part of the payload
        // may be applied before the rest is turned down.
        EXPECT_EQ(session.profile()->StageStars(2), 0);
        EXPECT_FALSE(IsBlocked(session));
        EXPECT_TRUE(session.profile()->IsActivedErrorPopup()) << "a refused payload is a failed load";
        EXPECT_FALSE(loaded->activeSelf()) << "and never says the load is done";
        // Closes the popup so that the next round's check sees the popup of its own failure.
        session.profile()->HideErrorPopup();
    }
}

TEST(LocalDayAndTimeTest, TheCommitsUtcTimeIsShownInLocalTimeAcrossTheDayBoundary) {
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(GameServicesManager::LocalDayAndTime(1798200000, 7200), Pair("2026-12-25", "14:00"));
    // 41400 s after the first moment is 23:30 UTC. Two hours more passes midnight and moves the
    // day forward.
    EXPECT_EQ(GameServicesManager::LocalDayAndTime(1798241400, 7200), Pair("2026-12-26", "01:30"));
    // A negative offset can move the day back: 12:00 less 13 hours is 23:00 on the day before.
    EXPECT_EQ(GameServicesManager::LocalDayAndTime(1798200000, int64_t{-13} * 3600), Pair("2026-12-24", "23:00"));
}

}  // namespace
}  // namespace berrova
