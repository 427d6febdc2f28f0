#pragma once
// The steps of the title screen's touch: on the first start ever the skins, the welcome gift and
// the note that shows it; on every later start the daily bonus. Until the title screen exists,
// the window runs them once as it starts, before the stage does; this is the one place they run.
namespace berrova::engine {
class Scene;
}

namespace berrova {

// Runs the title-touch steps on the profile, skins, daily bonus and popups of `scene`; does
// nothing when any of them is missing.
void RunTitleTouchAtFirstStart(engine::Scene& scene);

}  // namespace berrova
