#pragma once

#include "engine/scene/component.h"

namespace vallundo {

/// Keeps its object, a developer's control on a player's screen, switched off without --developer.
class DeveloperOnly final : public Component {
private:
    void OnCreated() override;
};

/// The developer scene's index of forms. Each child object holds one form; a button for each along the right edge of
/// the screen shows that form alone, and another goes back to the menu. Without --developer the scene leads straight
/// back to the menu.
class DeveloperForms final : public Component {
public:
    void DrawDebugOverlay() override;

    /// Switches on the child of that name alone; none for a name that no child has.
    void Show(std::string_view form);

private:
    void OnFirstFrame() override;
};

}  // namespace vallundo
