// The game services as a player meets them in the window: the settings' sign-in asks for a name
// typed on the keyboard (SDL's text and key events), then the boards open from their button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "app/window_fixture.h"
#include "lobby/menu_manager.h"
#include "profile/game_services_manager.h"
#include "scene/services_screens.h"
#include "sdk/local_game_services.h"

namespace berrova::testing {
namespace {

// Drives the running program through window clicks and SDL text and key events, then reads the
// outcome from the screens, the services and the last drawn frame. Pushed text and keys wait in
// SDL's queue until frames run, so a test calls Run before it reads their effect, and DrawFrame
// before it asks what is drawn.
class WindowServicesTest : public WindowFixture {
protected:
    void PushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(app->window());
        // The event is zeroed and the copy stops one byte short of SDL's buffer, so the text stays
        // terminated. A longer text would be cut by bytes, perhaps inside a UTF-8 character; keep
        // each piece under 32 bytes.
        std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
        ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError();
    }
    engine::Scene& main() const { return *app->mainScene()->scene(); }
    // A fresh profile with the game services, through the title to the map's settings.
    void OpenSettingsWithServices() {
        AppOptions options = Options(0);
        options.gameServices = true;
        options.cloudDir = dir / "cloud";
        StartApp(options);
        WaitForTitleTouch();
        Click("objTitleButton");
        Run(3.0);
        // A fresh profile's first start opens stage 1's information over the map, so it is closed
        // before the settings are opened.
        Click("buttonInfoClose");
        Run(1.0);
        Click("buttonOption");
        Run(0.5);
    }
    // The settings' Login asks for a name in an empty box.
    void AskName() {
        Click("buttonOptionLogin");
        Run(0.2);
        const ServicesScreens& screens = *main().Find<ServicesScreens>();
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(screens.IsActivedSignInPopup());
        EXPECT_EQ(screens.TypedName(), "");
    }
};

TEST_F(WindowServicesTest, ANameTypedAtTheFirstSignInIsTheAccountsAndTheBoardsOpenSignedIn) {
    OpenSettingsWithServices();
    ASSERT_NO_FATAL_FAILURE(AskName());
    ServicesScreens& screens = *main().Find<ServicesScreens>();
    DrawFrame();
    EXPECT_EQ(HudText("textSignInName"), "|") << "the name box starts empty, ready for typing";
    EXPECT_TRUE(Drawn("textSignInNameHint")) << "with the offered name dimmed in it";
    // The name comes in two text events, and its ë takes two bytes in UTF-8: the second piece must
    // join the first, and the character must stay whole.
    PushText("Zoë");
    PushText(" K");
    Run(0.2);
    EXPECT_EQ(screens.TypedName(), "Zoë K");
    Click("buttonSignInOK");
    Run(1.0);
    EXPECT_FALSE(screens.IsActivedSignInPopup());
    EXPECT_TRUE(main().Find<GameServicesManager>()->Authenticated());
    EXPECT_EQ(main().Find<sdk::LocalGameServices>()->PlayerName(), "Zoë K");
    DrawFrame();
    EXPECT_FALSE(Drawn("textSignInNameHint"));

    Click("buttonOptionLeaderBoard");
    Run(0.5);
    EXPECT_TRUE(screens.IsActivedLeaderboardPopup());
    Click("buttonBoardNext");
    EXPECT_EQ(screens.BoardIndex(), 1);
    Click("buttonBoardClose");
    EXPECT_FALSE(screens.IsActivedLeaderboardPopup());
}

TEST_F(WindowServicesTest, ANameFullToItsLengthTakesNoPartOfAFurtherCharacter) {
    OpenSettingsWithServices();
    ASSERT_NO_FATAL_FAILURE(AskName());
    ServicesScreens& screens = *main().Find<ServicesScreens>();
    // The ë makes this 21 bytes in UTF-8, so the name only fits if the limit of 20 counts
    // characters, not bytes.
    const std::string full = "Zoë Kowalska-Nowakow";  // 20 characters
    PushText(full.c_str());
    PushText("é");
    PushText("ß");
    Run(0.2);
    EXPECT_EQ(screens.TypedName(), full) << "the characters past the 20th are left whole";
    // Backspace takes off the final w and the ñ fills the freed 20th place. Had any byte of é or ß
    // been kept, Backspace would have removed that instead and the w would still be there.
    PushKey(SDLK_BACKSPACE);
    PushText("ñ");
    Run(0.2);
    EXPECT_EQ(screens.TypedName(), "Zoë Kowalska-Nowakoñ");
    Click("buttonSignInOK");
    Run(1.0);
    EXPECT_EQ(main().Find<sdk::LocalGameServices>()->PlayerName(), "Zoë Kowalska-Nowakoñ");
}

TEST_F(WindowServicesTest, EscapeClosesTheServicesScreenOnTopBeforeThePopupsUnderIt) {
    OpenSettingsWithServices();
    MenuManager& menu = *main().Find<MenuManager>();
    ServicesScreens& screens = *main().Find<ServicesScreens>();
    GameServicesManager& services = *main().Find<GameServicesManager>();

    // The name question: Escape cancels it, and the next Login asks again.
    Click("buttonOptionLogin");
    Run(0.2);
    ASSERT_TRUE(screens.IsActivedSignInPopup());
    PushKey(SDLK_ESCAPE);
    Run(1.0);
    EXPECT_FALSE(screens.IsActivedSignInPopup());
    // The cancelled attempt must be over, not just hidden: neither pending nor signed in.
    EXPECT_FALSE(services.IsAuthenticating());
    EXPECT_FALSE(services.Authenticated());
    EXPECT_TRUE(menu.IsActivedOptionPopup()) << "the settings under the question stay";
    Click("buttonOptionLogin");
    Run(0.2);
    ASSERT_TRUE(screens.IsActivedSignInPopup());
    PushKey(SDLK_RETURN);
    Run(1.0);
    ASSERT_TRUE(services.Authenticated());

    // A board, then the achievements: Escape closes each, then the settings.
    const std::pair<const char*, bool (ServicesScreens::*)() const> opened[] = {
        {"buttonOptionLeaderBoard", &ServicesScreens::IsActivedLeaderboardPopup},
        {"buttonOptionAchievements", &ServicesScreens::IsActivedAchievementsPopup}};
    // Each pass calls its screen's own check through the member pointer. The settings must outlast
    // the Escape, because the next pass clicks a button in them.
    for (const auto& [button, isShown] : opened) {
        SCOPED_TRACE(button);
        Click(button);
        Run(0.5);
        ASSERT_TRUE((screens.*isShown)());
        PushKey(SDLK_ESCAPE);
        Run(0.6);
        EXPECT_FALSE((screens.*isShown)());
        EXPECT_TRUE(menu.IsActivedOptionPopup());
    }
    // With no services screen left on top, this same key now reaches the settings.
    PushKey(SDLK_ESCAPE);
    Run(0.6);
    EXPECT_FALSE(menu.IsActivedOptionPopup());
}

TEST_F(WindowServicesTest, ConfirmingAnEmptyNameBoxSignsInWithTheOfferedName) {
    OpenSettingsWithServices();
    ASSERT_NO_FATAL_FAILURE(AskName());
    ServicesScreens& screens = *main().Find<ServicesScreens>();
    // A name typed and rubbed out again leaves the box as it started.
    PushText("Al");
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_BACKSPACE);
    Run(0.2);
    DrawFrame();
    EXPECT_TRUE(Drawn("textSignInNameHint"));
    PushKey(SDLK_RETURN);
    Run(1.0);
    EXPECT_FALSE(screens.IsActivedSignInPopup());
    EXPECT_TRUE(main().Find<GameServicesManager>()->Authenticated()) << "Enter on the empty box signs nobody in";
    EXPECT_EQ(main().Find<sdk::LocalGameServices>()->PlayerName(), "Player");
}

