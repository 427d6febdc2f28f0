#pragma once
// The scene objects the lobby shows its state on, set with the scene. Any of them may be null; an
// operation that would touch a missing one does nothing to it.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "hud/hud_elements.h"
#include "hud/hud_pictures.h"
#include "services/fixed_texts.h"
#include "services/text_code.h"

namespace berrova {

namespace engine {
class SceneObject;
}

class SlotStage;

using LobbyObject = engine::SceneObject*;

// The lobby and play share the scene: one group of objects shows, the other hides.
struct LobbyPanels {
    LobbyObject objMenuTitleUI = nullptr;  // the title screen
    LobbyObject objMenuStageUI = nullptr;  // the stage map
    LobbyObject objMainMenuUI = nullptr;   // the whole lobby
    std::vector<LobbyObject> objMainGame;  // the play field's objects
    LobbyObject objMainGameUI = nullptr;   // the play HUD
};

struct TitleScreenViews {
    LobbyObject objLoadBar = nullptr;
    LobbyObject imageLoadBar = nullptr;        // carries an Image filled 0 ... 1
    LobbyObject objTouchScreenText = nullptr;  // "touch the screen"; its Animator pulses while it waits
    LobbyObject objTitleButton = nullptr;      // the full-screen button
    std::string idleState = "Pulse";
    std::string pressState = "Press";
    LobbyObject imageTitleBg = nullptr;
};

struct BlockerViews {
    LobbyObject objTouchBlockInvisible = nullptr;  // swallows every press during a change
    LobbyObject objTouchBlockBlack = nullptr;      // dark, while a cloud operation runs
    LobbyObject objAllBlackFrame = nullptr;        // the fade; its Animator plays the two states
    std::string fadeInState = "AllBlack";
    std::string fadeOutState = "AllBlack_Re";
};

struct MapViews {
    LobbyObject scrollRect = nullptr;               // carries the map's ScrollView
    LobbyObject scrollContentRectTrans = nullptr;   // the scrolled content
    LobbyObject scrollGridGroup = nullptr;          // carries the slots, moved page by page
    std::vector<SlotStage*> slotStage;              // the slots, in stage order within a page
    LobbyObject currentStepEffect = nullptr;        // marks the open stage's slot
    LobbyObject objFirstFocusHand = nullptr;
    LobbyObject objRankModeButton = nullptr;
    LobbyObject objRankModeNoti = nullptr;
    LobbyObject objMenuAdButton = nullptr;
    // The background behind the map, one picture per stretch of the map (mapBackgrounds).
    LobbyObject imageMapBackground = nullptr;
    std::vector<std::string> mapBackgrounds;
    // The picture of the map's path, one per page of slots.
    std::vector<LobbyObject> imageMapPaths;
    std::vector<std::string> mapPaths;
};

// The stage information popup.
struct InfoPopupViews {
    LobbyObject objInfoPopup = nullptr;
    LobbyObject objInfoPanel = nullptr;  // the popup's panel; its Animator replays slideInState when shown
    std::string slideInState = "SlideIn";
    LobbyObject objInfoCloseButton = nullptr;  // the close of a popup opened from the map
    LobbyObject objStartInfoCrossButton = nullptr;
    LobbyObject imageMissionWinFrame = nullptr;
    std::string missionWinNormalSprite;
    std::string missionWinHardSprite;
    std::array<LobbyObject, 3> textScoreStar{};
    std::array<LobbyObject, 3> objScoreStar{};
    LobbyObject textStagePopupLevelNum = nullptr;
    // The goal icons, built and filled like the mission card's (hud/info_goals.h).
    MissionInfoElements goals;
    HudPictures pictures = HudPictures::Default();
    std::array<LobbyObject, 2> objMissionInfoStepLock{};
    std::array<LobbyObject, 3> objMissionInfoStepMark{};
    std::array<LobbyObject, 3> objMissionInfoStepButtons{};
    std::array<LobbyObject, 3> objMissionInfoCountImage{};
    LobbyObject objMissionStepTutoArrow = nullptr;
};

// The ranked-mode information popup and the selection it is picked from.
struct RankPopupViews {
    LobbyObject objInfoRankPopup = nullptr;
    LobbyObject objRankSelectPopup = nullptr;
    std::array<LobbyObject, 2> textRankModeDesc{};
    LobbyObject textRankModeRecord = nullptr;
    LobbyObject imageRankModeBigMark = nullptr;
    LobbyObject imageRankModeBigPer = nullptr;
    LobbyObject imageRankModeTitle = nullptr;
    std::array<std::string, 7> rankTitles{};
    std::array<LobbyObject, 7> imageRankSelectMarks{};
    std::array<LobbyObject, 7> imageRankSelectPers{};
    std::array<std::string, 10> gradeMarks{};
    std::array<std::string, 10> gradePers{};
};

// Settings, language and the other popups of the lobby.
struct LobbyPopupViews {
    LobbyObject objOptionPopup = nullptr;
    LobbyObject imageOptionMusic = nullptr;   // switch pictures: on or off
    LobbyObject imageOptionSE = nullptr;
    LobbyObject objOptionPushMark = nullptr;
    std::string switchOnSprite;
    std::string switchOffSprite;
    LobbyObject textOptionLogin = nullptr;
    LobbyObject textLastSaveDay = nullptr;
    LobbyObject textLastSaveTime = nullptr;
    LobbyObject textVersion = nullptr;
    LobbyObject objOptionLangPopup = nullptr;
    std::array<LobbyObject, 15> imageLangCheckMarks{};
    LobbyObject objSavePopup = nullptr;
    LobbyObject textSaveData = nullptr;
    LobbyObject textLoadData = nullptr;
    LobbyObject textSaveSuccess = nullptr;
    LobbyObject textLoadSuccess = nullptr;
    LobbyObject objOptionSaveOkButton = nullptr;
    LobbyObject objOptionSaveOkCancelButtons = nullptr;
    LobbyObject objOptionLoadOkCancelButtons = nullptr;
    LobbyObject objEventPopup = nullptr;      // the review prompt
    LobbyObject objTipPopup = nullptr;
    LobbyObject imageTipFrame = nullptr;
    std::array<std::string, 6> tipPages{};
    std::array<LobbyObject, 6> tipArts{};  // the picture over each page's words, shown with it
    LobbyObject objExitGamePopup = nullptr;
    LobbyObject objFacebookSharePopup = nullptr;
    LobbyObject objMoreGameFrame = nullptr;
    LobbyObject objErrorPopup = nullptr;
    LobbyObject objResultPopup = nullptr;
    LobbyObject textResultTitle = nullptr;
    LobbyObject textResultDesc = nullptr;
    LobbyObject objDailyRewardResult = nullptr;  // the daily bonus popup of the profile
    LobbyObject objUpdatePopup = nullptr;
};

// The addresses the lobby opens, from the game's configuration (never built into the logic).
struct LobbyLinks {
    std::string storePage;       // the game's own store page (review, share)
    std::string developerPage;   // the maker's page in the store
    std::string supportMail;     // the support address
    std::array<std::string, 7> moreGames{};  // the store pages of the maker's other games
};

struct LobbyViews {
    LobbyPanels panels;
    TitleScreenViews title;
    BlockerViews blockers;
    MapViews map;
    InfoPopupViews info;
    RankPopupViews rank;
    LobbyPopupViews popups;
    // Captions written in the player's language by SetLanguageUI.
    std::vector<std::pair<LobbyObject, TextCode>> labels;
    std::vector<std::pair<LobbyObject, FixedText>> fixedLabels;
    LobbyLinks links;
};

}  // namespace berrova
