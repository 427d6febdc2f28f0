/*
 * Turns a scene tree into SDL draw calls for one frame. DrawFrame builds a flat list of items,
 * lets FindSheets walk it from the top down to find how dark each item must be, then draws from
 * the bottom up through DrawText, DrawStacked or DrawPicture. items_ and shades_ share one index,
 * so the shades must be computed after the list and before any drawing. Tint, alpha and blend mode
 * are state held by the SDL textures, which are reused between draws, so each path sets tint and
 * alpha before it copies, and CopyPart puts the blend mode back.
 */
#include "app/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <SDL.h>

#include "app/text_renderer.h"
#include "app/texture_cache.h"
#include "engine/camera.h"
#include "engine/scene_object.h"

namespace berrova {
namespace {

// Clamping comes before the cast, as a value such as 1.01 would otherwise round to 258 and wrap to
// 2 in eight bits. 0.5 gives 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_RendererFlip FlipOf(const DrawItem& item) {
    int flip = SDL_FLIP_NONE;
    if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (item.flipY) flip |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(flip);
}

// Rotates p about the centre by the screen angle (clockwise degrees).
SDL_FPoint Rotate(SDL_FPoint p, SDL_FPoint centre, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    // With y pointing down this turns clockwise, as SDL does: (1, 0) about the origin by 90
    // degrees becomes (0, 1), which lies below it.
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

// Pixels a side of a picture drawn `size` across: the raster it is drawn from.
int PixelExtent(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// Halves round up for negative values too (-0.5 gives 0, where std::lround gives -1), so a picture
// moved by whole pixels keeps the same rounding on both sides of zero.
int Nearest(float value) { return static_cast<int>(std::floor(value + 0.5f)); }

// The remainder lies between -180 and 180, so 359.95 becomes -0.05 and counts as upright, as does
// any whole number of turns.
bool IsUpright(const DrawItem& item) {
    return std::fabs(std::remainder(item.angleDegrees, 360.0f)) < 1.0f / 16.0f && !item.flipX && !item.flipY;
}

// The shade goes into the colour and not into alpha. Darkening a blend by s equals blending the
// colour times s over a background already darkened by s, so alpha must stay as it is.
SDL_Color TintOf(const engine::Color& color, float shade) {
    return {Channel(color.r * shade), Channel(color.g * shade), Channel(color.b * shade), Channel(color.a)};
}

bool IsWhite(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// Alpha is fixed at 255 so that items differing just in opacity ask for the same look; DrawBaked
// applies the real alpha as it draws.
Look LookOf(const DrawItem& item, SDL_Color tint) {
    return Look{item.angleDegrees, item.flipX, item.flipY, {tint.r, tint.g, tint.b, 255}};
}

// A null renderer or a failed query counts as not software, which turns baking off.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

// Keeps pointers to the renderer and both caches without owning them, so they must outlive this
// object. Whether to bake is decided once, here.
Renderer::Renderer(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& texts)
    : renderer_(renderer), textures_(&textures), texts_(&texts), looks_(renderer), bakes_(IsSoftware(renderer)) {}

void Renderer::DrawFrame(const engine::SceneObject& root, const engine::Camera& camera, const PixelRect& viewport) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 20, 12, 24, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect area{viewport.x, viewport.y, viewport.width, viewport.height};
    // From here on SDL coordinates start at the viewport's top left corner, which is why
    // FindSheets compares edges with 0 and with the viewport's width and height.
    SDL_RenderSetViewport(renderer_, &area);
    SDL_RenderSetClipRect(renderer_, nullptr);

    drawnTexts_.clear();
    BuildDrawList(
        root, camera, [this](engine::PictureId picture) { return textures_->Size(picture); }, items_);
    const float under = FindSheets(viewport, shades_);
    if (under < 1.0f) {
        // The clear colour in the viewport, darkened like everything over it (written, not blended).
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // With one sheet at alpha 0.6, `under` is 0.4 and (20, 12, 24) becomes (8, 5, 10). The
        // fill covers the viewport alone, so the letterbox bars keep the plain clear colour.
        SDL_SetRenderDrawColor(renderer_, Channel(20.0f / 255.0f * under), Channel(12.0f / 255.0f * under),
                               Channel(24.0f / 255.0f * under), 255);
        SDL_RenderFillRect(renderer_, nullptr);
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        // Items beneath a steady sheet of alpha 1 also have shade 0 and are skipped here: the fill
        // above has already left black in their place.
        if (shades_[i] <= 0.0f) continue;  // a dimming sheet, folded into what lies under it
        if (item.kind == DrawItem::Kind::Text) {
            DrawText(item, shades_[i]);
        } else if (i + 1 < items_.size() && shades_[i + 1] == shades_[i] && DrawStacked(item, items_[i + 1], shades_[i])) {
            // The next item went into the same copy, so it is stepped over. Equal shades are
            // required first because one copy takes one tint; a folded sheet, at shade 0, can
            // therefore not be paired with a visible item.
            ++i;
        } else {
            DrawPicture(item, shades_[i]);
        }
    }
    texts_->EndFrame();
    textures_->EndFrame();
    looks_.EndFrame();
}

// Keeps a running product of what the sheets met so far let through. With ten items and steady
// sheets of alpha 0.6 at index 5 and 0.5 at index 8, item 9 keeps 1, items 6 and 7 get 0.5, items
// 0 to 4 get 0.2, both sheets get 0, and 0.2 is returned.
float Renderer::FindSheets(const PixelRect& viewport, std::vector<float>& shades) {
    shades.assign(items_.size(), 1.0f);
    // The swap keeps the previous frame's sheets for the steadiness test and reuses both buffers.
    std::swap(lastSheets_, sheets_);
    sheets_.clear();
    float under = 1.0f;
    // From the top down: each sheet darkens everything drawn before it.
    for (std::size_t i = items_.size(); i-- > 0;) {
        const DrawItem& item = items_[i];
        shades[i] *= under;
        // The cover test below takes the item as a plain upright rectangle drawn in full, which
        // these are not.
        if (item.kind == DrawItem::Kind::Text || !IsUpright(item) ||
            (item.kind == DrawItem::Kind::Image && item.fillAmount < 1.0f)) {
            continue;
        }
        // The pivot is a fraction of the size: a 720 wide item at x 360 with pivot 0.5 starts at
        // 0. The half pixel allowed on each side absorbs rounding in the layout.
        const float left = item.position.x - item.pivot.x * item.size.x;
        const float top = item.position.y - item.pivot.y * item.size.y;
        const bool covers = left <= 0.5f && top <= 0.5f && left + item.size.x >= static_cast<float>(viewport.width) - 0.5f &&
                            top + item.size.y >= static_cast<float>(viewport.height) - 0.5f;
        if (!covers) continue;
        const PictureTexture* raster =
            textures_->Raster(item.picture, PixelExtent(item.size.x), PixelExtent(item.size.y));
        if (!raster || !raster->flat) continue;
        const SDL_Color flat = *raster->flat;
        // A channel is black when either the picture or its tint has none of it, so a white
        // picture tinted black qualifies. Any other colour would add light, which a darkening
        // factor can't express.
        const bool black = (flat.r == 0 || item.color.r <= 0.0f) && (flat.g == 0 || item.color.g <= 0.0f) &&
                           (flat.b == 0 || item.color.b <= 0.0f);
        if (!black) continue;
        const float alpha = std::clamp(item.color.a * static_cast<float>(flat.a) / 255.0f, 0.0f, 1.0f);
        // Recorded before the steadiness test, so a sheet is drawn normally in its first frame and
        // can be folded from the second one on. Recorded after it, no sheet would ever count as
        // steady.
        sheets_.push_back({item.picture.index(), alpha});
        // A sheet fading in or out is drawn as it is: folded, every picture under it would need
        // a copy in a new tint each frame of the fade.
        const bool steady = std::any_of(lastSheets_.begin(), lastSheets_.end(), [&](const Sheet& last) {
            return last.picture == item.picture.index() && std::fabs(last.alpha - alpha) < 0.5f / 255.0f;
        });
        if (!steady) continue;
        // The sheet's own shade is cleared after it joins the product, so it darkens the items
        // below and is then skipped by DrawFrame.
        under *= 1.0f - alpha;
        shades[i] = 0.0f;
    }
    return under;
}

// Tries the cheapest way first: a partial fill has its own path, an upright picture at its
// raster's size is filled or copied pixel for pixel, a turned or mirrored one uses a baked copy,
// and SDL transforms whatever is left.
void Renderer::DrawPicture(const DrawItem& item, float shade) {
    const int width = PixelExtent(item.size.x), height = PixelExtent(item.size.y);
    const PictureTexture* raster = textures_->Raster(item.picture, width, height);
    if (!raster || !raster->texture) return;
    SDL_Texture* texture = raster->texture;
    const SDL_Color tint = TintOf(item.color, shade);
    if (item.kind == DrawItem::Kind::Image && item.fillAmount < 1.0f) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        if (item.fillMethod == engine::FillMethod::Radial) {
            DrawRadialFill(item, texture, tint);
        } else {
            DrawFill(item, texture);
        }
        return;
    }
    // The cache may hand back a raster of another size than the one asked for, so the sizes are
    // compared before a one-to-one copy.
    const bool exact = raster->pixelWidth == width && raster->pixelHeight == height;
    const bool upright = IsUpright(item);
    if (exact && upright) {
        const SDL_Rect dst{Nearest(item.position.x - item.pivot.x * static_cast<float>(width)),
                           Nearest(item.position.y - item.pivot.y * static_cast<float>(height)), width, height};
        if (raster->flat) {
            const SDL_Color flat = *raster->flat;
            const SDL_Color fill{static_cast<Uint8>(flat.r * tint.r / 255), static_cast<Uint8>(flat.g * tint.g / 255),
                                 static_cast<Uint8>(flat.b * tint.b / 255), static_cast<Uint8>(flat.a * tint.a / 255)};
            if (fill.r == 0 && fill.g == 0 && fill.b == 0 && fill.a < 255) {
                // Black laid over at some alpha only darkens what is there: a multiplication,
                // which SDL's software renderer does in half the time of a blend.
                const auto keep = static_cast<Uint8>(255 - fill.a);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
                SDL_SetRenderDrawColor(renderer_, keep, keep, keep, 255);
            } else {
                // An opaque colour is written, not blended: SDL blends even that pixel by pixel.
                SDL_SetRenderDrawBlendMode(renderer_, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
            }
            SDL_RenderFillRect(renderer_, &dst);
            return;
        }
        // A tinted picture is copied from a copy in its tint: SDL tints pixel by pixel slowly.
        SDL_Texture* source = texture;
        // Null for a white tint, which changes nothing, and for a renderer that isn't software. In
        // both cases, and when no copy can be had, the original is tinted by SDL instead.
        const BakedLook* tinted =
            IsWhite(tint) || !bakes_ ? nullptr : looks_.Get(*raster, Look{0.0f, false, false, tint});
        if (tinted) {
            source = tinted->texture;
            TintBaked(*tinted, tint);
        } else {
            SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        }
        SDL_SetTextureAlphaMod(source, tint.a);
        // Fully opaque pixels need no blending: a plain copy.
        const bool solid = tint.a == 255;
        // The rectangles are those of the untinted raster, even when the source is its tinted
        // copy, so that copy must keep the raster's layout. Blending is skipped just where the
        // pixels and the tint are both opaque.
        if (raster->parts.empty()) {
            CopyPart(source, raster->content, dst, solid && raster->opaque);
        } else {
            for (const PictureRaster::Part& part : raster->parts) CopyPart(source, part.rect, dst, solid && part.opaque);
        }
        return;
    }
    if (raster->pixels && bakes_ && (exact || !upright)) {
        // A turned picture at a size passing in a tween (a ball shrinking as it bursts) is drawn
        // from the held raster's turned copy, scaled: SDL turning and scaling it at once costs
        // several times as much.
        if (const BakedLook* baked = looks_.Get(*raster, LookOf(item, tint))) {
            // A 160 pixel raster shown at 120 gives a scale of 0.75. At equal sizes the scale is
            // exactly 1 and DrawBaked copies whole pixels.
            DrawBaked(*baked, item, tint,
                      {static_cast<float>(width) / static_cast<float>(raster->pixelWidth),
                       static_cast<float>(height) / static_cast<float>(raster->pixelHeight)});
            return;
        }
    }
    // A size not rasterised yet, or a large picture turned: SDL scales and turns it as it draws.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // Position and size stay fractional here, so a picture growing or sliding moves smoothly
    // instead of in pixel steps. SDL takes the turning centre relative to this rectangle, hence
    // pivot times size.
    const SDL_FRect dst{item.position.x - item.pivot.x * item.size.x, item.position.y - item.pivot.y * item.size.y,
                        item.size.x, item.size.y};
    const SDL_FPoint centre{item.pivot.x * item.size.x, item.pivot.y * item.size.y};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, item.angleDegrees, &centre, FlipOf(item));
}

bool Renderer::DrawStacked(const DrawItem& under, const DrawItem& over, float shade) {
    // Two pictures in one place, one size and one look (a fruit and its eyes) are baked and
    // copied as one.
    if (!bakes_ || under.kind != DrawItem::Kind::Sprite || over.kind != DrawItem::Kind::Sprite) return false;
    const int width = PixelExtent(under.size.x), height = PixelExtent(under.size.y);
    const bool together = PixelExtent(over.size.x) == width && PixelExtent(over.size.y) == height &&
                          std::fabs(over.position.x - under.position.x) < 0.01f &&
                          std::fabs(over.position.y - under.position.y) < 0.01f &&
                          over.angleDegrees == under.angleDegrees && over.flipX == under.flipX &&
                          over.flipY == under.flipY && over.pivot.x == under.pivot.x && over.pivot.y == under.pivot.y &&
                          over.color.r == under.color.r && over.color.g == under.color.g &&
                          over.color.b == under.color.b && over.color.a == under.color.a;
    // Positions may differ by a hundredth of a pixel, but size in pixels, angle, mirroring, pivot
    // and colour must be equal, since the pair is drawn with the lower item's values.
    if (!together) return false;
    const PictureTexture* below = textures_->Raster(under.picture, width, height);
    const PictureTexture* above = textures_->Raster(over.picture, width, height);
    const auto exact = [&](const PictureTexture* r) {
        return r && r->pixels && r->pixelWidth == width && r->pixelHeight == height;
    };
    // DrawBaked is called below without a scale, so both rasters must already have the size shown.
    // Returning false lets DrawFrame draw the two one after the other.
    if (!exact(below) || !exact(above)) return false;
    const SDL_Color tint = TintOf(under.color, shade);
    const BakedLook* baked = looks_.GetStacked(*below, *above, LookOf(under, tint));
    if (!baked) return false;
    DrawBaked(*baked, under, tint);
    return true;
}

void Renderer::TintBaked(const BakedLook& baked, SDL_Color tint) {
    // When the copy already carries this tint, the colour mod is reset to 255, or the tint would
    // be applied twice. It must be set even then, as the texture keeps the mod of its last draw.
    const bool bakedIn = baked.tint.r == tint.r && baked.tint.g == tint.g && baked.tint.b == tint.b;
    SDL_SetTextureColorMod(baked.texture, bakedIn ? 255 : tint.r, bakedIn ? 255 : tint.g, bakedIn ? 255 : tint.b);
}

void Renderer::DrawBaked(const BakedLook& baked, const DrawItem& item, SDL_Color tint, SDL_FPoint scale) {
    const Uint8 alpha = tint.a;
    TintBaked(baked, tint);
    // The copy is centred on the picture's centre, turned about the pivot.
    const float width = static_cast<float>(PixelExtent(item.size.x)), height = static_cast<float>(PixelExtent(item.size.y));
    // The copy is already turned, so just its centre has to move around the pivot. With pivot
    // (0.5, 1), height 100 and 90 degrees, the centre starts 50 pixels above the position and ends
    // 50 to its right.
    const SDL_FPoint middle{item.position.x + (0.5f - item.pivot.x) * width, item.position.y + (0.5f - item.pivot.y) * height};
    const SDL_FPoint turned = Rotate(middle, SDL_FPoint{item.position.x, item.position.y}, item.angleDegrees);
    SDL_SetTextureAlphaMod(baked.texture, alpha);
    if (scale.x == 1.0f && scale.y == 1.0f) {
        const SDL_Rect dst{Nearest(turned.x - static_cast<float>(baked.width) * 0.5f),
                           Nearest(turned.y - static_cast<float>(baked.height) * 0.5f), baked.width, baked.height};
        // Blended even at full alpha, because the rectangle around a turned picture can have
        // transparent corners.
        CopyPart(baked.texture, baked.content, dst, false);
        return;
    }
    const SDL_Rect& part = baked.content;
    if (part.w <= 0 || part.h <= 0) return;
    // The copy's full size sets the corner and the content's offset is scaled with it, so trimming
    // empty borders doesn't shift the picture.
    const float left = turned.x - static_cast<float>(baked.width) * 0.5f * scale.x;
    const float top = turned.y - static_cast<float>(baked.height) * 0.5f * scale.y;
    const SDL_FRect to{left + static_cast<float>(part.x) * scale.x, top + static_cast<float>(part.y) * scale.y,
                       static_cast<float>(part.w) * scale.x, static_cast<float>(part.h) * scale.y};
    SDL_RenderCopyF(renderer_, baked.texture, &part, &to);
}

void Renderer::CopyPart(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& at, bool opaque) {
    if (part.w <= 0 || part.h <= 0) return;
    // One offset serves source and target, so the copy is never scaled; `at` gives its corner and
    // its size is not used.
    const SDL_Rect to{at.x + part.x, at.y + part.y, part.w, part.h};
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture, &part, &to);
    // The blend mode stays with the texture, and later draws of it count on blending being on.
    if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void Renderer::DrawFill(const DrawItem& item, SDL_Texture* texture) {
    int pixelWidth = 0, pixelHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &pixelWidth, &pixelHeight);
    SDL_FRect dst{item.position.x - item.pivot.x * item.size.x, item.position.y - item.pivot.y * item.size.y,
                  item.size.x, item.size.y};
    SDL_FPoint centre{item.pivot.x * item.size.x, item.pivot.y * item.size.y};
    SDL_Rect src{0, 0, pixelWidth, pixelHeight};
    const float t = item.fillAmount;
    if (item.fillMethod == engine::FillMethod::Horizontal) {
        // Filling 0.25 from the end of a 200 wide item with a 100 pixel texture keeps 50 on screen
        // and 25 in the texture, starting at 150 and 75. The turning centre moves back by the same
        // 150, so the pivot stays where it was.
        const float keep = dst.w * t;
        const int srcKeep = static_cast<int>(std::lround(static_cast<float>(src.w) * t));
        if (item.fillFromEnd) {  // the right part stays
            centre.x -= dst.w - keep;
            dst.x += dst.w - keep;
            src.x += src.w - srcKeep;
        }
        dst.w = keep;
        src.w = srcKeep;
    } else {
        // Reached for every method but horizontal; DrawPicture has already sent radial fills
        // elsewhere. An 80 high item at 0.25 keeps its lower 20, starting 60 further down.
        const float keep = dst.h * t;
        const int srcKeep = static_cast<int>(std::lround(static_cast<float>(src.h) * t));
        if (!item.fillFromEnd) {  // fills from the bottom: the lower part stays
            centre.y -= dst.h - keep;
            dst.y += dst.h - keep;
            src.y += src.h - srcKeep;
        }
        dst.h = keep;
        src.h = srcKeep;
    }
    // A small fill can round to no texture pixels at all (0.004 of 100), and then nothing is
    // drawn.
    if (src.w <= 0 || src.h <= 0) return;
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, item.angleDegrees, &centre, FlipOf(item));
}

