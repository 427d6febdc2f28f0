#include "app/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log.h"

namespace berrova {

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::map<std::string, std::filesystem::path> fontFiles)
    : renderer_(renderer), fontFiles_(std::move(fontFiles)) {}

TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : texts_) {
        if (entry.text.texture) SDL_DestroyTexture(entry.text.texture);
    }
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
}

std::map<std::string, std::filesystem::path> TextRenderer::SystemFonts() {
    const std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
    return {{"", dir / "DejaVuSans.ttf"}, {"bold", dir / "DejaVuSans-Bold.ttf"}};
}

TTF_Font* TextRenderer::Font(const std::string& fontId, int pixelSize, int outline) {
    const FontKey key{fontId, pixelSize, outline};
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    auto file = fontFiles_.find(fontId);
    if (file == fontFiles_.end()) file = fontFiles_.find("");
    TTF_Font* font = file != fontFiles_.end() ? TTF_OpenFont(file->second.string().c_str(), pixelSize) : nullptr;
    if (!font) {
        engine::Log().error("font '{}' at {} px is not available: {}", fontId, pixelSize, TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    fonts_[key] = font;  // a failure is remembered too, so it is reported once
    return font;
}

const TextTexture* TextRenderer::Render(const std::string& fontId, int pixelSize, const std::string& text,
                                        int wrapWidth, int outline) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    const TextKey key{fontId, pixelSize, wrapWidth, outline, text};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = true;
        return it->second.text.texture ? &it->second.text : nullptr;
    }
    Entry& entry = texts_[key];
    TTF_Font* font = Font(fontId, pixelSize, outline);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrapWidth > 0
        ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth))
        : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surface) return nullptr;
    entry.text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.text.width = surface->w;
    entry.text.height = surface->h;
    SDL_FreeSurface(surface);
    if (!entry.text.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.text.texture, SDL_BLENDMODE_BLEND);
    return &entry.text;
}

void TextRenderer::EndFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            it = texts_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace berrova
