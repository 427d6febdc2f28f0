#pragma once
// One-finger touch input. The window (or a script in headless runs) reports raw
// events through Begin/Move/End at any time; Sample() at the start of each frame
// turns them into the touch state the game reads, which then stays the same
// through every fixed step of that frame.
#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "engine/vec2.h"

namespace berrova::engine {

struct Touch {
    bool down = false;
    Vec2 screenPosition;  // pixels, origin at the top-left of the screen, y down
    bool began = false;   // the finger went down since the previous frame
    bool ended = false;   // the finger went up since the previous frame
    bool overUi = false;  // the touch is over a UI element (set by the app)

    bool Began() const { return began; }
    bool Ended() const { return ended; }
    bool Held() const { return down && !began; }
};

class Input {
public:
    // Raw events. Begin while already down counts as a move; Move and End
    // without a touch down are ignored.
    void Begin(Vec2 screenPosition);
    void Move(Vec2 screenPosition);
    void End(Vec2 screenPosition);
    void End();  // at the last known position
    // Whether the pointer is over a UI element; sampled with the touch.
    void SetOverUi(bool overUi) { pendingOverUi_ = overUi; }

    // Takes the raw events since the last Sample into Current(). Each frame
    // takes at most one press or lift, so a tap that went down and up within
    // one frame shows as began in this frame and as ended in the next: no
    // press is ever lost.
    void Sample();

    const Touch& Current() const { return current_; }
    bool IsDown() const { return current_.down; }
    bool Began() const { return current_.began; }
    bool Ended() const { return current_.ended; }
    Vec2 ScreenPosition() const { return current_.screenPosition; }
    bool IsOverUi() const { return current_.overUi; }

    // Drops all state, raw and sampled (e.g. when the app goes to the background).
    void Reset();

    // Text typed on a keyboard (UTF-8), with kBackspace and kEnter for those keys, kept until
    // a text field takes it.
    static constexpr char kBackspace = '\b';
    static constexpr char kEnter = '\n';
    void Type(std::string_view text) { typed_.append(text); }
    std::string TakeTyped() { return std::exchange(typed_, {}); }

private:
    struct Transition {
        bool down;
        Vec2 position;
    };
    bool rawDown_ = false;
    Vec2 rawPosition_;
    // Presses and lifts not yet sampled, oldest first; one is taken per frame.
    std::deque<Transition> pending_;
    bool pendingOverUi_ = false;
    Touch current_;
    std::string typed_;
};

}  // namespace berrova::engine