void Renderer::DrawRadialFill(const DrawItem& item, SDL_Texture* texture, SDL_Color colour) {
    // A fan from the centre, clockwise from the top (anticlockwise with fillFromEnd); each rim
    // point lies on the rectangle's edge so the picture keeps its shape.
    constexpr int kSegments = 48;
    const float left = item.position.x - item.pivot.x * item.size.x;
    const float top = item.position.y - item.pivot.y * item.size.y;
    const SDL_FPoint pivot{item.position.x, item.position.y};
    const SDL_FPoint middle{left + item.size.x * 0.5f, top + item.size.y * 0.5f};
    auto vertex = [&](float u, float v) {
        SDL_FPoint p{left + u * item.size.x, top + v * item.size.y};
        // u and v serve as both the place in the rectangle and the texture coordinate, so the
        // picture isn't distorted. The colour goes on each vertex because SDL_RenderGeometry
        // ignores the texture's colour and alpha mods.
        return SDL_Vertex{Rotate(p, pivot, item.angleDegrees), colour, {u, v}};
    };
    auto rim = [&](float turn) {
        const float a = turn * 2.0f * std::numbers::pi_v<float>;
        const float dx = std::sin(a) * (item.fillFromEnd ? -1.0f : 1.0f), dy = -std::cos(a);
        // Stretches the direction until its longer side reaches the edge: an eighth of a turn
        // gives (1, 0), the top right corner. The larger of the two is at least about 0.7, so the
        // division holds for any angle.
        const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return vertex(0.5f + dx * k, 0.5f + dy * k);
    };
    std::vector<SDL_Vertex> vertices;
    const SDL_Vertex centre = vertex((middle.x - left) / item.size.x, (middle.y - top) / item.size.y);
    // A fill of 0.3 takes 15 triangles of 0.02 turn each, 45 vertices in all. Each triangle
    // repeats the centre because no index list is passed.
    const int steps = std::max(1, static_cast<int>(std::ceil(kSegments * item.fillAmount)));
    for (int i = 0; i < steps; ++i) {
        vertices.push_back(centre);
        vertices.push_back(rim(item.fillAmount * static_cast<float>(i) / static_cast<float>(steps)));
        vertices.push_back(rim(item.fillAmount * static_cast<float>(i + 1) / static_cast<float>(steps)));
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void Renderer::DrawText(const DrawItem& item, float shade) {
    const engine::Text* text = item.object ? item.object->text() : nullptr;
    if (!text) return;
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * item.pixelsPerUnit));
    const int wrap = item.size.x > 0.0f ? static_cast<int>(item.size.x) : 0;
    if (text->maxWidth > 0.0f) {
        // Shrinks the font in proportion to the overshoot, then by a pixel at a time until it fits.
        const float widest = text->maxWidth * item.pixelsPerUnit;
        for (int tries = 0; tries < 8 && pixelSize > 4; ++tries) {
            const TextTexture* probe = texts_->Render(text->font, pixelSize, text->text, wrap, 0, text->alignment);
            if (!probe || static_cast<float>(probe->width) <= widest) break;
            // Size 40 measuring 300 wide with room for 200 gives 26. Glyph widths don't shrink
            // exactly with the size, so the next line also forces at least one pixel less each
            // time, down to 4.
            const int scaled = static_cast<int>(static_cast<float>(pixelSize) * widest / static_cast<float>(probe->width));
            pixelSize = std::max(4, std::min(pixelSize - 1, scaled));
        }
    }
    // Rendered again because the loop can end right after lowering the size, without a texture for
    // it.
    const TextTexture* rendered = texts_->Render(text->font, pixelSize, text->text, wrap, 0, text->alignment);
    if (!rendered) return;
    // The glyphs' visible middle lies on the item's position, whatever the font's line box.
    const float top = item.position.y - rendered->inkMiddle;
    auto place = [&](const TextTexture& texture, float textureTop) {
        float x = item.position.x;
        const float halfBox = item.size.x * 0.5f;
        switch (texture.alignment) {  // the widget's alignment, mirrored for right-to-left text
            case engine::TextAlignment::Left: x -= halfBox; break;
            case engine::TextAlignment::Center: x -= static_cast<float>(texture.width) * 0.5f; break;
            case engine::TextAlignment::Right: x += halfBox - static_cast<float>(texture.width); break;
        }
        return SDL_FRect{x, textureTop, static_cast<float>(texture.width), static_cast<float>(texture.height)};
    };
    // The outline width is a fraction of the final font size: 0.05 at 40 pixels gives 2. Without
    // one it is a twelfth, here 3, and at least 1 in both cases.
    const int thickness = text->outlineWidth > 0.0f
                              ? std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * text->outlineWidth)))
                              : std::max(1, pixelSize / 12);
    if (text->outline) {
        if (const TextTexture* outline = texts_->Render(text->font, pixelSize, text->text, wrap, thickness, text->alignment)) {
            const engine::Color c = text->outlineColor;
            SDL_SetTextureColorMod(outline->texture, Channel(c.r * shade), Channel(c.g * shade), Channel(c.b * shade));
            // The item's alpha multiplies the outline's own, so text and outline fade together.
            SDL_SetTextureAlphaMod(outline->texture, Channel(c.a * item.color.a));
            // larger by the thickness on every side than the plain glyphs it lies behind
            SDL_FRect dst = place(*outline, top - static_cast<float>(thickness));
            SDL_RenderCopyF(renderer_, outline->texture, nullptr, &dst);
        }
    }
    SDL_SetTextureColorMod(rendered->texture, Channel(item.color.r * shade), Channel(item.color.g * shade),
                           Channel(item.color.b * shade));
    SDL_SetTextureAlphaMod(rendered->texture, Channel(item.color.a));
    SDL_FRect dst = place(*rendered, top);
    if (text->outline) {  // the outlined glyphs are larger by the thickness on every side
        // With thickness 3, left-aligned outlines start at the box edge, so the glyphs move 3 to
        // the right to sit inside them; right-aligned ones move 3 to the left. Centred textures
        // already share a middle.
        dst.x += rendered->alignment == engine::TextAlignment::Center ? 0.0f
                 : rendered->alignment == engine::TextAlignment::Left ? static_cast<float>(thickness)
                                                                   : -static_cast<float>(thickness);
    }
    SDL_RenderCopyF(renderer_, rendered->texture, nullptr, &dst);
    // Records the glyphs' box without the outline. The object pointer is borrowed from the scene,
    // so it can be used only while that object lives.
    drawnTexts_.push_back({item.object, dst});
}

}  // namespace berrova
