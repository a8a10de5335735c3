#pragma once

#include "avatar/action_code.h"
#include "engine/base/ref.h"

namespace vallundo {

class Avatar;
class AvatarAttributes;
class AvatarFlags;
class AvatarInput;
class AvatarInventory;
class AvatarPhysics;
class AvatarStateMachine;

/// The predicate of a transition. It only reads, and keeps nothing of its own between checks, so one object may
/// stand in the lists of many states.
class IEvent {
public:
    explicit IEvent(EventCode code) : code(code) {}
    IEvent(const IEvent&) = delete;
    IEvent& operator=(const IEvent&) = delete;
    virtual ~IEvent() = default;

    /// Takes the machine's avatar and that avatar's parts.
    void SetStateMachineRef(AvatarStateMachine& machine);
    EventCode GetCode() const { return code; }

    /// Whether the transition may fire now.
    virtual bool Check() = 0;

protected:
    EventCode code;
    Ref<AvatarStateMachine> sm;
    Ref<Avatar> avatar;
    Ref<AvatarFlags> flags;
    Ref<AvatarAttributes> attributes;
    Ref<AvatarPhysics> physics;
    Ref<AvatarInventory> inventory;
    Ref<AvatarInput> input;
};

}  // namespace vallundo
