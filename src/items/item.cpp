/*
 * Carries an item through one use: created once, filled by Init, struck or smashed by avatars,
 * then emptied by Reset on its way back to the pool. Renderers and authored child poses are
 * gathered at creation, and the later shader, texture and pose calls work from those lists.
 * Smashing ends in removal from the chunk, while the reference count decides when the item is
 * pooled. Flags for colliders, shader and pool make repeated calls harmless, and one loop sound is
 * held by channel and checked before each use.
 */
#include "items/item.h"

#include "audio/sound_manager.h"
#include "avatar/avatar.h"
#include "avatar/avatar_flags.h"
#include "avatar/avatar_physics.h"
#include "character/camera/camera_follow_player.h"
#include "character/camera/camera_shake_effects.h"
#include "character/char_helper.h"
#include "character/effects/particle_system_manager.h"
#include "core/events/mission_event_factory.h"
#include "core/math/math_utils.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/debug_draw.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "items/item_pool.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/scenery/fog_shader_manager.h"

namespace vallundo {
namespace {

constexpr float FX_LOOP_CHECK_PERIOD = 0.5f;  ///< Seconds between two looks at the player's distance.
constexpr float FX_LOOP_FADE = 0.5f;
constexpr float SMASH_SHAKE_SECONDS = 0.5f;
// Below this speed a velocity has no usable direction, and dividing by its length could blow up.
constexpr float STILL_SPEED = 1e-5f;

// Left squared, so callers compare it with a squared distance and no root is taken.
float SquaredDistanceToPlayer(const Transform& transform) {
    return LengthSquared(CharHelper::GetAvatarPosition() - transform.Position());
}

}  // namespace

REGISTER_COMPONENT(Item);

void ItemBounds::Describe(Fields& fields) {
    fields.Add("center", center);
    fields.Add("extents", extents);
}

void Item::Describe(Fields& fields) {
    fields.Add("itemId", itemId);
    fields.Add("bigObject", bigObject);
    fields.Add("bigObjectBounds", bigObjectBounds);
    fields.Add("particleSystems", particleSystems);
    fields.Add("colliders", colliders);
    fields.Add("destroyableByAvatar", destroyableByAvatar);
    fields.Add("symmetric", symmetric);
    fields.Add("itemType", itemType);
    fields.Add("goreType", goreType);
    fields.Add("deathType", deathType);
    fields.Add("maxDismemberment", maxDismemberment);
    fields.Add("editableTransforms", editableTransforms);
    fields.Add("spanwerCheckRadius", spanwerCheckRadius);
    fields.Add("spanwerCheckOffset", spanwerCheckOffset);
    fields.Add("spawnerOffset", spawnerOffset);
    fields.Add("spawnerMinSidewallDistance", spawnerMinSidewallDistance);
}

void Item::OnCreated() {
    trans = &GetTransform();
    defaultEditableTransforms.clear();
    for (const Ref<SceneObject>& child : editableTransforms) {
        ItemReferenceEditableTransform pose;
        if (child) {
            pose.name = child->Name();
            pose.CopyFrom(child->GetTransform());
        }
        // Pushed for an empty slot too, so that index i here and index i in editableTransforms
        // stay the same child.
        defaultEditableTransforms.push_back(pose);
    }
    // Only gathered: the renderer draws no shadows, so there is no casting or receiving to switch off.
    cachedRenderers.clear();
    // Inactive parts are included, so one that is switched on later already has its material
    // swapped along with the rest.
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        cachedRenderers.emplace_back(renderer);
    }
}

void Item::LoadEditableTransforms(const std::vector<ItemReferenceEditableTransform>* transforms) {
    for (std::size_t i = 0; i < editableTransforms.size(); ++i) {
        const bool given = transforms != nullptr && i < transforms->size();
        const ItemReferenceEditableTransform* pose = given ? &(*transforms)[i] : nullptr;
        // An instance is used again and again, so the authored pose has to be written back over
        // what the last placement left. With three children and a list of one, child 0 takes the
        // listed pose and children 1 and 2 take their defaults.
        if (pose == nullptr && i < defaultEditableTransforms.size()) {
            pose = &defaultEditableTransforms[i];
        }
        if (editableTransforms[i] && pose != nullptr) {
            pose->CopyTo(editableTransforms[i]->GetTransform());
        }
    }
}

