// The lobby through the window, as a player uses it with the mouse and the keyboard: the settings
// and the language picked in the settings lasting across restarts of the program (with the terms
// agreement a Korean player ticks once), share putting its text on the clipboard, the exit
// question that Escape asks on the map, and the map
// scrolled by a drag, its glide and the wheel, and brought back by the target button.
//
// Set BERROVA_JOURNEY_FRAMES to a folder to keep a PNG of every checked step there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/window_fixture.h"
#include "engine/scene_object.h"
#include "lobby/lobby_views.h"
#include "lobby/menu_manager.h"
#include "profile/player_info_manager.h"
#include "services/audio_manager.h"
#include "services/fixed_texts.h"
#include "services/text_master.h"
#include "services/title.h"

namespace berrova {
namespace {

using Lang = DataMaster::LanguageType;

class WindowLobbyTest : public testing::WindowFixture {
protected:
    // Boots through the title to the map: the title's touch, and the day's bonus closed if it came.
    void BootToTheMap() {
        WaitForTitleTouch();
        Click("objTitleButton");
        Run(1.5);
        DrawFrame();
        if (Drawn("objDailyRewardPopupFrame")) Click("buttonDailyBonusOk");
        ASSERT_TRUE(RunUntil([this] { return menu().IsActiveMap() && !menu().IsActivedPopup(); }, 5.0));
        Run(0.7);
    }

    // Clicks a button, lets its popup open and draws the frame.
    void Press(const char* button) {
        Click(button);
        Run(0.4);
        DrawFrame();
    }

    // The lobby's captions drawn in the last frame that do not read `lang`'s text; `checked`
    // counts those drawn.
    std::string CaptionsNotIn(Lang lang, int& checked) const {
        const TextMaster texts;
        std::string wrong;
        checked = 0;
        const LobbyViews& views = menu().Views();
        for (const DrawItem& item : app->renderer()->lastItems()) {
            if (item.kind != DrawItem::Kind::Text || item.object == nullptr || item.object->text() == nullptr) continue;
            const std::string& drawn = item.object->text()->text;
            std::optional<std::string> expected;
            for (const auto& [label, code] : views.labels) {
                if (label == item.object) expected = std::string(texts.GetText(code, lang));
            }
            for (const auto& [label, word] : views.fixedLabels) {
                if (label == item.object) expected = std::string(GetFixedText(word, lang));
            }
            if (!expected) continue;
            ++checked;
            if (drawn != *expected) wrong += item.object->name() + " reads \"" + drawn + "\"; ";
        }
        return wrong;
    }

    std::string DrawnPicture(const std::string& object) const {
        const DrawItem* item = DrawnItem(object);
        return item != nullptr && item->object->sprite() != nullptr ? item->object->sprite()->picture.name() : std::string();
    }

    const engine::ScrollView& MapScroll() const { return *menu().Views().map.scrollRect->scrollView(); }
    // Where a stage's slot shows in the window, if it is on the page.
    std::optional<engine::Vec2> SlotInWindow(int stage) const {
        return app->ButtonCentreInWindow("slotStage" + std::to_string(stage));
    }

