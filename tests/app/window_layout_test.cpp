// What the window shows stays apart where two things show at once: the welcome gift's note and
// stage 1's information on a first start, the house banner and the map's top row, the chosen
// item's caption and the shuffle gauge in every language, and the map's end at the last stage;
// and words stay on what carries them: the ranked modes' names in their rows, the time lesson's
// note on its plate, in every language; the time lesson's focus box round the time counter.
//
// Set BERROVA_JOURNEY_FRAMES to a folder to keep a PNG of every checked step there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/surface_pixels.h"
#include "app/window_fixture.h"
#include "definitions/data_master.h"
#include "services/text_master.h"

namespace berrova {
namespace {

using Lang = DataMaster::LanguageType;

class WindowLayoutTest : public testing::WindowFixture {
protected:
    // Runs `check` on a fresh start of `options` in each of the fifteen languages.
    void InEveryLanguage(const AppOptions& options, const std::function<void(Lang)>& check) {
        for (int lang = 0; lang < ToInt(Lang::End); ++lang) {
            SCOPED_TRACE(lang);
            AppOptions own = options;
            own.language = static_cast<Lang>(lang);
            StartApp(own);
            check(static_cast<Lang>(lang));
            app.reset();
        }
    }
    // The title's touch, and the day's bonus closed if it came: the map.
    void PassTheTitle() {
        WaitForTitleTouch();
        Click("objTitleButton");
        Run(1.5);
        DrawFrame();
        if (Drawn("objDailyRewardPopupFrame")) Click("buttonDailyBonusOk");
        Run(0.7);
    }
    // The index of an object's item in the last frame's drawing order, or -1.
    int DrawIndex(const std::string& object) const {
        const auto& items = app->renderer()->lastItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].object != nullptr && items[i].object->name() == object) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(WindowLayoutTest, TheWelcomeGiftOfAFirstStartStandsClearOfStageOnesInformation) {
    StartApp(Options(0));
    WaitForTitleTouch();
    Click("objTitleButton");
    Run(1.5);
    Snap("layout-welcome-gift");
    const DrawItem* gift = DrawnItem("objWelcomeGift");
    const DrawItem* info = DrawnItem("objInfoPopupFrame");
    ASSERT_NE(gift, nullptr) << "a first start shows the welcome gift";
    ASSERT_NE(info, nullptr) << "and stage 1's information";
    EXPECT_FALSE(BoxOf(*gift).Overlaps(BoxOf(*info))) << "the gift's note lies over the information";
    EXPECT_LE(BoxOf(*gift).bottom, 1280.0f) << "the note runs off the screen";
}

TEST_F(WindowLayoutTest, TheHouseBannerLiesOverTheMapsTopBarAndUnderItsButtons) {
    StoreReturningPlayer({{1, 3}});
    AppOptions options = Options(0);
    options.ads = AdsMode::House;
    StartApp(options);
    PassTheTitle();
    Run(0.3);
    Snap("layout-banner");
    const int banner = DrawIndex("imageHouseBannerLogo");
    ASSERT_GE(banner, 0) << "the banner shows on the map";
    EXPECT_EQ(DrawIndex("imageHouseBannerBack"), -1) << "the banner's background is clear";
    EXPECT_LT(DrawIndex("imageMapTopBar"), banner) << "the map's top bar darkens the banner";
    for (const char* button : {"buttonTip", "buttonOpenSelectSkin", "buttonStarReward", "buttonOption"}) {
        const int drawn = DrawIndex(button);
        ASSERT_GE(drawn, 0) << button;
        EXPECT_GT(drawn, banner) << "the banner covers " << button;
    }
}

TEST_F(WindowLayoutTest, TheChosenItemsCaptionStaysClearOfTheShuffleGaugeInEveryLanguage) {
    AppOptions options = Options(3);
    options.items = 3;
    InEveryLanguage(options, [this](Lang lang) {
        WaitPlayable();
        int checked = 0;
        for (const char* item : {"buttonItemHammer", "buttonItemPallette", "buttonItemBomb", "buttonItemBombM"}) {
            Click(item);
            Run(0.3);
            DrawFrame();
            const DrawItem* caption = DrawnItem("imageItemText");
            const DrawItem* gauge = DrawnItem("imageShuffleGaugeBack");
            ASSERT_NE(caption, nullptr) << item;
            ASSERT_NE(gauge, nullptr);
            EXPECT_FALSE(BoxOf(*caption).Overlaps(BoxOf(*gauge))) << item << " caption runs into the shuffle gauge";
            EXPECT_GE(BoxOf(*caption).left, 0.0f) << item;
            ++checked;
        }
        if (lang == Lang::Russian) Snap("layout-item-caption-ru");
        EXPECT_EQ(checked, 4);
    });
}

TEST_F(WindowLayoutTest, TheMapsEndShowsNoPathPastTheLastStage) {
    StoreReturningPlayer({{1, 3}});
    StartApp(Options(0));
    PassTheTitle();
    menu().InitScrollSlotPos(DataMaster::stageCount);
    Run(0.2);
    Snap("layout-map-end");
    float lowestSlot = -1.0f;
    float lowestPathTop = -1.0f;
    int slots = 0;
    for (const DrawItem& item : app->renderer()->lastItems()) {
        if (item.object == nullptr) continue;
        const std::string& name = item.object->name();
        if (name == "imageBackground" && item.object->parent() != nullptr &&
            item.object->parent()->name().rfind("slotStage", 0) == 0) {
            lowestSlot = std::max(lowestSlot, BoxOf(item).bottom);
            ++slots;
        } else if (name.rfind("imageMapPath", 0) == 0) {
            lowestPathTop = std::max(lowestPathTop, BoxOf(item).top);
        }
    }
    ASSERT_GT(slots, 0) << "the last stages show";
    EXPECT_LT(lowestPathTop, lowestSlot) << "a stretch of path runs on below the last stage";
}

TEST_F(WindowLayoutTest, TheRankedModesNamesStayInsideTheirRowsInEveryLanguage) {
    std::vector<std::pair<int, int>> stars;
    for (int stage = 1; stage <= 15; ++stage) stars.push_back({stage, 3});
    StoreReturningPlayer(stars);
    AppOptions options = Options(0);
    InEveryLanguage(options, [this](Lang lang) {
        PassTheTitle();
        Click("objRankModeButton");
        Run(0.5);
        DrawFrame();
        if (lang == Lang::German) Snap("layout-rank-modes-de");
        int rows = 0;
        for (const DrawItem& title : app->renderer()->lastItems()) {
            if (title.object == nullptr || title.object->name() != "imageRankTitle") continue;
            const DrawItem* row = DrawnItem(title.object->parent()->name());
            ASSERT_NE(row, nullptr);
            const ScreenBox inner = BoxOf(*row);
            const ScreenBox name = BoxOf(title);
            // The row's rounded rim takes about a tenth of its height on each side.
            const float rim = 0.1f * (inner.bottom - inner.top);
            EXPECT_GE(name.left, inner.left + rim) << title.object->parent()->name() << " runs over the row's left rim";
            EXPECT_LE(name.right, inner.right - rim) << title.object->parent()->name();
            ++rows;
        }
        EXPECT_EQ(rows, 7);
    });
}

TEST_F(WindowLayoutTest, TheTimeLessonsNoteKeepsItsWordsOnItsPlateInEveryLanguage) {
    AppOptions options = Options(49);
    InEveryLanguage(options, [this](Lang lang) {
        // The lesson opens after the mission card; its note slides in with the focus box.
        for (int tries = 0; tries < 40 && !Drawn("textNewItemText"); ++tries) {
            Run(0.25);
            DrawFrame();
        }
        ASSERT_TRUE(Drawn("textNewItemText")) << "stage 49's lesson shows no note";
        Run(0.5);
        DrawFrame();
        const DrawItem* plate = DrawnItem("imageNewItemPopup");
        ASSERT_NE(plate, nullptr);
        const ScreenBox box = BoxOf(*plate);
        const std::string shot = (dir / "note.png").string();
        ASSERT_TRUE(app->SaveScreenshot(shot));
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(frame, nullptr);
        // The words are light on the dark plate and on the dimmed field: their rows of light ink,
        // across the plate's width, keep clear of its rim.
        const int left = static_cast<int>(box.left) + 20, right = static_cast<int>(box.right) - 20;
        const int top = static_cast<int>(box.top), bottom = static_cast<int>(box.bottom);
        int first = -1, last = -1;
        for (int y = std::max(0, top - 40); y < std::min(frame->h, bottom + 40); ++y) {
            const Uint32* row = PixelRow(*frame, y);
            int light = 0;
            for (int x = std::max(0, left); x < std::min(frame->w, right); ++x) {
                Uint8 r = 0, g = 0, b = 0, a = 0;
                SDL_GetRGBA(row[x], frame->format, &r, &g, &b, &a);
                if (r > 235 && g > 225 && b > 190) ++light;
            }
            if (light < 3) continue;
            if (first < 0) first = y;
            last = y;
        }
        SDL_FreeSurface(frame);
        constexpr int kRim = 14;
        ASSERT_GE(first, 0) << "no words on the plate";
        EXPECT_GE(first, top + kRim) << "the note's words run over the plate's top";
        EXPECT_LE(last, bottom - kRim) << "the note's words run over the plate's bottom";
        if (lang == Lang::Russian) Snap("layout-time-note-ru");
    });
}

// The time lesson's focus box goes round the time counter, where the top panel has it, and leaves
// the stage number above the counter readable.
TEST_F(WindowLayoutTest, TheTimeLessonsFocusBoxFramesTheTimeCounterAndLeavesTheStageNumberClear) {
    StartApp(Options(49));
    for (int tries = 0; tries < 40 && !Drawn("transTutorialFocusBox"); ++tries) {
        Run(0.25);
        DrawFrame();
    }
    ASSERT_TRUE(Drawn("transTutorialFocusBox")) << "stage 49's lesson shows no focus box";
    const DrawItem* focus = DrawnItem("transTutorialFocusBox");
    const DrawItem* counter = DrawnItem("objLimitTime");
    ASSERT_NE(focus, nullptr);
    ASSERT_NE(counter, nullptr);
    const ScreenBox box = BoxOf(*focus);
    const ScreenBox plate = BoxOf(*counter);
    EXPECT_LE(box.left, plate.left);
    EXPECT_GE(box.right, plate.right);
    EXPECT_LE(box.top, plate.top);
    EXPECT_GE(box.bottom, plate.bottom);
    // The counter's plate meets the number's line box, which reaches the font's descent below
    // the digits: the box may come up to that, but not over the digits or the caption above.
    bool numberSeen = false;
    for (const auto& [object, glyphs] : DrawnTexts()) {
        if (object == nullptr) continue;
        if (object->name() == "textMissionCaption") {
            EXPECT_FALSE(box.Overlaps(glyphs)) << "the focus box covers the Level caption";
        } else if (object->name() == "textMission") {
            numberSeen = true;
            EXPECT_GT(box.top, (glyphs.top + glyphs.bottom) * 0.5f) << "the focus box covers the stage number";
        }
    }
    EXPECT_TRUE(numberSeen) << "the stage number is not drawn";
    Snap("layout-time-focus-box");
}

TEST_F(WindowLayoutTest, TheRankedResultsTitleStaysClearOfItsCornerButtonsInEveryLanguage) {
    AppOptions options = Options(9903);
    InEveryLanguage(options, [this](Lang lang) {
        WaitPlayable();
        for (int mode = 0; mode <= ToInt(DataMaster::RankGameType::TimeDrop); ++mode) {
            SCOPED_TRACE(mode);
            const auto type = static_cast<DataMaster::RankGameType>(mode);
            ui()->ShowRankStageClearUI(type, false, 100, 200);
            Run(0.6);
            DrawFrame();
            const DrawItem* title = DrawnItem("imageRankModeClearTitle");
            const DrawItem* board = DrawnItem("buttonShowMyRank");
            ASSERT_NE(title, nullptr);
            ASSERT_NE(board, nullptr);
            EXPECT_FALSE(BoxOf(*title).Overlaps(BoxOf(*board))) << "the result's title runs into the board button";
            ui()->ShowRankBoardUI(type, {120, 80}, 80);
            Run(0.3);
            DrawFrame();
            const DrawItem* boardTitle = DrawnItem("imageRankBoardTitle");
            const DrawItem* close = DrawnItem("buttonRankBoardClose");
            ASSERT_NE(boardTitle, nullptr);
            ASSERT_NE(close, nullptr);
            EXPECT_FALSE(BoxOf(*boardTitle).Overlaps(BoxOf(*close))) << "the board's title runs into its close tab";
            ui()->HideRankBoardUI();
            ui()->HideRankStageClearUI();
        }
        if (lang == Lang::German) {
            ui()->ShowRankStageClearUI(DataMaster::RankGameType::TurnScore, false, 100, 200);
            Run(0.6);
            Snap("layout-ranked-result-de");
        }
    });
}

TEST_F(WindowLayoutTest, TheMapsBottomCaptionsKeepAGapBetweenThemInEveryLanguage) {
    std::vector<std::pair<int, int>> stars;
    for (int stage = 1; stage <= 15; ++stage) stars.push_back({stage, 3});
    StoreReturningPlayer(stars);  // past stage 10, so the ranked modes' button shows too
    InEveryLanguage(Options(0), [this](Lang lang) {
        PassTheTitle();
        DrawFrame();
        if (lang == Lang::Russian) Snap("layout-map-bottom-ru");
        std::vector<ScreenBox> captions;
        for (const auto& [object, glyphs] : DrawnTexts()) {
            if (object == nullptr) continue;
            for (const char* name : {"textMoreGameMain", "textShare", "textMenuAdFree", "textRankMode"}) {
                if (object->name() == name) captions.push_back(glyphs);
            }
        }
        ASSERT_EQ(captions.size(), 4u);
        std::sort(captions.begin(), captions.end(), [](const ScreenBox& a, const ScreenBox& b) { return a.left < b.left; });
        EXPECT_GE(captions.front().left, 0.0f) << "the first caption runs off the screen";
        for (std::size_t i = 1; i < captions.size(); ++i) {
            EXPECT_GE(captions[i].left - captions[i - 1].right, 14.0f) << "captions " << i - 1 << " and " << i << " run together";
        }
    });
}

}  // namespace
}  // namespace berrova
