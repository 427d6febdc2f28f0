#pragma once
// Textures of the SVG pictures, each rasterised at the size in pixels it is drawn at, when first
// drawn so: a picture is copied into the frame pixel for pixel, never scaled each frame. A size
// asked for in one frame only (a picture growing or shrinking in a tween) is drawn scaled from
// the nearest raster held rather than rasterised for a single frame. Rasters no frame has drawn
// for a while are released once the rasters held pass a budget, the longest unshown first: a
// picture the screen shows again and again (the field's dimming under each chain, a popup, a
// ball's squash on landing) is not rasterised anew each time, and memory stays bounded. Word pictures are looked up
// in the player's language (app/localized_pictures.h): with Thai set, "hud/ready" draws
// "hud/th/ready".
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/picture_catalog.h"
#include "app/picture_raster.h"
#include "definitions/data_master.h"
#include "engine/picture_id.h"
#include "engine/vec2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace berrova {

// A picture rasterised at one size.
struct PictureTexture : PictureRaster {
    engine::Vec2 size;  // natural size in picture units
};

class TextureCache {
public:
    // Frames a raster stays held after the last one that drew it, whatever the budget.
    static constexpr std::uint64_t kKeepFrames = 90;
    // Bytes of rasters held before those not drawn for kKeepFrames frames are released.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{40} << 20;
    // Sizes rasterised in one frame for pictures already held at another size; the rest of that
    // frame's new sizes draw scaled and are rasterised in the next frames.
    static constexpr int kNewSizesPerFrame = 12;

    TextureCache(SDL_Renderer* renderer, std::vector<PictureFile> pictures);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Pixels per picture unit: the size Find rasterises at. Rasters made at another scale are
    // dropped; the same scale again does nothing. A non-positive scale is ignored.
    void SetScale(float pixelsPerUnit);
    float scale() const { return scale_; }
    // Number of scales set so far (for checking that resizes are cheap).
    int rasterisePasses() const { return passes_; }

    // The language whose letterings of the word pictures are drawn (English until set).
    void SetLanguage(DataMaster::LanguageType language);
    DataMaster::LanguageType language() const { return language_; }

    // Pictures are named by PictureId: an id is looked up by name once per language, later calls
    // index a table (drawing asks for every picture every frame).
    // The picture's natural size in picture units (in the language's lettering when it has one),
    // without rasterising it; nothing when there is no such picture (logged once per id).
    std::optional<engine::Vec2> Size(engine::PictureId id) const;
    // The picture at its natural size times the scale, rasterised now if it is not held; null
    // when there is no such picture. Its texture is null before a scale is set or when it failed
    // to rasterise.
    const PictureTexture* Find(engine::PictureId id) const;
    // The picture rasterised at width x height pixels: the one held at that size; else, unless a
    // raster of this picture is held and the size was not asked for in the frame before too (or
    // this frame's new sizes are used up), one rasterised now; else the held raster nearest in
    // size, to be drawn scaled. Null when there is no such picture or it does not rasterise.
    // Valid until EndFrame or SetScale.
    const PictureTexture* Raster(engine::PictureId id, int width, int height) const;
    // Ends a drawn frame: while the rasters held take more than the budget, releases those no
    // frame has drawn for kKeepFrames frames, the longest unshown first.
    void EndFrame();
    void SetBudgetBytes(std::size_t bytes) { budgetBytes_ = bytes; }

    bool Contains(std::string_view id) const;
    std::vector<std::string> Ids() const;
    // Rasters held, and the bytes of their pixels (textures and kept pixels).
    std::size_t RasterCount() const;
    std::size_t RasterBytes() const { return heldBytes_; }
    // Rasters made so far (a raster held and drawn again is not made again).
    std::uint64_t RasterisedCount() const { return rasterised_; }

private:
    struct Entry {
        const PictureFile* file = nullptr;
        std::vector<std::unique_ptr<PictureTexture>> rasters;  // by size, as made
        // Sizes asked for and not held: the frame that last asked, and the first of the frames
        // in a row that asked.
        struct Asked {
            int width;
            int height;
            std::uint64_t last;
            std::uint64_t since;
        };
        std::vector<Asked> asked;
        bool failed = false;  // the picture did not rasterise: not tried again
        PictureTexture unscaled;  // what Find gives before a scale is set: the size only
    };
    Entry* Resolve(engine::PictureId id) const;
    Entry* LookUp(engine::PictureId id) const;
    PictureTexture* Rasterise(Entry& entry, int width, int height) const;
    PictureTexture* Held(Entry& entry, int width, int height) const;
    void ReleaseAll();
    void ReleaseUnshown();

    SDL_Renderer* renderer_;
    std::vector<PictureFile> files_;
    mutable std::map<std::string, Entry, std::less<>> entries_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
    // By PictureId index: the entry the id shows in the current language, once looked up.
    struct Resolved {
        bool known = false;
        Entry* entry = nullptr;  // null: no such picture
    };
    mutable std::vector<Resolved> resolved_;
    mutable std::vector<Entry*> holding_;  // entries with rasters
    mutable int newSizesThisFrame_ = 0;
    mutable std::size_t heldBytes_ = 0;
    mutable std::uint64_t rasterised_ = 0;
    std::size_t budgetBytes_ = kDefaultBudgetBytes;
    std::vector<const PictureTexture*> unshown_;  // kept between frames: no allocation per frame
    std::uint64_t frame_ = 1;
    float scale_ = 0.0f;
    int passes_ = 0;
    DataMaster::LanguageType language_ = DataMaster::LanguageType::English;
};

}  // namespace berrova
