#pragma once
// Small makers for the scene's UI trees (the HUD and the profile's popups): every element is a
// named child at a local position in UI units, drawn in the maker's band of sorting orders.
#include <string>

#include "engine/scene_object.h"
#include "engine/vec2.h"

namespace berrova {

// The cream letters with ink outline of every HUD caption.
inline constexpr engine::Color kUiCream{1.0f, 0.95f, 0.82f, 1.0f};
inline constexpr engine::Color kUiInk{0.2f, 0.12f, 0.22f, 1.0f};
// The sheet that dims what lies behind a popup, and how much it lets through.
inline constexpr const char* kUiDimSheet = "select_black";
inline constexpr engine::Color kUiDim{1.0f, 1.0f, 1.0f, 0.62f};

class UiMaker {
public:
    explicit UiMaker(int order) : order_(order) {}

    int order() const { return order_; }

    engine::SceneObject& Obj(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos,
                             bool active = true) const;
    engine::SceneObject& Pic(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos,
                             const std::string& picture, bool active = true, int lift = 0) const;
    engine::SceneObject& Txt(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos,
                             const std::string& text, int size, bool active = true, int lift = 5) const;
    // An image stretched to `size`: the dims use the black sheet, the gauges the bar pictures.
    engine::SceneObject& Fill(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos,
                              engine::Vec2 size, engine::Color color, const std::string& picture,
                              bool active = true, int lift = 0) const;
    // A button that runs the UIManager operation bound to `action` when clicked. The "hud/button_"
    // pictures stretch to `size`; any other picture keeps its own size.
    engine::SceneObject& Btn(engine::SceneObject& parent, const std::string& name, engine::Vec2 pos,
                             const std::string& picture, engine::Vec2 size, const std::string& action,
                             bool active = true) const;

private:
    int order_;
};

// A popup, hidden: under its root a full-screen sheet that takes every press missing the popup
// (dimmed unless `clearBack`), and a panel "<name>Panel" carrying the frame "<name>Frame" of
// `size`. Its contents go on the root, or on the panel to move and scale with the frame.
engine::SceneObject& AddPopup(const UiMaker& m, engine::SceneObject& parent, const std::string& name, engine::Vec2 size,
                              bool clearBack = false);

// A green button that pays gold: the coin and the price on it.
engine::SceneObject& AddPriceButton(const UiMaker& m, engine::SceneObject& frame, const std::string& name,
                                    engine::Vec2 pos, int price, const std::string& action);

// The small red tab on a frame's corner that closes the popup; it carries a cross.
engine::SceneObject& AddCloseTab(const UiMaker& m, engine::SceneObject& frame, const std::string& name,
                                 engine::Vec2 pos, const std::string& action);

}  // namespace berrova
