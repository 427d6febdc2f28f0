#pragma once
// Text drawn with SDL_ttf. Fonts are opened per (font id, pixel size); rendered lines are kept
// as textures while they are drawn every frame and dropped once a frame passes without them.
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace berrova {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // white text, tinted when drawn
    int width = 0;
    int height = 0;
};

class TextRenderer {
public:
    // `fontFiles` maps font ids to TTF files; the id "" is the default font and the fallback for
    // unknown ids. TTF_Init must have been called.
    TextRenderer(SDL_Renderer* renderer, std::map<std::string, std::filesystem::path> fontFiles);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // White text at `pixelSize`; wrapped at wrapWidth pixels when above 0. With an outline
    // thickness above 0, the outline alone (to draw behind the text). Null when the font is
    // missing or the text is empty.
    const TextTexture* Render(const std::string& fontId, int pixelSize, const std::string& text, int wrapWidth,
                              int outline = 0);

    // Drops the textures not asked for since the previous call. Call once per frame.
    void EndFrame();

    // The Debian DejaVu fonts, when installed.
    static std::map<std::string, std::filesystem::path> SystemFonts();

private:
    TTF_Font* Font(const std::string& fontId, int pixelSize, int outline);

    struct Entry {
        TextTexture text;
        bool used = true;
    };
    using FontKey = std::tuple<std::string, int, int>;
    using TextKey = std::tuple<std::string, int, int, int, std::string>;

    SDL_Renderer* renderer_;
    std::map<std::string, std::filesystem::path> fontFiles_;
    std::map<FontKey, TTF_Font*> fonts_;
    std::map<TextKey, Entry> texts_;
};

}  // namespace berrova
