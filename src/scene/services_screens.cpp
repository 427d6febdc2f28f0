/*
 * Builds three hidden popups on one UI canvas, a name question, a leaderboard and a grid of
 * achievements, then fills and shows them on request. The constructor creates every object once;
 * each later show rewrites texts, tints and active flags on those same objects. Buttons reach the
 * handlers through action names bound in the UIManager. While the name question is open, a
 * per-frame sequence gathers keys into typed_, and the Enter key, OK and Cancel all end in Finish,
 * which hands the answer to the callback stored by AskPlayerName.
 */
#include "scene/services_screens.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/ui_manager.h"
#include "profile/game_services_manager.h"
#include "profile/player_info_manager.h"
#include "profile/view_helpers.h"
#include "scene/ui_maker.h"
#include "services/fixed_texts.h"
#include "services/text_master.h"

namespace berrova {
namespace {

using engine::SceneObject;
using engine::Vec2;

// Over the lobby's and the profile's popups, under the notice (4800) and the ads.
constexpr int kScreensOrder = 4650;
// Row i of a leaderboard sits at 300 - 62 * i, so the tenth is at -258.
constexpr float kRowHeight = 62.0f;
constexpr float kFirstRowY = 300.0f;
// The name the box offers, dimmed, until the player types one; OK on an empty box takes it.
constexpr const char* kDefaultName = "Player";
const engine::Color kFieldBack{0.08f, 0.05f, 0.12f, 0.85f};

// English stands in while there is no profile to ask.
DataMaster::LanguageType Language() {
    const PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    return profile != nullptr ? profile->LangType() : DataMaster::LanguageType::English;
}

// Without a TextMaster the result is an empty string, so a caption goes blank.
std::string Text(TextCode code) {
    const TextMaster* texts = TextMaster::getInstance();
    return texts != nullptr ? std::string(texts->GetText(code, Language())) : std::string();
}

// The second and later bytes of a UTF-8 character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Drops the last UTF-8 character.
void EraseLast(std::string& text) {
    // Pops bytes until one that is not a continuation byte has gone: for "é" (C3 A9) it pops A9,
    // goes on, pops C3 and stops. Empty text is left as it is.
    while (!text.empty()) {
        const char byte = text.back();
        text.pop_back();
        if (!IsContinuationByte(byte)) break;
    }
}

// Counts the bytes that start a character, so "Жa", three bytes long, counts as 2.
std::size_t CharacterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// True for empty text as well as for text made of spaces alone.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void SetTextOf(SceneObject* row, const char* child, const std::string& text) {
    if (row != nullptr) view::SetText(row->Find(child), text);
}

}  // namespace

ServicesScreens::ServicesScreens(engine::Scene& scene, const GameServicesIds& ids)
    : engine::SequenceOwner(scene.GetSequencer()), scene_(scene) {
    boardTitles_[ids.leaderboardStage] = "";
    for (const std::string& id : ids.leaderboardRank) boardTitles_[id] = "";
    // The position in this list ties an id to its cell, its tick in achievementMarks_ and its
    // milestone caption, so the order has to follow the milestone lists: fruit first, then stages.
    achievementOrder_.assign(ids.achievement.begin(), ids.achievement.end());
    Build(scene);
    BindButtons(scene);
}

