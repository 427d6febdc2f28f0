/*
 * Keeps pictures as textures at the pixel sizes they are drawn at, and decides when a new size is
 * worth rasterising. Find and Raster turn an id into an Entry through Resolve, look for a held
 * raster with Held and call Rasterise when one must be made. Entries are created only in the
 * constructor; holding_ lists those with rasters and heldBytes_ adds up their sizes, so both must
 * change together with an entry's rasters. EndFrame must follow each drawn frame, as it advances
 * the frame number that decides which sizes are repeated and which rasters are unshown.
 */
#include "app/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>

#include "app/localized_pictures.h"
#include "engine/log.h"

namespace berrova {

TextureCache::TextureCache(SDL_Renderer* renderer, std::vector<PictureFile> pictures)
    : renderer_(renderer), files_(std::move(pictures)) {
    for (const PictureFile& file : files_) {
        Entry& entry = entries_[file.id];
        // Entries point into files_, which must not be resized after this; a repeated id ends up
        // with its last file.
        entry.file = &file;
        entry.unscaled.size = file.size;
    }
}

TextureCache::~TextureCache() { ReleaseAll(); }

void TextureCache::SetScale(float pixelsPerUnit) {
    // Written this way round, the test also turns away NaN.
    if (!(pixelsPerUnit > 0.0f) || pixelsPerUnit == scale_) return;
    scale_ = pixelsPerUnit;
    ReleaseAll();
    ++passes_;
}

void TextureCache::ReleaseAll() {
    for (Entry* entry : holding_) {
        for (auto& raster : entry->rasters) ReleaseRaster(*raster);
        entry->rasters.clear();
        entry->asked.clear();
    }
    holding_.clear();
    heldBytes_ = 0;
}

void TextureCache::SetLanguage(DataMaster::LanguageType language) {
    if (language == language_) return;
    language_ = language;
    // Rasters of the former language stay held; only the table from ids to entries is rebuilt.
    resolved_.clear();
}

TextureCache::Entry* TextureCache::LookUp(engine::PictureId id) const {
    const std::string& name = id.name();
    auto it = entries_.end();
    // A picture without a lettering in this language falls back to its plain name.
    if (language_ != DataMaster::LanguageType::English) it = entries_.find(LocalizedPictureId(name, language_));
    if (it == entries_.end()) it = entries_.find(name);
    if (it != entries_.end()) return &it->second;
    if (!id.empty() && reportedMissing_.insert(name).second) engine::Log().warn("no picture called {}", name);
    return nullptr;
}

TextureCache::Entry* TextureCache::Resolve(engine::PictureId id) const {
    if (id.index() >= resolved_.size()) resolved_.resize(engine::PictureId::Count());
    Resolved& resolved = resolved_[id.index()];
    // A missing picture is stored as a known null, so the name lookup is not repeated.
    if (!resolved.known) resolved = {true, LookUp(id)};
    return resolved.entry;
}

PictureTexture* TextureCache::Held(Entry& entry, int width, int height) const {
    for (auto& raster : entry.rasters) {
        if (raster->pixelWidth == width && raster->pixelHeight == height) return raster.get();
    }
    return nullptr;
}

PictureTexture* TextureCache::Rasterise(Entry& entry, int width, int height) const {
    const PictureFile& file = *entry.file;
    // A full-screen dimming sheet costs as much to rasterise as any picture that size; its one
    // pixel says all of it.
    SDL_Surface* pixels = file.flat ? RasteriseSvg(SvgTextOf(file), 1, 1) : RasteriseSvg(SvgTextOf(file), width, height);
    if (!pixels) {
        entry.failed = true;
        engine::Log().error("picture {} did not rasterise: {}", file.id, IMG_GetError());
        return nullptr;
    }
    auto raster = std::make_unique<PictureTexture>();
    raster->size = file.size;
    if (!MakeRaster(renderer_, pixels, *raster)) {
        entry.failed = true;
        engine::Log().error("picture {} has no texture: {}", file.id, SDL_GetError());
        ReleaseRaster(*raster);
        return nullptr;
    }
    if (file.flat) {  // the pixel stands for the size asked
        raster->pixelWidth = width;
        raster->pixelHeight = height;
        raster->content = {0, 0, width, height};
    }
    // Only the first raster adds the entry, so holding_ lists it once and RasterCount does not
    // count it twice.
    if (entry.rasters.empty()) holding_.push_back(&entry);
    heldBytes_ += raster->Bytes();
    ++rasterised_;
    entry.rasters.push_back(std::move(raster));
    return entry.rasters.back().get();
}

std::optional<engine::Vec2> TextureCache::Size(engine::PictureId id) const {
    const Entry* entry = Resolve(id);
    if (!entry) return std::nullopt;
    return entry->file->size;
}

const PictureTexture* TextureCache::Find(engine::PictureId id) const {
    Entry* entry = Resolve(id);
    if (!entry) return nullptr;
    if (!(scale_ > 0.0f) || entry->failed) return &entry->unscaled;
    // Rounded up: 21 x 10 units at scale 1.5 gives 32 x 15 pixels, and a tiny picture still gets
    // one pixel.
    const int width = std::max(1, static_cast<int>(std::ceil(entry->file->size.x * scale_)));
    const int height = std::max(1, static_cast<int>(std::ceil(entry->file->size.y * scale_)));
    PictureTexture* raster = Held(*entry, width, height);
    if (!raster) raster = Rasterise(*entry, width, height);
    if (!raster) return &entry->unscaled;
    raster->lastUsed = frame_;
    return raster;
}

const PictureTexture* TextureCache::Raster(engine::PictureId id, int width, int height) const {
    Entry* entry = Resolve(id);
    if (!entry || entry->failed || width <= 0 || height <= 0) return nullptr;
    PictureTexture* raster = Held(*entry, width, height);
    if (!raster) {
        // A size asked for in every frame since an earlier one has come to stay.
        auto asked = std::find_if(entry->asked.begin(), entry->asked.end(),
                                  [&](const Entry::Asked& a) { return a.width == width && a.height == height; });
        if (asked == entry->asked.end()) {
            entry->asked.push_back({width, height, frame_, frame_});
            asked = entry->asked.end() - 1;
        } else if (asked->last + 1 < frame_) {
            asked->since = frame_;  // a gap: asked anew
        }
        asked->last = frame_;
        // A size first asked for in frame 5 has since 5: it is not staying in frame 5, but is in
        // frame 6 if asked for again.
        const bool staying = asked->since < frame_;
        // With no raster to scale from, one is made at once, and it does not count towards
        // newSizesThisFrame_.
        if (entry->rasters.empty()) {
            raster = Rasterise(*entry, width, height);
        } else if (staying && newSizesThisFrame_ < kNewSizesPerFrame) {
            ++newSizesThisFrame_;
            raster = Rasterise(*entry, width, height);
        } else {
            // The held raster nearest in size, a larger one before a smaller.
            const auto distance = [&](const std::unique_ptr<PictureTexture>& r) {
                const int d = std::abs(r->pixelWidth - width) + std::abs(r->pixelHeight - height);
                // For 100 x 50, a held 120 x 60 scores 30 and a held 96 x 48 scores 6 + 100000, so
                // the larger wins. The width alone decides the penalty.
                return r->pixelWidth >= width ? d : d + 100000;
            };
            raster = std::min_element(entry->rasters.begin(), entry->rasters.end(),
                                      [&](const auto& a, const auto& b) { return distance(a) < distance(b); })
                         ->get();
        }
        // Once a raster of exactly this size is held, the request no longer needs tracking.
        if (raster && raster->pixelWidth == width && raster->pixelHeight == height) {
            std::erase_if(entry->asked, [&](const Entry::Asked& a) { return a.width == width && a.height == height; });
        }
    }
    if (raster) raster->lastUsed = frame_;
    return raster;
}

void TextureCache::EndFrame() {
    newSizesThisFrame_ = 0;
    for (Entry* entry : holding_) {
        // At the end of frame 7, sizes last asked for in frame 5 go and those from frame 6 stay;
        // Raster counts the latter as asked anew in frame 8.
        std::erase_if(entry->asked, [this](const Entry::Asked& a) { return a.last + 1 < frame_; });
    }
    if (heldBytes_ > budgetBytes_) ReleaseUnshown();
    ++frame_;
}

void TextureCache::ReleaseUnshown() {
    unshown_.clear();
    for (const Entry* entry : holding_) {
        for (const auto& raster : entry->rasters) {
            // A raster last drawn in frame 10 can go from frame 101 on.
            if (raster->lastUsed + kKeepFrames < frame_) unshown_.push_back(raster.get());
        }
    }
    if (unshown_.empty()) return;
    // The longest unshown go first, until the rest fit the budget.
    std::sort(unshown_.begin(), unshown_.end(),
              [](const PictureTexture* a, const PictureTexture* b) { return a->lastUsed < b->lastUsed; });
    // EndFrame calls this only when over budget, so the unsigned subtraction does not wrap.
    std::size_t excess = heldBytes_ - budgetBytes_;
    std::size_t count = 0;
    while (count < unshown_.size() && excess > 0) excess -= std::min(excess, unshown_[count++]->Bytes());
    // Those last drawn no later than the last one needed go (with it, any drawn in its frame).
    const std::uint64_t last = unshown_[count - 1]->lastUsed;
    // Both lists are pruned together: an entry left without rasters leaves holding_, and Rasterise
    // adds it again when needed.
    std::erase_if(holding_, [&](Entry* entry) {
        std::erase_if(entry->rasters, [&](std::unique_ptr<PictureTexture>& raster) {
            if (raster->lastUsed > last) return false;
            // The bytes are taken off before the raster is released, to match what Rasterise
            // added.
            heldBytes_ -= raster->Bytes();
            ReleaseRaster(*raster);
            return true;
        });
        return entry->rasters.empty();
    });
}

bool TextureCache::Contains(std::string_view id) const { return entries_.find(id) != entries_.end(); }

std::vector<std::string> TextureCache::Ids() const {
    std::vector<std::string> ids;
    ids.reserve(entries_.size());
    // The ids come out sorted, the order of the map.
    for (const auto& [id, entry] : entries_) ids.push_back(id);
    return ids;
}

std::size_t TextureCache::RasterCount() const {
    std::size_t count = 0;
    for (const Entry* entry : holding_) count += entry->rasters.size();
    return count;
}

}  // namespace berrova
