#pragma once

#include "items/item.h"

namespace vallundo {

class ActivationTrigger;
class CameraLookingPlayer;
class DeactivationTrigger;

/// A camera beside the track that may show the player riding past in slow motion, between an entry and an exit
/// volume. The game ships with it switched off: the entry volume stays inactive, and the item is scenery.
class ItemCinematicCamera final : public Item {
public:
    static constexpr bool DISABLE_CINEMATIC_CAMERA = true;

    float probability = 1.0f;  ///< Chance that the entry switches the view, 0 to 1.
    float timeScale = 0.5f;    ///< The game's pace while it shows.
    float timeout = 3.0f;      ///< Seconds of game time before it hands back by itself.

    void Describe(Fields& fields) override;
    void Serialize(DataSerializer& serializer) override;

    const CameraLookingPlayer* LookingCamera() const { return camera; }
    const ActivationTrigger* Entry() const { return activationTrigger; }
    const DeactivationTrigger* Exit() const { return deactivationTrigger; }

protected:
    void OnCreated() override;
    void LoadDefaultParameters() override;
    void OnInit() override;
    void OnHitByAvatar(Avatar& avatar, Collider* collider) override;

private:
    Ref<CameraLookingPlayer> camera;
    Ref<ActivationTrigger> activationTrigger;
    Ref<DeactivationTrigger> deactivationTrigger;
};

}  // namespace vallundo