// Object names given here are looked up again by DrawBoard, ShownRows and ShowAchievements, and
// action names by BindButtons, so a rename has to be made in both places.
void ServicesScreens::Build(engine::Scene& scene) {
    SceneObject& canvas = scene.Root().CreateChild("ServicesCanvas");
    canvas.SetSpace(engine::Space::UI);
    const UiMaker m(kScreensOrder);

    // The sign-in's name question.
    signIn_ = &AddPopup(m, canvas, "objSignInPopup", {540.0f, 420.0f});
    // The order of these pushes matters: AskPlayerName writes captions_ by index, 0 for the title,
    // 1 for OK and 2 for Cancel.
    captions_.push_back(&m.Txt(*signIn_, "textSignInTitle", {0.0f, 140.0f}, "", 40, true, 6));
    m.Fill(*signIn_, "imageSignInField", {0.0f, 30.0f}, {420.0f, 84.0f}, kFieldBack, kUiDimSheet, true, 4);
    // The name runs from the field's left edge with the caret after it, as in a text box; the
    // offered name stands dimmed just after the caret while nothing is typed.
    nameText_ = &m.Txt(*signIn_, "textSignInName", {0.0f, 30.0f}, "", 36, true, 8);
    // Shifted 14 to the right because nameText_ still draws its lone caret at the left edge when
    // nothing is typed.
    nameHint_ = &m.Txt(*signIn_, "textSignInNameHint", {14.0f, 30.0f}, kDefaultName, 36, false, 7);
    nameHint_->text()->color = engine::Color{1.0f, 1.0f, 1.0f, 0.4f};
    for (SceneObject* line : {nameText_, nameHint_}) {
        line->text()->alignment = engine::TextAlignment::Left;
        line->text()->size = {380.0f, 84.0f};
    }
    SceneObject& ok =
        m.Btn(*signIn_, "buttonSignInOK", {115.0f, -120.0f}, "hud/button_green", {200.0f, 84.0f}, "OnClickedSignInOK");
    captions_.push_back(&m.Txt(ok, "Label", {}, "", 30, true, 6));
    SceneObject& cancel = m.Btn(*signIn_, "buttonSignInCancel", {-115.0f, -120.0f}, "hud/button_red", {200.0f, 84.0f},
                                "OnClickedSignInCancel");
    captions_.push_back(&m.Txt(cancel, "Label", {}, "", 30, true, 6));

    // A leaderboard: the best entries, then the player's own row when it is not among them.
    board_ = &AddPopup(m, canvas, "objLeaderboardPopup", {620.0f, 980.0f});
    m.Pic(*board_, "imageBoardCrown", {0.0f, 470.0f}, "hud/rank_top_mark", true, 6);
    boardTitle_ = &m.Txt(*board_, "textBoardTitle", {0.0f, 395.0f}, "", 40, true, 6);
    boardTitle_->text()->maxWidth = 420.0f;
    // Both arrows hang under one object, so ShowLeaderboards can switch the pair with a single
    // flag.
    boardArrows_ = &m.Obj(*board_, "objBoardArrows", {});
    m.Btn(*boardArrows_, "buttonBoardPrev", {-250.0f, 395.0f}, "hud/button_blue", {70.0f, 70.0f}, "OnClickedBoardPrev");
    m.Txt(*boardArrows_->Find("buttonBoardPrev"), "Label", {}, "<", 36, true, 6);
    m.Btn(*boardArrows_, "buttonBoardNext", {250.0f, 395.0f}, "hud/button_blue", {70.0f, 70.0f}, "OnClickedBoardNext");
    m.Txt(*boardArrows_->Find("buttonBoardNext"), "Label", {}, ">", 36, true, 6);
    // The bound is inclusive: index kBoardRows is the player's own row, set 40 further down. With
    // ten rows it lands at 300 - 620 - 40 = -360, against -258 for the row above.
    for (int i = 0; i <= kBoardRows; ++i) {
        const float y = kFirstRowY - kRowHeight * static_cast<float>(i) - (i == kBoardRows ? 40.0f : 0.0f);
        SceneObject& row = m.Obj(*board_, fmt::format("objBoardRow{}", i), {0.0f, y});
        // The mark starts hidden; DrawBoard turns it on for the player's row.
        m.Pic(row, "imageRowMark", {}, "hud/list_slot", false, 2).sprite()->size = {540.0f, kRowHeight - 4.0f};
        m.Txt(row, "textRank", {-215.0f, 0.0f}, "", 30, true, 6);
        SceneObject& name = m.Txt(row, "textName", {-20.0f, 0.0f}, "", 30, true, 6);
        name.text()->alignment = engine::TextAlignment::Left;
        name.text()->size = {280.0f, kRowHeight};
        name.text()->maxWidth = 280.0f;
        SceneObject& score = m.Txt(row, "textScore", {165.0f, 0.0f}, "", 30, true, 6);
        score.text()->alignment = engine::TextAlignment::Right;
        score.text()->size = {160.0f, kRowHeight};
        rows_.push_back(&row);
    }
    // The dots fall between the last ranked row and the player's: 300 - 62 * 9.65 = -298.3.
    playerRowGap_ =
        &m.Txt(*board_, "textBoardGap", {0.0f, kFirstRowY - kRowHeight * (kBoardRows - 0.35f)}, "...", 30, false, 6);
    AddCloseTab(m, *board_, "buttonBoardClose", {285.0f, 470.0f}, "OnClickedCloseLeaderboard");

    // The achievements: two columns of eight, each lit with a tick once unlocked.
    achievements_ = &AddPopup(m, canvas, "objAchievementsPopup", {640.0f, 960.0f});
    m.Pic(*achievements_, "imageAchievementsCrown", {0.0f, 445.0f}, "hud/record_top_gold", true, 6).SetLocalScale(0.6f);
    for (std::size_t i = 0; i < achievementOrder_.size(); ++i) {
        // Indexes 0 to 7 fill the left column downwards and later ones the right, so index 9 is at
        // (150, 238). A seventeenth entry would land on top of the ninth, because the row repeats
        // after eight.
        const float x = i < 8 ? -150.0f : 150.0f;
        const float y = 330.0f - 92.0f * static_cast<float>(i % 8);
        SceneObject& cell = m.Obj(*achievements_, fmt::format("objAchievement{}", i + 1), {x, y});
        m.Pic(cell, "imageSlot", {}, "hud/list_slot", true, 2).sprite()->size = {280.0f, 82.0f};
        // The first ones count fruit burst, the others stages cleared.
        const bool isFruit = i < achievements::kFruitMilestones.size();
        SceneObject& icon =
            m.Pic(cell, "imageIcon", {-100.0f, 0.0f}, isFruit ? "balls/yellow_a" : "lobby/slot_star3", true, 4);
        icon.SetLocalScale(isFruit ? 0.5f : 0.45f);
        // Between the icon and the tick: a longer caption ("Уровень 1500") is drawn smaller.
        SceneObject& caption = m.Txt(cell, "textCaption", {8.0f, 0.0f}, "", 28, true, 6);
        caption.text()->maxWidth = 140.0f;
        achievementMarks_.push_back(&m.Pic(cell, "imageCheck", {110.0f, 0.0f}, "icons/check", false, 6));
        achievementMarks_.back()->SetLocalScale(0.55f);
    }
    AddCloseTab(m, *achievements_, "buttonAchievementsClose", {295.0f, 455.0f}, "OnClickedCloseAchievements");
}

