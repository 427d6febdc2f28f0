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
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& texts)
    : renderer_(renderer), textures_(&textures), texts_(&texts) {}

void Renderer::DrawFrame(const engine::SceneObject& root, const engine::Camera& camera, const PixelRect& viewport) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 20, 12, 24, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect area{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderSetViewport(renderer_, &area);
    SDL_RenderSetClipRect(renderer_, nullptr);

    items_ = BuildDrawList(root, camera, [this](std::string_view picture) -> std::optional<engine::Vec2> {
        const PictureTexture* texture = textures_->Find(picture);
        if (!texture) return std::nullopt;
        return texture->size;
    });
    for (const DrawItem& item : items_) {
        if (item.kind == DrawItem::Kind::Text) {
            DrawText(item);
        } else {
            DrawPicture(item);
        }
    }
    texts_->EndFrame();
}

void Renderer::DrawPicture(const DrawItem& item) {
    const PictureTexture* picture = textures_->Find(item.picture);
    if (!picture || !picture->texture) return;
    SDL_Texture* texture = picture->texture;
    SDL_SetTextureColorMod(texture, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b));
    SDL_SetTextureAlphaMod(texture, Channel(item.color.a));

    SDL_FRect dst{item.position.x - item.pivot.x * item.size.x, item.position.y - item.pivot.y * item.size.y,
                  item.size.x, item.size.y};
    SDL_FPoint centre{item.pivot.x * item.size.x, item.pivot.y * item.size.y};
    SDL_Rect src{0, 0, picture->pixelWidth, picture->pixelHeight};

    if (item.kind == DrawItem::Kind::Image && item.fillAmount < 1.0f) {
        if (item.fillMethod == engine::FillMethod::Radial) {
            DrawRadialFill(item, texture);
            return;
        }
        const float t = item.fillAmount;
        if (item.fillMethod == engine::FillMethod::Horizontal) {
            const float keep = dst.w * t;
            const int srcKeep = static_cast<int>(std::lround(src.w * t));
            if (item.fillFromEnd) {  // the right part stays
                centre.x -= dst.w - keep;
                dst.x += dst.w - keep;
                src.x += src.w - srcKeep;
            }
            dst.w = keep;
            src.w = srcKeep;
        } else {
            const float keep = dst.h * t;
            const int srcKeep = static_cast<int>(std::lround(src.h * t));
            if (!item.fillFromEnd) {  // fills from the bottom: the lower part stays
                centre.y -= dst.h - keep;
                dst.y += dst.h - keep;
                src.y += src.h - srcKeep;
            }
            dst.h = keep;
            src.h = srcKeep;
        }
        if (src.w <= 0 || src.h <= 0) return;
    }
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, item.angleDegrees, &centre, FlipOf(item));
}

void Renderer::DrawRadialFill(const DrawItem& item, SDL_Texture* texture) {
    // A fan from the centre, clockwise from the top (anticlockwise with fillFromEnd); each rim
    // point lies on the rectangle's edge so the picture keeps its shape.
    constexpr int kSegments = 48;
    const SDL_Color colour{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b), Channel(item.color.a)};
    const float left = item.position.x - item.pivot.x * item.size.x;
    const float top = item.position.y - item.pivot.y * item.size.y;
    const SDL_FPoint pivot{item.position.x, item.position.y};
    const SDL_FPoint middle{left + item.size.x * 0.5f, top + item.size.y * 0.5f};
    auto vertex = [&](float u, float v) {
        SDL_FPoint p{left + u * item.size.x, top + v * item.size.y};
        return SDL_Vertex{Rotate(p, pivot, item.angleDegrees), colour, {u, v}};
    };
    auto rim = [&](float turn) {
        const float a = turn * 2.0f * std::numbers::pi_v<float>;
        const float dx = std::sin(a) * (item.fillFromEnd ? -1.0f : 1.0f), dy = -std::cos(a);
        const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return vertex(0.5f + dx * k, 0.5f + dy * k);
    };
    std::vector<SDL_Vertex> vertices;
    const SDL_Vertex centre = vertex((middle.x - left) / item.size.x, (middle.y - top) / item.size.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(kSegments * item.fillAmount)));
    for (int i = 0; i < steps; ++i) {
        vertices.push_back(centre);
        vertices.push_back(rim(item.fillAmount * static_cast<float>(i) / static_cast<float>(steps)));
        vertices.push_back(rim(item.fillAmount * static_cast<float>(i + 1) / static_cast<float>(steps)));
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void Renderer::DrawText(const DrawItem& item) {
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
            const int scaled = static_cast<int>(static_cast<float>(pixelSize) * widest / static_cast<float>(probe->width));
            pixelSize = std::max(4, std::min(pixelSize - 1, scaled));
        }
    }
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
    const int thickness = text->outlineWidth > 0.0f
                              ? std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * text->outlineWidth)))
                              : std::max(1, pixelSize / 12);
    if (text->outline) {
        if (const TextTexture* outline = texts_->Render(text->font, pixelSize, text->text, wrap, thickness, text->alignment)) {
            const engine::Color c = text->outlineColor;
            SDL_SetTextureColorMod(outline->texture, Channel(c.r), Channel(c.g), Channel(c.b));
            SDL_SetTextureAlphaMod(outline->texture, Channel(c.a * item.color.a));
            // larger by the thickness on every side than the plain glyphs it lies behind
            SDL_FRect dst = place(*outline, top - static_cast<float>(thickness));
            SDL_RenderCopyF(renderer_, outline->texture, nullptr, &dst);
        }
    }
    SDL_SetTextureColorMod(rendered->texture, Channel(item.color.r), Channel(item.color.g), Channel(item.color.b));
    SDL_SetTextureAlphaMod(rendered->texture, Channel(item.color.a));
    SDL_FRect dst = place(*rendered, top);
    if (text->outline) {  // the outlined glyphs are larger by the thickness on every side
        dst.x += rendered->alignment == engine::TextAlignment::Center ? 0.0f
                 : rendered->alignment == engine::TextAlignment::Left ? static_cast<float>(thickness)
                                                                   : -static_cast<float>(thickness);
    }
    SDL_RenderCopyF(renderer_, rendered->texture, nullptr, &dst);
}

}  // namespace berrova
