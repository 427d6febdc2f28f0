// The pause, continue, game-over and ranked result popups, and the popup buttons' small state.
#include "engine/scene_object.h"
#include "hud/hud_rules.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "profile/player_info_manager.h"
#include "profile/rank_grade.h"
#include "services/text_code.h"
#include "services/text_master.h"

namespace berrova {

using hud::Show;

namespace {

// Popups rest at the centre and slide in from below the screen.
constexpr engine::Vec2 kPopupRest{0.0f, 0.0f};
constexpr engine::Vec2 kPopupSlide{0.0f, -1400.0f};
constexpr double kPopupSlideSeconds = 0.4;
// The board's rows: the latest result in gold, the others in the captions' cream.
constexpr engine::Color kBoardLatest{1.0f, 0.82f, 0.25f, 1.0f};
constexpr engine::Color kBoardOther{1.0f, 0.95f, 0.82f, 1.0f};

// The frame is made visible and its slide started in the same call, so callers set their flag and
// the dark frame first and fill in the contents around it.
void OpenPopup(HudObject frame) {
    Show(frame, true);
    hud::Slide(frame, kPopupRest, kPopupSlide, kPopupSlideSeconds);
}

// Types without a case of their own, End included, share RankModeDesc1. ShowGameContinueUI asks
// only for ranked types, so End does not arrive from there.
TextCode RankContinueDescription(DataMaster::RankGameType type) {
    switch (type) {
        case DataMaster::RankGameType::TurnLink: return TextCode::RankModeDesc2;
        case DataMaster::RankGameType::TimeScore: return TextCode::RankModeDesc3;
        case DataMaster::RankGameType::TimeLink: return TextCode::RankModeDesc4;
        case DataMaster::RankGameType::Combo: return TextCode::RankModeDesc5;
        default: return TextCode::RankModeDesc1;
    }
}

}  // namespace

void UIManager::ShowGamePauseUI() {
    isPausePopup = true;
    SetActiveAllBlackFrame(true);
    OpenPopup(ui_.popups.pauseFrame);
}

// Closing has no slide: the frame disappears at once, together with the dark frame behind it.
void UIManager::HideGamePauseUI() {
    isPausePopup = false;
    SetActiveAllBlackFrame(false);
    Show(ui_.popups.pauseFrame, false);
}

// Serves both continue offers. RankGameType::End stands for an ordinary stage and opens
// continueFrame, leaving the two rank scores unused; any other type opens rankContinueFrame with
// its scores and description. Both branches choose adText, which the shared code below then fills
// by limit and language.
void UIManager::ShowGameContinueUI(LimitType type, RankGameType rankType, int rankBestScore, int rankGameScore) {
    SetActiveAllBlackFrame(true);
    HideFieldTexts();
    HideLimitUpEffects();
    const bool isTime = type == LimitType::Time;
    HudObject adText = nullptr;
    // Each offer answers for itself: IsActivedContinuePopup for this one, IsActivedRankContinuePopup
    // for the ranked one.
    isContinuePopup = rankType == RankGameType::End;
    // Derived from the flag above, so exactly one of the two is true while an offer is open.
    isRankContinuePopup = !isContinuePopup;
    if (rankType == RankGameType::End) {
        OpenPopup(ui_.popups.continueFrame);
        Show(ui_.popups.continueTimeImage, isTime);
        Show(ui_.popups.continueTurnImage, !isTime);
        adText = ui_.popups.continueAdText;
    } else {
        Show(ui_.popups.rankContinueMark, false);
        OpenPopup(ui_.popups.rankContinueFrame);
        Show(ui_.popups.rankContinueTimeImage, isTime);
        Show(ui_.popups.rankContinueTurnImage, !isTime);
        hud::SetNumber(ui_.popups.rankContinueBest, rankBestScore);
        hud::SetNumber(ui_.popups.rankContinueScore, rankGameScore);
        // Without a text master the description keeps its previous text; the rest of the popup
        // still opens.
        if (const TextMaster* texts = TextMaster::getInstance()) {
            hud::SetText(ui_.popups.rankContinueDesc, texts->GetText(RankContinueDescription(rankType), language_));
        }
        adText = ui_.popups.rankContinueAdText;
    }
    // Languages other than Japanese and Korean get the English picture. The ordinary offer uses
    // this same picture set, despite the rankContinue names.
    const bool jp = language_ == LanguageType::Japanese;
    const bool kr = language_ == LanguageType::Korean;
    if (isTime) {
        hud::SetPicture(adText, jp ? pictures_.rankContinueAdTimeJP : kr ? pictures_.rankContinueAdTimeKR : pictures_.rankContinueAdTimeEN);
    } else {
        hud::SetPicture(adText, jp ? pictures_.rankContinueAdTurnJP : kr ? pictures_.rankContinueAdTurnKR : pictures_.rankContinueAdTurnEN);
    }
    // The gold the offer costs shows on the profile's currency bar.
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) profile->ShowHeartUI();
}

