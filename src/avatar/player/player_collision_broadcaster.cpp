/*
 * Walks one list of receivers per layer and passes what is within reach to the player or his
 * magnet. Tick tests the three layers in turn under one updating flag; a TestCollision called on
 * its own raises the flag itself. While it is raised, Register and Unregister only fill two
 * queues, so the list being walked keeps its size. ApplyPendingChanges empties the queues once the
 * flag is down.
 */
#include "avatar/player/player_collision_broadcaster.h"

#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "avatar/player/player_avatar_magnet.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerCollisionBroadcaster);

namespace {

template <class T>
bool Holds(const std::vector<Ref<T>>& list, const T& wanted) {
    return std::ranges::any_of(list, [&wanted](const Ref<T>& entry) { return entry.Get() == &wanted; });
}

// Compares by address, so an entry whose receiver is gone matches nothing. Removes one entry; a
// second listing of the same receiver stays.
template <class T>
void EraseFirst(std::vector<Ref<T>>& list, const T& wanted) {
    const auto found = std::ranges::find_if(list, [&wanted](const Ref<T>& entry) { return entry.Get() == &wanted; });
    if (found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

void PlayerCollisionBroadcaster::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("radius", radius);
    fields.Add("offset", offset);
}

void PlayerCollisionBroadcaster::Initialize(PlayerAvatar& avatar) {
    // A rebuilt body initializes the player again: whoever has registered stays registered.
    player = &avatar;
    for (std::vector<Ref<PlayerCollisionReceiver>>& list : receivers) {
        list.reserve(STARTING_QUEUE_SIZE);
    }
    receiversToAdd.reserve(STARTING_QUEUE_SIZE);
    receiversToRemove.reserve(STARTING_QUEUE_SIZE);
}

void PlayerCollisionBroadcaster::Register(PlayerCollisionReceiver& receiver) {
    if (updating) {
        // Taken off and put back within one pass: the entry is still in its list, so dropping the
        // queued removal is enough.
        if (Holds(receiversToRemove, receiver)) {
            EraseFirst(receiversToRemove, receiver);
            return;
        }
        receiversToAdd.emplace_back(&receiver);
        return;
    }
    receivers[static_cast<std::size_t>(receiver.collisionLayer)].emplace_back(&receiver);
}

void PlayerCollisionBroadcaster::Unregister(PlayerCollisionReceiver& receiver) {
    if (updating) {
        // A receiver that comes and goes within one pass never reaches the lists.
        if (Holds(receiversToAdd, receiver)) {
            EraseFirst(receiversToAdd, receiver);
            return;
        }
        receiversToRemove.emplace_back(&receiver);
        return;
    }
    // The list is chosen by the present collisionLayer, so that must not change between Register
    // and Unregister. A receiver that is not found there is ignored.
    std::vector<Ref<PlayerCollisionReceiver>>& list = receivers[static_cast<std::size_t>(receiver.collisionLayer)];
    const auto found = std::ranges::find_if(list, [&receiver](const auto& entry) { return entry.Get() == &receiver; });
    if (found == list.end()) {
        return;
    }
    // Order does not matter, so the last entry fills the gap.
    *found = list.back();
    list.pop_back();
}

Vec3 PlayerCollisionBroadcaster::Position() const {
    return GetTransform().TransformPoint(offset);
}

int PlayerCollisionBroadcaster::ReceiverCount(PlayerCollisionLayer layer) const {
    return Count(receivers[static_cast<std::size_t>(layer)]);
}

void PlayerCollisionBroadcaster::TestCollision(PlayerCollisionLayer layer, float layerRadius, std::string_view tag) {
    // The stomp calls this outside the frame's pass: whatever its hits register or unregister waits as well.
    const bool wasUpdating = updating;
    updating = true;
    const Vec3 point = Position();
    const std::vector<Ref<PlayerCollisionReceiver>>& list = receivers[static_cast<std::size_t>(layer)];
    for (std::size_t i = list.size(); i-- > 0;) {
        PlayerCollisionReceiver* receiver = list[i].Get();
        // A receiver unregistered during the pass is still listed, so one whose object an earlier
        // hit switched off is skipped here.
        if (receiver == nullptr || !receiver->Object().ActiveInHierarchy()) {
            continue;
        }
        if (!tag.empty() && receiver->Object().Tag() != tag) {
            continue;
        }
        // With both radii 1 the reach is 2: a distance of 1.9 gives 3.61 < 4 and hits, a distance
        // of exactly 2 does not.
        const float reach = receiver->radius + layerRadius;
        if (DistanceSquared(receiver->Position(), point) < reach * reach) {
            Hit(layer, *receiver);
        }
    }
    updating = wasUpdating;
    if (!updating) {
        ApplyPendingChanges();
    }
}

void PlayerCollisionBroadcaster::Hit(PlayerCollisionLayer layer, PlayerCollisionReceiver& receiver) {
    if (!player) {
        return;
    }
    // A receiver without the component its layer calls for, Avatar for NPC and Item for the
    // others, is passed over.
    if (layer == PlayerCollisionLayer::NPC) {
        if (Avatar* other = receiver.GetComponent<Avatar>()) {
            player->AvatarHit(*other);
        }
        return;
    }
    Item* item = receiver.GetComponent<Item>();
    if (item == nullptr) {
        return;
    }
    if (layer == PlayerCollisionLayer::Pickup) {
        player->Magnet()->ItemPickedUp(*item, nullptr);
    } else {
        player->ItemHit(*item, nullptr);
    }
}

void PlayerCollisionBroadcaster::ApplyPendingChanges() {
    // Swapped out first: registering may not queue again, but nothing here should see a list it is walking.
    std::vector<Ref<PlayerCollisionReceiver>> adding;
    std::vector<Ref<PlayerCollisionReceiver>> removing;
    adding.swap(receiversToAdd);
    removing.swap(receiversToRemove);
    // Needs updating to be false: otherwise Register would queue again, and the swaps at the end
    // would throw those entries away.
    for (const Ref<PlayerCollisionReceiver>& receiver : adding) {
        if (receiver) {
            Register(*receiver);
        }
    }
    bool lostSome = false;
    for (const Ref<PlayerCollisionReceiver>& receiver : removing) {
        if (receiver) {
            Unregister(*receiver);
        }
        // A destroyed receiver can no longer be found by its address, so the lists are swept below
        // instead.
        lostSome = lostSome || !receiver;
    }
    if (lostSome) {
        // One was destroyed at once, in the middle of the pass: drop whatever no longer lives.
        for (std::vector<Ref<PlayerCollisionReceiver>>& list : receivers) {
            std::erase_if(list, [](const Ref<PlayerCollisionReceiver>& entry) { return !entry; });
        }
    }
    // Handing the cleared vectors back keeps their capacity for the next pass.
    adding.clear();
    removing.clear();
    receiversToAdd.swap(adding);
    receiversToRemove.swap(removing);
}

void PlayerCollisionBroadcaster::Tick() {
    if (PauseManager::Pause() || !player || !player->Alive() || !player->GetPhysics()->IsCharControllerEnabled()) {
        return;
    }
    updating = true;
    TestCollision(PlayerCollisionLayer::Item, radius);
    TestCollision(PlayerCollisionLayer::Pickup, player->Magnet()->MagentRadius());
    TestCollision(PlayerCollisionLayer::NPC, radius);
    updating = false;
    ApplyPendingChanges();
}

void PlayerCollisionBroadcaster::DrawDebugShapes() {
    DebugDraw::Sphere(Position(), radius, Color::GREEN);
}

}  // namespace vallundo
