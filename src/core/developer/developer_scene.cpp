/*
 * Keeps developer controls from players and lets a developer browse the forms of one scene. The
 * index holds no list or selection of its own: it reads the child objects and their active state
 * at each draw, so a new child gets its button without a change here.
 */
#include "core/developer/developer_scene.h"

#include "core/startup/loader.h"
#include "engine/render/overlay.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

namespace vallundo {
namespace {

constexpr float INDEX_WIDTH = 200.0f;
constexpr float INDEX_MARGIN = 10.0f;
constexpr std::string_view BACK_TO_MENU = "Back to the menu";

}  // namespace

REGISTER_COMPONENT(DeveloperOnly);
REGISTER_COMPONENT(DeveloperForms);

void DeveloperOnly::OnCreated() {
    if (!Application::IsDeveloper()) {
        Object().SetActive(false);
    }
}

void DeveloperForms::OnFirstFrame() {
    if (!Application::IsDeveloper()) {
        Scenes::Load(Loader::GetMainMenuLevelName());
    }
}

void DeveloperForms::Show(std::string_view form) {
    for (Transform* child : GetTransform().Children()) {
        // Each child is set, on or off, so the form shown before goes off in the same pass.
        // Children that share the name all come on.
        child->Object().SetActive(child->Object().Name() == form);
    }
}

void DeveloperForms::DrawDebugOverlay() {
    // On a 1280 by 720 screen the area starts at 1070 and is 700 high.
    const float left = static_cast<float>(Screen::Width()) - INDEX_WIDTH - INDEX_MARGIN;
    const float height = static_cast<float>(Screen::Height()) - 2 * INDEX_MARGIN;
    Overlay::BeginArea({left, INDEX_MARGIN, INDEX_WIDTH, height});
    for (Transform* child : GetTransform().Children()) {
        const std::string& name = child->Object().Name();
        const std::string label = child->Object().ActiveSelf() ? "> " + name : name;
        if (Overlay::Button(Overlay::NextRow(), label)) {
            Show(name);
        }
    }
    if (Overlay::Button(Overlay::NextRow(), BACK_TO_MENU)) {
        Scenes::Load(Loader::GetMainMenuLevelName());
    }
    Overlay::EndArea();
}

}  // namespace vallundo
