// The lessons' overlay: picture panels with their captions, the pointing hand, the focus box.
#include <algorithm>
#include <initializer_list>

#include "engine/scene_object.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "services/text_master.h"

namespace berrova {

using hud::Show;

namespace {

// The focus box drawn round the time counter, a little larger than the counter's plate.
constexpr engine::Vec2 kTimeCounterFocus{148.0f, 124.0f};
constexpr engine::Vec2 kLargePicture{0.0f, 155.0f};
constexpr engine::Vec2 kLargeDesc{0.0f, -220.0f};
// A small panel stands high in the field with its description close under it, on a lower
// plate, so the top of a full pile stays in sight: stage 1's three lemons land there.
constexpr engine::Vec2 kSmallPicture{0.0f, 320.0f};
constexpr engine::Vec2 kSmallDesc{0.0f, 130.0f};
// The plates hold three lines of the longest captions at each panel's text size.
constexpr engine::Vec2 kLargeDescSize{570.0f, 170.0f};
constexpr engine::Vec2 kLargePlateSize{620.0f, 190.0f};
constexpr engine::Vec2 kSmallDescSize{570.0f, 120.0f};
constexpr engine::Vec2 kSmallPlateSize{620.0f, 140.0f};
constexpr float kSmallScale = 0.6f;
// The panel slides in from below the screen and back out the same way.
constexpr engine::Vec2 kPanelSlide{0.0f, -1100.0f};
constexpr double kPanelSlideSeconds = 0.4;
// The sweep of the chain panels under their picture.
constexpr engine::Vec2 kSweepFrom{-290.0f, -390.0f};
constexpr engine::Vec2 kSweepTo{290.0f, -390.0f};
constexpr float kHandBob = 25.0f;
constexpr double kHandBobSeconds = 0.75;
constexpr float kArrowBob = 20.0f;
// The pieces a panel shows stand in a row this far apart, at this size.
constexpr float kPartSpacing = 125.0f;
constexpr float kPartSize = 112.0f;

const char* const kPanelBack = "hud/lesson_panel";
const char* const kHandSequence = "TutorialHand";
const char* const kArrowSequence = "TutorialFocusArrow";

// Joins the texts with line breaks. The break is added only once there is text, so an empty first
// entry leaves no blank line at the top, and without a TextMaster the result is an empty string.
std::string Joined(std::initializer_list<TextCode> codes, DataMaster::LanguageType lang) {
    const TextMaster* texts = TextMaster::getInstance();
    std::string out;
    for (TextCode code : codes) {
        if (!out.empty()) out += '\n';
        if (texts != nullptr) out += texts->GetText(code, lang);
    }
    return out;
}

// Clamps the step into the table: with 10 entries, step 12 gives entry 9 and step -1 gives entry
// 0. Null means an empty table, and callers then leave the picture as it was. The pointer refers
// into the table, so it must not be kept past a change to it.
const LessonPicture* LessonPictureAt(const std::vector<LessonPicture>& table, int step) {
    if (table.empty()) return nullptr;
    const auto last = static_cast<int>(table.size()) - 1;
    return &table[static_cast<std::size_t>(std::clamp(step, 0, last))];
}

}  // namespace

std::string UIManager::LessonPanelText(int step, LanguageType lang) {
    using enum TextCode;
    // Steps 21, 30, 31 and 35 have no case and give an empty string, which ShowTextTutorialDesc
    // treats as nothing to show.
    switch (step) {
        case 0: return Joined({Tutorial34, Tutorial2}, lang);
        case 1: return Joined({Tutorial3}, lang);
        case 2: return Joined({Tutorial4}, lang);
        case 3: return Joined({Tutorial5}, lang);
        case 4: return Joined({Tutorial8}, lang);
        case 5: return Joined({Tutorial15}, lang);
        case 6: case 33: case 34: case 37: return Joined({Tutorial33}, lang);
        case 7: return Joined({Tutorial11}, lang);
        case 8: return Joined({Tutorial23}, lang);
        case 9: return Joined({Tutorial24}, lang);
        case 10: case 11: case 12: return Joined({Tutorial25, Tutorial26}, lang);
        case 13: return Joined({Tutorial12}, lang);
        case 14: return Joined({Tutorial30}, lang);
        case 15: case 16: return Joined({Tutorial13}, lang);
        case 17: return Joined({Tutorial14}, lang);
        case 18: return Joined({Tutorial9}, lang);
        case 19: return Joined({Tutorial10}, lang);
        case 20: return Joined({Tutorial19, Tutorial20}, lang);
        case 22: return Joined({Tutorial15, Tutorial16}, lang);
        case 23: return Joined({Tutorial16}, lang);
        case 24: case 25: case 26: return Joined({Tutorial17, Tutorial18}, lang);
        case 27: return Joined({Tutorial22}, lang);
        case 28: return Joined({Tutorial27, Tutorial28, Tutorial29}, lang);
        case 29: return Joined({Tutorial21}, lang);
        case 32: return Joined({Tutorial6}, lang);
        case 36: return Joined({Tutorial31}, lang);
        case 38: return Joined({Tutorial35, Tutorial2}, lang);
        default: return {};
    }
}

// The small panels number their steps differently from the large ones: step 9 here gives
// Tutorial6, which the large panels use at step 32. No value means the step has no text of its
// own, and ShowTutoSmallObject then leaves the description's text alone.
std::optional<std::string> UIManager::LessonSmallPanelText(int step, LanguageType lang) {
    using enum TextCode;
    switch (step) {
        case 0: return Joined({Tutorial34}, lang);
        case 1: return Joined({Tutorial3}, lang);
        case 2: return Joined({Tutorial4}, lang);
        case 3: return Joined({Tutorial5}, lang);
        case 9: return Joined({Tutorial6}, lang);
        case 24: return Joined({Tutorial35, Tutorial2}, lang);
        default: return std::nullopt;
    }
}

// Draws one picture centred on the given point. An entry with a whole picture uses it directly;
// one without gets the plain back, and in both cases its parts are laid over it in a row. Sizes
// and offsets are multiplied by the scale, while the point itself is not.
void UIManager::ShowLessonPicture(const LessonPicture& picture, engine::Vec2 at, float scale) {
    const LessonElements& l = ui_.overlay.lesson;
    hud::Place(l.picture, at);
    hud::SetPicture(l.picture, picture.whole.empty() ? std::string(kPanelBack) : picture.whole);
    // The plain back is 560 x 400, or 336 x 240 at the small scale of 0.6. A whole picture gets a
    // zero size, which also clears the size left by an earlier back.
    const engine::Vec2 size = picture.whole.empty() ? engine::Vec2{560.0f, 400.0f} * scale : engine::Vec2{};
    if (l.picture != nullptr && l.picture->sprite() != nullptr) l.picture->sprite()->size = size;
    Show(l.picture, true);
    // Parts beyond the available objects are dropped.
    const auto count = std::min(picture.parts.size(), l.parts.size());
    // Centres the row: three parts start at -125 and stand at -125, 0 and 125, before scaling. The
    // check for zero matters because count is unsigned, and count - 1 would wrap to a huge number.
    const float first = -0.5f * kPartSpacing * static_cast<float>(count > 0 ? count - 1 : 0);
    // Runs over every part object, not just the ones in use, so pieces left from a longer row are
    // hidden.
    for (std::size_t i = 0; i < l.parts.size(); ++i) {
        HudObject part = l.parts[i];
        Show(part, i < count);
        if (i >= count || part == nullptr) continue;
        hud::SetPicture(part, picture.parts[i]);
        if (part->sprite() != nullptr) part->sprite()->size = engine::Vec2{kPartSize, kPartSize} * scale;
        hud::Place(part, at + engine::Vec2{first + kPartSpacing * static_cast<float>(i), 10.0f} * scale);
    }
    // The hand rests on the last fruit of a chain, as if it had just drawn it.
    Show(l.pictureHand, picture.hand && count > 0);
    if (picture.hand && count > 0) {
        const float lastX = first + kPartSpacing * static_cast<float>(count - 1);
        // With three parts lastX is 125, so at scale 0.6 the hand stands 93 to the right of the
        // centre and 30 below it.
        hud::Place(l.pictureHand, at + engine::Vec2{lastX + 30.0f, -50.0f} * scale);
        hud::SetScale(l.pictureHand, scale);
    }
}

// The order matters: SetActiveTutorialFrame stops the panel's position tween and puts it at rest,
// so calling it after the slide has begun would cancel the slide.
void UIManager::SlideInLessonPanel() {
    const LessonElements& l = ui_.overlay.lesson;
    if (l.panel != nullptr) l.panel->StopTween(engine::TweenProperty::Position);
    SetActiveTutorialFrame(true);
    hud::Slide(l.panel, {}, kPanelSlide, kPanelSlideSeconds);
}

void UIManager::SizeLessonDesc(engine::Vec2 textSize, engine::Vec2 plateSize) {
    const LessonElements& l = ui_.overlay.lesson;
    if (l.desc != nullptr && l.desc->text() != nullptr) l.desc->text()->size = textSize;
    if (l.descPlate != nullptr && l.descPlate->sprite() != nullptr) l.descPlate->sprite()->size = plateSize;
}

// Sets up the large panel in full before the slide: picture, description place and size, text and
// hand. lessonPanel_ and lessonPanelSmall_ record which panel is up, since the same step number
// can mean a different panel in each size.
void UIManager::ShowTutoObject(int step) {
    const LessonElements& l = ui_.overlay.lesson;
    lessonPanel_ = step;
    lessonPanelSmall_ = false;
    // A pending PlayHideTutoObject would switch this new panel off when its half second ran out.
    sequencer().Stop(this, "HideTutoObject");
    if (const LessonPicture* picture = LessonPictureAt(pictures_.tutotialImage, step)) {
        ShowLessonPicture(*picture, kLargePicture, 1.0f);
    }
    hud::Place(l.desc, kLargeDesc);
    SizeLessonDesc(kLargeDescSize, kLargePlateSize);
    // The description stays hidden during the slide, and PlayShowTutorialDesc shows it afterwards.
    Show(l.desc, false);
    hud::SetText(l.desc, LessonPanelText(step, language_));
    Show(l.closeButton, false);
    // These three steps show the hand sweeping under the picture and do not touch the dark
    // overlay. The other steps hide the hand and turn the overlay on.
    if (step == 8 || step == 15 || step == 16) {
        StopTutorialHandClick();
        PlayTutorialHandMove(kSweepFrom, kSweepTo, 2.0);
    } else {
        HideTutorialHand();
        SetActiveBlackFrame(true);
    }
    SlideInLessonPanel();
    RestartSequence("ShowTextTutorialDesc", PlayShowTutorialDesc());
}

// Waits 0.1 s longer than the panel's 0.4 s slide. Both kinds of hiding or replacing a panel,
// HideTutoObject and ShowTutoSmallObject, stop this wait by name.
engine::Sequence UIManager::PlayShowTutorialDesc() {
    co_await engine::WaitGame(0.5);
    ShowTextTutorialDesc();
}

// Differs from the large panel in more than size: it shows the close button, removes the hand and
// the dark overlay, and starts no timer for its text. The description is filled in but stays
// hidden until ShowTextTutorialDesc is called.
void UIManager::ShowTutoSmallObject(int step) {
    const LessonElements& l = ui_.overlay.lesson;
    lessonPanel_ = step;
    lessonPanelSmall_ = true;
    sequencer().Stop(this, "HideTutoObject");
    // A large panel's delayed text call would otherwise reveal this panel's description.
    sequencer().Stop(this, "ShowTextTutorialDesc");
    if (const LessonPicture* picture = LessonPictureAt(pictures_.tutotialImageSmall, step)) {
        ShowLessonPicture(*picture, kSmallPicture, kSmallScale);
    }
    hud::Place(l.desc, kSmallDesc);
    SizeLessonDesc(kSmallDescSize, kSmallPlateSize);
    Show(l.desc, false);
    if (const std::optional<std::string> text = LessonSmallPanelText(step, language_)) hud::SetText(l.desc, *text);
    Show(l.closeButton, true);
    StopTutorialHandMove();
    SetActiveBlackFrame(false);
    SlideInLessonPanel();
}

// Slides the panel out and leaves the frame on until PlayHideTutoObject ends. lessonPanel_ becomes
// -1 at once, so the panel counts as closed while it is still moving.
void UIManager::HideTutoObject() {
    const LessonElements& l = ui_.overlay.lesson;
    // Stopped first, or the delayed call would show the description again on the leaving panel.
    sequencer().Stop(this, "ShowTextTutorialDesc");
    if (l.panel != nullptr) l.panel->StopTween(engine::TweenProperty::Position);
    if (l.panel != nullptr) l.panel->TweenPosition(kPanelSlide, kPanelSlideSeconds, engine::Easing::BackIn);
    Show(l.desc, false);
    lessonPanel_ = -1;
    RestartSequence("HideTutoObject", PlayHideTutoObject());
}

engine::Sequence UIManager::PlayHideTutoObject() {
    co_await engine::WaitGame(0.5);
    // This also puts the panel back at its rest position, ready for the next slide.
    SetActiveTutorialFrame(false);
    SetActiveBlackFrame(false);
}

// An empty text keeps the description hidden, so a step without text shows no bare description.
void UIManager::ShowTextTutorialDesc() { Show(ui_.overlay.lesson.desc, !hud::TextOf(ui_.overlay.lesson.desc).empty()); }

// Removes the panel's contents at once, without a slide. The frame and the description are left
// alone; HideTutorialDesc deals with the latter.
void UIManager::HideTutoImageText() {
    const LessonElements& l = ui_.overlay.lesson;
    Show(l.picture, false);
    for (HudObject part : l.parts) Show(part, false);
    Show(l.pictureHand, false);
    Show(l.closeButton, false);
    lessonPanel_ = -1;
}

void UIManager::HideTutorialDesc() {
    // Clearing the text as well as hiding it means that a later ShowTextTutorialDesc finds nothing
    // to show.
    hud::SetText(ui_.overlay.lesson.desc, "");
    Show(ui_.overlay.lesson.desc, false);
}

// Steps 0 to 2 use fixed places without a note, 3 to 6 place the box and the note from one offset,
// and 7 follows the time counter. Another step returns before the box is shown, leaving its
// visibility unchanged.
void UIManager::ShowTutoFocusObject(int step) {
    const LessonElements& l = ui_.overlay.lesson;
    const TextMaster* texts = TextMaster::getInstance();
    const auto text = [&](TextCode code) { return texts != nullptr ? std::string(texts->GetText(code, language_)) : std::string{}; };
    // The box names a new item; over the time counter it would hide the count, and the note says
    // what the lesson is about.
    hud::SetText(l.focusBoxText, step == 7 ? std::string{} : text(TextCode::NewItem));
    // Step 7 gives the box its own size, which must not carry over to the other steps.
    if (l.focusBox != nullptr && l.focusBox->sprite() != nullptr) l.focusBox->sprite()->size = {};
    if (step >= 0 && step <= 2) {
        static constexpr std::array<engine::Vec2, 3> kBoxes{{{155.0f, 680.0f}, {-259.0f, 650.0f}, {-175.0f, -482.5f}}};
        hud::Place(l.focusBox, kBoxes[static_cast<std::size_t>(step)]);
        Show(l.newItemNote, false);
        // The boxes of steps 0 and 1 are high on the screen, so the arrow goes below them; step
        // 2's box is low at y -482.5, and its arrow goes above.
        SetFocusArrowPos(step != 2);
    } else if (step >= 3 && step <= 6) {
        static constexpr std::array<float, 4> kOffsets{295.0f, 175.0f, 55.0f, -135.0f};
        const float d = kOffsets[static_cast<std::size_t>(step - 3)];
        // The box and the note take opposite signs of the same offset: step 3 has d = 295, which
        // puts the box at x -295 and the note at x 295. Step 6's negative offset swaps the sides.
        hud::Place(l.focusBox, {-d, -482.5f});
        SetFocusArrowPos(false);
        hud::Place(l.newItemNote, {d, 567.5f});
        hud::SetText(l.newItemText, text(TextCode::NewItem));
        Show(l.newItemNote, true);
    } else if (step == 7) {
        // Round the time counter, wherever the top panel has it, hugging its 128 x 112 plate so
        // that the stage number above it stays readable.
        if (l.focusBox != nullptr && ui_.top.limitTime != nullptr) {
            // World coordinates make the two positions match even if the box and the counter hang
            // under different parents.
            l.focusBox->SetWorldPosition(ui_.top.limitTime->WorldPosition());
            if (engine::Sprite* box = l.focusBox->sprite()) box->size = kTimeCounterFocus;
        }
        SetFocusArrowPos(true);
        hud::Place(l.newItemNote, {215.0f, -490.0f});
        hud::SetText(l.newItemText, text(TextCode::TimeMode));
        Show(l.newItemNote, true);
    } else {
        return;
    }
    Show(l.focusBox, true);
}

// True puts the arrow under the box. The bob is restarted with the new rest position, because a
// running one would keep pulling the arrow back to the old side.
void UIManager::SetFocusArrowPos(bool isDownPos) {
    const HudObject arrow = ui_.overlay.lesson.focusArrow;
    if (arrow == nullptr) return;
    // The arrow stands below the box (pointing up at it) or above it, turned to point down.
    const engine::Vec2 rest = isDownPos ? engine::Vec2{0.0f, -100.0f} : engine::Vec2{0.0f, 100.0f};
    arrow->SetLocalRotation(isDownPos ? 0.0f : 180.0f);
    hud::Place(arrow, rest);
    Show(arrow, true);
    RestartSequence(kArrowSequence, PlayArrowBob(rest));
}

// Loops until its sequence is stopped, as HideTutoFocusObject does. The arrow moves 20 down from
// rest and back, so it swings between y -100 and -120 below the box, or 100 and 80 above it. The
// rest position is passed by value since the coroutine outlives the call.
engine::Sequence UIManager::PlayArrowBob(engine::Vec2 rest) {
    const HudObject arrow = ui_.overlay.lesson.focusArrow;
    if (arrow == nullptr) co_return;
    for (;;) {
        arrow->TweenPosition(rest - engine::Vec2{0.0f, kArrowBob}, 0.5, engine::Easing::SineInOut);
        co_await engine::WaitGame(0.5);
        arrow->TweenPosition(rest, 0.5, engine::Easing::SineInOut);
        co_await engine::WaitGame(0.5);
    }
}

void UIManager::HideTutoFocusObject() {
    sequencer().Stop(this, kArrowSequence);
    Show(ui_.overlay.lesson.focusBox, false);
    Show(ui_.overlay.lesson.newItemNote, false);
}

// The carrier goes to the origin, so the sweep's points are the hand's own positions. Sweep and
// click share one sequence name, so starting either replaces the other.
void UIManager::PlayTutorialHandMove(engine::Vec2 from, engine::Vec2 to, double duration) {
    const LessonElements& l = ui_.overlay.lesson;
    Show(l.focusHandFrame, false);
    hud::Place(l.handCarrier, {});
    Show(l.handCarrier, true);
    RestartSequence(kHandSequence, PlayHandSweep(from, to, duration));
}

engine::Sequence UIManager::PlayHandSweep(engine::Vec2 from, engine::Vec2 to, double duration) {
    const HudObject hand = ui_.overlay.lesson.hand;
    if (hand == nullptr) co_return;
    for (;;) {
        // Each lap begins with a jump back to the start; a tween left from an earlier bob or lap
        // would fight that placement.
        hand->StopTween(engine::TweenProperty::Position);
        hud::Place(hand, from);
        hand->TweenPosition(to, duration, engine::Easing::SineInOut);
        // The extra quarter second holds the hand at the end of its path: a sweep of 2.0 s repeats
        // every 2.25 s.
        co_await engine::WaitGame(duration + 0.25);
    }
}

// Here the carrier takes the position and the hand bobs around it, which lets
// SetPositionTutorialHandClick move the spot without restarting the bob.
void UIManager::PlayTutorialHandClick(engine::Vec2 pos) {
    const LessonElements& l = ui_.overlay.lesson;
    Show(l.focusHandFrame, false);
    hud::Place(l.handCarrier, pos);
    Show(l.handCarrier, true);
    RestartSequence(kHandSequence, PlayHandBob());
}

engine::Sequence UIManager::PlayHandBob() {
    const HudObject hand = ui_.overlay.lesson.hand;
    if (hand == nullptr) co_return;
    hand->StopTween(engine::TweenProperty::Position);
    // Starts at the low end, so the first move covers the full 50 units up. A whole cycle takes
    // 1.5 s.
    hud::Place(hand, {0.0f, -kHandBob});
    for (;;) {
        hand->TweenPosition({0.0f, kHandBob}, kHandBobSeconds, engine::Easing::SineInOut);
        co_await engine::WaitGame(kHandBobSeconds);
        hand->TweenPosition({0.0f, -kHandBob}, kHandBobSeconds, engine::Easing::SineInOut);
        co_await engine::WaitGame(kHandBobSeconds);
    }
}

void UIManager::SetPositionTutorialHandClick(engine::Vec2 pos) { hud::Place(ui_.overlay.lesson.handCarrier, pos); }

void UIManager::StopTutorialHandMove() { HideTutorialHand(); }

void UIManager::StopTutorialHandClick() { HideTutorialHand(); }

// The sequence stops before the tween: the loop could otherwise start a new one. The tween needs
// its own stop because it belongs to the hand, not to the sequence.
void UIManager::HideTutorialHand() {
    sequencer().Stop(this, kHandSequence);
    const LessonElements& l = ui_.overlay.lesson;
    if (l.hand != nullptr) l.hand->StopTween(engine::TweenProperty::Position);
    Show(l.handCarrier, false);
}

// The next PlayTutorialHandMove or PlayTutorialHandClick hides this frame again. Turning on the
// tutorial frame also ends any slide of the lesson panel.
void UIManager::ShowTutoFocusHandFrame() {
    SetActiveTutorialFrame(true);
    Show(ui_.overlay.lesson.focusHandFrame, true);
}

}  // namespace berrova
