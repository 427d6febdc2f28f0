/*
 * Keeps three lines of text, for stage, score and limit, in step with a running game. The
 * constructor builds them under a panel of its own, and Update rewrites them from the GameMaster's
 * current numbers. The accessors read the scene objects themselves, so there is no second copy to
 * keep matched.
 */
#include "scene/status_text.h"

#include "engine/scene_object.h"
#include "engine/ui_widgets.h"
#include "play/game_master.h"

namespace berrova {
namespace {

engine::SceneObject& Label(engine::SceneObject& parent, const char* name, engine::Vec2 position, int size,
                           engine::TextAlignment alignment) {
    engine::SceneObject& object = parent.CreateChild(name);
    object.SetSpace(engine::Space::UI);
    object.SetLocalPosition(position);
    engine::Text& text = object.AddText();
    text.font = "bold";
    text.fontSize = size;
    text.alignment = alignment;
    text.size = {300.0f, 0.0f};
    text.color = {1.0f, 0.95f, 0.8f, 1.0f};
    text.outline = true;
    text.outlineColor = {0.16f, 0.1f, 0.18f, 1.0f};
    return object;
}

// Assigns only when the value differs, so repeated updates with the same numbers leave the text
// untouched.
void Show(engine::SceneObject* object, std::string value) {
    if (object && object->text() && object->text()->text != value) object->text()->text = std::move(value);
}

// Returns a reference, so the empty case needs a string that outlives the call; hence the static.
const std::string& Shown(const engine::SceneObject* object) {
    static const std::string kNone;
    return object && object->text() ? object->text()->text : kNone;
}

}  // namespace

StatusText::StatusText(engine::SceneObject& uiRoot) {
    engine::SceneObject& panel = uiRoot.CreateChild("StatusText");
    panel.SetSpace(engine::Space::UI);
    stage_ = &Label(panel, "Stage", {0.0f, 590.0f}, 34, engine::TextAlignment::Center);
    score_ = &Label(panel, "Score", {-180.0f, 530.0f}, 40, engine::TextAlignment::Left);
    limit_ = &Label(panel, "Limit", {180.0f, 530.0f}, 40, engine::TextAlignment::Right);
}

void StatusText::Update(const GameMaster* gameMaster) {
    // Clearing all three keeps the last game's numbers from lingering once there is no game.
    if (!gameMaster) {
        Show(stage_, {});
        Show(score_, {});
        Show(limit_, {});
        return;
    }
    Show(stage_, "Stage " + std::to_string(gameMaster->StageNum()));
    Show(score_, "Score " + std::to_string(gameMaster->Score()));
    // Every limit type other than Time is shown as turns.
    if (gameMaster->GetLimitType() == DataMaster::LimitType::Time) {
        Show(limit_, "Time " + std::to_string(gameMaster->leftTime));
    } else {
        Show(limit_, "Turns " + std::to_string(gameMaster->leftTurn));
    }
}

const std::string& StatusText::stageText() const { return Shown(stage_); }
const std::string& StatusText::scoreText() const { return Shown(score_); }
const std::string& StatusText::limitText() const { return Shown(limit_); }

}  // namespace berrova
