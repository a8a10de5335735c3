#pragma once

#include "screens/codes/cheat_code_button.h"

namespace vallundo {

/// A developer's button on the gift-code screen: it makes a code on the server from the wheels and the reward typed
/// into the code server's developer form. Without --developer it takes itself off the screen.
class WriteCheatButton final : public CheatCodeButton {
public:
    /// The cash packs that the shop sells: a code grants cash through the two gift items instead.
    static bool IsRefusedItem(int itemId);

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

}  // namespace vallundo
