#include "hud/hud_pictures.h"

#include <string_view>

namespace berrova {
namespace {

std::vector<std::string> Numbered(std::string_view prefix, int count) {
    std::vector<std::string> table;
    table.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) table.push_back(std::string(prefix) + std::to_string(i));
    return table;
}

std::vector<std::string> Named(std::string_view prefix, std::initializer_list<std::string_view> names) {
    std::vector<std::string> table;
    for (std::string_view name : names) table.push_back(std::string(prefix) + std::string(name));
    return table;
}

}  // namespace

const std::string* PictureAt(const std::vector<std::string>& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

HudPictures HudPictures::Default() {
    HudPictures p;
    p.comboCountSprites = Numbered("hud/digit_", 10);
    p.chainEffectSprites = Named("hud/grade_", {"good", "excellent", "perfect", "amazing", "none"});
    p.iconBombBornSprite = Named("bombs/", {"s", "m", "l", "xl"});
    p.scoreFonts = Named("score_bold_", {"yellow", "green", "blue", "puple", "white", "bomb"});
    p.goalInfoBossIconSprites = Numbered("icons/boss_", 6);
    p.overGoalSprite = Numbered("icons/over_", 15);
    p.overIconSprite = "icons/over";
    p.itemEffectTexts = Named("hud/item_caption_", {"hammer", "rainbow", "pallette", "bomb", "bomb_m"});
    p.itemInfoFrames = Named("hud/item_frame_", {"hammer", "rainbow", "pallette", "bomb", "bomb_m"});
    p.itemNames = Named("hud/item_name_", {"hammer", "rainbow", "pallette", "bomb", "bomb_m"});
    p.tipSprites = Numbered("hud/tip_", 6);
    p.limitUpTurnSprite = "hud/limit_up_turn";
    p.limitUpTimeSprite = "hud/limit_up_time";
    p.shuffleMinisTurnSprite = "hud/move_minus_turn";
    p.shuffleMinisSprite = "hud/move_minus";
    p.buttonJumpSpriteYellow = "hud/jump_yellow";
    p.buttonJumpSpriteOrange = "hud/jump_orange";
    p.ufoStartMark = "icons/ufo_start";
    p.ufoCompMark = "icons/ufo_comp";
    p.ufoHitMark = "icons/ufo_hit";
    p.rankComplete = "hud/rank_complete";
    p.levelFailTextEN = "hud/level_fail_en";
    p.levelFailTextKR = "hud/level_fail_kr";
    p.challengeTextEN = "hud/challenge_en";
    p.challengeTextKR = "hud/challenge_kr";
    p.noLinkTextEN = "hud/no_link_en";
    p.noLinkTextKR = "hud/no_link_kr";

    p.ingameMissionSprite = "hud/mission_turn";
    p.ingameMissionTimeSprite = "hud/mission_time";
    p.ingameMissionMultiSprite = "hud/mission_multi";
    p.getCoinSprites = Numbered("effects/coin_", 7);
    p.rankModeTitleENSprites = Numbered("hud/rank_title_en_", 7);
    p.rankModeTitleKRSprites = Numbered("hud/rank_title_kr_", 7);
    p.rankModeTitleJPSprites = Numbered("hud/rank_title_jp_", 7);
    p.rankModeMarkBigSprites = Numbered("hud/rank_mark_", 10);
    p.rankModePerSprites = Numbered("hud/rank_per_", 10);
    p.rankContinueAdTurnEN = "hud/continue_ad_turn_en";
    p.rankContinueAdTurnKR = "hud/continue_ad_turn_kr";
    p.rankContinueAdTurnJP = "hud/continue_ad_turn_jp";
    p.rankContinueAdTimeEN = "hud/continue_ad_time_en";
    p.rankContinueAdTimeKR = "hud/continue_ad_time_kr";
    p.rankContinueAdTimeJP = "hud/continue_ad_time_jp";

    p.ballSprites = Named("balls/", {"yellow_a", "green_a", "blue_a", "puple_a", "white_a"});
    p.ball2Sprites = Named("balls/", {"yellow_b", "green_b", "blue_b", "puple_b", "white_b"});
    p.ballFrogIcon = "icons/frog";
    p.webSprite = "obstacles/web";
    p.ballCoverA = "obstacles/jelly";
    p.bombSprites = Named("bombs/", {"s", "m", "l", "xl"});
    p.itemBombSprite = "bombs/m";
    p.iceDiffuseSprite = "icons/ice";
    p.ghostSprite = "icons/ghost";
    p.iceSprites = Numbered("obstacles/ice_", 6);
    p.rockSprites = Numbered("obstacles/rock_", 3);
    p.seedBallIcon = "icons/drop";
    p.dropSprites = Numbered("icons/drop_", 4);
    p.reaperIconSprite = "icons/reaper";
    p.reaperBallKeySprites = Named("icons/key_", {"yellow", "green", "blue", "puple", "white"});
    p.ballLockIconSprite = "icons/jail";
    p.timeBombIconSprite = "icons/time_bomb";
    p.ballUFOCompSprite = "icons/ufo";
    p.ufoHitBallSprites = Named("icons/ufo_hit_", {"s", "m", "l", "xl"});
    return p;
}

}  // namespace berrova
