#pragma once
// The other controllers as play reaches them. The HUD, lobby and analytics are
// reached as references: without a live one a spare instance takes the calls,
// so play code never tests for them. Sound goes through Sound(fn), which does
// nothing without an audio controller.
#include "hud/ui_manager.h"
#include "services/analytics_manager.h"
#include "services/audio_manager.h"

namespace berrova {

inline UIManager& Hud() {
    if (UIManager* ui = UIManager::getInstance()) return *ui;
    static UIManager spare;
    return spare;
}

inline AnalyticsManager& Analytics() {
    if (AnalyticsManager* analytics = AnalyticsManager::getInstance()) return *analytics;
    static AnalyticsManager spare;
    return spare;
}

template <class Fn>
void Sound(Fn&& play) {
    if (AudioManager* audio = AudioManager::getInstance()) play(*audio);
}

}  // namespace berrova
