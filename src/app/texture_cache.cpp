#include "app/texture_cache.h"

#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "app/localized_pictures.h"
#include "engine/log.h"

namespace berrova {

TextureCache::TextureCache(SDL_Renderer* renderer, std::vector<PictureFile> pictures)
    : renderer_(renderer), files_(std::move(pictures)) {
    for (const PictureFile& file : files_) textures_[file.id] = Entry{&file, PictureTexture{nullptr, file.size, 0, 0}, false};
}

TextureCache::~TextureCache() { ReleaseTextures(); }

void TextureCache::SetScale(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0.0f) || pixelsPerUnit == scale_) return;
    scale_ = pixelsPerUnit;
    ReleaseTextures();
    ++passes_;
}

void TextureCache::ReleaseTextures() {
    for (auto& [id, entry] : textures_) {
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
        entry.picture.texture = nullptr;
        entry.tried = false;
    }
}

void TextureCache::Rasterise(Entry& entry) const {
    entry.tried = true;
    const PictureFile& file = *entry.file;
    PictureTexture& picture = entry.picture;
    // Smooth scaling for sprites drawn at other sizes than rasterised (ball scale, tweens).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const int width = std::max(1, static_cast<int>(std::ceil(file.size.x * scale_)));
    const int height = std::max(1, static_cast<int>(std::ceil(file.size.y * scale_)));
    SDL_RWops* source = SDL_RWFromConstMem(file.svgText.data(), static_cast<int>(file.svgText.size()));
    SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
    if (source) SDL_RWclose(source);
    if (!surface) {
        engine::Log().error("picture {} did not rasterise: {}", file.id, IMG_GetError());
        return;
    }
    picture.texture = renderer_ ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    picture.pixelWidth = surface->w;
    picture.pixelHeight = surface->h;
    SDL_FreeSurface(surface);
    if (!picture.texture) {
        if (renderer_) engine::Log().error("picture {} has no texture: {}", file.id, SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
}

const PictureTexture* TextureCache::Find(std::string_view id) const {
    auto it = textures_.end();
    if (language_ != DataMaster::LanguageType::English) it = textures_.find(LocalizedPictureId(id, language_));
    if (it == textures_.end()) it = textures_.find(id);
    if (it == textures_.end()) {
        if (!id.empty() && reportedMissing_.insert(std::string(id)).second) {
            engine::Log().warn("no picture called {}", id);
        }
        return nullptr;
    }
    Entry& entry = it->second;
    if (!entry.tried && scale_ > 0.0f) Rasterise(entry);
    return &entry.picture;
}

bool TextureCache::Contains(std::string_view id) const { return textures_.find(id) != textures_.end(); }

std::vector<std::string> TextureCache::Ids() const {
    std::vector<std::string> ids;
    ids.reserve(textures_.size());
    for (const auto& [id, entry] : textures_) ids.push_back(id);
    return ids;
}

}  // namespace berrova
