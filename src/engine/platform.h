#pragma once
// What the game asks of the device. The app implements it with SDL; tests and
// headless runs use MemoryPlatform, which records every request.
#include <string>
#include <vector>

namespace berrova::engine {

struct ScreenInfo {
    int width = 720;
    int height = 1280;
    float dpi = 160.0f;
};

class Platform {
public:
    virtual ~Platform() = default;
    // BCP-47-like tag of the device language, e.g. "en", "ko", "zh-Hans", "pt-BR".
    virtual std::string SystemLanguage() const = 0;
    virtual ScreenInfo Screen() const = 0;
    // True once for each press of the back key (Escape on desktop) since the last call.
    virtual bool ConsumeBackKey() = 0;
    // True while the back key is held down.
    virtual bool IsBackKeyHeld() const { return false; }
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void Share(const std::string& text) = 0;
    virtual void Quit() = 0;
    // Frames per second the game asks for, and whether drawing waits for the display's refresh.
    virtual void SetFrameRate(int /*framesPerSecond*/, bool /*vsync*/) {}
};

class MemoryPlatform final : public Platform {
public:
    std::string language = "en";
    ScreenInfo screen;
    int pendingBackKeys = 0;
    bool backKeyHeld = false;
    std::vector<std::string> openedUrls;
    std::vector<std::string> sharedTexts;
    bool quitRequested = false;
    int framesPerSecond = 0;  // 0 until asked
    bool vsync = true;

    std::string SystemLanguage() const override { return language; }
    ScreenInfo Screen() const override { return screen; }
    bool ConsumeBackKey() override {
        if (pendingBackKeys <= 0) return false;
        --pendingBackKeys;
        return true;
    }
    bool IsBackKeyHeld() const override { return backKeyHeld; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    void Share(const std::string& text) override { sharedTexts.push_back(text); }
    void Quit() override { quitRequested = true; }
    void SetFrameRate(int fps, bool sync) override {
        framesPerSecond = fps;
        vsync = sync;
    }
};

}  // namespace berrova::engine
