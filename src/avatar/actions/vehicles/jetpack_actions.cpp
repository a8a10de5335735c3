/*
 * Puts on, drops and flies the jetpack. Equipping and dropping are instant actions that do their
 * work on entry, while flying holds the active jetpack from entry to exit. Each flying frame
 * updates the jetpack, burns nitro and then lets physics move the avatar. On exit the jetpack is
 * deactivated, and it is taken off only if its fuel has run out.
 */
#include "avatar/actions/vehicles/jetpack_actions.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "avatar/actions/riding_feedback.h"
#include "avatar/avatar.h"
#include "avatar/avatar_attributes.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "avatar/vehicles/vehicle_jetpack.h"

namespace vallundo {

namespace {

constexpr float FLYING_SHAKE = 0.2f;

}  // namespace

ActEquipJetpack::ActEquipJetpack(Avatar& avatar) : IAction(avatar, ActionCode::EQUIP_JETPACK) {
    instantAction = true;
}

void ActEquipJetpack::GetIn(const ActionArgs*) {
    avatar->EquipVehicle(VehicleType::Jetpack);
    flags->VehicleHitHandled();
}

ActUnequipJetpack::ActUnequipJetpack(Avatar& avatar) : IAction(avatar, ActionCode::UNEQUIP_JETPACK) {
    instantAction = true;
}

void ActUnequipJetpack::GetIn(const ActionArgs*) {
    avatar->UnequipJetpack();
}

ActUsingJetpack::ActUsingJetpack(Avatar& avatar) : IAction(avatar, ActionCode::USING_JETPACK) {}

void ActUsingJetpack::GetIn(const ActionArgs*) {
    // A jetpack worn over a ground mount is not the active one: then there is none to fly with.
    jetpack = dynamic_cast<VehicleJetpack*>(avatar->ActiveVehicle());
    if (jetpack) {
        jetpack->VehicleActivated();
    }
}

void ActUsingJetpack::Update(float dt) {
    if (jetpack) {
        jetpack->UpdateFlying(dt);
        jetpack->UpdateAnimations(dt);
        if (avatar->IsPlayer()) {
            RidingFeedback::ShakeCamera(FLYING_SHAKE, 2.0f * dt);
        }
        // Nitro drains by rate times dt and stops at zero: 0.05 left with 0.08 due gives 0, not
        // -0.03.
        if (flags->nitroFuel > 0.0f) {
            flags->nitroFuel = std::max(flags->nitroFuel - attributes->NitroFuelConsumptionRate * dt, 0.0f);
        }
    }
    // Stays outside the jetpack test, so an avatar without an active jetpack still moves through
    // the air.
    physics->MoveAvatarOnAir(dt);
}

void ActUsingJetpack::GetOut() {
    if (!jetpack) {
        return;
    }
    jetpack->VehicleDeactivated();
    // A jetpack with fuel left stays equipped for later use. The pointer is cleared last, since
    // the fuel test still needs it.
    if (!jetpack->HasFuel()) {
        SoundManager::PlayFx(SndIdInGame::SND_VEHICLE_JETPACK_NO_FUEL);
        avatar->UnequipJetpack();
    }
    jetpack = nullptr;
}

}  // namespace vallundo
