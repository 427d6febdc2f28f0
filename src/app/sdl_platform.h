#pragma once
// The device as SDL sees it on the desktop: language from the preferred locales, the window's
// size and the display's density, Escape as the back key, URLs through the system browser.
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
    void OpenUrl(const std::string& url) override;
    // The desktop has no share sheet: the text goes to the clipboard.
    void Share(const std::string& text) override;
    void Quit() override;

    // The app reports each Escape press here.
    void PressBackKey() { ++pendingBackKeys_; }
    bool quitRequested() const { return quitRequested_; }

private:
    SDL_Window* window_;
    int pendingBackKeys_ = 0;
    bool quitRequested_ = false;
};

}  // namespace berrova
