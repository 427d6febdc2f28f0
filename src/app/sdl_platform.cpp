/*
 * Answers the engine's questions about the device through SDL and carries out its requests. Back
 * key presses are counted by SetBackKeyDown and taken one at a time by ConsumeBackKey, while the
 * held state is kept apart. The window may be null, in which case screen and vertical sync calls
 * do without it.
 */
#include "app/sdl_platform.h"

#include <cctype>

#include <SDL.h>

#include "engine/log.h"

namespace berrova {

std::string LocaleTag(const std::string& language, const std::string& country) {
    std::string lang;
    // The cast matters: tolower is undefined for a negative char.
    for (char c : language) lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string region;
    for (char c : country) region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (lang.empty()) return "en";
    if (lang == "zh") {
        if (region == "TW" || region == "HK" || region == "MO") return "zh-Hant";
        return "zh-Hans";
    }
    return region.empty() ? lang : lang + "-" + region;
}

std::string SdlPlatform::SystemLanguage() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string tag = "en";
    if (locales && locales[0].language) {
        tag = LocaleTag(locales[0].language, locales[0].country ? locales[0].country : "");
    }
    // Freed only after LocaleTag has copied the strings; a null list is fine here and leaves "en".
    SDL_free(locales);
    return tag;
}

engine::ScreenInfo SdlPlatform::Screen() const {
    engine::ScreenInfo info;
    if (!window_) return info;
    SDL_GetWindowSizeInPixels(window_, &info.width, &info.height);
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // A failed or zero reading keeps the default density of ScreenInfo.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) info.dpi = dpi;
    return info;
}

bool SdlPlatform::ConsumeBackKey() {
    if (pendingBackKeys_ <= 0) return false;
    --pendingBackKeys_;
    return true;
}

void SdlPlatform::SetBackKeyDown(bool isDown, bool isRepeat) {
    // A count, not a flag, so two presses before the next read are both delivered.
    if (isDown && !isRepeat) ++pendingBackKeys_;
    backKeyHeld_ = isDown;
}

void SdlPlatform::SetFrameRate(int framesPerSecond, bool vsync) {
    // 50 frames per second without vertical sync gives 0.02 seconds; vertical sync, or a rate of 0
    // or less, gives 0. It is set before the window check, so pacing works without a window.
    frameSeconds_ = !vsync && framesPerSecond > 0 ? 1.0 / static_cast<double>(framesPerSecond) : 0.0;
    if (window_ == nullptr) return;
    if (SDL_Renderer* renderer = SDL_GetRenderer(window_); renderer != nullptr && SDL_RenderSetVSync(renderer, vsync ? 1 : 0) != 0) {
        engine::Log().warn("could not switch vertical sync {}: {}", vsync ? "on" : "off", SDL_GetError());
    }
}

void SdlPlatform::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) engine::Log().warn("could not open {}: {}", url, SDL_GetError());
}

void SdlPlatform::Share(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) engine::Log().warn("could not share: {}", SDL_GetError());
}

void SdlPlatform::Quit() {
    // The flag records the request even if the event cannot be queued.
    quitRequested_ = true;
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void UseOffscreenVideo() {
    // The last argument replaces a driver already set in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace berrova
