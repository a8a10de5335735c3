#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

class GUI3DObject;

/// The motion of the pops: a scale that leaves at full speed towards its target and keeps accelerating. On the way
/// in it bounces back off the target until it rests there; on the way out it stops once it goes past.
struct GUI3DPopMotion {
    Vec3 scale;
    Vec3 speed;
    Vec3 difference;
    Vec3 lastDifference;
    Vec3 direction;
    int samePositionFrames = 0;

    /// From `from` towards `target`, at maxSpeed.
    void Start(Vec3 from, Vec3 target, float maxSpeed);
    /// Speeds up along the direction, to maxSpeed at most, and moves the scale.
    void Advance(float acceleration, float maxSpeed, float deltaTime);
    /// After Advance on the way in: puts the scale back onto a target it went past, with its speed turned round and
    /// cut by bounceFactor. True once it has stood on the target for settledFrames frames in a row.
    bool BounceIn(Vec3 target, float bounceFactor, int settledFrames);
    /// After Advance on the way out: true once the scale has gone past the target.
    bool WentPast(Vec3 target);
};

/// The pop of popups, icons and hints: the object's scale springs up from StartScale past EndScale and settles on
/// it; the outro shrinks it back. Both start at full speed.
class GUI3DPopFrontTransition : public GUI3DTransition {
public:
    /// Frames in a row on the target that end an intro.
    static constexpr int SETTLED_FRAMES = 5;

    Vec3 StartScale{0.0f, 0.0f, 1.0f};  ///< Hidden.
    Vec3 EndScale{1.0f};                ///< Shown, as authored; replaced by its value on the real screen.
    float MaxScaleSpeed = 15.0f;        ///< Scale units per second; also the speed at which a motion starts.
    float MaxAcceleration = 50.0f;      ///< Per second squared, towards the target.
    float BounceFactor = 0.2f;          ///< Share of the speed kept, reversed, at each bounce.

    void Describe(Fields& fields) override;

    /// Fits the target and the speeds to the screen again, from their authored values.
    void ForceAdjustScale();
    /// The shown scale from the next intro on, as a fitted one; the next fit starts again from the authored one.
    void SetShownScale(Vec3 scale);

protected:
    void OnResetTransition() override;
    void OnStartTransition() override;
    void OnStopTransition() override;
    void OnUpdate() override;

private:
    void AdjustScale();
    void PopIn();
    void PopOut();
    void SetScale();

    Vec3 origScale{1.0f};  ///< The shown scale on this screen.
    GUI3DPopMotion motion;
    bool adjusted = false;
    bool authoredKept = false;
    Vec3 authoredEndScale;
    float authoredMaxScaleSpeed = 0.0f;
    float authoredMaxAcceleration = 0.0f;
};

/// The same pop, showing some elements only while it moves and others only once it has arrived.
class GUI3DNewspaperTransition : public GUI3DTransition {
public:
    std::vector<Ref<GUI3DObject>> VisibleWhileTransition;
    std::vector<Ref<GUI3DObject>> VisibleAfterTransition;
    Vec3 StartScale{0.0f, 0.0f, 1.0f};
    Vec3 EndScale{1.0f};
    float MaxScaleSpeed = 15.0f;
    float MaxAcceleration = 50.0f;
    float BounceFactor = 0.2f;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;
    void OnResetTransition() override;
    void OnStartTransition() override;
    void OnStopTransition() override;
    void OnUpdate() override;

private:
    void AdjustScale();
    void Show(const std::vector<Ref<GUI3DObject>>& objects, bool visible);
    Vec3 HiddenScale() const { return StartScale + Vec3(0.0f, 0.0f, 1.0f); }

    Vec3 origScale{1.0f};
    GUI3DPopMotion motion;
    bool adjusted = false;
};

}  // namespace vallundo
