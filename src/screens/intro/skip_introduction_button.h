#pragma once

#include "engine/scene/scene_object.h"

namespace vallundo {

class GUI3DInteractiveObject;
struct GUI3DOnReleaseEvent;

/// Cuts the introduction's film short.
class SkipIntroductionButton final : public Component {
public:
    Ref<GUI3DInteractiveObject> button;  ///< The control on this object when left empty.

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event);
};

}  // namespace vallundo
