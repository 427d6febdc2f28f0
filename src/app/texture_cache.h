#pragma once
// Textures of the SVG pictures, rasterised once for the window's scale and again only when a
// resize changes that scale.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/picture_catalog.h"
#include "engine/vec2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace berrova {

struct PictureTexture {
    SDL_Texture* texture = nullptr;
    engine::Vec2 size;  // natural size in picture units
    int pixelWidth = 0;
    int pixelHeight = 0;
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::vector<PictureFile> pictures);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Pixels per picture unit. Rasterises every picture on the first call and whenever the
    // scale changes; the same scale again does nothing. A non-positive scale is ignored.
    void SetScale(float pixelsPerUnit);
    float scale() const { return scale_; }
    // Number of times the pictures were rasterised (for checking that resizes are cheap).
    int rasterisePasses() const { return passes_; }

    // The picture, or null when there is no such picture (logged once per id). Its size is known
    // at once; its texture is null until the first SetScale, or when it failed to rasterise.
    const PictureTexture* Find(std::string_view id) const;
    bool Contains(std::string_view id) const;
    std::vector<std::string> Ids() const;

private:
    void RasteriseAll();
    void ReleaseTextures();

    SDL_Renderer* renderer_;
    std::vector<PictureFile> files_;
    std::map<std::string, PictureTexture, std::less<>> textures_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
    float scale_ = 0.0f;
    int passes_ = 0;
};

}  // namespace berrova
