#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class CheatConsoleServer;
class CheatConsoleWheel;
class GUI3DButton;

/// A developer's button on the gift-code screen: it makes a code on the server from the wheels and the reward typed
/// into the code server's developer form. Without --developer it takes itself off the screen.
class WriteCheatButton final : public Component {
public:
    Ref<CheatConsoleWheel> wheel1;
    Ref<CheatConsoleWheel> wheel2;
    Ref<CheatConsoleWheel> wheel3;
    Ref<CheatConsoleWheel> wheel4;
    Ref<GUI3DButton> button;                     ///< The one on this object when not set.
    Ref<CheatConsoleServer> cheatConsoleServer;  ///< The program's when not set.

    void Describe(Fields& fields) override;

    /// The cash packs that the shop sells: a code grants cash through the two gift items instead.
    static bool IsRefusedItem(int itemId);

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event);
};

}  // namespace vallundo
