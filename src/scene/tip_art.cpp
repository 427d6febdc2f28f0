#include "scene/tip_art.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace berrova {

namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr float kFruitSize = 160.0f;  // the fruit pictures' own size
constexpr float kLinkLength = 128.0f;  // the link line's own length

// A fruit with its open eyes, `across` wide.
SceneObject& Fruit(const UiMaker& m, SceneObject& parent, const std::string& colour, Vec2 at, float across,
                   float tilt = 0.0f) {
    SceneObject& fruit = m.Pic(parent, "TipFruit", at, "balls/" + colour + "_a", true, 4);
    fruit.SetLocalScale(across / kFruitSize);
    fruit.SetLocalRotation(tilt);
    m.Pic(fruit, "Eyes", {0.0f, 4.0f}, "balls/eyes_open", true, 5);
    return fruit;
}

// A chain of fruit of one colour through `points`, the link line drawn under them.
void Chain(const UiMaker& m, SceneObject& parent, const std::string& colour, const std::vector<Vec2>& points,
           float across) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1];
        const Vec2 b = points[i];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        SceneObject& link = m.Pic(parent, "TipLink", {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, "balls/link_line", true, 3);
        link.SetLocalScale(Vec2{std::hypot(dx, dy) / kLinkLength, across / kFruitSize});
        link.SetLocalRotation(std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>);
    }
    for (const Vec2& point : points) Fruit(m, parent, colour, point, across);
}

std::vector<Vec2> Row(int count, float spacing, float y) {
    std::vector<Vec2> points;
    const float first = -spacing * static_cast<float>(count - 1) * 0.5f;
    for (int i = 0; i < count; ++i) points.push_back({first + spacing * static_cast<float>(i), y});
    return points;
}

}  // namespace

std::array<SceneObject*, kTipArtPages> AddTipArts(const UiMaker& m, SceneObject& panel, Vec2 centre) {
    std::array<SceneObject*, kTipArtPages> arts{};
    for (int i = 0; i < kTipArtPages; ++i) {
        arts[static_cast<std::size_t>(i)] = &m.Obj(panel, "objTipArt" + std::to_string(i), centre, false);
    }

    // Three of a colour linked, the finger on the last.
    SceneObject& three = *arts[0];
    Chain(m, three, "yellow", Row(3, 150.0f, 0.0f), 120.0f);
    m.Pic(three, "TipHand", {175.0f, -55.0f}, "effects/hand", true, 7);

    // A long chain winding across the page, and the score it brings.
    SceneObject& many = *arts[1];
    Chain(m, many, "green", {{-220.0f, 30.0f}, {-130.0f, 90.0f}, {-40.0f, 30.0f}, {50.0f, 90.0f}, {140.0f, 30.0f},
                             {220.0f, 90.0f}},
          88.0f);
    m.Pic(many, "TipScore", {0.0f, -75.0f}, "icons/goal_score", true, 4).SetLocalScale(1.3f);

    // Six linked leave a bomb behind.
    SceneObject& bomb = *arts[2];
    Chain(m, bomb, "blue", Row(6, 80.0f, 70.0f), 72.0f);
    m.Pic(bomb, "TipGlow", {0.0f, -70.0f}, "effects/glow_focus", true, 3).SetLocalScale(0.9f);
    m.Pic(bomb, "TipBomb", {0.0f, -70.0f}, "bombs/s", true, 4).SetLocalScale(0.75f);

    // Chain after chain: the combo.
    SceneObject& combo = *arts[3];
    m.Pic(combo, "TipCombo", {0.0f, 90.0f}, "icons/goal_combo", true, 6).SetLocalScale(1.3f);
    Chain(m, combo, "puple", {{-210.0f, -20.0f}, {-130.0f, -60.0f}, {-50.0f, -20.0f}}, 76.0f);
    Chain(m, combo, "white", {{50.0f, -60.0f}, {130.0f, -20.0f}, {210.0f, -60.0f}}, 76.0f);

    // A bomb going off in the middle of the fruit.
    SceneObject& blast = *arts[4];
    m.Pic(blast, "TipBlast", {0.0f, 0.0f}, "effects/explosion_m", true, 3).SetLocalScale(0.9f);
    m.Pic(blast, "TipBomb", {0.0f, 0.0f}, "bombs/m", true, 5).SetLocalScale(0.8f);
    Fruit(m, blast, "yellow", {-200.0f, 60.0f}, 76.0f, 20.0f);
    Fruit(m, blast, "green", {200.0f, 50.0f}, 76.0f, -15.0f);
    Fruit(m, blast, "blue", {-190.0f, -70.0f}, 76.0f, -25.0f);
    Fruit(m, blast, "puple", {190.0f, -75.0f}, 76.0f, 30.0f);

    // The jump button and the fruit it shakes loose.
    SceneObject& jump = *arts[5];
    m.Pic(jump, "TipJumpGlow", {0.0f, -30.0f}, "effects/jump_glow", true, 3);
    m.Pic(jump, "TipJump", {0.0f, -30.0f}, "hud/jump_yellow", true, 4).SetLocalScale(1.2f);
    Fruit(m, jump, "white", {-190.0f, 70.0f}, 80.0f, -30.0f);
    Fruit(m, jump, "yellow", {-110.0f, 110.0f}, 80.0f, 15.0f);
    Fruit(m, jump, "green", {110.0f, 115.0f}, 80.0f, -20.0f);
    Fruit(m, jump, "blue", {190.0f, 65.0f}, 80.0f, 35.0f);
    return arts;
}

}  // namespace berrova
