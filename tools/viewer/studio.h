#pragma once

#include <memory>
#include <string>

#include "engine/math/shapes.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class AnimationClip;
class Camera;

/// A camera and a backdrop that photograph one template at a time, and write a caption on the picture.
class Studio final : public Component {
public:
    /// Stands a copy of the template in place of the last subject. Only what draws is kept of its components.
    void Show(const SceneObject& original, Quat rotation);
    /// Gives the texture to the subject's materials that have none, as the game does to riders.
    void Dress(const std::shared_ptr<Texture>& skin);
    /// Lets particles and trails run.
    void Wait(float seconds);
    /// `phase` runs from 0 to 1 through the clip.
    void Pose(const AnimationClip& clip, float phase);

    Bounds SubjectBounds() const;
    /// From `yaw` degrees round the box, where 0 is the side that the rider sees, and `pitch` degrees above it.
    Texture Photograph(const Bounds& box, float yaw, float pitch, std::string text);

    void DrawDebugOverlay() override;

private:
    void OnCreated() override;

    Ref<Camera> camera;
    Ref<SceneObject> stand;
    Ref<SceneObject> subject;
    std::string caption;
};

}  // namespace vallundo