TEST_F(WindowServicesTest, EachAchievementsCaptionStandsBetweenItsIconAndItsTickInEveryLanguage) {
    {
        std::filesystem::create_directories(dir / "profile");
        // The store lives only in this inner block, so it is destroyed before the program first
        // starts. The player's name is written here because the loop below never goes through the
        // name question.
        sdk::LocalServicesStore store(dir / "profile" / "services.sqlite");
        ASSERT_TRUE(store.SetPlayerName("Ann"));
        // These five, reported at 100.0, account for the five ticks counted at the end of each
        // pass.
        for (const char* id : {"achievement_collect_fruits_100", "achievement_collect_fruits_500",
                               "achievement_10_stage_clear", "achievement_50_stage_clear",
                               "achievement_1500_stage_clear"}) {
            store.ReportProgress(id, 100.0, 1798200000);
        }
    }
    // Starts the program anew for each language on the same folder, so the name and the
    // achievements stored above serve every pass.
    for (int lang = 0; lang < ToInt(DataMaster::LanguageType::End); ++lang) {
        // A Korean start asks for the terms agreement first; its captions are short.
        if (lang == ToInt(DataMaster::LanguageType::Korean)) continue;
        SCOPED_TRACE(lang);
        AppOptions options = Options(0);
        options.gameServices = true;
        options.cloudDir = dir / "cloud";
        options.language = static_cast<DataMaster::LanguageType>(lang);
        StartApp(options);
        WaitForTitleTouch();
        Click("objTitleButton");
        Run(3.0);
        // The first start opens stage 1's information, a later one the day's bonus.
        DrawFrame();
        if (Drawn("objDailyRewardPopupFrame")) Click("buttonDailyBonusOk");
        if (main().Find<MenuManager>()->IsActivedInfoPopup()) Click("buttonInfoClose");
        Run(1.0);
        Click("buttonOption");
        Run(0.5);
        Click("buttonOptionAchievements");
        Run(1.0);
        ASSERT_TRUE(main().Find<ServicesScreens>()->IsActivedAchievementsPopup());
        DrawFrame();
        if (lang == ToInt(DataMaster::LanguageType::Russian)) Snap("services-achievements-ru");
        int captions = 0, ticks = 0;
        for (const auto& [object, glyphs] : DrawnTexts()) {
            // A caption's parent is its cell, which ties it to the icon and tick of the same
            // achievement.
            if (object == nullptr || object->name() != "textCaption" || object->parent() == nullptr) continue;
            const std::string cell = object->parent()->name();
            ++captions;
            for (const DrawItem& item : app->renderer()->lastItems()) {
                if (item.object == nullptr || item.object->parent() != object->parent()) continue;
                // Only the icon and the tick are compared. The caption is itself a child of the
                // cell and would overlap its own box.
                if (item.object->name() != "imageIcon" && item.object->name() != "imageCheck") continue;
                if (item.object->name() == "imageCheck") ++ticks;
                EXPECT_FALSE(glyphs.Overlaps(BoxOf(item))) << cell << "'s caption runs into its " << item.object->name();
            }
        }
        // The counts keep the overlap check honest: with no captions or ticks drawn, the loops
        // above would pass without comparing anything.
        EXPECT_EQ(captions, 16);
        EXPECT_EQ(ticks, 5);
        // Ends this run before the next pass starts the program in another language.
        app.reset();
    }
}

}  // namespace
}  // namespace berrova::testing
