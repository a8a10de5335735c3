#pragma once

#include "engine/math/vector.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

/// Positions below are local positions of the object in pixels of the reference layout; each kind converts them once
/// to the real screen and then places the object itself, at whole units rounded half to even.

/// A menu that slides in to an expanded or a collapsed place and can be toggled between the two.
class GUI3DMenuSlideTransition : public GUI3DTransition {
public:
    Vec3 StartPos;                  ///< Hidden.
    Vec3 ExpandPos;                 ///< Shown expanded.
    Vec3 CollapsePos;               ///< Shown collapsed.
    float MaxSpeed = 4000.0f;       ///< Units per second.
    float MaxAcceleration = 10.0f;  ///< Speed per unit of remaining distance: the rate of the approach, per second.
    bool StartExpanded = true;      ///< The intro ends expanded, else collapsed.

    void Describe(Fields& fields) override;

    /// Turns towards the other place, without a start event and with the input left on.
    void ToggleExpanded();

    void OnResetTransition() override;
    void OnUpdate() override;

protected:
    void OnStartTransition() override;
    void OnStopTransition() override;

private:
    void AdjustPositions();
    void Place();

    Vec3 destPosition;
    Vec3 lastDifference;
    Vec3 position;  ///< Exact; the object stands at its rounding.
    Vec3 rounded;   ///< Where it was last placed.
    bool adjusted = false;
};

/// In and out between two places with a choice of easing.
class GUI3DSlideTransition : public GUI3DTransition {
public:
    enum class Type { AtEnd = 0, AtBegining = 1 };

    Vec3 StartPos;  ///< Hidden.
    Vec3 EndPos;    ///< Shown.
    float MaxSpeed = 5000.0f;
    float MaxAcceleration = 20.0f;  ///< AtEnd: speed per unit of distance; AtBegining: units per second squared.
    bool RoundPos = true;
    bool invertHorizontalAxisOnShow = false;  ///< The outro leaves towards the start mirrored in x.
    Type EaseType = Type::AtEnd;              ///< AtEnd slows into the end; AtBegining accelerates from rest.

    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
    void OnResetTransition() override;
    void OnStartTransition() override;
    void OnStopTransition() override;
    void OnUpdate() override;

private:
    void AdjustPositions();
    void Place();

    Vec3 speed;
    Vec3 destPosition;
    Vec3 lastDifference;
    Vec3 position;
    Vec3 rounded;  ///< The last placed position, rounded, also when RoundPos places it exactly.
    bool adjusted = false;
};
ENUM_NAMES(GUI3DSlideTransition::Type, {AtEnd, "AtEnd"}, {AtBegining, "AtBegining"});

/// In at full speed with an overshoot that bounces back onto the end; out from rest.
class GUI3DSlideBounceTransition : public GUI3DTransition {
public:
    Vec3 StartPos;
    Vec3 EndPos;
    float MaxSpeed = 5000.0f;       ///< Also the speed at which the intro starts.
    float MaxAcceleration = 20.0f;  ///< Units per second squared.
    float BounceFactor = 0.2f;      ///< Share of the speed kept, reversed, at each bounce.
    bool RoundPos = true;

    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
    void OnResetTransition() override;
    void OnStartTransition() override;
    void OnStopTransition() override;
    void OnUpdate() override;

private:
    void AdjustPositions();
    void Place();
    void SlideIn();
    void SlideOut();

    Vec3 speed;
    Vec3 destPosition;
    Vec3 direction;
    Vec3 position;
    Vec3 posDiff;
    Vec3 lastDiff;
    Vec3 rounded;  ///< The last placed position, rounded, also when RoundPos places it exactly.
    bool adjusted = false;
};

/// Helpers that the GUI's animations share.
namespace GUI3DMotion {

/// Whole units, halves to the even neighbour.
Vec3 Round(Vec3 position);
/// The squared length of the difference is below 9.99999944e-11.
bool Equal(Vec3 a, Vec3 b);
/// The zero vector for a length of 1e-5 or less.
Vec3 Unit(Vec3 vector);
/// Unit(v) times m when v is longer than m.
Vec3 Clamp(Vec3 vector, float maxLength);

}  // namespace GUI3DMotion

}  // namespace vallundo
