// The lessons' large panel over the field: its picture, its text in the player's language, the
// slide in and out, and the dark overlay under it.
#include <string>
#include <vector>

#include "engine/scene_object.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "services/text_code.h"
#include "services/text_master.h"

namespace berrova {

using hud::Show;

namespace {

constexpr engine::Vec2 kPanelPicture{0.0f, 155.0f};
constexpr engine::Vec2 kPanelText{0.0f, -220.0f};
constexpr engine::Vec2 kPanelSlide{900.0f, 0.0f};
constexpr double kSlideSeconds = 0.4;
// The wait is 0.1 s longer than the 0.4 s slide, so the text comes up on a panel at rest, and a
// leaving panel has finished its move before its frame is switched off.
constexpr double kTextDelay = 0.5;
constexpr const char* kShowText = "ShowTutoText";
constexpr const char* kHideTuto = "HideTutoObject";

// The texts of a large panel, one per line; none for a step the lessons give no text.
std::vector<TextCode> LargePanelTexts(int step) {
    using T = TextCode;
    // Steps 21, 30, 31 and 35 have no case and fall to the default, as does a step above 38 or
    // below 0; the panel then gets an empty text.
    switch (step) {
        case 0: return {T::Tutorial34, T::Tutorial2};
        case 1: return {T::Tutorial3};
        case 2: return {T::Tutorial4};
        case 3: return {T::Tutorial5};
        case 4: return {T::Tutorial8};
        case 5: return {T::Tutorial15};
        case 6: case 33: case 34: case 37: return {T::Tutorial33};
        case 7: return {T::Tutorial11};
        case 8: return {T::Tutorial23};
        case 9: return {T::Tutorial24};
        case 10: case 11: case 12: return {T::Tutorial25, T::Tutorial26};
        case 13: return {T::Tutorial12};
        case 14: return {T::Tutorial30};
        case 15: case 16: return {T::Tutorial13};
        case 17: return {T::Tutorial14};
        case 18: return {T::Tutorial9};
        case 19: return {T::Tutorial10};
        case 20: return {T::Tutorial19, T::Tutorial20};
        case 22: return {T::Tutorial15, T::Tutorial16};
        case 23: return {T::Tutorial16};
        case 24: case 25: case 26: return {T::Tutorial17, T::Tutorial18};
        case 27: return {T::Tutorial22};
        case 28: return {T::Tutorial27, T::Tutorial28, T::Tutorial29};
        case 29: return {T::Tutorial21};
        case 32: return {T::Tutorial6};
        case 36: return {T::Tutorial31};
        case 38: return {T::Tutorial35, T::Tutorial2};
        default: return {};
    }
}

}  // namespace

// The panel starts with its text hidden and slides in; PlayShowTutoText reveals the text later.
// The lines are joined with a break between them, and without a TextMaster the text is empty.
void UIManager::ShowTutoObject(int step) {
    const OverlayElements& o = ui_.overlay;
    // A hide still waiting from the previous panel would otherwise switch off the frame and the
    // overlay just after this panel shows them.
    sequencer().Stop(this, kHideTuto);
    // An index past the end of the table shows its last picture.
    const int count = static_cast<int>(pictures_.tutorialImages.size());
    if (count > 0) hud::SetPicture(o.tutorialImage, PictureAt(pictures_.tutorialImages, step < count ? step : count - 1));
    hud::Place(o.tutorialImage, kPanelPicture);
    hud::Place(o.tutorialDesc, kPanelText);
    std::string text;
    if (const TextMaster* texts = TextMaster::getInstance()) {
        for (const TextCode code : LargePanelTexts(step)) {
            if (!text.empty()) text += '\n';
            text += texts->GetText(code, language_);
        }
    }
    hud::SetText(o.tutorialDesc, text);
    Show(o.tutorialDesc, false);
    SetActiveBlackFrame(true);
    SetActiveTutorialFrame(true);
    // The offset is to the right, while HideTutoObject leaves by its negative, so a panel enters
    // at x 900 and goes out at x -900.
    hud::Slide(o.tutorialFrame, {}, kPanelSlide, kSlideSeconds);
    RestartSequence(kShowText, PlayShowTutoText());
}

engine::Sequence UIManager::PlayShowTutoText() {
    co_await engine::WaitGame(kTextDelay);
    Show(ui_.overlay.tutorialDesc, true);
}

void UIManager::HideTutoObject() {
    // Without this, a panel closed within the first half second would get its text back while it
    // slides away.
    sequencer().Stop(this, kShowText);
    Show(ui_.overlay.tutorialDesc, false);
    if (HudObject frame = ui_.overlay.tutorialFrame) frame->TweenPosition(-kPanelSlide, kSlideSeconds, engine::Easing::BackIn);
    RestartSequence(kHideTuto, PlayHideTutoObject());
}

// The frame and the overlay stay on until the slide is over; hiding them at once would cut it
// short. ShowTutoObject cancels this wait by its name.
engine::Sequence UIManager::PlayHideTutoObject() {
    co_await engine::WaitGame(kTextDelay);
    SetActiveTutorialFrame(false);
    SetActiveBlackFrame(false);
}

}  // namespace berrova
