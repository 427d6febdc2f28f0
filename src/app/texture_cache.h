#pragma once
// Textures of the SVG pictures, rasterised for the window's scale when first drawn, and again
// only when a resize changes that scale. Word pictures are looked up in the player's language
// (app/localized_pictures.h): with Thai set, "hud/ready" draws "hud/th/ready".
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/picture_catalog.h"
#include "definitions/data_master.h"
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

    // Pixels per picture unit. Textures made at another scale are dropped and made again at this
    // one as they are drawn; the same scale again does nothing. A non-positive scale is ignored.
    void SetScale(float pixelsPerUnit);
    float scale() const { return scale_; }
    // Number of scales the pictures were rasterised for (for checking that resizes are cheap).
    int rasterisePasses() const { return passes_; }

    // The language whose letterings of the word pictures Find returns (English until set).
    void SetLanguage(DataMaster::LanguageType language) { language_ = language; }
    DataMaster::LanguageType language() const { return language_; }

    // The picture, in the language's lettering when it has one, or null when there is no such
    // picture (logged once per id). Its size is known at once; its texture is made on the first
    // call after a scale is set, and is null before that or when it failed to rasterise.
    const PictureTexture* Find(std::string_view id) const;
    bool Contains(std::string_view id) const;
    std::vector<std::string> Ids() const;

private:
    struct Entry {
        const PictureFile* file = nullptr;
        PictureTexture picture;
        bool tried = false;  // rasterised (or failed) at the current scale
    };
    void Rasterise(Entry& entry) const;
    void ReleaseTextures();

    SDL_Renderer* renderer_;
    std::vector<PictureFile> files_;
    // Textures are made on first use, from the const lookup that drawing does.
    mutable std::map<std::string, Entry, std::less<>> textures_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
    float scale_ = 0.0f;
    int passes_ = 0;
    DataMaster::LanguageType language_ = DataMaster::LanguageType::English;
};

}  // namespace berrova
