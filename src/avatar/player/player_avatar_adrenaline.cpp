/*
 * Keeps the adrenaline meter, derives the level from it and decides at each step whether it rises,
 * holds or drains. UpdateAdrenaline asks FindNearMiss first; a near miss takes the step, otherwise
 * speed may add to the meter, and only a run-out calm countdown lets it drain. Changes go through
 * ModifyAdrenaline, which clamps, and SetMeter, which reports a gained level; only Reset writes
 * the meter directly. The lists of things in reach live from step to step, because a near miss is
 * noticed when something leaves the sphere, not when it enters.
 */
#include "avatar/player/player_avatar_adrenaline.h"

#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/avatar_state_machine.h"
#include "core/events/mission_event_factory.h"
#include "core/save/player_account.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/fields.h"
#include "items/item.h"
#include "run/difficulty_parameters.h"
#include "run/layer_constants.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerAvatarAdrenaline);

namespace {

/// Sprinting near the average speed, or riding at nearly the sprint's limit, counts as fast.
constexpr float SPRINT_SPEED_MARGIN = 1.0f;
constexpr float FAST_SHARE_OF_SPRINT_LIMIT = 0.95f;

// Looks on the collider's own object and then one level up, no further. An item whose collider
// sits deeper is treated as a bare collider.
Item* ItemOf(const Collider& collider) {
    if (Item* item = collider.GetComponent<Item>()) {
        return item;
    }
    const Transform* parent = collider.GetTransform().Parent();
    return parent != nullptr ? parent->Object().GetComponent<Item>() : nullptr;
}

template <class T>
bool Holds(const std::vector<Ref<T>>& list, const T* wanted) {
    return std::ranges::any_of(list, [wanted](const Ref<T>& entry) { return entry.Get() == wanted; });
}

/// Adds to the remembered list what it lacks of the new one.
template <class T>
void Remember(std::vector<Ref<T>>& remembered, const std::vector<Ref<T>>& found) {
    // Each entry is tested against the list as it grows, so an item found through three colliders
    // is remembered once and can count as one near miss only.
    for (const Ref<T>& entry : found) {
        if (!Holds(remembered, entry.Get())) {
            remembered.push_back(entry);
        }
    }
}

}  // namespace

void PlayerAvatarAdrenaline::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("decreaseStartTime", decreaseStartTime);
    fields.Add("decreaseRate", decreaseRate);
    fields.Add("decreateRateIncreasePerLevel", decreateRateIncreasePerLevel);
    fields.Add("sprintIncreaseRate", sprintIncreaseRate);
    fields.Add("nearMissRadius", nearMissRadius);
}

// The four are set together; UpdateAdrenaline tests only the player before it uses the other
// three.
void PlayerAvatarAdrenaline::Initialize(Avatar& avatar, AvatarPhysics& avatarPhysics,
                                        AvatarAttributes& avatarAttributes, AvatarFlags& avatarFlags) {
    player = &avatar;
    physics = &avatarPhysics;
    attributes = &avatarAttributes;
    flags = &avatarFlags;
}

// A profile at level 1 still gets 2, and one at level 45 gets 30.
int PlayerAvatarAdrenaline::MaxLevel() {
    return Clamp(PlayerAccount::GameData()->Level(), MIN_ADRENALINE_LEVEL, MAX_ADRENALINE_LEVEL);
}

// A meter of 250 gives 250 / 100 + 1 = level 3. Without flags the meter reads as 0, which is level
// 1.
int PlayerAvatarAdrenaline::GetLevel() const {
    const int meter = flags ? static_cast<int>(flags->adrenaline) : 0;
    return std::min(meter / ADRENALINE_PER_LEVEL + 1, MaxLevel());
}

int PlayerAvatarAdrenaline::GetAdrenaline() const {
    const int meter = flags ? static_cast<int>(flags->adrenaline) : 0;
    return meter % ADRENALINE_PER_LEVEL;
}

// The meter at which a level begins: 0 for level 1 and below, 100 for level 2, 400 for level 5.
int PlayerAvatarAdrenaline::GetRequiredAdrenalineForLevel(int level) {
    return level < 2 ? 0 : (level - 1) * ADRENALINE_PER_LEVEL;
}

// Callers must have checked the flags. A jump over several levels is reported once, with the level
// reached: from 90 to 290 sends 3, not 2 and 3.
void PlayerAvatarAdrenaline::SetMeter(float value) {
    const int levelBefore = GetLevel();
    flags->adrenaline = value;
    const int level = GetLevel();
    if (level <= levelBefore) {
        return;
    }
    if (!SoundManager::IsPlayingFx(SndIdInGame::SND_ADRENALINE_UP)) {
        SoundManager::PlayFx(SndIdInGame::SND_ADRENALINE_UP);
    }
    MissionEventFactory::DispatchMissionEvent(MissionEvent::REACHED_ADRENALINE_MULTIPLIER, level);
}

void PlayerAvatarAdrenaline::ModifyAdrenaline(float delta) {
    if (!flags) {
        return;
    }
    // The ceiling is one short of the next hundred. With a top level of 5 it is 499, which still
    // reads as level 5 with 99 in it; 500 would read as level 5 with 0.
    SetMeter(Clamp(flags->adrenaline + delta, 0.0f, static_cast<float>(GetMaxAdrenaline())));
}