void Item::Init() {
    // The subclass goes first, so a move or scaling it makes in OnInit is already in the bounds
    // worked out below.
    OnInit();
    for (ParticleSystem* particles : particleSystems) {
        if (particles != nullptr) {
            particles->Play();
        }
    }
    if (bigObject) {
        const Vec3 scale = GetTransform().LocalScale();
        // Position and scale must be final by now, as the box is not updated afterwards. With
        // scale 2, a centre of (0, 1, 0) lands 2 above the item and extents of (3, 1, 1) become
        // (6, 2, 2). The absolute value keeps the extents positive when a mirrored item has a
        // negative scale.
        bigObjectBoundsWorld.Center = GetTransform().Position() + bigObjectBounds.center * scale;
        bigObjectBoundsWorld.Extents = glm::abs(bigObjectBounds.extents * scale);
    }
}

void Item::Reset() {
    attachedChunk = nullptr;
    for (ParticleSystem* particles : particleSystems) {
        if (particles != nullptr) {
            particles->Stop();
            particles->Clear();
        }
    }
    StopFxLoop();
    // Runs last: the subclass finds the chunk already forgotten and the effects and loop sound
    // already stopped.
    OnReset();
}

void Item::EnableColliders() {
    // The flag is asked, not the colliders, so one that was switched directly is not put right by
    // a repeated call.
    if (collidersEnabled) {
        return;
    }
    collidersEnabled = true;
    for (Collider* collider : colliders) {
        if (collider != nullptr) {
            collider->SetEnabled(true);
        }
    }
}

void Item::DisableColliders() {
    if (!collidersEnabled) {
        return;
    }
    collidersEnabled = false;
    for (Collider* collider : colliders) {
        if (collider != nullptr) {
            collider->SetEnabled(false);
        }
    }
}

void Item::HitByAvatar(Avatar& avatar, Collider* collider) {
    if (itemType == ItemType::Trap) {
        // Written before the handler runs, so that a death it causes finds the right type. Items
        // other than traps leave the avatar's value as it was.
        avatar.GetFlags()->deathType = deathType;
    }
    OnHitByAvatar(avatar, collider);
}

void Item::DestroyByAvatar(Avatar& avatar) {
    const Vec3 velocity = avatar.GetPhysics()->velocity;
    const float speed = Length(velocity);
    // The effect gets direction and speed apart: a velocity of (0, 0, 20) gives (0, 0, 1) and 20,
    // a resting avatar gives a zero direction.
    const Vec3 direction = speed > STILL_SPEED ? velocity / speed : ZERO;
    if (ParticleSystemManager::IsAvailable()) {
        ParticleSystemManager::Instance()->PlayItemDestroyedByAvatarEffect(GetTransform().Position(), direction, speed,
                                                                           goreType);
    }
    if (avatar.IsPlayer()) {
        // The material is asked before the type, so a wooden trap sounds like wood. An item that
        // is neither wooden nor a trap breaks without a sound.
        if (goreType == ItemGoreType::Woody) {
            SoundManager::PlayFx(SndIdInGame::SND_WOOD_DESTROYED);
        } else if (itemType == ItemType::Trap) {
            SoundManager::PlayFx(SndIdInGame::SND_TRAP_DESTROYED);
        }
        if (CameraFollowPlayer::IsAvailable()) {
            if (auto* shake = CameraFollowPlayer::Instance()->GetComponent<CameraShakeEffects>()) {
                shake->MediumCameraShake(SMASH_SHAKE_SECONDS);
            }
        }
        DispatchItemDestroyedEvent();
    }
    // Must stay last: when the chunk lets go, the item may lose its last reference and be reset,
    // and the effects and the event above still read it.
    RemoveFromChunk();
}

void Item::DispatchItemDestroyedEvent() {
    MissionEventFactory::DispatchItemDestroyedEvent(*this, Object().Tag());
}

void Item::RemoveFromChunk() {
    // An item that no chunk has attached stays where it is.
    if (TrackChunkBehavior* chunk = attachedChunk.Get()) {
        chunk->RemoveItem(*this);
    }
}

void Item::DecreaseReference() {
    // With two holders the first call leaves 1 and the second reaches 0 and pools the item.
    if (--reference <= 0) {
        ReturnToPool();
    }
}

void Item::ReturnToPool() {
    if (inPool) {
        return;
    }
    // A direct call may come while holders are still counted; their counts are dropped here.
    reference = 0;
    // Cleaned before the pool gets it, so whatever waits in a queue has no chunk, effects or
    // sound.
    Reset();
    inPool = true;
    if (ItemPool* pool = ItemPool::Instance()) {
        pool->ReturnInstance(*this);
    } else {
        // Without a pool the object is only hidden, not destroyed.
        Object().SetActive(false);
    }
}

void Item::AddDrawnBoxes(std::vector<Bounds>& boxes) const {
    for (const Renderer* renderer : cachedRenderers) {
        if (renderer != nullptr && renderer->IsActiveAndEnabled()) {
            boxes.push_back(renderer->WorldBounds());
        }
    }
}

