#include "screens/hud/avatar_head_gui.h"

#include "avatar/player/player_avatar_head_animation.h"
#include "character/avatar_parts.h"
#include "character/char_builder.h"
#include "core/layer_utils.h"
#include "engine/animation/animator.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace vallundo {

REGISTER_COMPONENT(AvatarHeadGUI);

namespace {

/// The HUD's layer, which its camera draws.
constexpr int GUI_LAYER = 9;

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
}

}  // namespace vallundo