// Clears both flags and both frames, so the caller need not know which offer was open. The dark
// frame is left as it is, unlike in HideGamePauseUI and HideGameOverUI, so do not count on this
// call to clear it.
void UIManager::HideGameContinueUI() {
    isContinuePopup = false;
    isRankContinuePopup = false;
    Show(ui_.popups.continueFrame, false);
    Show(ui_.popups.rankContinueFrame, false);
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) profile->HideHeartUI();
}

void UIManager::ShowGameOverUI() {
    isGameOverPopup = true;
    SetActiveAllBlackFrame(true);
    HideFieldTexts();
    // Shown again on each opening, because OnClickedFailGoldButton hides it and the next popup
    // would otherwise open without it.
    Show(ui_.popups.failGoldButton, true);
    OpenPopup(ui_.popups.gameOverFrame);
    HideLimitUpEffects();
}

void UIManager::HideGameOverUI() {
    isGameOverPopup = false;
    SetActiveAllBlackFrame(false);
    Show(ui_.popups.gameOverFrame, false);
}

// Fills the ranked result in one call and leaves two things running: the score count-up, and on a
// new record the fades and pulses that end in the record burst. The grade picks both the mark and
// the percentage picture, and the slide starts once everything is in place.
void UIManager::ShowRankStageClearUI(RankGameType type, bool isNewRecord, int score, int scoreMax) {
    const PopupElements& p = ui_.popups;
    isRankClearPopup = true;
    SetActiveAllBlackFrame(true);
    Show(p.rankClearFrame, true);
    RestartSequence("PlayRankScoreUp", PlayScoreUpEffect(p.rankClearScore, 0, score));
    // On a new record the best line shows the new score itself, so it agrees with the result even
    // if scoreMax still holds the old best.
    hud::SetNumber(p.rankClearBest, isNewRecord ? score : scoreMax);

    for (HudObject o : {p.rankClearNew, p.rankClearEffect, p.rankClearGoldButton, p.rankNewRecordGold}) Show(o, isNewRecord);
    if (isNewRecord) {
        // The burst waits for ShowRankRecordEffect. Hiding it here clears one left on by an
        // earlier record, so that it appears anew.
        Show(p.rankRecordEffect, false);
        for (HudObject o : {p.rankClearNew, p.rankClearMark, p.rankNewRecordGold}) {
            hud::FadeIn(o, 0.4);
            hud::Pulse(o, 2.0f, 0.4);
        }
        // The glow behind the grade only grows; it has no fade of its own.
        if (p.rankClearEffect != nullptr) {
            p.rankClearEffect->StopTween(engine::TweenProperty::Alpha);
            p.rankClearEffect->SetAlpha(1.0f);
        }
        hud::Pulse(p.rankClearEffect, 2.0f, 0.4);
        // When the new mark has landed, its after-glow and the record burst follow.
        if (p.rankClearNew != nullptr) {
            // This fade lasts 0.4 s like the pulses, so its callback comes as they end. It runs in
            // real time and does not depend on the game clock.
            p.rankClearNew->TweenAlpha(1.0f, 0.4, engine::Easing::QuadOut, [this] {
                StartTweenAlphaRankNewMark();
                ShowRankRecordEffect();
            }, engine::TimeMode::Real);
        }
    } else if (p.rankClearMark != nullptr) {
        // An earlier record may have left the mark part-way through a fade or pulse. Stopping the
        // tweens comes first, since a running one would overwrite the alpha and scale set here.
        p.rankClearMark->StopTweens();
        p.rankClearMark->SetAlpha(1.0f);
        p.rankClearMark->SetLocalScale(1.0f);
        if (engine::Sprite* sprite = p.rankClearMark->sprite()) sprite->tint = engine::Color::White();
    }

    // Grade 9 stands when the type is outside 0 to 6. In that case the title picture is left alone
    // too, and the mark and percentage use index 9.
    int grade = 9;
    const int typeIndex = ToInt(type);
    if (typeIndex >= 0 && typeIndex <= 6) {
        const std::vector<std::string>& titles = language_ == LanguageType::Japanese ? pictures_.rankModeTitleJPSprites
                                                 : language_ == LanguageType::Korean ? pictures_.rankModeTitleKRSprites
                                                                                     : pictures_.rankModeTitleENSprites;
        hud::SetPicture(p.rankClearTitle, PictureAt(titles, typeIndex));
        grade = GradeRankValue(type, score);
    }
    // The extra gold needs both conditions: grade 0 without a new record does not show it, nor
    // does a record with grade 1.
    const bool topGold = isNewRecord && grade == 0;
    Show(p.rankNewRecordSGold, topGold);
    if (topGold) {
        hud::FadeIn(p.rankNewRecordSGold, 0.4);
        hud::Pulse(p.rankNewRecordSGold, 2.0f, 0.4);
    }
    Show(p.rankClearMark, true);
    Show(p.rankClearPer, true);
    hud::SetPicture(p.rankClearMark, PictureAt(pictures_.rankModeMarkBigSprites, grade));
    hud::SetPicture(p.rankClearPer, PictureAt(pictures_.rankModePerSprites, grade));
    hud::Slide(p.rankClearFrame, kPopupRest, kPopupSlide, kPopupSlideSeconds);
}

