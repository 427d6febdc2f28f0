// The top panel (stage number, score, limit and its warning) and the feedback drawn over the
// field: chain length, expected bomb, grade, combo, score gain, damage and limit bonus.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <system_error>

#include "engine/scene_object.h"
#include "hud/hud_rules.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"

namespace berrova {

using hud::Show;

namespace {

// Where score-gain texts head for: the score counter.
constexpr engine::Vec2 kScoreCounter{310.0f, 545.0f};
// Used twice in DrawScoreUpExpect, for the rise itself and for the room kept free above the start;
// the two must stay equal.
constexpr float kScoreUpRise = 50.0f;
// Half the box a gain's text takes at full size (up to five characters) with its outline.
constexpr engine::Vec2 kScoreUpHalf{60.0f, 24.0f};
// Outline thickness of a gain's text, as a share of its size: thick enough to read over fruit.
constexpr float kScoreUpOutline = 0.14f;

// The grade banner stands this share of the field's height above or below the field's middle,
// on the side away from the chain, drawn at this scale.
constexpr float kGradeOffsetShare = 0.37f;
constexpr float kGradeScale = 0.8f;
// It pops in, holds, then fades; the sequence still hides it at its full 1.5 s.
constexpr double kGradeHoldSeconds = 0.55;
constexpr double kGradeFadeSeconds = 0.25;
// Counted from the banner's start, so it includes the hold and the fade: 0.55 + 0.25 = 0.80 s,
// after which the banner is transparent until it is hidden.
constexpr double kGradeSeconds = 1.5;

}  // namespace

// stageNum_ set here is what FillMissionInfo and the stage-clear popup read later, so this has to
// come before them. Stage 9000 still shows its number; 9001 is the first to show "Rank".
void UIManager::SetMissionNum(int stageNum) {
    stageNum_ = stageNum;
    isRankStage_ = stageNum > 9000;
    if (isRankStage_) {
        hud::SetText(ui_.top.textMission, "Rank");
    } else {
        hud::SetNumber(ui_.top.textMission, stageNum);
    }
    // "Level" names a stage number; a ranked game has none.
    Show(ui_.top.missionCaption, !isRankStage_);
}

void UIManager::ShowScoreBarStar(bool /*isOn*/) {
    // The score bar carries no star marks in this game.
    Show(ui_.top.sliderStars, false);
}

// uiScore is the kept value and both counters are drawn from it. DrawScoreWithEffect adds to it,
// and ShowStageClearUI redraws the top counter from it, so a score written straight to a counter
// would be lost.
void UIManager::DrawScore(int value) {
    uiScore = value;
    hud::SetNumber(ui_.top.scoreValue, uiScore);
    hud::SetNumber(ui_.rank.targetScore, uiScore);
}

void UIManager::DrawScoreWithEffect(int step) { DrawScore(uiScore + step); }

void UIManager::DrawLeftTurn(int turn) { hud::SetNumber(ui_.top.leftTurn, turn); }

// A value that is not finite, or does not fit the buffer, leaves the old text standing.
// std::to_chars writes the shortest exact form without rounding, 12.5 as "12.5" and 12.0 as "12",
// so any rounding is up to the caller.
void UIManager::DrawTimeCount(double second) {
    if (!std::isfinite(second)) return;
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), second);
    if (written.ec != std::errc{}) return;
    hud::SetText(ui_.top.timeValue, std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

// Time blinks through an animation state, while turns fade a cover in. Other limit types show
// nothing, and HideWarning clears both without needing the type.
void UIManager::ShowWarning(LimitType type) {
    if (type == LimitType::Time) {
        Show(ui_.top.warningBlink, true);
        hud::PlayState(ui_.top.warningBlink, "BlinkAni");
    } else if (type == LimitType::Turn) {
        HudObject cover = ui_.top.limitCover;
        Show(cover, true);
        if (cover != nullptr) {
            // Starting from zero makes a repeated call fade in afresh instead of staying at full
            // opacity.
            cover->SetAlpha(0.0f);
            cover->TweenAlpha(1.0f, 0.5, engine::Easing::SineInOut);
        }
    }
}

void UIManager::HideWarning() {
    Show(ui_.top.warningBlink, false);
    Show(ui_.top.limitCover, false);
}

void UIManager::ShowTimeWarnCharEffect() {
    ++timeWarnCharCount;
    RestartSequence("PlayTimeWarnChar", PlayTimeWarnChar());
}

// The character arrives by 0.4 s, turns back at 1.25 s, is out by 1.65 s and is hidden at 2.0 s,
// which leaves the second slide time to finish.
engine::Sequence UIManager::PlayTimeWarnChar() {
    HudObject character = ui_.top.timeWarnChar;
    Show(character, true);
    // Slides in from the right edge and back out.
    const engine::Vec2 in{200.0f, 300.0f};
    const engine::Vec2 out{520.0f, 300.0f};
    hud::Place(character, out);
    if (character != nullptr) character->TweenPosition(in, 0.4, engine::Easing::BackOut);
    co_await engine::WaitGame(1.25);
    if (character != nullptr) character->TweenPosition(out, 0.4, engine::Easing::BackIn);
    co_await engine::WaitGame(0.75);
    Show(character, false);
}

// The images form a small pool in which an inactive one is free. The first free image takes the
// effect; if all are in use, this one is dropped.
void UIManager::DrawLimitUpEffect(bool isLimitTurn, engine::Vec2 pos) {
    for (HudObject image : ui_.top.limitUpEffects) {
        if (image == nullptr || image->activeSelf()) continue;
        hud::SetPicture(image, isLimitTurn ? pictures_.limitUpTurnSprite : pictures_.limitUpTimeSprite);
        // Being active marks the image as taken, so a second call in the same frame picks another
        // one.
        Show(image, true);
        const engine::Vec2 start = ChangeUIVector(pos);
        image->SetLocalPosition(start);
        image->TweenPosition(start + engine::Vec2{0.0f, 100.0f}, 1.0, engine::Easing::QuadOut);
        StartSequence(PlayLimitUp(image), "PlayLimitUp");
        return;
    }
}

// Waits as long as the 1.0 s rise in DrawLimitUpEffect, then hides the image, which returns it to
// the pool. Change both times together.
engine::Sequence UIManager::PlayLimitUp(HudObject image) {
    co_await engine::WaitGame(1.0);
    Show(image, false);
}

// ---------------------------------------------------------------------------
// Score gain.
// ---------------------------------------------------------------------------

void UIManager::DrawScoreUpExpect(int count, engine::Vec2 pos, int index) {
    // A single text serves all gains, so a new one replaces the one in flight. It rises for 0.4 s,
    // then OnFinishedScoreUpExpectTweenPos sends it towards the counter for 0.6 s, while a 1.2 s
    // fade runs over both legs and hides it at the end.
    HudObject text = ui_.field.scoreUpValue;
    // Indexes 0 to 4 have their own font; anything else, such as -1 or 7, uses font 5. The fill
    // colour below follows the same number.
    const int font = index >= 0 && index <= 4 ? index : 5;
    hud::SetFont(text, PictureAt(pictures_.scoreFonts, font));
    pos.x = hud::ClampScoreUpX(pos.x);
    hud::SetText(text, "+" + std::to_string(count));
    engine::Vec2 start = ChangeUIVector(pos + engine::Vec2{0.0f, 0.5f});
    // The whole rise stays on the field: a gain by the top edge starts lower.
    if (engine::Vec2 low, high; FieldInLayer(low, high)) {
        // The upper bound is lowered by the rise: with the field's top at 400, the start is kept
        // below 350, so the end 50 higher does not pass 400.
        start = hud::KeepInside(start, kScoreUpHalf, low, high - engine::Vec2{0.0f, kScoreUpRise});
    }
    // Kept in a member because the position callback needs the end point after this call has
    // returned.
    scoreUpEnd_ = start + engine::Vec2{0.0f, kScoreUpRise};
    Show(text, true);
    if (text == nullptr) return;
    engine::Text& letters = text->AddText();
    const std::size_t fill = static_cast<std::size_t>(font);
    // The list of fills may be shorter than the list of fonts; a font without a fill leaves the
    // letter colour unchanged.
    if (fill < pictures_.scoreFontFills.size()) letters.color = pictures_.scoreFontFills[fill];
    letters.outlineWidth = kScoreUpOutline;
    // Tweens of the previous gain must stop before the new position, alpha and scale are set, or
    // they would go on changing them.
    text->StopTweens();
    text->SetLocalPosition(start);
    text->SetAlpha(1.0f);
    text->SetLocalScale(0.6f);
    text->TweenPosition(scoreUpEnd_, 0.4, engine::Easing::QuadOut, [this] { OnFinishedScoreUpExpectTweenPos(); });
    text->TweenScale({1.0f, 1.0f}, 0.3, engine::Easing::BackOut);
    text->TweenAlpha(0.0f, 1.2, engine::Easing::QuadIn, [this] { OnFinishedScoreUpExpectTweenAlpha(); });
}

void UIManager::OnFinishedScoreUpExpectTweenPos() {
    HudObject text = ui_.field.scoreUpValue;
    if (text == nullptr) return;
    text->SetLocalPosition(scoreUpEnd_);
    // Towards the score counter, as far as the field goes: the text never crosses onto the panel.
    engine::Vec2 target = kScoreCounter;
    if (engine::Vec2 low, high; FieldInLayer(low, high)) target = hud::KeepInside(target, kScoreUpHalf, low, high);
    text->TweenPosition(target, 0.6, engine::Easing::QuadIn);
}

// The position leg is stopped before hiding, so a hidden text does not keep moving.
void UIManager::OnFinishedScoreUpExpectTweenAlpha() {
    HudObject text = ui_.field.scoreUpValue;
    if (text == nullptr) return;
    text->StopTween(engine::TweenProperty::Position);
    Show(text, false);
}

void UIManager::ClearAllScoreUI() {
    HudObject text = ui_.field.scoreUpValue;
    if (text != nullptr) text->StopTweens();
    Show(text, false);
}

// ---------------------------------------------------------------------------
// The chain being drawn.
// ---------------------------------------------------------------------------

void UIManager::ShowChainUI(int count, engine::Vec2 pos) {
    HudObject text = ui_.field.chainValue;
    Show(text, true);
    hud::SetNumber(text, count);
    const float y = ChangeUIVector(pos).y;
    // chainSpan_ gathers the height range of the chain for GradeRest. Calls at y 100, 40 and 180
    // leave low 40 and high 180; the first call after a reset sets both ends to its own height.
    chainSpan_.low = chainSpan_.known ? std::min(chainSpan_.low, y) : y;
    chainSpan_.high = chainSpan_.known ? std::max(chainSpan_.high, y) : y;
    chainSpan_.known = true;
    // Checked only after the span is updated, so the grade banner can still avoid the chain when
    // there is no text object.
    if (text == nullptr) return;
    text->StopTween(engine::TweenProperty::Position);
    text->SetLocalPosition(ChangeUIVector(pos + engine::Vec2{0.0f, 1.0f}));
}

// Forgets the chain's span as well. ShowChainEffect therefore has to come before this call, or the
// banner takes the upper place wherever the chain was.
void UIManager::HideChainUI() {
    Show(ui_.field.chainValue, false);
    chainSpan_ = {};
}

void UIManager::SetBombBornExpect(int ballCount, engine::Vec2 pos) {
    HudObject icon = ui_.field.bornBomb;
    // A negative size means there is no bomb to announce for this chain length, and the icon is
    // hidden.
    const int size = hud::BornBombIcon(ballCount);
    if (size < 0) {
        Show(icon, false);
        return;
    }
    hud::SetPicture(icon, PictureAt(pictures_.iconBombBornSprite, size));
    Show(icon, true);
    hud::Place(icon, ChangeUIVector(pos + engine::Vec2{0.02f, 1.1f}));
}

void UIManager::HideBornBomb() { Show(ui_.field.bornBomb, false); }

void UIManager::ShowChainEffect(KillEffectType type, BallType /*ballType*/) {
    lastChainEffect = type;
    hud::SetPicture(ui_.field.chainEffect, PictureAt(pictures_.chainEffectSprites, ToInt(type)));
    // The resting place is worked out now and passed by value, so a later HideChainUI does not
    // move the banner.
    RestartSequence("PlayChainEffect", PlayChainEffect(GradeRest()));
}

// Picks one of two heights placed evenly about the field's middle. With the initial bounds of -400
// and 400 the offset is 800 * 0.37 = 296, giving 296 and -296; a chain spanning 100 to 250 sends
// the banner to -296. With no chain known it goes to the upper one.
engine::Vec2 UIManager::GradeRest() const {
    engine::Vec2 low{0.0f, -400.0f};
    engine::Vec2 high{0.0f, 400.0f};
    FieldInLayer(low, high);
    const float middle = (low.y + high.y) * 0.5f;
    const float offset = (high.y - low.y) * kGradeOffsetShare;
    const float upper = middle + offset;
    const float lower = middle - offset;
    if (!chainSpan_.known) return {0.0f, upper};
    return {0.0f, hud::FartherFromSpan(upper, lower, chainSpan_.low, chainSpan_.high)};
}

// Pops in from 40 below its rest at scale 0.8 * 0.7 = 0.56, then drifts 20 upwards as it fades.
// Tweens left by an earlier banner are stopped first, since a restart can catch it mid-fade.
engine::Sequence UIManager::PlayChainEffect(engine::Vec2 rest) {
    HudObject grade = ui_.field.chainEffect;
    Show(grade, true);
    if (grade != nullptr) {
        grade->StopTweens();
        grade->SetLocalPosition(rest + engine::Vec2{0.0f, -40.0f});
        grade->TweenPosition(rest, 0.25, engine::Easing::BackOut);
        grade->SetLocalScale(kGradeScale * 0.7f);
        grade->TweenScale({kGradeScale, kGradeScale}, 0.2, engine::Easing::BackOut);
        grade->SetAlpha(0.0f);
        grade->TweenAlpha(1.0f, 0.12, engine::Easing::QuadOut);
    }
    co_await engine::WaitGame(kGradeHoldSeconds);
    if (grade != nullptr) {
        grade->TweenAlpha(0.0f, kGradeFadeSeconds, engine::Easing::QuadIn);
        grade->TweenPosition(rest + engine::Vec2{0.0f, 20.0f}, kGradeFadeSeconds, engine::Easing::QuadIn);
    }
    co_await engine::WaitGame(kGradeSeconds - kGradeHoldSeconds);
    Show(grade, false);
}

// The sequence is stopped as well as the banner hidden; left running, it would go on tweening the
// banner and hide the next one early.
void UIManager::ClearChainEffect() {
    lastChainEffect = KillEffectType::End;
    sequencer().Stop(this, "PlayChainEffect");
    Show(ui_.field.chainEffect, false);
}

// Switching off ignores count and records 0 in comboShown. Each call that switches on redraws the
// digits and pulses again, even if the combo was already showing.
void UIManager::SetComboEffect(bool isOn, int count) {
    comboShown = isOn ? count : 0;
    HudObject combo = ui_.field.comboEffect;
    if (!isOn) {
        Show(combo, false);
        return;
    }
    Show(combo, true);
    DrawDigits(ui_.field.comboDigits, count);
    hud::Pulse(combo, 1.4f, 0.25);
}

// ---------------------------------------------------------------------------
// Damage pop-ups and the UFO help mark.
// ---------------------------------------------------------------------------

void UIManager::ShowBossDamageAt(engine::Vec2 worldPos, int damage) {
    HudObject text = ui_.field.bossDamage;
    if (text == nullptr) return;
    hud::SetText(text, "-" + std::to_string(damage));
    // There is one boss text, so a new hit restarts it with the new number. ShowUFODamageAt
    // instead takes a free text for each hit, letting several be seen at once, and drops the hit
    // when none is free.
    RestartSequence("PlayBossDamage", PlayDamage(text, ChangeUIVector(worldPos)));
}

void UIManager::ShowUFODamageAt(engine::Vec2 worldPos, int damage) {
    for (HudObject text : ui_.field.ufoDamages) {
        if (text == nullptr || text->activeSelf()) continue;
        hud::SetText(text, "-" + std::to_string(damage));
        StartSequence(PlayDamage(text, ChangeUIVector(worldPos)), "PlayUFODamage");
        return;
    }
}

// Dereferences text without a check, so callers must pass a real object, as both do. It starts 75
// above the hit and rises 50 more, and the rise, the fade and the wait all last 1.5 s, so it is
// hidden just as it turns transparent.
engine::Sequence UIManager::PlayDamage(HudObject text, engine::Vec2 uiPos) {
    const engine::Vec2 start = uiPos + engine::Vec2{0.0f, 75.0f};
    Show(text, true);
    text->StopTweens();
    text->SetLocalPosition(start);
    text->SetAlpha(1.0f);
    text->TweenPosition(start + engine::Vec2{0.0f, 50.0f}, 1.5, engine::Easing::QuadOut);
    text->TweenAlpha(0.0f, 1.5, engine::Easing::QuadIn);
    co_await engine::WaitGame(1.5);
    Show(text, false);
}

// An index outside 0 to 2 still shows the mark, with the picture it had before.
void UIManager::SetActiveHelpMark(bool isOn, int index) {
    HudObject mark = ui_.field.ufoHelpMark;
    Show(mark, isOn);
    if (!isOn) return;
    switch (index) {
        case 0: hud::SetPicture(mark, pictures_.ufoStartMark); break;
        case 1: hud::SetPicture(mark, pictures_.ufoCompMark); break;
        case 2: hud::SetPicture(mark, pictures_.ufoHitMark); break;
        default: break;
    }
}

// Ignored while the mark is hidden, so it has to be switched on with SetActiveHelpMark before a
// position takes effect. The mark sits 0.9 world units above the target.
void UIManager::SetTargetHelpMark(engine::Vec2 pos) {
    if (!hud::IsShown(ui_.field.ufoHelpMark)) return;
    hud::Place(ui_.field.ufoHelpMark, ChangeUIVector(pos + engine::Vec2{0.0f, 0.9f}));
}

}  // namespace berrova
