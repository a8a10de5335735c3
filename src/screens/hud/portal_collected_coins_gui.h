#pragma once

#include "core/singleton.h"

namespace vallundo {

class GUI3DText;
class GUI3DTransition;

/// The skullies taken inside the current treasure cave. It comes in, in the score's place, when the rider reaches
/// the cave's hall, and goes when he leaves the cave.
class PortalCollectedCoinsGUI final : public ComponentSingletonGUI3D<PortalCollectedCoinsGUI> {
public:
    Ref<GUI3DText> text;  ///< The count; its own object's when not set.

    void Describe(Fields& fields) override;
    void Show();
    void Hide();
    /// The score and the challenge's panels back, which the cave's counter stood in for.
    static void ShowRunPanels();
    /// Redraws the count when it changed.
    void UpdateCoins();
    bool Shown() const;

private:
    void Initialize() override;
    void OnActivated() override;
    void Tick() override;

    Ref<GUI3DTransition> transition;
    int lastCoins = -1;
};

}  // namespace vallundo
