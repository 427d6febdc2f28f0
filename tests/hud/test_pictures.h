/*
 * Fills the HUD's picture set with made-up names for the tests. Table builds the numbered lists,
 * and TestPictures assigns one to each list and a plain word to each single picture. The HUD tests
 * compare these names as text, so a renamed entry has to be changed there as well.
 */
#pragma once
// Picture tables whose every entry names its table and index ("over_13", "tip_0"), so tests
// see which entry the HUD picked whatever the art is called.
#include <algorithm>
#include <string>
#include <vector>

#include "hud/hud_pictures.h"

namespace berrova::testing {

// Table("tip", 2) gives "tip_0" and "tip_1". A count of zero or less gives an empty table, since
// the loop never runs.
inline std::vector<std::string> Table(const std::string& name, int count) {
    std::vector<std::string> table;
    // The clamp matters for a negative count, which would turn into a huge size in the cast and
    // make reserve throw.
    table.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) table.push_back(name + "_" + std::to_string(i));
    return table;
}

// Returns a fresh set by value, so a test can change its copy without touching another's. Both
// functions are inline so that several test sources can include this header.
inline HudPictures TestPictures() {
    HudPictures p;
    p.comboCountSprites = Table("digit", 10);
    p.chainEffectSprites = Table("grade", 5);
    p.iconBombBornSprite = Table("born", 4);
    p.scoreFonts = Table("font", 6);
    p.goalInfoBossIconSprites = Table("boss", 6);
    // Indices run from 0 to count - 1, so this table ends at "over_14".
    p.overGoalSprite = Table("over", 15);
    p.overIconSprite = "overIcon";
    p.itemEffectTexts = Table("caption", 5);
    // The item info test expects "itemFrame_3" for the bomb, so this table needs at least four
    // entries.
    p.itemInfoFrames = Table("itemFrame", 5);
    p.itemNames = Table("itemName", 5);
    p.tipSprites = Table("tip", 6);
    p.limitUpTurnSprite = "limitUpTurn";
    p.limitUpTimeSprite = "limitUpTime";
    p.shuffleMinisTurnSprite = "minusTurn";
    p.shuffleMinisSprite = "minus";
    p.buttonJumpSpriteYellow = "jumpYellow";
    p.buttonJumpSpriteOrange = "jumpOrange";
    p.ufoStartMark = "ufoStart";
    p.ufoCompMark = "ufoComp";
    p.ufoHitMark = "ufoHit";
    p.rankComplete = "rankComplete";
    // Only EN and KR exist for this picture, so other languages have to share one of them.
    p.levelFailTextEN = "failEN";
    p.levelFailTextKR = "failKR";
    p.challengeTextEN = "challengeEN";
    p.challengeTextKR = "challengeKR";
    p.noLinkTextEN = "noLinkEN";
    p.noLinkTextKR = "noLinkKR";
    p.ingameMissionSprite = "missionTurn";
    p.ingameMissionTimeSprite = "missionTime";
    p.ingameMissionMultiSprite = "missionMulti";
    p.getCoinSprites = Table("coin", 7);
    p.rankModeTitleENSprites = Table("titleEN", 7);
    p.rankModeTitleKRSprites = Table("titleKR", 7);
    p.rankModeTitleJPSprites = Table("titleJP", 7);
    // Entry 0 is the top grade and entry 9 the lowest one the ranked result test reaches.
    p.rankModeMarkBigSprites = Table("rankMark", 10);
    p.rankModePerSprites = Table("rankPer", 10);
    // Limit kind and language are both part of the name, so a wrong choice of either shows up in
    // the compared text.
    p.rankContinueAdTurnEN = "adTurnEN";
    p.rankContinueAdTurnKR = "adTurnKR";
    p.rankContinueAdTurnJP = "adTurnJP";
    p.rankContinueAdTimeEN = "adTimeEN";
    p.rankContinueAdTimeKR = "adTimeKR";
    p.rankContinueAdTimeJP = "adTimeJP";
    p.ballSprites = Table("ball", 5);
    p.ball2Sprites = Table("ball2", 5);
    p.ballFrogIcon = "frogIcon";
    p.webSprite = "web";
    p.ballCoverA = "jelly";
    p.bombSprites = Table("bomb", 4);
    p.itemBombSprite = "itemBomb";
    p.iceDiffuseSprite = "iceDiffuse";
    p.ghostSprite = "ghost";
    p.iceSprites = Table("ice", 6);
    p.rockSprites = Table("rock", 3);
    p.seedBallIcon = "seed";
    p.dropSprites = Table("drop", 4);
    p.reaperIconSprite = "reaper";
    p.reaperBallKeySprites = Table("key", 5);
    p.ballLockIconSprite = "lock";
    p.timeBombIconSprite = "timeBomb";
    p.ballUFOCompSprite = "ufo";
    p.ufoHitBallSprites = Table("ufoHit", 4);
    return p;
}

}  // namespace berrova::testing
