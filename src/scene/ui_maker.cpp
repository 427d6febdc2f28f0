/*
 * Makes UI objects in one shared style. Each maker goes through Obj for a child in UI space and
 * adds a sprite, text, image or button to it, drawn at order_ plus a lift, so a popup's parts
 * stack against one base. The free functions combine these into popups, price buttons and close
 * tabs. Clicks travel as action names to the UIManager.
 */
#include "scene/ui_maker.h"

#include "engine/camera.h"
#include "hud/ui_manager.h"

namespace berrova {

using engine::SceneObject;
using engine::Vec2;

SceneObject& UiMaker::Obj(SceneObject& parent, const std::string& name, Vec2 pos, bool active) const {
    SceneObject& o = parent.CreateChild(name);
    o.SetSpace(engine::Space::UI);
    o.SetLocalPosition(pos);
    o.SetActive(active);
    return o;
}

SceneObject& UiMaker::Pic(SceneObject& parent, const std::string& name, Vec2 pos, const std::string& picture,
                          bool active, int lift) const {
    SceneObject& o = Obj(parent, name, pos, active);
    engine::Sprite& sprite = o.AddSprite();
    sprite.picture = picture;
    sprite.sortingOrder = order_ + lift;
    return o;
}

SceneObject& UiMaker::Txt(SceneObject& parent, const std::string& name, Vec2 pos, const std::string& text, int size,
                          bool active, int lift) const {
    SceneObject& o = Obj(parent, name, pos, active);
    engine::Text& t = o.AddText();
    t.text = text;
    t.font = "bold";
    t.fontSize = size;
    t.color = kUiCream;
    t.outline = true;
    t.outlineColor = kUiInk;
    // An empty image gives the text its drawing band.
    engine::Image& band = o.AddImage();
    band.size = {};
    // A caption on a button needs a lift above the 2 that Btn uses; the labels below pass 6.
    band.sortingOrder = order_ + lift;
    return o;
}

SceneObject& UiMaker::Fill(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, engine::Color color,
                           const std::string& picture, bool active, int lift) const {
    SceneObject& o = Obj(parent, name, pos, active);
    engine::Image& image = o.AddImage();
    image.picture = picture;
    image.size = size;
    image.color = color;
    image.sortingOrder = order_ + lift;
    return o;
}

SceneObject& UiMaker::Btn(SceneObject& parent, const std::string& name, Vec2 pos, const std::string& picture,
                          Vec2 size, const std::string& action, bool active) const {
    SceneObject& o = Pic(parent, name, pos, picture, active, 2);
    // The rfind at position 0 tests for a prefix. Only "hud/button_" pictures are stretched to
    // size; others keep a default Vec2 here, while the hit area below uses size either way.
    o.sprite()->size = picture.rfind("hud/button_", 0) == 0 ? size : Vec2{};
    engine::Button& button = o.AddButton();
    button.hitRect = {{}, size};
    button.sortingOrder = order_ + 2;
    // The action is captured by value because the parameter is gone by the time of a click. The
    // manager is looked up at the click, so a button may be made before it exists.
    button.onClick = [action] {
        if (UIManager* ui = UIManager::getInstance()) ui->ClickButton(action);
    };
    return o;
}

SceneObject& AddPopup(const UiMaker& m, SceneObject& parent, const std::string& name, Vec2 size, bool clearBack) {
    SceneObject& root = m.Obj(parent, name, {}, false);
    // The lift of -100 puts the sheet behind the popup's own parts: with a base of 4650 it draws
    // at 4550.
    SceneObject& back = m.Fill(root, name + "Back", {}, {engine::Camera::kUiReferenceWidth, engine::Camera::kUiReferenceHeight},
                               clearBack ? engine::Color::Clear() : kUiDim, kUiDimSheet, true, -100);
    // Set for a clear sheet too, so clicks beside the panel are stopped even when no dimming is
    // seen.
    back.image()->blocksClicks = true;
    SceneObject& panel = m.Obj(root, name + "Panel", {});
    m.Pic(panel, name + "Frame", {}, "hud/popup_frame").sprite()->size = size;
    // The root is returned, not the panel, so one SetActive switches the sheet, the frame and
    // whatever the caller adds. It starts hidden.
    return root;
}

SceneObject& AddPriceButton(const UiMaker& m, SceneObject& frame, const std::string& name, Vec2 pos, int price,
                            const std::string& action) {
    SceneObject& button = m.Btn(frame, name, pos, "hud/button_green", {260.0f, 90.0f}, action);
    m.Pic(button, "Coin", {-55.0f, 0.0f}, "effects/coin", true, 4).SetLocalScale(0.6f);
    m.Txt(button, "Price", {25.0f, 0.0f}, std::to_string(price), 36, true, 6);
    return button;
}

SceneObject& AddCloseTab(const UiMaker& m, SceneObject& frame, const std::string& name, Vec2 pos,
                         const std::string& action) {
    SceneObject& tab = m.Btn(frame, name, pos, "hud/button_red", {70.0f, 70.0f}, action);
    m.Txt(tab, "Label", {0.0f, 2.0f}, "X", 36, true, 6);
    return tab;
}

}  // namespace berrova
