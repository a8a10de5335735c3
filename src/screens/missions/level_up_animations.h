#pragma once

#include "engine/math/vector.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

class ParticleSystem;
class Transform;

/// Moves its object in a straight line at an even speed from Origin to Dest, in TimeToEnd seconds of GUI time.
class MarkerMoveTransition final : public GUI3DTransition {
public:
    Vec3 Origin;
    Vec3 Dest;
    float TimeToEnd = 1.0f;

    void Describe(Fields& fields) override;
    void SetValues(float originX, float originY, float originZ, float destX, float destY, float destZ);

protected:
    void OnResetTransition() override;
    void OnStartTransition() override;
    void OnUpdate() override;

private:
    float lastDistance = 0.0f;
    Vec3 pos;
    Vec3 diff;
    Vec3 speed;
};

/// The star that flies from a completed mission's icon to the level bar: it grows to MaxScale half-way and is back
/// at MinScale when it lands. It is hidden whenever it stops, back at its start for the next flight.
///
/// Both ends must sit screen > panel > node, with the GUI manager at the origin: a node's place on the screen is
/// its local position through its panel's scale, plus the panel's and the screen's positions.
class MovingStar final : public GUI3DTransition {
public:
    Vec3 Origin;
    Vec3 Dest;
    Vec3 MinScale{1.0f};  ///< On the reference screen; fitted to the real one at creation.
    Vec3 MaxScale{1.0f};
    float TimeToEnd = 1.0f;  ///< Seconds of GUI time.

    void Describe(Fields& fields) override;
    void SetValues(const Transform& origin, const Transform& destination);

protected:
    void OnCreated() override;
    void OnResetTransition() override;
    void OnStartTransition() override;
    void OnStopTransition() override;
    void OnUpdate() override;

private:
    void FitScalesToScreen();
    void Place();

    float lastDistance = 0.0f;
    Vec3 pos;
    Vec3 diff;
    Vec3 speed;
    Vec3 scale{1.0f};
    Vec3 scalingSpeed;
    bool scalingUp = true;
};

/// A marker that swings toward EndPos along x, faster and faster, and is thrown back at MaxSpeed when it gets
/// there; Invert mirrors it. Scaled game time.
class MarkerHorizontal final : public Component {
public:
    float StartPos = -310.0f;
    float EndPos = -210.0f;
    float Acceleration = 100.0f;  ///< GUI units a second, a second.
    float MaxSpeed = 500.0f;      ///< The speed it is thrown back at.
    bool Invert = false;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void Tick() override;

    float speed = 0.0f;
    Vec3 pos;
};

/// A pulse: grows toward EndScale, is thrown back, and grows again.
class MarkerScaler final : public Component {
public:
    Vec3 StartScale{1.0f};
    Vec3 EndScale{1.5f};
    float Acceleration = 1.0f;
    Vec3 MaxSpeed{1.0f};

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void Tick() override;

    Vec3 speed;
    Vec3 scale{1.0f};
};

/// Sizes a level bar's star particles to their panel once the panel has come in: the panel's scale is fitted to
/// the screen only as it shows.
class StarParticlesScaler final : public Component {
public:
    float StartSpeed = 500.0f;  ///< GUI units a second on the reference screen.
    float StartSize = 75.0f;    ///< GUI units on the reference screen.

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnEndTransition(const GUI3DOnTransitionEndEvent& event);

    Ref<ParticleSystem> ps;
    Ref<GUI3DTransition> transition;
    Ref<Transform> parent;
};

}  // namespace vallundo
