#pragma once

#include "gui3d/controls/gui3d_release_behaviour.h"

namespace vallundo {

class GUI3DText;

/// A starting-distance button of the developer builds; it does nothing.
class ModifyStartingDistanceButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    bool resetDistance = false;
    int addDistance = 0;

    void Describe(Fields& fields) override;

private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// The starting distance of the developer builds, which is always 0.
class StartingDistanceText final : public Component {
public:
    Ref<GUI3DText> text;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
};

}  // namespace vallundo