// Needs the UIManager to be in the scene already; without one nothing is bound. The handlers
// capture this, so they may run only while this object lives.
void ServicesScreens::BindButtons(engine::Scene& scene) {
    UIManager* ui = scene.Find<UIManager>();
    if (ui == nullptr) return;
    ui->BindButton("OnClickedSignInOK", [this] { OnClickedSignInOK(); });
    ui->BindButton("OnClickedSignInCancel", [this] { OnClickedSignInCancel(); });
    // Both arrows share one handler and differ in the sign of the step.
    ui->BindButton("OnClickedBoardPrev", [this] { OnClickedBoardNext(-1); });
    ui->BindButton("OnClickedBoardNext", [this] { OnClickedBoardNext(1); });
    ui->BindButton("OnClickedCloseLeaderboard", [this] { HideLeaderboard(); });
    ui->BindButton("OnClickedCloseAchievements", [this] { HideAchievements(); });
}

// --- The name question ---

void ServicesScreens::AskPlayerName(std::function<void(std::optional<std::string> name)> done) {
    nameDone_ = std::move(done);
    typed_.clear();
    view::SetText(captions_[0], Text(TextCode::Login));
    view::SetText(captions_[1], Text(TextCode::OK));
    view::SetText(captions_[2], Text(TextCode::Cancel));
    scene_.GetInput().TakeTyped();  // keys pressed before the question are not part of the name
    DrawName();
    // The popup has to be active for an answer to count, since the OK and Cancel handlers ignore
    // calls while it is hidden.
    view::SetActive(signIn_, true);
    RestartSequence("PlayNameEntry", PlayNameEntry());
}

