/*
 * Builds the HUD's default tables: picture ids, score fonts with their fill colours, and lesson
 * panels, all held as plain values with nothing loaded or drawn. Default() joins shared prefixes
 * to digits or names, so an entry's position in its table is what a lookup depends on, and
 * reordering a list changes which picture an index gives. The large lesson panels are written out
 * step by step, and the small set starts as a slice of them with single steps replaced. PictureAt
 * reads a string table by index and answers null outside it, so a caller needs no range check of
 * its own. No state is kept between calls.
 */
#include "hud/hud_pictures.h"

#include <string_view>

namespace berrova {
namespace {

// The suffix is the index itself, counted from 0: ("hud/tip_", 6) gives hud/tip_0 to hud/tip_5.
// The count must not be negative, because the cast for reserve would turn it into a huge size.
std::vector<std::string> Numbered(std::string_view prefix, int count) {
    std::vector<std::string> table;
    table.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) table.push_back(std::string(prefix) + std::to_string(i));
    return table;
}

// Keeps the order of the names, so the list at the call decides the indices: ("bombs/", {"s",
// "m"}) puts bombs/s at 0 and bombs/m at 1.
std::vector<std::string> Named(std::string_view prefix, std::initializer_list<std::string_view> names) {
    std::vector<std::string> table;
    for (std::string_view name : names) table.push_back(std::string(prefix) + std::string(name));
    return table;
}

// The lessons' panels. A chain panel shows its fruit with a hand drawing through them; the
// others show the piece the lesson is about beside what beats it.
LessonPicture Chain(std::initializer_list<std::string> parts) { return {parts, true, {}}; }
// Differs from Chain only in the hand flag; both leave `whole` empty, so the panel is described by
// its parts alone.
LessonPicture Pieces(std::initializer_list<std::string> parts) { return {parts, false, {}}; }

// The position in the returned list is the lesson step, so inserting or removing a line shifts the
// steps after it and also the entries SmallLessonPanels picks by number. Pictures needed at
// several steps are built once above and copied into each place.
std::vector<LessonPicture> LargeLessonPanels() {
    const LessonPicture chain = Chain({"balls/yellow_a", "balls/yellow_a", "balls/yellow_a"});
    const LessonPicture over = Pieces({"balls/blue_a", "icons/goal_over", "balls/blue_a"});
    const LessonPicture iceBoss = Pieces({"bombs/m", "obstacles/boss_ice"});
    const LessonPicture ufo = Chain({"balls/yellow_a", "balls/yellow_a", "obstacles/ufo_yellow"});
    const LessonPicture capsule = Pieces({"bombs/s", "obstacles/jail_green_a"});
    const LessonPicture drops = Pieces({"obstacles/frog1_0", "obstacles/frog2_0", "obstacles/frog3_0"});
    return {
        chain,                                                                   // 0 link three
        Chain({"balls/blue_a", "balls/blue_a", "balls/blue_a", "bombs/s"}),      // 1 six: small bomb
        Chain({"balls/green_a", "balls/green_a", "balls/green_a", "bombs/m"}),   // 2 eight: cross bomb
        Chain({"balls/puple_a", "balls/puple_a", "balls/puple_a", "bombs/l"}),   // 3 ten: large bomb
        Pieces({"icons/goal_score"}),                                            // 4
        over,                                                                    // 5
        over,                                                                    // 6
        Chain({"balls/green_a", "obstacles/jail_green_a", "balls/green_a"}),    // 7 jails
        Chain({"balls/yellow_a", "obstacles/boss_normal", "balls/yellow_a"}),   // 8 the boss
        Pieces({"bombs/s", "obstacles/boss_normal"}),                           // 9 bombs on the boss
        iceBoss, iceBoss, iceBoss,                                               // 10-12 the ice boss
        Pieces({"obstacles/seed_0", "icons/goal_drop"}),                        // 13 drop balls
        Pieces({"balls/yellow_a", "balls/blue_a", "hud/combo"}),                // 14 combos
        ufo, ufo,                                                                // 15-16 UFOs
        Pieces({"bombs/s", "obstacles/ufo_yellow"}),                            // 17 bombs on UFOs
        Chain({"balls/white_a", "obstacles/rock_0", "balls/white_a"}),          // 18 boxes
        Chain({"balls/green_a", "obstacles/web_green_a_1", "balls/green_a"}),   // 19 webs
        Pieces({"obstacles/ice_blue_a", "icons/goal_ice"}),                     // 20 ice
        chain,                                                                   // 21
        capsule, capsule,                                                        // 22-23 jail capsules
        drops, drops, drops,                                                     // 24-26 water drops
        Pieces({"obstacles/time_bomb_yellow", "icons/goal_time_bomb"}),         // 27 time bombs
        Pieces({"obstacles/reaper", "icons/goal_reaper"}),                      // 28 reapers
        Pieces({"obstacles/snow_0", "obstacles/ice_blue_a"}),                   // 29 snow balls
        Pieces({"obstacles/rock_0", "obstacles/bat_box_0", "obstacles/ghost_box_0"}),  // 30 boxes of every kind
        Pieces({"icons/goal_combo", "hud/combo"}),                              // 31
        Pieces({"bombs/s", "bombs/m", "bombs/l", "bombs/xl"}),                  // 32 every bomb
        over, over,                                                              // 33-34
        Pieces({"hud/jump_yellow"}),                                            // 35 the jump button
        Pieces({"bombs/m", "hud/combo"}),                                       // 36 combos with bombs
        over,                                                                    // 37
        chain,                                                                   // 38
        LessonPicture{{}, false, "hud/lesson_panel_39"},                         // 39 the rainbow item
    };
}

// The small set has its own step order. It begins as large steps 0 to 27, and the assignments
// below replace the steps that teach something else; the ones not named, such as 0 to 4, 9 and 13,
// stay equal to the large panels.
std::vector<LessonPicture> SmallLessonPanels() {
    // Replacements read from this untouched copy, not from `panels`, whose entries change on the
    // way: panels[5] takes large[7], and panels[7] is then overwritten with large[10]. The large
    // table must keep at least 34 entries, as large[33] is read below.
    const std::vector<LessonPicture> large = LargeLessonPanels();
    std::vector<LessonPicture> panels(large.begin(), large.begin() + 28);
    panels[5] = large[7];                                                     // jails again
    panels[6] = Pieces({"bombs/s", "bombs/m", "bombs/l", "bombs/xl"});        // after the first bomb
    panels[7] = large[10];                                                    // the ice boss again
    panels[8] = Pieces({"bombs/l"});                                          // after the large bomb
    panels[10] = large[19];                                                   // webs
    panels[11] = large[20];                                                   // ice
    panels[12] = large[27];                                                   // time bombs
    panels[14] = large[33];                                                   // the over line
    // Like large step 1, three fruit and the small bomb, but with green fruit instead of blue.
    panels[16] = Chain({"balls/green_a", "balls/green_a", "balls/green_a", "bombs/s"});
    panels[25] = Chain({"balls/green_a", "obstacles/jail_green_a", "balls/green_a"});
    panels[26] = panels[24];                                                  // water drops
    panels[27] = Chain({"balls/blue_a", "obstacles/reaper", "balls/blue_a"}); // reapers
    return panels;
}

}  // namespace

