#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

/// A clip's target, found below one playing object. A target that is missing or destroyed takes nothing.
class Binding {
public:
    Binding(SceneObject& root, const AnimationClip::Target& target);

    Vec4 Read() const;
    void Write(Vec4 value) const;

private:
    void BindField(SceneObject& object, std::string_view name);

    AnimationClip::Property kind;
    Ref<Transform> transform;
    Ref<Component> fieldOwner;
    float* field = nullptr;
};

/// Poses the object as the clip has it at that time, with no events: for tools and stills.
void ApplyClip(const AnimationClip& clip, SceneObject& root, float time);

}  // namespace vallundo
