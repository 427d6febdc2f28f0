#pragma once
// The device as SDL sees it on the desktop: language from the preferred locales, the window's
// size and the display's density, Escape (and Android's back) as the back key, URLs through the
// system browser, the clipboard for sharing, and the frame rate the game asks for.
#include <string>

#include "engine/platform.h"

struct SDL_Window;

namespace berrova {

// Before SDL starts: frames drawn offscreen and kept in memory (screenshots, the gallery). SDL
// would otherwise load an OpenGL stack only to show the window's pixels on a screen there is
// none of.
void UseOffscreenVideo();

// Language tag from an SDL locale: "en", "pt-BR"; Chinese picks its script from the region
// ("zh-Hans" for the mainland and Singapore, "zh-Hant" for Taiwan, Hong Kong and Macau).
// An empty language gives "en".
std::string LocaleTag(const std::string& language, const std::string& country);

class SdlPlatform final : public engine::Platform {
public:
    explicit SdlPlatform(SDL_Window* window = nullptr) : window_(window) {}
    void SetWindow(SDL_Window* window) { window_ = window; }

    std::string SystemLanguage() const override;
    engine::ScreenInfo Screen() const override;
    bool ConsumeBackKey() override;
    bool IsBackKeyHeld() const override { return backKeyHeld_; }
    void OpenUrl(const std::string& url) override;
    // The desktop has no share sheet: the text goes to the clipboard.
    void Share(const std::string& text) override;
    void Quit() override;
    // Turns the renderer's vertical sync on or off; the app paces its frames to the rate.
    void SetFrameRate(int framesPerSecond, bool vsync) override;

    // The app reports the back key here: pressed (a repeat of a held key is no new press) or let go.
    void SetBackKeyDown(bool isDown, bool isRepeat);
    void PressBackKey() { SetBackKeyDown(true, false); }
    bool quitRequested() const { return quitRequested_; }
    // Seconds a frame should last at least (0: no pacing, vertical sync paces the frames).
    double frameSeconds() const { return frameSeconds_; }

private:
    SDL_Window* window_;
    int pendingBackKeys_ = 0;
    bool backKeyHeld_ = false;
    bool quitRequested_ = false;
    double frameSeconds_ = 0.0;
};

}  // namespace berrova
