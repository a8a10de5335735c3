#include "items/item_activable.h"

#include <algorithm>

#include "avatar/avatar.h"
#include "character/char_helper.h"
#include "core/events/game_events.h"
#include "core/events/mission_event_factory.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(ItemActivable);

void ItemActivable::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("activatingColliders", activatingColliders);
    fields.Add("generatesTriggeredTrapEvent", generatesTriggeredTrapEvent);
}

void ItemActivable::ActivateItem() {
    itemActive = true;
    OnItemActivated();
}

void ItemActivable::DeactivateItem() {
    itemActive = false;
    itemActivator = nullptr;
}

void ItemActivable::OnInit() {
    DeactivateItem();
}

void ItemActivable::OnReset() {
    generatesTriggeredTrapEventTime = 0.0f;
    OnItemActivableReset();
}

void ItemActivable::OnHitByAvatar(Avatar& avatar, Collider* collider) {
    if (itemActive || collider == nullptr) {
        return;
    }
    const bool activating = std::ranges::any_of(activatingColliders,
                                                [collider](const Ref<Collider>& own) { return own.Get() == collider; });
    if (!activating) {
        return;
    }
    itemActivator = &avatar;
    itemActive = true;
    OnItemActivated();
    if (generatesTriggeredTrapEvent && avatar.IsPlayer()) {
        generatesTriggeredTrapEventTime = GENERATE_TRIGGER_TRAP_EVENT_DELAY;
    }
}

void ItemActivable::Tick() {
    if (!PauseManager::Pause() && generatesTriggeredTrapEventTime > 0.0f) {
        generatesTriggeredTrapEventTime -= Time::DeltaTime();
        if (generatesTriggeredTrapEventTime <= 0.0f && CharHelper::GetAvatarAlive()) {
            MissionEventFactory::DispatchMissionEvent(MissionEvent::TRAP_TRIGGERED, 1);
        }
    }
    OnItemActivableUpdate();
}

}  // namespace vallundo
