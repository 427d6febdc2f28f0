#pragma once
// Draws a scene tree into the game's viewport of the window: the play field through the camera,
// then the UI on top, with tint and alpha applied.
#include <vector>

#include "app/draw_list.h"
#include "app/viewport.h"

struct SDL_Renderer;
struct SDL_Texture;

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

private:
    void DrawPicture(const DrawItem& item);
    void DrawRadialFill(const DrawItem& item, SDL_Texture* texture);
    void DrawText(const DrawItem& item);

    SDL_Renderer* renderer_;
    TextureCache* textures_;
    TextRenderer* texts_;
    std::vector<DrawItem> items_;
};

}  // namespace berrova
