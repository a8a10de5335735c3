#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"

namespace vallundo {

class CheatConsoleServer;
class CheatConsoleWheel;
class GUI3DButton;

/// What the gift-code screen's send and write buttons share: the four wheels that they read, their button, and the
/// code server that they ask. The release handler is added on activation and removed on deactivation.
class CheatCodeButton : public ReleaseBehaviour<GUI3DButton> {
public:
    Ref<CheatConsoleWheel> wheel1;  ///< The wheels in digit order.
    Ref<CheatConsoleWheel> wheel2;
    Ref<CheatConsoleWheel> wheel3;
    Ref<CheatConsoleWheel> wheel4;
    Ref<CheatConsoleServer> cheatConsoleServer;  ///< The program's when not set.

    void Describe(Fields& fields) override;

protected:
    /// "0000" to "9999".
    std::string DialledCode() const;

    void OnActivated() override;
};

}  // namespace vallundo
