/*
 * Burns avatars that touch a pool and colours the player by how near he is to one. Init measures
 * the pool and puts it on a list that every pool shares; reset and destruction take it off again.
 * Each tick searches that list for the nearest pool and turns the distance into a tint, so a
 * pool's result depends on the others that are listed. The size measured at init drives both the
 * sound and the tint.
 */
#include "items/traps/item_trap_lava.h"

#include <algorithm>
#include <cmath>

#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/lighting/lighting_manager.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace vallundo {
namespace {

constexpr float BURN_TINT_SECONDS = 0.25f;
constexpr float DEATH_CAMERA_HEADROOM = 4.0f;
constexpr float TINT_REACH = 0.5f;  ///< Of the pool's size: nearer than this, the player glows.
constexpr Vec3 LAVA_WEIGHTS{0.25f, -0.3f, -0.5f};
constexpr Vec3 ACID_WEIGHTS{-0.3f, 0.25f, -0.5f};

}  // namespace

REGISTER_COMPONENT(ItemTrapLava);

std::vector<Ref<ItemTrapLava>> ItemTrapLava::activeLavaList;

void ItemTrapLava::Describe(Fields& fields) {
    Item::Describe(fields);
    fields.Add("lavaDisplacement", lavaDisplacement);
}

void ItemTrapLava::OnInit() {
    Item::OnInit();
    player = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    DisplaceLavaMaterial();
    // Unlisting first keeps a pool to one entry even when it is initialised twice without a reset
    // between.
    Unlist();
    activeLavaList.emplace_back(this);
    size = DEFAULT_SIZE;
    if (const auto* box = GetComponent<BoxCollider>()) {
        const Vec3 scale = GetTransform().WorldScale();
        const Vec3 extent = box->Size();
        // The box is measured on x and z alone, after scaling: 30 by 40 at scale 1 gives a size of
        // 50. Depth plays no part.
        size = std::sqrt(scale.x * extent.x * scale.x * extent.x + scale.z * extent.z * scale.z * extent.z);
    }
}

void ItemTrapLava::OnReset() {
    Item::OnReset();
    Unlist();
}

void ItemTrapLava::OnDestroyed() {
    Unlist();
}

void ItemTrapLava::Unlist() {
    std::erase_if(activeLavaList, [this](const Ref<ItemTrapLava>& pool) { return pool.Get() == this; });
}

void ItemTrapLava::DisplaceLavaMaterial() {
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        const std::shared_ptr<Material> shared = renderer->SharedMaterial();
        if (shared && shared->HasProperty("_Height")) {
            renderer->OwnMaterial()->SetFloat("_Height", lavaDisplacement);
        }
    }
}

// Only acid and lava raise a flag, but the black tint and the camera distance are set for any
// death type.
void ItemTrapLava::OnHitByAvatar(Avatar& avatar, Collider*) {
    AvatarFlags& flags = *avatar.GetFlags();
    if (deathType == AvatarDeathType::Acid) {
        flags.touchedByAcid = true;
    } else if (deathType == AvatarDeathType::Lava) {
        flags.touchedByLava = true;
    }
    if (LightingManager::IsAvailable()) {
        LightingManager::Instance()->TintCharacter(Color(0.0f, 0.0f, 0.0f, 1.0f), BURN_TINT_SECONDS);
    }
    const float floorHeight = avatar.GetPhysics()->lastChunkBelowHitInfo.hitPoint.y;
    // The gap counts the same whether the pool lies above or below the floor: a pool at 2 over a
    // floor at -3 gives 5 + 4 = 9.
    flags.deathCamVerticalInitialDistance = std::abs(GetTransform().Position().y - floorHeight) + DEATH_CAMERA_HEADROOM;
}

void ItemTrapLava::Tick() {
    // Also while paused: the tint and the hum belong to the scene, not to the race.
    PlayFxLoopIfPlayerClose(
        deathType == AvatarDeathType::Acid ? SndIdInGame::SND_ACID_LOOP : SndIdInGame::SND_LAVA_LOOP, size);
    if (!player) {
        return;
    }
    const Vec3 at = player->GetTransform().Position();
    ItemTrapLava* nearest = nullptr;
    float nearestDistance = 0.0f;
    // Walking backwards lets a dead entry be erased without shifting those still to be visited.
    for (std::size_t i = activeLavaList.size(); i-- > 0;) {
        ItemTrapLava* pool = activeLavaList[i].Get();
        if (pool == nullptr) {
            activeLavaList.erase(activeLavaList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float distance = Length(pool->GetTransform().Position() - at);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = pool;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr || !LightingManager::IsAvailable()) {
        return;
    }
    // This pool's own colour, weighed by the nearest pool's distance.
    const Vec3 weights = deathType == AvatarDeathType::Lava   ? LAVA_WEIGHTS
                         : deathType == AvatarDeathType::Acid ? ACID_WEIGHTS
                                                              : Vec3(0.0f);
    // With a size of 40 the reach is 20, so a pool 5 away weighs 0.75 and lava gives red 1.1875,
    // green 0.775, blue 0.625. At the reach or beyond, the weight is 0 and the tint is plain
    // white.
    const float reach = size * TINT_REACH;
    const float w = reach > 0.0f ? std::clamp(1.0f - nearestDistance / reach, 0.0f, 1.0f) : 0.0f;
    LightingManager::Instance()->TintCharacter(
        Color(1.0f + weights.x * w, 1.0f + weights.y * w, 1.0f + weights.z * w, 1.0f), 0.0f);
}

}  // namespace vallundo