// Loops until the question is answered: Enter leaves through co_return, while the buttons end it
// through StopSequence in Finish.
engine::Sequence ServicesScreens::PlayNameEntry() {
    for (;;) {
        co_await engine::NextFrame();
        const std::string typed = scene_.GetInput().TakeTyped();
        // The header has no step because the body moves on by a whole character, which may be
        // several bytes.
        for (std::size_t at = 0; at < typed.size();) {
            const char c = typed[at];
            if (c == engine::Input::kEnter) {
                // Finish has already run the callback when control comes back here, so the
                // sequence returns at once and any keys after Enter in the same batch are dropped.
                OnClickedSignInOK();
                co_return;
            }
            if (c == engine::Input::kBackspace) {
                // Keys are applied in the order typed, so "ab" and a backspace arriving in one
                // frame leave "a".
                EraseLast(typed_);
                ++at;
                continue;
            }
            // A character is taken or left whole, so a full name never gains half of one.
            std::size_t end = at + 1;
            while (end < typed.size() && IsContinuationByte(typed[end])) ++end;
            // The first byte decides: control codes below 0x20 and stray continuation bytes are
            // skipped.
            const bool isCharacter = static_cast<unsigned char>(c) >= 0x20 && !IsContinuationByte(c);
            // The limit counts characters, not bytes, so accented or Cyrillic names may be as long
            // as plain ones. At the limit the loop still goes on, so a later backspace or Enter in
            // the batch works.
            if (isCharacter && CharacterCount(typed_) < sdk::LocalGameServices::kMaxNameLength) {
                typed_.append(typed, at, end - at);
            }
            at = end;
        }
        DrawName();
    }
}

// The hint shows for a box holding only spaces too, matching what OK would then take. The caret is
// added for display and never enters typed_.
void ServicesScreens::DrawName() {
    view::SetActive(nameHint_, IsBlank(typed_));
    view::SetText(nameText_, typed_ + "|");
}

// Closes the question before answering it, so a callback that asks again opens a fresh question
// that this call does not then stop or hide.
void ServicesScreens::Finish(std::optional<std::string> name) {
    StopSequence("PlayNameEntry");
    view::SetActive(signIn_, false);
    // Emptied before the call, so a new callback stored from inside done is not overwritten, and
    // each stored callback runs at most once.
    auto done = std::exchange(nameDone_, {});
    if (done) done(std::move(name));
}

// Finish hides the popup, so a second OK or Enter fails this check. A name that is not blank is
// passed on as typed, with its outer spaces.
void ServicesScreens::OnClickedSignInOK() {
    if (IsActivedSignInPopup()) Finish(IsBlank(typed_) ? std::string(kDefaultName) : typed_);
}

// No value means the player declined, unlike OK on a blank box, which gives the default name.
void ServicesScreens::OnClickedSignInCancel() {
    if (IsActivedSignInPopup()) Finish(std::nullopt);
}

bool ServicesScreens::IsActivedSignInPopup() const { return view::IsActive(signIn_); }

// --- Leaderboards ---

std::string ServicesScreens::BoardTitle(const std::string& id) const {
    const GameServicesIds ids = GameServicesIds::Catalogue();
    if (id == ids.leaderboardStage) return Text(TextCode::Level);
    // Paired by index with leaderboardRank: kModes[2] titles leaderboardRank[2]. The two must keep
    // the same order, and the id list needs at least these seven entries.
    static constexpr std::array<FixedText, 7> kModes = {
        FixedText::RankTurnScore, FixedText::RankTurnLink, FixedText::RankTimeScore, FixedText::RankTimeLink,
        FixedText::Combo,         FixedText::RankTurnDrop, FixedText::RankTimeDrop};
    for (std::size_t mode = 0; mode < kModes.size(); ++mode) {
        if (id == ids.leaderboardRank[mode]) return std::string(GetFixedText(kModes[mode], Language()));
    }
    // An id outside the catalogue is shown as it stands.
    return id;
}

void ServicesScreens::ShowLeaderboards(const std::vector<sdk::LeaderboardView>& boards) {
    // DrawBoard indexes boards_ without a check, so an empty list must not get that far.
    if (boards.empty()) return;
    // Copied, because the arrows page through the boards after this call has returned.
    boards_ = boards;
    boardIndex_ = 0;
    view::SetActive(boardArrows_, boards_.size() > 1);
    DrawBoard();
    view::SetActive(board_, true);
}

void ServicesScreens::OnClickedBoardNext(int step) {
    if (boards_.empty()) return;
    const int count = static_cast<int>(boards_.size());
    // C++ keeps the sign of the dividend in a remainder, hence the added count: with three boards,
    // going back from 0 gives (-1 + 3) % 3 = 2, the last board.
    boardIndex_ = ((boardIndex_ + step) % count + count) % count;
    DrawBoard();
}

