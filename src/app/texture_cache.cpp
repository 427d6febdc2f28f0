#include "app/texture_cache.h"

#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.h"

namespace berrova {

TextureCache::TextureCache(SDL_Renderer* renderer, std::vector<PictureFile> pictures)
    : renderer_(renderer), files_(std::move(pictures)) {
    for (const PictureFile& file : files_) textures_[file.id] = PictureTexture{nullptr, file.size, 0, 0};
}

TextureCache::~TextureCache() { ReleaseTextures(); }

void TextureCache::SetScale(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0.0f) || pixelsPerUnit == scale_) return;
    scale_ = pixelsPerUnit;
    RasteriseAll();
}

void TextureCache::ReleaseTextures() {
    for (auto& [id, picture] : textures_) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        picture.texture = nullptr;
    }
}

void TextureCache::RasteriseAll() {
    ReleaseTextures();
    ++passes_;
    // Smooth scaling for sprites drawn at other sizes than rasterised (ball scale, tweens).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    for (const PictureFile& file : files_) {
        PictureTexture& picture = textures_[file.id];
        const int width = std::max(1, static_cast<int>(std::ceil(file.size.x * scale_)));
        const int height = std::max(1, static_cast<int>(std::ceil(file.size.y * scale_)));
        SDL_RWops* source = SDL_RWFromConstMem(file.svgText.data(), static_cast<int>(file.svgText.size()));
        SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
        if (source) SDL_RWclose(source);
        if (!surface) {
            engine::Log().error("picture {} did not rasterise: {}", file.id, IMG_GetError());
            continue;
        }
        picture.texture = renderer_ ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
        picture.pixelWidth = surface->w;
        picture.pixelHeight = surface->h;
        SDL_FreeSurface(surface);
        if (!picture.texture) {
            if (renderer_) engine::Log().error("picture {} has no texture: {}", file.id, SDL_GetError());
            continue;
        }
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    }
}

const PictureTexture* TextureCache::Find(std::string_view id) const {
    const auto it = textures_.find(id);
    if (it == textures_.end()) {
        if (!id.empty() && reportedMissing_.insert(std::string(id)).second) {
            engine::Log().warn("no picture called {}", id);
        }
        return nullptr;
    }
    return &it->second;
}

bool TextureCache::Contains(std::string_view id) const { return textures_.find(id) != textures_.end(); }

std::vector<std::string> TextureCache::Ids() const {
    std::vector<std::string> ids;
    ids.reserve(textures_.size());
    for (const auto& [id, picture] : textures_) ids.push_back(id);
    return ids;
}

}  // namespace berrova
