#pragma once
// The picture and font tables the HUD reads by index. The scene fills them from the art it has;
// the defaults name the pictures under assets/. An entry missing from a table leaves the
// element's picture as it was. Word pictures are named by their English lettering; the window
// draws the lettering of the player's language (app/localized_pictures.h).
#include <array>
#include <string>
#include <vector>

#include "definitions/data_master.h"
#include "engine/vec2.h"

namespace berrova {

// What a lesson panel's picture shows: the pieces it teaches in a row on the panel, and whether
// a hand draws a chain through them.
struct LessonPicture {
    std::vector<std::string> parts;  // at most four
    bool hand = false;
    std::string whole;  // a panel drawn as one picture at its own size (no parts)
};

struct HudPictures {
    std::vector<std::string> comboCountSprites;   // digits 0-9
    std::vector<std::string> chainEffectSprites;  // one per KillEffectType
    std::vector<std::string> iconBombBornSprite;  // 4 bomb sizes
    std::vector<std::string> scoreFonts;          // 6: five colours, then bombs
    std::vector<engine::Color> scoreFontFills;    // the letters' colour of each score font
    std::vector<std::string> goalInfoBossIconSprites;  // 6
    std::vector<std::string> overGoalSprite;      // 15
    std::string overIconSprite;
    std::vector<std::string> itemEffectTexts;     // 5
    std::vector<std::string> itemInfoFrames;      // 5
    std::vector<std::string> itemNames;           // 5
    std::vector<std::string> tipSprites;          // 6
    // The lesson panels by step, large and small; a step past the end shows the last one.
    std::vector<LessonPicture> tutotialImage;       // 40
    std::vector<LessonPicture> tutotialImageSmall;  // 28
    std::string limitUpTurnSprite;
    std::string limitUpTimeSprite;
    std::string shuffleMinisTurnSprite;
    std::string shuffleMinisSprite;
    std::string buttonJumpSpriteYellow;
    std::string buttonJumpSpriteOrange;
    std::string ufoStartMark;
    std::string ufoCompMark;
    std::string ufoHitMark;
    std::string rankComplete;
    std::string levelFailTextEN, levelFailTextKR;
    std::string challengeTextEN, challengeTextKR;
    std::string noLinkTextEN, noLinkTextKR;

    // Popups.
    std::string ingameMissionSprite;
    std::string ingameMissionTimeSprite;
    std::string ingameMissionMultiSprite;
    std::vector<std::string> getCoinSprites;  // 7 frames
    std::vector<std::string> rankModeTitleENSprites, rankModeTitleKRSprites, rankModeTitleJPSprites;  // 7
    std::vector<std::string> rankModeMarkBigSprites, rankModePerSprites;  // 10 grades
    std::string rankContinueAdTurnEN, rankContinueAdTurnKR, rankContinueAdTurnJP;
    std::string rankContinueAdTimeEN, rankContinueAdTimeKR, rankContinueAdTimeJP;

    // Flying icons.
    std::vector<std::string> ballSprites;   // 5 colours, first skin
    std::vector<std::string> ball2Sprites;  // 5 colours, second skin
    std::string ballFrogIcon;
    std::string webSprite;
    std::string ballCoverA;
    std::vector<std::string> bombSprites;  // 4 sizes
    std::string itemBombSprite;
    std::string iceDiffuseSprite;
    std::string ghostSprite;
    std::vector<std::string> iceSprites;   // the sixth is the flying ice block
    std::vector<std::string> rockSprites;  // the second is the flying rock
    std::string seedBallIcon;
    std::vector<std::string> dropSprites;  // picked by the drop kind when given
    std::string reaperIconSprite;
    std::vector<std::string> reaperBallKeySprites;  // 5 colours
    std::string ballLockIconSprite;
    std::string timeBombIconSprite;
    std::string ballUFOCompSprite;
    std::vector<std::string> ufoHitBallSprites;

    // The tables drawn for this game, by picture id.
    static HudPictures Default();
};

// Entry `index` of a table, or null when the table is shorter (or index negative).
const std::string* PictureAt(const std::vector<std::string>& table, int index);

}  // namespace berrova