// Needs a non-empty boards_ with boardIndex_ inside it. Every row is set or hidden on each draw,
// so nothing remains from a longer board shown before.
void ServicesScreens::DrawBoard() {
    const sdk::LeaderboardView& board = boards_[static_cast<std::size_t>(boardIndex_)];
    view::SetText(boardTitle_, BoardTitle(board.id));
    auto drawRow = [](SceneObject* row, const sdk::LeaderboardRow* entry, bool isPlayer) {
        view::SetActive(row, entry != nullptr);
        if (entry == nullptr) return;
        // A rank of 0 stands for a player without a place; rank and score are then drawn as
        // dashes.
        const bool isRanked = entry->rank > 0;
        SetTextOf(row, "textRank", isRanked ? std::to_string(entry->rank) : "-");
        SetTextOf(row, "textName", entry->player);
        SetTextOf(row, "textScore", isRanked ? std::to_string(entry->score) : "-");
        view::SetActive(row->Find("imageRowMark"), isPlayer);
    };
    for (int i = 0; i < kBoardRows; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const sdk::LeaderboardRow* entry = index < board.top.size() ? &board.top[index] : nullptr;
        // The player's line is found by rank, not by name.
        drawRow(rows_[index], entry, entry != nullptr && board.player && board.player->rank == entry->rank);
    }
    // Rank 3 is only marked among the top rows; rank 25, or 0 for no place yet, uses the extra
    // row. Without a player that row stays hidden.
    const bool playerBelow = board.player && (board.player->rank > kBoardRows || board.player->rank == 0);
    drawRow(rows_.back(), playerBelow ? &*board.player : nullptr, true);
    // The dots stand for skipped places, so an empty board shows the player's row without them.
    view::SetActive(playerRowGap_, playerBelow && !board.top.empty());
}

// Reads the texts back from the scene objects, top to bottom with the player's extra row last. An
// unranked player gives "- name -".
std::vector<std::string> ServicesScreens::ShownRows() const {
    std::vector<std::string> shown;
    for (SceneObject* row : rows_) {
        if (!view::IsActive(row)) continue;
        shown.push_back(view::GetText(row->Find("textRank")) + " " + view::GetText(row->Find("textName")) + " " +
                        view::GetText(row->Find("textScore")));
    }
    return shown;
}

void ServicesScreens::HideLeaderboard() { view::SetActive(board_, false); }

bool ServicesScreens::IsActivedLeaderboardPopup() const { return view::IsActive(board_); }

// --- Achievements ---

void ServicesScreens::ShowAchievements(const std::vector<sdk::AchievementView>& achievements) {
    using achievements::kFruitMilestones;
    using achievements::kStageMilestones;
    // Fetched at each show, so a change of language takes effect the next time the popup opens.
    const std::string level = Text(TextCode::Level);
    for (std::size_t i = 0; i < achievementOrder_.size(); ++i) {
        SceneObject* cell = achievements_->Find(fmt::format("objAchievement{}", i + 1));
        // Indexes past the fruit milestones restart at 0 in the stage list, so the two lists
        // together must cover every id in achievementOrder_.
        const std::string caption = i < kFruitMilestones.size()
                                        ? fmt::format("x {}", kFruitMilestones[i])
                                        : fmt::format("{} {}", level, kStageMilestones[i - kFruitMilestones.size()]);
        SetTextOf(cell, "textCaption", caption);
        bool unlocked = false;
        // Matched by id, so the order of the incoming list does not matter, and an id missing from
        // it counts as locked.
        for (const sdk::AchievementView& a : achievements)
            unlocked = unlocked || (a.id == achievementOrder_[i] && a.unlocked);
        view::SetActive(achievementMarks_[i], unlocked);
        if (SceneObject* icon = cell != nullptr ? cell->Find("imageIcon") : nullptr;
            icon != nullptr && icon->sprite()) {
            // Both cases write the alpha, so an icon faded by an earlier show is restored once
            // unlocked.
            icon->sprite()->tint.a = unlocked ? 1.0f : 0.35f;
        }
    }
    view::SetActive(achievements_, true);
}

void ServicesScreens::HideAchievements() { view::SetActive(achievements_, false); }

bool ServicesScreens::IsActivedAchievementsPopup() const { return view::IsActive(achievements_); }

}  // namespace berrova