    void PushWheel(engine::Vec2 at, float notches) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = SDL_GetWindowID(app->window());
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        event.wheel.y = static_cast<Sint32>(notches);
        event.wheel.preciseY = notches;
        event.wheel.mouseX = static_cast<Sint32>(at.x);
        event.wheel.mouseY = static_cast<Sint32>(at.y);
        ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError();
    }
};

TEST_F(WindowLobbyTest, SettingsAndTheLanguagePickedInTheWindowLastAcrossRestarts) {
    StoreReturningPlayer({{1, 1}});
    StartApp(Options(0));
    BootToTheMap();

    // Music and sound off, then Korean from the language choice: every caption changes at once.
    Press("buttonOption");
    Snap("40-settings");
    ASSERT_TRUE(Drawn("objOptionPopupFrame"));
    EXPECT_EQ(DrawnPicture("buttonOptionMusic"), "lobby/switch_on");
    Press("buttonOptionMusic");
    Press("buttonOptionSE");
    DrawFrame();
    EXPECT_EQ(DrawnPicture("buttonOptionMusic"), "lobby/switch_off");
    EXPECT_EQ(DrawnPicture("buttonOptionSE"), "lobby/switch_off");
    Press("buttonOptionLanguage");
    ASSERT_TRUE(Drawn("objOptionLangPopupFrame"));
    Press("buttonLanguage1");
    Snap("41-korean-chosen");
    int checked = 0;
    EXPECT_EQ(CaptionsNotIn(Lang::Korean, checked), "");
    EXPECT_GE(checked, 10) << "the settings, the language choice and the map's captions are drawn";
    Press("buttonLanguageClose");
    Press("buttonOptionClose");
    DrawFrame();
    EXPECT_EQ(CaptionsNotIn(Lang::Korean, checked), "");
    EXPECT_GE(checked, 3) << "the map's own captions";

    // The next start: Korean, so the terms come first; one mark ticked on and off does not go on.
    app.reset();
    StartApp(Options(0));
    ASSERT_TRUE(RunUntil([this] { return scene().Find<Title>() != nullptr; }, 5.0));
    Run(0.5);
    Snap("42-agreement");
    ASSERT_TRUE(Drawn("imageAgreementFrame")) << "a Korean player is asked to agree to the terms";
    Click("buttonAgreement0");
    Click("buttonAgreement0");
    Click("buttonAgreement1");
    Run(1.0);
    DrawFrame();
    EXPECT_TRUE(Drawn("imageAgreementFrame"));
    EXPECT_EQ(app->mainScene(), nullptr) << "nothing loads before both are ticked";
    Click("buttonAgreement0");
    WaitForTitleTouch();
    Snap("43-title-in-korean");
    EXPECT_EQ(HudText("objTouchScreenText"), GetFixedText(FixedText::TouchToStart, Lang::Korean));
    const AudioManager& audio = *app->mainScene()->scene()->Find<AudioManager>();
    EXPECT_FALSE(audio.IsMusicOn());
    EXPECT_FALSE(audio.IsSEOn());
    BootToTheMap();
    DrawFrame();
    EXPECT_EQ(CaptionsNotIn(Lang::Korean, checked), "");
    Press("buttonOption");
    EXPECT_EQ(DrawnPicture("buttonOptionMusic"), "lobby/switch_off");
    EXPECT_EQ(DrawnPicture("buttonOptionSE"), "lobby/switch_off");

    // Asked once: the start after that goes straight to loading.
    app.reset();
    StartApp(Options(0));
    ASSERT_TRUE(RunUntil([this] { return scene().Find<Title>() != nullptr; }, 5.0));
    Run(0.5);
    DrawFrame();
    EXPECT_FALSE(Drawn("imageAgreementFrame"));
    WaitForTitleTouch();
}

TEST_F(WindowLobbyTest, ShareCopiesItsTextToTheClipboardAndSaysSo) {
    StoreReturningPlayer({});
    StartApp(Options(0));
    BootToTheMap();
    SDL_SetClipboardText("");
    Press("buttonShare");
    Snap("44-shared");
    EXPECT_TRUE(Drawn("objFacebookSharePopupFrame")) << "the player is told where the text went";
    char* clipboard = SDL_GetClipboardText();
    ASSERT_NE(clipboard, nullptr);
    const std::string copied = clipboard;
    SDL_free(clipboard);
    EXPECT_EQ(copied, std::string(GetFixedText(FixedText::ShareText, Lang::English)) + "\n " +
                          menu().Views().links.storePage);
    Press("buttonShareOk");
    DrawFrame();
    EXPECT_FALSE(Drawn("objFacebookSharePopupFrame"));
}

TEST_F(WindowLobbyTest, EscapeOnTheMapAsksWhetherToQuitAndConfirmClosesTheWindow) {
    StoreReturningPlayer({});
    StartApp(Options(0));
    BootToTheMap();
    PushKey(SDLK_ESCAPE);
    Run(0.6);
    Snap("48-exit-question");
    ASSERT_TRUE(Drawn("objExitGamePopupFrame"));
    Click("buttonExitCancel");
    Run(0.6);
    DrawFrame();
    EXPECT_FALSE(Drawn("objExitGamePopupFrame"));
    PushKey(SDLK_ESCAPE);
    Run(0.6);
    const std::optional<engine::Vec2> confirm = app->ButtonCentreInWindow("buttonExitGame");
    ASSERT_TRUE(confirm);
    PushMouse(SDL_MOUSEBUTTONDOWN, *confirm);
    Frame();
    PushMouse(SDL_MOUSEBUTTONUP, *confirm);
    int frames = 0;
    while (frames < 10 && app->RunOneFrame(kFrame, false)) ++frames;
    EXPECT_LT(frames, 10) << "Confirm ends the program";
}

TEST_F(WindowLobbyTest, TheMapFollowsADragGlidesOnTurnsWithTheWheelAndComesBackToTheOpenStage) {
    StoreReturningPlayer({});
    StartApp(Options(0));
    BootToTheMap();
    ASSERT_EQ(menu().lastStage, 1);
    const std::optional<engine::Vec2> first = SlotInWindow(5);
    ASSERT_TRUE(first) << "stage 5 shows on the first screen of the map";
    EXPECT_FLOAT_EQ(MapScroll().normalizedPosition(), 1.0f);

    // A drag that starts on a slot moves the map and opens nothing; the map glides on after it.
    const engine::Vec2 from = *first;
    PushMouse(SDL_MOUSEBUTTONDOWN, from);
    Frame();
    for (int step = 1; step <= 10; ++step) {
        PushMouse(SDL_MOUSEMOTION, {from.x, from.y - 40.0f * static_cast<float>(step)});
        Frame();
    }
    const float dragged = MapScroll().normalizedPosition();
    PushMouse(SDL_MOUSEBUTTONUP, {from.x, from.y - 400.0f});
    Frame();
    EXPECT_LT(dragged, 1.0f) << "the content follows the mouse";
    Run(1.0);
    Snap("45-map-dragged");
    EXPECT_FALSE(Drawn("objInfoPopupFrame")) << "a drag is not a tap";
    EXPECT_LT(MapScroll().normalizedPosition(), dragged) << "it glides on after the lift";
    const std::optional<engine::Vec2> moved = SlotInWindow(5);
    if (moved) {
        EXPECT_LT(moved->y, from.y - 380.0f) << "the slot went up with the drag";
    }

    // The wheel turned towards the user moves on down the map, by the page.
    const float beforeWheel = MapScroll().normalizedPosition();
    for (int turn = 0; turn < 40; ++turn) {
        PushWheel({360.0f, 640.0f}, -3.0f);
        Frame();
    }
    Run(1.0);
    Snap("46-map-wheeled");
    EXPECT_LT(MapScroll().normalizedPosition(), beforeWheel);
    EXPECT_GE(menu().scrollIndex, 1) << "the wheel reached a later page of slots";
    EXPECT_FALSE(SlotInWindow(1)) << "stage 1 is far above";

    // The target button goes back to the open stage.
    Press("buttonFocus");
    Run(0.5);
    Snap("47-map-focused");
    EXPECT_EQ(menu().scrollIndex, 0);
    EXPECT_FLOAT_EQ(MapScroll().normalizedPosition(), 1.0f);
    EXPECT_TRUE(Drawn("currentStepEffect"));
    ASSERT_TRUE(SlotInWindow(1));
}

}  // namespace
}  // namespace berrova
