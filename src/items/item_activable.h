#pragma once

#include "items/item.h"

namespace vallundo {

/// An item that an avatar sets off by touching one of its activating colliders: most traps. Once set off it ignores
/// further contacts until the subclass re-arms it with DeactivateItem.
class ItemActivable : public Item {
public:
    static constexpr float GENERATE_TRIGGER_TRAP_EVENT_DELAY = 1.0f;  ///< Seconds after a player's activation.

    std::vector<Ref<Collider>> activatingColliders;  ///< Only a contact through one of these sets it off.
    bool generatesTriggeredTrapEvent = false;        ///< A player's activation counts for the missions.

    void Describe(Fields& fields) override;

    bool Activated() const { return itemActive; }
    Avatar* Activator() const { return itemActivator.Get(); }
    /// Sets it off with no activator: traps that start themselves.
    void ActivateItem();
    /// Re-arms it.
    void DeactivateItem();

protected:
    void OnInit() override;
    void OnReset() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;

    virtual void OnItemActivableReset() {}
    virtual void OnItemActivated() {}
    /// Every frame, paused or not: a subclass tests the pause itself where it must.
    virtual void OnItemActivableUpdate() {}

private:
    void Tick() override;

    Ref<Avatar> itemActivator;
    float generatesTriggeredTrapEventTime = 0.0f;
    bool itemActive = false;
};

}  // namespace vallundo
