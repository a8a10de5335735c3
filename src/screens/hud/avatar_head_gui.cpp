#include "screens/hud/avatar_head_gui.h"

#include "avatar/player/player_avatar_head_animation.h"
#include "character/avatar_parts.h"
#include "character/char_builder.h"
#include "core/layer_utils.h"
#include "engine/animation/animator.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_global_parameters.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarHeadGUI);

namespace {

/// The HUD's layer, which its camera draws.
constexpr int GUI_LAYER = 9;
constexpr std::string_view TINT = "_TintColor";

}  // namespace

void AvatarHeadGUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("hudCamera", hudCamera);
}

void AvatarHeadGUI::Initialize() {
    BuildHead();
    // One way of drawing serves every quality here, so the camera is left as it is.
}

void AvatarHeadGUI::Rebuild() {
    if (head) {
        vallundo::Destroy(&head->Object());
        head = nullptr;
    }
    BuildHead();
}

Animator* AvatarHeadGUI::GetHeadAnimator() const {
    return head ? head->Object().GetComponent<Animator>() : nullptr;
}

void AvatarHeadGUI::BuildHead() {
    if (!CharBuilder::IsAvailable()) {
        return;
    }
    CharBuilder& builder = *CharBuilder::Instance();
    AvatarHead* built =
        builder.BuildHead(builder.GetCharacterCustomizationBySelectedShopItems(), GetTransform().Parent(),
                          &GetTransform(), builder.CharacterMaterial(), true, false, false);
    if (built == nullptr) {
        return;
    }
    Transform& transform = built->GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * AngleAxis(180.0f, UP));
    LayerUtils::SetLayerRecursively(&transform, GUI_LAYER);
    transform.SetLocalPosition(transform.LocalPosition() + UP * built->guiVerticalOffset);
    head = &transform;
    // Only the model and its animator stay: the run's hero drives the faces.
    if (PlayerAvatarHeadAnimation* faces = transform.Object().GetComponent<PlayerAvatarHeadAnimation>()) {
        DestroyImmediate(faces);
    }
    built->Clean();
    DestroyImmediate(built);
    TakeOwnMaterials(transform);
}

void AvatarHeadGUI::TakeOwnMaterials(Transform& part) {
    // Copies, so that the rider's lighting leaves the head alone and a popup's tint darkens only this one.
    if (Renderer* renderer = part.Object().GetComponent<Renderer>()) {
        Renderer::MaterialList materials = renderer->SharedMaterials();
        for (std::shared_ptr<Material>& material : materials) {
            if (material) {
                material = material->Copy();
                GUI3DGlobalParameters::Instance().AddTintedModelMaterial(material, TINT);
            }
        }
        renderer->SetSharedMaterials(std::move(materials));
    }
    for (Transform* child : part.Children()) {
        TakeOwnMaterials(*child);
    }
}

}  // namespace vallundo
