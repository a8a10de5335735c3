#include "character/wind/item_scarf.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace vallundo {

REGISTER_COMPONENT(ItemScarf);

void ItemScarf::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("bone2", bone2);
    fields.Add("bone3", bone3);
    fields.Add("lowQualityMaterial", lowQualityMaterial);
    fields.Add("highQualityMaterial", highQualityMaterial);
    fields.Add("meshRenderer", meshRenderer);
}

void ItemScarf::OnFirstFrame() {
    // The tail swings by itself, so it must not be carried along with the scarf's knot.
    for (const Ref<SceneObject>& bone : {bone2, bone3}) {
        if (bone) {
            bone->GetTransform().SetParent(nullptr, KeepPose::World);
        }
    }
}

void ItemScarf::OnDestroyed() {
    for (const Ref<SceneObject>& bone : {bone2, bone3}) {
        if (bone) {
            Destroy(bone.Get());
        }
    }
}

}  // namespace vallundo