void Item::SwitchToFogShader() {
    if (usingFogShader) {
        return;
    }
    usingFogShader = true;
    for (Renderer* renderer : cachedRenderers) {
        if (renderer != nullptr) {
            // The new material is looked up from the one worn now, so the flag above matters: a
            // second pass would ask for the fog version of a fog material.
            renderer->SetSharedMaterial(FogShaderManager::GetFogMaterial(renderer->SharedMaterial()));
        }
    }
}

void Item::SwitchToDefaultShader() {
    if (!usingFogShader) {
        return;
    }
    usingFogShader = false;
    for (Renderer* renderer : cachedRenderers) {
        if (renderer != nullptr) {
            renderer->SetSharedMaterial(FogShaderManager::GetOriginalMaterial(renderer->SharedMaterial()));
        }
    }
}

void Item::ForceTextureLoad() {
    for (Renderer* renderer : cachedRenderers) {
        if (renderer == nullptr) {
            continue;
        }
        for (const std::shared_ptr<Material>& material : renderer->SharedMaterials()) {
            // Renderers may have empty material slots, and materials may lack a main texture; both
            // are skipped.
            if (const std::shared_ptr<Texture> texture = material != nullptr ? material->MainTexture() : nullptr) {
                Graphics::PrepareTexture(*texture);
            }
        }
    }
}

void Item::PlayFxIfPlayerClose(SoundId soundId, Transform& transform, float closeDistance) {
    if (SquaredDistanceToPlayer(transform) < closeDistance * closeDistance) {
        SoundManager::PlayFx(soundId, transform);
    }
}

void Item::PlayFxLoopIfPlayerClose(SoundId soundId, Transform& transform, float closeDistance) {
    const float now = Time::GameTime();
    // After a look at 10.0 s, calls do nothing until 10.5 s. A sound that could not start is
    // therefore tried again at the next look, not every frame.
    if (now < fxLoopChannelLastPlayTime + FX_LOOP_CHECK_PERIOD) {
        return;
    }
    fxLoopChannelLastPlayTime = now;
    const bool close = SquaredDistanceToPlayer(transform) < closeDistance * closeDistance;
    if (SoundChannel* channel = HeldLoopChannel()) {
        if (!close) {
            channel->FadeOut(FX_LOOP_FADE);
            // Let go as soon as the fade begins, so a player who comes back gets a fresh loop at a
            // later look.
            fxLoopChannel = nullptr;
        }
        return;
    }
    // Either nothing was held or the channel now plays something else, so the old handle is
    // dropped before a new start.
    fxLoopChannel = nullptr;
    if (close) {
        if (SoundChannel* channel = SoundManager::PlayFx(soundId, transform)) {
            fxLoopChannel = channel;
            // Remembered as proof of ownership: if the channel later plays another prop,
            // HeldLoopChannel returns null and that sound is neither faded nor stopped from here.
            fxLoopProp = channel->PlayingSoundProp();
            channel->FadeIn(FX_LOOP_FADE);
        }
    }
}

void Item::StopFxLoop() {
    if (!fxLoopChannel) {
        return;
    }
    if (SoundChannel* channel = HeldLoopChannel()) {
        channel->Stop();
    }
    fxLoopChannel = nullptr;
    // Back to zero, so the next use need not wait out the half second left from this one.
    fxLoopChannelLastPlayTime = 0.0f;
}

SoundChannel* Item::HeldLoopChannel() const {
    // The sound manager may have stopped the loop and given its channel to another sound.
    SoundChannel* channel = fxLoopChannel.Get();
    return channel != nullptr && channel->PlayingSoundProp() == fxLoopProp ? channel : nullptr;
}

void Item::DisableActiveRenderers() {
    // Parts that are inactive at the time of the call are not reached and keep their own setting.
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(Search::ActiveOnly)) {
        renderer->SetEnabled(false);
    }
}

void Item::DrawDebugShapesSelected() {
    if (bigObject) {
        DebugDraw::Box(bigObjectBoundsWorld, Color::RED);
    }
    if (Object().Parent() == nullptr && spanwerCheckRadius > 0.0f) {
        // A sphere has one radius, so the largest axis counts: a scale of (1, 2, 1) doubles both
        // radius and offset. The offset is not turned with the item.
        const float scale = MathUtils::GetMaxComponent(GetTransform().WorldScale());
        DebugDraw::Sphere(GetTransform().Position() + spanwerCheckOffset * scale, spanwerCheckRadius * scale,
                          Color(0.0f, 1.0f, 1.0f, 1.0f));
    }
}

}  // namespace vallundo
