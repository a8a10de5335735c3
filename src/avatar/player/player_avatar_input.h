#pragma once

#include <utility>
#include <vector>
#include "avatar/avatar_input.h"

#include "engine/math/curve.h"
#include "engine/math/vector.h"

namespace vallundo {

class Vehicle;

/// Turns the player's controls into the avatar's input. The game has two virtual buttons, jump (jump, double jump,
/// sprint while held) and brake (brake, slalom with steering, stomp in the air), and a steering value.
///
/// On a desktop: X or the pad's south button jumps, Z or its west button brakes, the arrows, A and D or the stick
/// steer, and Space (also the pad's north button) drops the jetpack or the mount. On a phone the right half of the
/// screen jumps, the left half brakes, tilting steers and a vertical swipe drops.
class PlayerAvatarInput final : public AvatarInput {
public:
    static constexpr float SWIPE_SCREEN_HEIGHT = 0.33f;  ///< Of the screen's height, for a swipe.

    vallundo::Curve Curve;  ///< Maps a raw steering value to the one used, when UseCurve is set.
    bool UseCurve = false;
    float MaxInputAccelerationY = 0.3f;        ///< Tilt, in g, that steers fully.
    float BrakingSlalomInputDeadZone = 0.25f;  ///< Steering needed while braking for a slalom; exactly this is not.

    void Describe(Fields& fields) override;

    /// While set, every input is dropped at the end of each reading. A reset clears it.
    void SetIgnoreMovementInput(bool ignore) { ignoreMovementInput = ignore; }

    /// The jump button went down in this frame, by a key, a pad's button or a touch on the screen's right half,
    /// whether or not the rider may jump just now. False in a frame whose controls have not been read yet (the
    /// avatar reads them in its Tick, and not while he is dead): ask from a LateTick.
    bool JumpPressedThisFrame() const;
    /// The same for the brake button: a key, a pad's button or a touch on the screen's left half.
    bool BrakePressedThisFrame() const;

private:
    /// The two virtual buttons as this frame found them: on a phone the screen's right half jumps and its left half
    /// brakes; keys and pads press the same two.
    struct Buttons {
        bool rightSidePressed = false;           ///< Jump held.
        bool rightSidePressedFirstTime = false;  ///< Jump pressed in this frame.
        bool rightSideReleased = false;          ///< Jump released in this frame.
        bool leftSidePressed = false;            ///< Brake held.
        bool leftSidePressedFirstTime = false;   ///< Brake pressed in this frame.
    };

    void OnUpdateInput() override;
    void OnReset() override { ignoreMovementInput = false; }

    float Shaped(float raw) const;
    Buttons ReadKeyboard();
    Buttons ReadMobile();
    void ReadTouches(Buttons& buttons);
    void MapButtons(const Buttons& buttons, const Vehicle* vehicle);

    bool ignoreMovementInput = false;
    Buttons lastButtons;        ///< As the last reading found them, before a mount or a warp takes any away.
    int lastButtonsFrame = -1;  ///< The frame of that reading.
    std::vector<std::pair<int, Vec2>> touchStartPositionByFingerId;
};

}  // namespace vallundo