void PlayerAvatarAdrenaline::AddBonus(float bonus) {
    ModifyAdrenaline(bonus);
    SoundManager::PlayFx(SndIdInGame::SND_ADRENALINE_BONUS);
    // The sound and the event come even when the meter was already full or there are no flags; in
    // the latter case listeners get 0.
    BonusEvent.Raise(flags ? flags->adrenaline : 0.0f);
}

void PlayerAvatarAdrenaline::SetMaxAdrenaline() {
    if (!flags) {
        return;
    }
    SetMeter(static_cast<float>(GetMaxAdrenaline()));
    SpeedEvent.Raise(flags->adrenaline);
}

void PlayerAvatarAdrenaline::Reset() {
    if (flags) {
        flags->adrenaline = 0.0f;
    }
    // Forgetting what was in reach keeps things near the old position from counting as passed
    // after the reset.
    lastTrapsHit.clear();
    newTrapsHit.clear();
    lastCollidersHit.clear();
    newCollidersHit.clear();
}

void PlayerAvatarAdrenaline::UpdateAdrenaline() {
    if (!player || !player->Alive()) {
        return;
    }
    const float dt = Time::DeltaTime();
    // Runs down in every step; a near miss or fast riding below winds it up again.
    sprintIncreaseTimeout -= dt;

    const NearMiss nearMiss = FindNearMiss();
    if (nearMiss.found) {
        ModifyAdrenaline(DifficultyParameters::Instance()->GetParametersByDifficulty().adrNearMiss);
        sprintIncreaseTimeout = decreaseStartTime;
        SoundManager::PlayFx(SndIdInGame::SND_ADRENALINE_NEAR_MISS);
        NearMissEvent.Raise(flags->adrenaline);
        MissionEventFactory::DispatchNearMissEvent(nearMiss.item.Get(), nearMiss.tag);
    } else {
        const float speed = physics->GetSpeedXZ();
        const bool sprintingFast = player->Sprinting() && speed > physics->GetAverageSpeed() - SPRINT_SPEED_MARGIN;
        if (sprintingFast || speed > attributes->MaxSpeedSprinting * FAST_SHARE_OF_SPRINT_LIMIT) {
            ModifyAdrenaline(sprintIncreaseRate * dt);
            sprintIncreaseTimeout = decreaseStartTime;
            SpeedEvent.Raise(flags->adrenaline);
        } else if (sprintIncreaseTimeout <= 0.0f) {
            const auto levelsAbove = static_cast<float>(GetLevel() - 1);
            // At level 3 the drain is 5 + 10 * 2 = 25 a second, at level 1 it is 5. The rate
            // follows the level down as the meter empties.
            ModifyAdrenaline(-dt * (decreaseRate + decreateRateIncreasePerLevel * levelsAbove));
        }
    }

    // Both clocks count every step of a living player, whatever the meter holds.
    flags->adrenalineTime += dt;
    flags->adrenalineTimePartial += dt;
    if (flags->adrenalineTimePartial > 1.0f) {
        flags->DispatchAdrenalineTimeEvent();
    }
}

PlayerAvatarAdrenaline::NearMiss PlayerAvatarAdrenaline::FindNearMiss() {
    const bool inSnowball = player->ActiveVehicleType() == VehicleType::Snowball;
    if (inSnowball || player->GetStateMachine()->GetCurrentState() == ActionCode::HIT_WALL) {
        // In a snowball or during a wall hit nothing counts as passed unharmed. Emptying the
        // memory also keeps things now in reach from counting later, unless they are found again
        // afterwards.
        lastTrapsHit.clear();
        lastCollidersHit.clear();
        return {};
    }

    newTrapsHit.clear();
    newCollidersHit.clear();
    Physics::OverlapSphere(player->GetTransform().Position(), nearMissRadius, MaskOf(LayerConstants::LAYER_DAMAGE),
                           overlapping);
    for (const Ref<Collider>& collider : overlapping) {
        if (!collider) {
            continue;
        }
        if (Item* item = ItemOf(*collider)) {
            newTrapsHit.emplace_back(item);
        } else {
            newCollidersHit.push_back(collider);
        }
    }
    Remember(lastTrapsHit, newTrapsHit);
    Remember(lastCollidersHit, newCollidersHit);

    // Holds one result a step. When several things leave together the last one written wins, and a
    // bare collider replaces an item.
    NearMiss nearMiss;
    // What left the sphere was passed unharmed, if it is still out on the track.
    for (std::size_t i = lastTrapsHit.size(); i-- > 0;) {
        Item* item = lastTrapsHit[i].Get();
        if (!Holds(newTrapsHit, item)) {
            // An entry that is gone or switched off is forgotten without a reward.
            if (item != nullptr && item->Object().ActiveSelf()) {
                nearMiss = {true, item, item->Object().Tag()};
            }
            lastTrapsHit.erase(lastTrapsHit.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = lastCollidersHit.size(); i-- > 0;) {
        Collider* collider = lastCollidersHit[i].Get();
        if (!Holds(newCollidersHit, collider)) {
            if (collider != nullptr && collider->Object().ActiveSelf()) {
                nearMiss = {true, nullptr, collider->Object().Tag()};
            }
            lastCollidersHit.erase(lastCollidersHit.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return nearMiss;
}

void PlayerAvatarAdrenaline::DrawDebugShapes() {
    DebugDraw::Sphere(GetTransform().Position(), nearMissRadius, Color::RED);
}

}  // namespace vallundo
