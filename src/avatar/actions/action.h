#pragma once

#include <any>
#include <vector>

#include "avatar/action_code.h"
#include "engine/base/ref.h"

namespace vallundo {

class Avatar;
class AvatarAttributes;
class AvatarFlags;
class AvatarInventory;
class AvatarPhysics;
class AvatarStateMachine;

/// What the caller of a switch hands to the state it enters. The machine's own switches pass none.
using ActionArgs = std::vector<std::any>;

/// One state of one avatar. The machine makes one of each kind and reuses it for every entry, so its fields keep
/// their values between entries unless GetIn sets them. An action never switches the machine itself.
class IAction : public Referable {
public:
    /// Takes the avatar's parts as they are now: the avatar must have found them first.
    IAction(Avatar& avatar, ActionCode stateName);
    IAction(const IAction&) = delete;
    IAction& operator=(const IAction&) = delete;
    virtual ~IAction() = default;

    ActionCode GetState() const { return stateName; }
    /// An instant state steps and is checked again in the step that enters it.
    bool IsInstantAction() const { return instantAction; }

    /// May the machine enter this state now.
    virtual bool CanGetIn() = 0;
    /// The list is null for every switch that the machine makes itself.
    virtual void GetIn(const ActionArgs* list) = 0;
    virtual void GetOut() = 0;
    /// One physics step; `dt` is the step's length.
    virtual void Update(float dt) = 0;

protected:
    ActionCode stateName;
    bool instantAction = false;
    Ref<Avatar> avatar;
    Ref<AvatarFlags> flags;
    Ref<AvatarAttributes> attributes;
    Ref<AvatarPhysics> physics;
    Ref<AvatarStateMachine> stateMahcine;
    Ref<AvatarInventory> inventory;
};

}  // namespace vallundo
