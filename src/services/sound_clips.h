#pragma once
// Every sound of the game by clip id. An id is the stem of a WAV file under
// assets/sounds (tools/sound_synth writes them). AudioManager plays these ids;
// the synthesiser makes one file per id; a test checks each id has its file.
#include <array>
#include <string_view>

namespace berrova::sound_clips {

// How a clip is played, which bounds how long it may be.
enum class ClipUse {
    MusicLoop,           // looped on the music channel
    Jingle,              // once on the music channel, replacing the music
    MusicChannelEffect,  // once on the music channel, over the music
    WarningLoop,         // repeated on the warning channel every kWarningLoopSeconds
    Effect,              // a pooled effect held 1 s
    LongEffect,          // a pooled effect held 3 s
};

// Seconds a pooled effect keeps its player.
inline constexpr double kEffectHoldSeconds = 1.0;
inline constexpr double kLongEffectHoldSeconds = 3.0;
// The warning clip is one bar of ticking this long; the channel replays it back to back.
inline constexpr double kWarningLoopSeconds = 1.0;

// Music channel.
inline constexpr std::string_view mainMusic = "lobby_music";
inline constexpr std::string_view menuMusic = "play_music";
inline constexpr std::string_view bgmWin = "jingle_win";
inline constexpr std::string_view bgmRankWin = "jingle_rank_win";
inline constexpr std::string_view bgmContinue = "jingle_continue";
inline constexpr std::string_view bgmFail = "jingle_fail";
inline constexpr std::string_view bgmStageClear = "stage_clear";
inline constexpr std::string_view openStageSE = "open_stage";
inline constexpr std::string_view linkBallSE = "link_ball";
inline constexpr std::string_view openModeSE = "open_mode";
// Warning channel.
inline constexpr std::string_view warningSE = "warning_tick";

// Pooled effects, indexed.
inline constexpr std::array<std::string_view, 4> bombSE{"bomb_s", "bomb_m", "bomb_l", "bomb_xl"};
inline constexpr std::array<std::string_view, 12> ballSE{
    "ball_00", "ball_01", "ball_02", "ball_03", "ball_04", "ball_05",
    "ball_06", "ball_07", "ball_08", "ball_09", "ball_10", "ball_11"};
inline constexpr std::array<std::string_view, 15> comboSE{
    "combo_00", "combo_01", "combo_02", "combo_03", "combo_04", "combo_05", "combo_06", "combo_07",
    "combo_08", "combo_09", "combo_10", "combo_11", "combo_12", "combo_13", "combo_14"};

// Pooled effects, single.
inline constexpr std::string_view bombBornSE = "bomb_born";
inline constexpr std::string_view rankBestMarkSE = "rank_best_mark";
inline constexpr std::string_view tumboBarSE = "tumbo_bar";
inline constexpr std::string_view blackJellySE = "black_jelly";
inline constexpr std::string_view redStarSE = "red_star";
inline constexpr std::string_view iceShieldSE = "ice_shield";
inline constexpr std::string_view levelUpSE = "level_up";
inline constexpr std::string_view rankGradeUpSE = "rank_grade_up";
inline constexpr std::string_view tumboSE = "tumbo";
inline constexpr std::string_view lineSE = "line";
inline constexpr std::string_view buttonSE = "button";
inline constexpr std::string_view bossHitSE = "boss_hit";
inline constexpr std::string_view stageStartSE = "stage_start";
inline constexpr std::string_view feverOverSE = "fever_over";
inline constexpr std::string_view timeUpSE = "time_up";
inline constexpr std::string_view bubbleSE = "bubble";
inline constexpr std::string_view scoreUpSE = "score_up";
inline constexpr std::string_view rockSE = "rock";
inline constexpr std::string_view seedSE = "seed";
inline constexpr std::string_view batSE = "bat";
inline constexpr std::string_view rankPopupSE = "rank_popup";
inline constexpr std::string_view tumboTimeSE = "tumbo_time";
inline constexpr std::string_view goodSE = "good";
inline constexpr std::string_view niceSE = "nice";
inline constexpr std::string_view perfectSE = "perfect";
inline constexpr std::string_view amagingSE = "amazing";
inline constexpr std::string_view touchScreenSE = "touch_screen";
inline constexpr std::string_view ufoGetScoreSE = "ufo_get_score";
inline constexpr std::string_view ufoClearSE = "ufo_clear";
inline constexpr std::string_view colorLightSE = "color_light";
inline constexpr std::string_view getCoinSE = "get_coin";
inline constexpr std::string_view getStarSE = "get_star";
inline constexpr std::string_view getGoldSE = "get_gold";
inline constexpr std::string_view hammerSE = "hammer";
inline constexpr std::string_view reaperSE = "reaper";
inline constexpr std::string_view compleatedSE = "completed";
inline constexpr std::string_view readySE = "ready";
inline constexpr std::string_view goSE = "go";
inline constexpr std::string_view giftBoxIn = "gift_box_in";
inline constexpr std::string_view giftBoxOpen = "gift_box_open";
inline constexpr std::string_view giftStarIn = "gift_star_in";
inline constexpr std::string_view smashSE = "smash";
inline constexpr std::string_view fruitsSE = "fruit_smash";

struct ClipInfo {
    std::string_view id;
    ClipUse use;
};

namespace detail {
template <std::size_t N>
constexpr void Append(ClipInfo*& out, const std::array<std::string_view, N>& ids, ClipUse use) {
    for (std::string_view id : ids) *out++ = {id, use};
}
inline constexpr std::array<ClipInfo, 54> kSingleClips{{
    {mainMusic, ClipUse::MusicLoop},
    {menuMusic, ClipUse::MusicLoop},
    {bgmWin, ClipUse::Jingle},
    {bgmRankWin, ClipUse::Jingle},
    {bgmContinue, ClipUse::Jingle},
    {bgmFail, ClipUse::Jingle},
    {bgmStageClear, ClipUse::MusicChannelEffect},
    {openStageSE, ClipUse::MusicChannelEffect},
    {linkBallSE, ClipUse::MusicChannelEffect},
    {openModeSE, ClipUse::MusicChannelEffect},
    {warningSE, ClipUse::WarningLoop},
    {bombBornSE, ClipUse::Effect},
    {rankBestMarkSE, ClipUse::LongEffect},
    {tumboBarSE, ClipUse::Effect},
    {blackJellySE, ClipUse::Effect},
    {redStarSE, ClipUse::Effect},
    {iceShieldSE, ClipUse::Effect},
    {levelUpSE, ClipUse::Effect},
    {rankGradeUpSE, ClipUse::LongEffect},
    {tumboSE, ClipUse::Effect},
    {lineSE, ClipUse::Effect},
    {buttonSE, ClipUse::Effect},
    {bossHitSE, ClipUse::Effect},
    {stageStartSE, ClipUse::Effect},
    {feverOverSE, ClipUse::LongEffect},
    {timeUpSE, ClipUse::Effect},
    {bubbleSE, ClipUse::Effect},
    {scoreUpSE, ClipUse::Effect},
    {rockSE, ClipUse::Effect},
    {seedSE, ClipUse::Effect},
    {batSE, ClipUse::Effect},
    {rankPopupSE, ClipUse::Effect},
    {tumboTimeSE, ClipUse::LongEffect},
    {goodSE, ClipUse::Effect},
    {niceSE, ClipUse::Effect},
    {perfectSE, ClipUse::Effect},
    {amagingSE, ClipUse::Effect},
    {touchScreenSE, ClipUse::Effect},
    {ufoGetScoreSE, ClipUse::Effect},
    {ufoClearSE, ClipUse::Effect},
    {colorLightSE, ClipUse::Effect},
    {getCoinSE, ClipUse::Effect},
    {getStarSE, ClipUse::Effect},
    {getGoldSE, ClipUse::Effect},
    {hammerSE, ClipUse::Effect},
    {reaperSE, ClipUse::Effect},
    {compleatedSE, ClipUse::Effect},
    {readySE, ClipUse::Effect},
    {goSE, ClipUse::Effect},
    {giftBoxIn, ClipUse::Effect},
    {giftBoxOpen, ClipUse::Effect},
    {giftStarIn, ClipUse::Effect},
    {smashSE, ClipUse::Effect},
    {fruitsSE, ClipUse::Effect},
}};
inline constexpr std::size_t kClipCount =
    kSingleClips.size() + bombSE.size() + ballSE.size() + comboSE.size();
constexpr std::array<ClipInfo, kClipCount> MakeAllClips() {
    std::array<ClipInfo, kClipCount> all{};
    ClipInfo* out = all.data();
    for (const ClipInfo& c : kSingleClips) *out++ = c;
    Append(out, bombSE, ClipUse::Effect);
    Append(out, ballSE, ClipUse::Effect);
    Append(out, comboSE, ClipUse::Effect);
    return all;
}
}  // namespace detail

// Every clip the game plays, each once.
inline constexpr std::array<ClipInfo, detail::kClipCount> kAllClips = detail::MakeAllClips();

// The longest a clip of this use may run: a pooled effect is cut when its player is
// returned, and the warning bar is replayed back to back. Music has no bound (0).
constexpr double MaxSeconds(ClipUse use) {
    switch (use) {
        case ClipUse::Effect: return kEffectHoldSeconds;
        case ClipUse::LongEffect: return kLongEffectHoldSeconds;
        case ClipUse::WarningLoop: return kWarningLoopSeconds;
        default: return 0.0;
    }
}

}  // namespace berrova::sound_clips
