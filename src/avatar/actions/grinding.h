#pragma once

#include "avatar/actions/action.h"

namespace vallundo {

class ParticleSystem;
class Transform;

/// Riding along a rail at full speed, from the point where the rider met it to its end.
class ActGrinding : public IAction {
public:
    explicit ActGrinding(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

private:
    float yPosOffset = 0.0f;  ///< Height of the rider's centre above the rail's line.
    Ref<Transform> avatarTransform;
    Ref<ParticleSystem> particles;
};

}  // namespace vallundo
