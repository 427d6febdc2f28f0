#pragma once
// Rotated, mirrored and tinted copies of small rasters, made once on the CPU and then copied
// into each frame pixel for pixel. SDL's software renderer rotates, mirrors and tints a texture
// anew for every draw, at many times the cost of a plain copy: a settled field of rolled balls
// drawn so would take most of a frame. A copy no frame has drawn for two frames is released,
// so a ball still rolling costs one copy a frame and a resting one none.
#include <compare>
#include <cstdint>
#include <map>

#include <SDL.h>

#include "app/picture_raster.h"

namespace berrova {

// Turns are baked to the nearest half degree, and a copy held within kNearSteps of the asked
// angle is drawn rather than a new one made: a ball at rest keeps its copy, one creeping gets a
// new copy only once it has turned a degree from the one it shows (most turned balls of a
// settling field creep by less than two degrees a frame), and a degree moves a ball's rim by
// about a pixel. A frame makes at most kBakesPerFrame copies while a held one lies within
// kFarSteps: when a whole field tumbles, the balls past that share show a copy up to three
// degrees off for a frame or two, which nobody sees in a ball rolling that fast, and the frame
// keeps its time.
inline constexpr int kAngleStepsPerDegree = 2;
inline constexpr int kNearSteps = 2;
inline constexpr int kFarSteps = 6;
inline constexpr int kBakesPerFrame = 12;

// How a raster is drawn: turned clockwise on screen by `angleDegrees` about its centre after
// mirroring, its colour multiplied by `tint` (alpha unused).
struct Look {
    float angleDegrees = 0.0f;
    bool flipX = false;
    bool flipY = false;
    SDL_Color tint{255, 255, 255, 255};
};

// A raster in a look: `width` x `height` pixels whose centre is the raster's centre.
struct BakedLook {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    SDL_Rect content{0, 0, 0, 0};  // holds every pixel that is not fully transparent
    // The tint baked in (alpha unused). Get may give an untinted copy for a tint: the copy is
    // then tinted as it is drawn.
    SDL_Color tint{255, 255, 255, 255};
    std::uint64_t lastUsed = 0;
};

// The size of `source` (w x h) in the look: the rotated rectangle's bounds with a pixel to spare
// on each side for its smoothed edge, of the same evenness as w and h so that both share their
// centre's place within a pixel. Unturned (and half or quarter turned) it keeps w x h (or h x w).
void BakedSize(int w, int h, const Look& look, int& width, int& height);

// `over` laid over `under` (both ARGB8888 with straight alpha, of one size) into a new surface,
// as drawing one after the other over a frame would show them; null when it cannot be made.
SDL_Surface* StackPixels(const SDL_Surface& under, const SDL_Surface& over);

// Writes `source` (ARGB8888, straight alpha) in the look into `out` (width x height of
// BakedSize, `pitch` bytes a row), smoothing between pixels as SDL's own rotation does. Returns
// the smallest rectangle holding every pixel written that is not fully transparent. `content`,
// when given, holds every pixel of the source that is not clear: only what lies around it is
// looked at.
SDL_Rect BakeLook(const SDL_Surface& source, const Look& look, void* out, int pitch, int width, int height,
                  const SDL_Rect* content = nullptr);

class BakedLooks {
public:
    explicit BakedLooks(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~BakedLooks();
    BakedLooks(const BakedLooks&) = delete;
    BakedLooks& operator=(const BakedLooks&) = delete;

    // `raster` in the look, made now when not held: turned, mirrored or tinted from its kept
    // pixels, or (a large raster, which keeps none) only tinted, by the renderer. Past the
    // frame's share of new copies, a held copy near the look instead (its `tint` says which).
    // Null when it cannot be made so, or for an upright look past the share. Valid until EndFrame.
    const BakedLook* Get(const PictureRaster& raster, const Look& look);
    // `over` laid over `under` (rasters of one size that keep their pixels, drawn in one place and
    // look: a fruit and its eyes), baked in the look as one copy. Valid until EndFrame.
    const BakedLook* GetStacked(const PictureRaster& under, const PictureRaster& over, const Look& look);
    // Ends a drawn frame: copies drawn in neither this frame nor the one before are released.
    void EndFrame();

    std::size_t Count() const { return looks_.size() + stacks_.size(); }
    // Copies made since the start.
    std::uint64_t Made() const { return made_; }
    std::size_t Bytes() const;

private:
    struct Key;
    // The held copy in the key's look whose angle is nearest the key's, no more than `steps`
    // from it; else null.
    BakedLook* Near(const Key& key, int steps);
    SDL_Texture* BakeOnCpu(const PictureRaster& raster, const Look& look, BakedLook& baked) const;
    SDL_Texture* TintWithRenderer(const PictureRaster& raster, SDL_Color tint, BakedLook& baked) const;

    struct Key {
        std::uint64_t raster;
        int steps;  // the angle in steps of kAngleStepsPerDegree, from 0 to a whole turn
        bool flipX;
        bool flipY;
        std::uint32_t tint;
        auto operator<=>(const Key&) const = default;
    };

    // Two rasters laid one over the other, baked from as one.
    struct Stack {
        PictureRaster raster;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    std::map<Key, BakedLook> looks_;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Stack> stacks_;
    std::uint64_t frame_ = 1;
    std::uint64_t made_ = 0;
    int madeThisFrame_ = 0;
};

}  // namespace berrova
