#pragma once
// Draws a scene tree into the game's viewport of the window: the play field through the camera,
// then the UI on top, with tint and alpha applied. Each picture is drawn from a raster of the
// size it shows at, copied pixel for pixel, only the part that holds something and opaque parts
// without blending. In software, turned, mirrored or tinted pictures are drawn from copies baked
// in that look (app/baked_looks.h); a GPU turns and tints as it draws. A flat black sheet over the
// whole viewport (the field's dimming) that stays as it was in the last frame is not blended over
// the frame: what lies under it is drawn darker by as much instead, which gives the same pixels.
#include <cstdint>
#include <vector>

#include "app/baked_looks.h"
#include "app/draw_list.h"
#include "app/viewport.h"

#include <SDL.h>

namespace berrova::engine {
class Camera;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

class TextureCache;
class TextRenderer;

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& texts);

    // Clears the window (letterbox bars included) and draws root into the viewport; the camera
    // must already know the viewport's size. Does not present.
    void DrawFrame(const engine::SceneObject& root, const engine::Camera& camera, const PixelRect& viewport);

    // Items of the last frame, in drawing order.
    const std::vector<DrawItem>& lastItems() const { return items_; }
    // Where each text of the last frame put its glyphs, in window pixels of the viewport (the
    // lines' boxes: as wide as the widest line, as tall as the lines).
    struct DrawnText {
        const engine::SceneObject* object = nullptr;
        SDL_FRect box{};
    };
    const std::vector<DrawnText>& lastTexts() const { return drawnTexts_; }

    // Copies of turned, mirrored or tinted pictures held for the next frames.
    const BakedLooks& bakedLooks() const { return looks_; }

private:
    // How much each item's colour is darkened by the steady dimming sheets drawn over it (1: not
    // at all; 0 for the sheets themselves, which are not drawn), and the darkening of what lies
    // under every item.
    float FindSheets(const PixelRect& viewport, std::vector<float>& shades);
    void DrawPicture(const DrawItem& item, float shade);
    // Draws `under` and `over` as one baked copy when they lie in one place in one look; false
    // (nothing drawn) otherwise.
    bool DrawStacked(const DrawItem& under, const DrawItem& over, float shade);
    // Draws the copy in `tint`, scaled by `scale` when the picture shows at another size than
    // its raster.
    void DrawBaked(const BakedLook& baked, const DrawItem& item, SDL_Color tint, SDL_FPoint scale = {1.0f, 1.0f});
    // Tints the copy as it is drawn by as much as its baked tint leaves to do.
    void TintBaked(const BakedLook& baked, SDL_Color tint);
    // Copies `part` of the texture to its place in the rectangle at `at`, without blending when
    // the part is opaque.
    void CopyPart(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& at, bool opaque);
    void DrawFill(const DrawItem& item, SDL_Texture* texture);
    void DrawRadialFill(const DrawItem& item, SDL_Texture* texture, SDL_Color colour);
    void DrawText(const DrawItem& item, float shade);

    SDL_Renderer* renderer_;
    TextureCache* textures_;
    TextRenderer* texts_;
    BakedLooks looks_;
    bool bakes_;  // the renderer draws in software, where baked copies pay
    std::vector<DrawItem> items_;
    std::vector<DrawnText> drawnTexts_;
    std::vector<float> shades_;
    // The dimming sheets over the whole viewport in this frame and the last, and how much each
    // darkens.
    struct Sheet {
        std::uint32_t picture;
        float alpha;
    };
    std::vector<Sheet> sheets_;
    std::vector<Sheet> lastSheets_;
};

}  // namespace berrova
