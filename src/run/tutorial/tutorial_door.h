#pragma once

#include "items/item.h"

namespace vallundo {

/// Stands across the end of a lesson's segment. The player riding through it asks the tutorial whether the goal was
/// met: the next lesson follows, or the same one again.
class TutorialDoor final : public Item {
public:
    bool Passed() const { return passed; }

private:
    void OnInit() override { passed = false; }
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;

    bool passed = false;
};

}  // namespace vallundo
