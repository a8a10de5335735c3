#pragma once

#include "engine/scene/component.h"

namespace vallundo {

class GUI3DObject;
class GUI3DPopup;

/// A popup that shows a power-up: its picture stands upright however the popup is turned. Nothing in the game opens
/// such a popup (the HUD's banner and fuel icon announce a vehicle), so no screen carries one.
class PowerUpGUI final : public Component {
public:
    Ref<GUI3DObject> GuiObject;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;

    Ref<GUI3DPopup> popup;
};

/// The popup of the collected letters, which together spell the hero's name; it only holds their pictures. The track
/// lays no letters, so nothing opens it and no screen carries one.
class LettersCollectedPopup final : public Component {
public:
    Ref<GUI3DObject> LetterP;
    Ref<GUI3DObject> LetterI;
    Ref<GUI3DObject> LetterM;
    Ref<GUI3DObject> LetterO;

    void Describe(Fields& fields) override;
};

}  // namespace vallundo
