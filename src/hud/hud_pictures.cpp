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
    // Pictures assets/ART_INDEX.md lists; the others keep "hud/..." names for art still to come
    // (a missing picture draws nothing).
    HudPictures p;
    p.comboCountSprites = Numbered("icons/digit_", 10);
    p.chainEffectSprites = Named("hud/grade_", {"good", "excellent", "perfect", "amazing", "none"});
    p.iconBombBornSprite = Named("bombs/", {"s", "m", "l", "xl"});
    p.scoreFonts = Named("score_bold_", {"yellow", "green", "blue", "puple", "white", "bomb"});
    // Light tones of the fruit (a bomb's gain in warm orange); the thick ink outline drawn round
    // them is what keeps a gain readable over a fruit of its own colour.
    p.scoreFontFills = {{1.0f, 0.91f, 0.45f, 1.0f}, {0.78f, 0.96f, 0.56f, 1.0f}, {0.67f, 0.8f, 1.0f, 1.0f},
                        {0.87f, 0.74f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},   {1.0f, 0.7f, 0.3f, 1.0f}};
    p.goalInfoBossIconSprites = {"icons/goal_boss", "icons/goal_boss_water", "icons/goal_boss_ice",
                                 "icons/goal_boss", "icons/goal_boss", "icons/goal_boss"};
    p.overGoalSprite = std::vector<std::string>(15, "icons/goal_over");
    p.overIconSprite = "icons/goal_over";
    p.itemEffectTexts = Named("hud/item_caption_", {"hammer", "rainbow", "pallette", "bomb", "bomb_m"});
    p.itemInfoFrames = Named("hud/item_frame_", {"hammer", "rainbow", "palette", "bomb", "cross_bomb"});
    p.itemNames = Named("hud/item_name_", {"hammer", "rainbow", "pallette", "bomb", "bomb_m"});
    p.tipSprites = Numbered("hud/tip_", 6);
    p.tutorialImages = Numbered("hud/lesson_panel_", 40);
    p.limitUpTurnSprite = "hud/limit_up_turn";
    p.limitUpTimeSprite = "hud/limit_up_time";
    p.shuffleMinisTurnSprite = "hud/move_minus_turn";
    p.shuffleMinisSprite = "hud/move_minus";
    p.buttonJumpSpriteYellow = "hud/jump_yellow";
    p.buttonJumpSpriteOrange = "hud/jump_orange";
    p.ufoStartMark = "icons/goal_ufo";
    p.ufoCompMark = "icons/check";
    p.ufoHitMark = "obstacles/ufo_badge";
    p.rankComplete = "hud/banner_rank_complete";
    // The picture sets by language name one lettering: the window draws it in every language.
    p.levelFailTextEN = p.levelFailTextKR = "hud/level_fail";
    p.challengeTextEN = p.challengeTextKR = "hud/challenge";
    p.noLinkTextEN = p.noLinkTextKR = "hud/no_link";

    p.ingameMissionSprite = "hud/popup_frame";
    p.ingameMissionTimeSprite = "hud/popup_frame";
    p.ingameMissionMultiSprite = "hud/popup_frame";
    p.getCoinSprites = std::vector<std::string>(7, "effects/coin");
    p.rankModeTitleENSprites = p.rankModeTitleKRSprites = p.rankModeTitleJPSprites = Numbered("hud/rank_title_", 7);
    p.rankModeMarkBigSprites = Numbered("hud/rank_mark_", 10);
    p.rankModePerSprites = Numbered("hud/rank_per_", 10);
    p.rankContinueAdTurnEN = p.rankContinueAdTurnKR = p.rankContinueAdTurnJP = "hud/continue_ad_turn";
    p.rankContinueAdTimeEN = p.rankContinueAdTimeKR = p.rankContinueAdTimeJP = "hud/continue_ad_time";

    p.ballSprites = Named("balls/", {"yellow_a", "green_a", "blue_a", "puple_a", "white_a"});
    p.ball2Sprites = Named("balls/", {"yellow_b", "green_b", "blue_b", "puple_b", "white_b"});
    p.ballFrogIcon = "icons/goal_frog";
    p.webSprite = "obstacles/web_1";
    p.ballCoverA = "obstacles/jelly_1";
    p.bombSprites = Named("bombs/", {"s", "m", "l", "xl"});
    p.itemBombSprite = "bombs/m";
    p.iceDiffuseSprite = "icons/goal_ice";
    p.ghostSprite = "icons/goal_ghost";
    p.iceSprites = {"obstacles/ice_layers_1", "obstacles/ice_layers_2", "obstacles/ice_layers_2",
                    "obstacles/ice_layers_2", "obstacles/ice_layers_2", "icons/goal_ice"};
    p.rockSprites = Numbered("obstacles/rock_", 4);
    p.seedBallIcon = "icons/goal_drop";
    p.dropSprites = Numbered("obstacles/seed_", 4);
    p.reaperIconSprite = "icons/goal_reaper";
    p.reaperBallKeySprites = Named("obstacles/reaper_mark_", {"yellow", "green", "blue", "puple", "white"});
    p.ballLockIconSprite = "icons/goal_jail";
    p.timeBombIconSprite = "icons/goal_time_bomb";
    p.ballUFOCompSprite = "icons/goal_ufo";
    p.ufoHitBallSprites = Named("icons/goal_bomb_", {"s", "m", "l", "xl"});
    return p;
}

}  // namespace berrova