// The pointer refers into the table itself, so it holds only while that table lives and is not
// changed; don't pass a temporary. With 10 entries, index 9 gives the last one, while 10 and -1
// give null.
const std::string* PictureAt(const std::vector<std::string>& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

// Returns a fresh set on each call, so a caller may change its copy freely. Tables that are
// indexed by the same thing, such as a colour or a bomb size, have to list their entries in the
// same order.
HudPictures HudPictures::Default() {
    // Pictures assets/ART_INDEX.md lists; the others keep "hud/..." names for art still to come
    // (a missing picture draws nothing).
    HudPictures p;
    // The index is the digit to show. DigitImages marks a hidden image with -1, for which
    // PictureAt gives null.
    p.comboCountSprites = Numbered("icons/digit_", 10);
    // The order has to follow KillEffectType, as the header pairs one entry with each value.
    p.chainEffectSprites = Named("hud/grade_", {"good", "excellent", "perfect", "amazing", "none"});
    // Ordered by size to match BornBombIcon: a chain of 12 gives 2, which is bombs/l.
    p.iconBombBornSprite = Named("bombs/", {"s", "m", "l", "xl"});
    // Entry i goes with entry i of scoreFontFills below, so both tables must grow or be reordered
    // together. Entry 5, the bomb font, has the warm orange fill.
    p.scoreFonts = Named("score_bold_", {"yellow", "green", "blue", "puple", "white", "bomb"});
    // Light tones of the fruit (a bomb's gain in warm orange); the thick ink outline drawn round
    // them is what keeps a gain readable over a fruit of its own colour.
    p.scoreFontFills = {{1.0f, 0.91f, 0.45f, 1.0f}, {0.78f, 0.96f, 0.56f, 1.0f}, {0.67f, 0.8f, 1.0f, 1.0f},
                        {0.87f, 0.74f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},   {1.0f, 0.7f, 0.3f, 1.0f}};
    // Six entries cover the results 0 to 5 of the boss index functions. Entries 3 to 5 repeat the
    // plain boss, so the letters 'A', 'B' and 'C' of a special boss show the same picture as no
    // letter at all.
    p.goalInfoBossIconSprites = {"icons/goal_boss", "icons/goal_boss_water", "icons/goal_boss_ice",
                                 "icons/goal_boss", "icons/goal_boss", "icons/goal_boss"};
    // Fifteen places for the results 0 to 14 of OverSpriteIndex. All hold the same picture for
    // now, so the over line's number does not change the icon.
    p.overGoalSprite = std::vector<std::string>(15, "icons/goal_over");
    p.overIconSprite = "icons/goal_over";
    // The next three tables list the five items in one order, though the ids are spelled
    // differently: entry 4 is hud/item_caption_bomb_m here and hud/item_frame_cross_bomb among the
    // frames.
    p.itemEffectTexts = Named("hud/item_caption_", {"hammer", "rainbow", "pallette", "bomb", "bomb_m"});
    p.itemInfoFrames = Named("hud/item_frame_", {"hammer", "rainbow", "palette", "bomb", "cross_bomb"});
    p.itemNames = Named("hud/item_name_", {"hammer", "rainbow", "pallette", "bomb", "bomb_m"});
    p.tipSprites = Numbered("hud/tip_", 6);
    p.tutotialImage = LargeLessonPanels();
    // Built from its own call of LargeLessonPanels, so later edits to p.tutotialImage do not reach
    // the small panels.
    p.tutotialImageSmall = SmallLessonPanels();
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

    // The three mission popups share one frame picture.
    p.ingameMissionSprite = "hud/popup_frame";
    p.ingameMissionTimeSprite = "hud/popup_frame";
    p.ingameMissionMultiSprite = "hud/popup_frame";
    // Seven equal frames keep the table's length while stepping through it shows one unchanging
    // coin.
    p.getCoinSprites = std::vector<std::string>(7, "effects/coin");
    // The assignment runs from right to left and leaves each language with its own copy of the
    // seven titles, so one can be replaced without touching the others.
    p.rankModeTitleENSprites = p.rankModeTitleKRSprites = p.rankModeTitleJPSprites = Numbered("hud/rank_title_", 7);
    p.rankModeMarkBigSprites = Numbered("hud/rank_mark_", 10);
    p.rankModePerSprites = Numbered("hud/rank_per_", 10);
    p.rankContinueAdTurnEN = p.rankContinueAdTurnKR = p.rankContinueAdTurnJP = "hud/continue_ad_turn";
    p.rankContinueAdTimeEN = p.rankContinueAdTimeKR = p.rankContinueAdTimeJP = "hud/continue_ad_time";

    // Colour order is yellow, green, blue, puple, white, the same as in ball2Sprites,
    // reaperBallKeySprites and the first five score fonts. Colour 2 is therefore blue in each of
    // them.
    p.ballSprites = Named("balls/", {"yellow_a", "green_a", "blue_a", "puple_a", "white_a"});
    p.ball2Sprites = Named("balls/", {"yellow_b", "green_b", "blue_b", "puple_b", "white_b"});
    p.ballFrogIcon = "icons/goal_frog";
    p.webSprite = "obstacles/web_1";
    p.ballCoverA = "obstacles/jelly_1";
    p.bombSprites = Named("bombs/", {"s", "m", "l", "xl"});
    p.itemBombSprite = "bombs/m";
    p.iceDiffuseSprite = "icons/goal_ice";
    p.ghostSprite = "icons/goal_ghost";
    // Entries 1 to 4 repeat the second layer picture, so the table still has its sixth place,
    // index 5, for the flying block.
    p.iceSprites = {"obstacles/ice_layers_1", "obstacles/ice_layers_2", "obstacles/ice_layers_2",
                    "obstacles/ice_layers_2", "obstacles/ice_layers_2", "icons/goal_ice"};
    // Gives rock_0 to rock_3; the flying rock, second in the table, is obstacles/rock_1.
    p.rockSprites = Numbered("obstacles/rock_", 4);
    p.seedBallIcon = "icons/goal_drop";
    p.dropSprites = Numbered("obstacles/seed_", 4);
    p.reaperIconSprite = "icons/goal_reaper";
    p.reaperBallKeySprites = Named("obstacles/reaper_mark_", {"yellow", "green", "blue", "puple", "white"});
    p.ballLockIconSprite = "icons/goal_jail";
    p.timeBombIconSprite = "icons/goal_time_bomb";
    p.ballUFOCompSprite = "icons/goal_ufo";
    // Same size order as bombSprites, so one size index serves both tables.
    p.ufoHitBallSprites = Named("icons/goal_bomb_", {"s", "m", "l", "xl"});
    return p;
}

}  // namespace berrova