void UIManager::HideRankStageClearUI() {
    isRankClearPopup = false;
    SetActiveAllBlackFrame(false);
    Show(ui_.popups.rankClearFrame, false);
}

// Runs when the new mark's first fade ends. The S gold is shown only for a grade 0 record, so the
// visibility test skips it for other records.
void UIManager::StartTweenAlphaRankNewMark() {
    const PopupElements& p = ui_.popups;
    for (HudObject o : {p.rankClearNew, p.rankNewRecordGold, p.rankNewRecordSGold}) {
        if (hud::IsShown(o)) hud::FadeIn(o, 0.6);
    }
}

void UIManager::ShowRankRecordEffect() { Show(ui_.popups.rankRecordEffect, true); }

// Rows are filled in the order given: scores[0] takes place 1, and nothing is sorted here, so the
// caller must pass the best first. rankBoardPlaces and rankBoardScores are read with the same row
// index and must be equally long.
void UIManager::ShowRankBoardUI(RankGameType type, const std::vector<int64_t>& scores, int64_t latest) {
    const PopupElements& p = ui_.popups;
    isRankBoardPopup = true;
    rankBoardShown = scores;
    const int typeIndex = ToInt(type);
    if (typeIndex >= 0 && typeIndex <= 6) {
        const std::vector<std::string>& titles = language_ == LanguageType::Japanese ? pictures_.rankModeTitleJPSprites
                                                 : language_ == LanguageType::Korean ? pictures_.rankModeTitleKRSprites
                                                                                     : pictures_.rankModeTitleENSprites;
        hud::SetPicture(p.rankBoardTitle, PictureAt(titles, typeIndex));
    }
    // Lights at most one row, even when scores tie. With scores 900, 700, 700 and latest 700, only
    // place 2 turns gold; if latest is not in the list, no row does.
    bool isLatestLit = false;
    for (size_t row = 0; row < p.rankBoardPlaces.size(); ++row) {
        // With two scores, rows 0 and 1 are filled and the others hidden. Scores beyond the last
        // row are not drawn, though rankBoardShown keeps them.
        const bool isFilled = row < scores.size();
        Show(p.rankBoardPlaces[row], isFilled);
        Show(p.rankBoardScores[row], isFilled);
        if (!isFilled) continue;
        hud::SetNumber(p.rankBoardPlaces[row], static_cast<int>(row) + 1);
        // Scores are 64-bit, so they are turned into text directly instead of being narrowed to
        // int as the place number is.
        hud::SetText(p.rankBoardScores[row], std::to_string(scores[row]));
        const bool isLatest = !isLatestLit && scores[row] == latest;
        isLatestLit = isLatestLit || isLatest;
        for (HudObject cell : {p.rankBoardPlaces[row], p.rankBoardScores[row]}) {
            // Both colours are written on each filled row, so a row lit on an earlier opening goes
            // back to cream.
            if (cell != nullptr && cell->text() != nullptr) cell->text()->color = isLatest ? kBoardLatest : kBoardOther;
        }
    }
    // The board opens and closes without touching the dark frame, unlike the other framed popups
    // here.
    OpenPopup(p.rankBoardFrame);
}

void UIManager::HideRankBoardUI() {
    isRankBoardPopup = false;
    Show(ui_.popups.rankBoardFrame, false);
}

// These handlers only hide the pressed button, so it cannot be pressed again until something shows
// it. ShowGameOverUI does that for the fail button, ShowRankStageClearUI for the rank one on a new
// record, and PlayClearStars for the clear one.
void UIManager::OnClickedClearGoldButton() { Show(ui_.clear.goldButton, false); }
void UIManager::OnClickedClearRankGoldButton() { Show(ui_.popups.rankClearGoldButton, false); }
void UIManager::OnClickedFailGoldButton() { Show(ui_.popups.failGoldButton, false); }
void UIManager::OnClickedMoreTurnButton() { Show(ui_.info.startLimitBonusButton, false); }

void UIManager::ShowDailyFirstPopup() {
    isDailyFirstPopup = true;
    Show(ui_.clear.dailyFirst, true);
}

void UIManager::HideDailyFirstPopup() {
    isDailyFirstPopup = false;
    Show(ui_.clear.dailyFirst, false);
}

// The answers come from flags, not from the frames' visibility, so code that shows or hides a
// frame must set its flag as well.
bool UIManager::IsActivedPausePopup() const { return isPausePopup; }
bool UIManager::IsActivedClearPopup() const { return isClearPopup; }
bool UIManager::IsActivedGameOverPopup() const { return isGameOverPopup; }
bool UIManager::IsActivedContinuePopup() const { return isContinuePopup; }
bool UIManager::IsActivedRankClearPopup() const { return isRankClearPopup; }
bool UIManager::IsActivedRankContinuePopup() const { return isRankContinuePopup; }

}  // namespace berrova
