#pragma once

#include "engine/physics/rigid_body.h"

namespace vallundo {

class JointProxy;
struct JointLayout;

/// Ties the body on its object, the host, to another body or to the world. It never breaks, and the two do not
/// collide. It lets go while the connected body is inactive, and for good once that is destroyed.
///
/// It holds the two as they stood when the connected body was set, or else when the joint first became active.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    /// In files: "ConnectedBody".
    void Describe(Fields& fields) override;

    /// Null for the world, and once the body is destroyed.
    RigidBody* ConnectedBody() const { return connectedBody; }
    void SetConnectedBody(RigidBody* body);

private:
    friend class JointProxy;

    virtual JointLayout Layout() const = 0;

    void OnActivated() override;
    void OnDeactivated() override;

    std::unique_ptr<JointProxy> proxy;
    Ref<RigidBody> connectedBody;
};

/// A weld.
class FixedJoint final : public Joint {
private:
    JointLayout Layout() const override;
};

/// A ball joint with limits, for ragdolls. The fields may be set at any time; vectors are in the host's space and
/// limits are degrees from the rest pose.
class CharacterJoint final : public Joint {
public:
    Vec3 Anchor;
    Vec3 Axis = RIGHT;    ///< The twist turns about this.
    Vec3 SwingAxis = UP;  ///< The first swing turns about this, and the second about the axis across both.
    /// The connected body's turn as the host sees it: with -80 to 0 the host can turn by 0 to +80. In either order.
    float LowTwistLimit = -20.0f;
    float HighTwistLimit = 70.0f;
    float Swing1Limit = 40.0f;  ///< To either side; 0 locks it.
    float Swing2Limit = 30.0f;

    void Describe(Fields& fields) override;

private:
    JointLayout Layout() const override;
};

}  // namespace vallundo
