#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Animator;
class PlayerAvatar;

/// Picks the rider's expression, normal, happy, terror or impact, with idle variants drawn at random, and holds each
/// for a while so that the face does not flicker.
class PlayerAvatarHeadAnimation final : public Component {
public:
    enum class State { None = 0, Normal = 1, Happy = 2, Terror = 3, Impact = 4, Dead = 5 };

    static constexpr int NORMAL_ANIMATIONS = 5;
    static constexpr int TERROR_ANIMATIONS = 3;
    static constexpr float MIN_STATE_TIME = 2.0f;   ///< Seconds an expression is held at least.
    static constexpr float TERROR_AIR_TIME = 2.0f;  ///< Seconds in the air that frighten.
    static constexpr float NO_NEXT_DRAW = 9999.0f;
    /// Seconds that an idle variant runs before the next draw.
    static constexpr float MIN_TIME_BETWEEN_ANIMATIONS = 2.0f;
    static constexpr float MAX_TIME_BETWEEN_ANIMATIONS = 6.0f;
    /// The same for a glance to one side, which is short.
    static constexpr float MIN_TIME_BETWEEN_ANIMATIONS_LOOK_SIDE = 1.0f;
    static constexpr float MAX_TIME_BETWEEN_ANIMATIONS_LOOK_SIDE = 2.0f;

    /// Seconds, from and to, that each variant runs before the next draw.
    std::array<std::pair<float, float>, NORMAL_ANIMATIONS> normalAnimationDuration{{
        {MIN_TIME_BETWEEN_ANIMATIONS, MAX_TIME_BETWEEN_ANIMATIONS},
        {MIN_TIME_BETWEEN_ANIMATIONS, MAX_TIME_BETWEEN_ANIMATIONS},
        {MIN_TIME_BETWEEN_ANIMATIONS, MAX_TIME_BETWEEN_ANIMATIONS},
        {MIN_TIME_BETWEEN_ANIMATIONS_LOOK_SIDE, MAX_TIME_BETWEEN_ANIMATIONS_LOOK_SIDE},
        {MIN_TIME_BETWEEN_ANIMATIONS_LOOK_SIDE, MAX_TIME_BETWEEN_ANIMATIONS_LOOK_SIDE},
    }};
    std::array<std::pair<float, float>, TERROR_ANIMATIONS> terrorAnimationDuration{{
        {MIN_TIME_BETWEEN_ANIMATIONS_LOOK_SIDE, MAX_TIME_BETWEEN_ANIMATIONS_LOOK_SIDE},
        {MIN_TIME_BETWEEN_ANIMATIONS, MAX_TIME_BETWEEN_ANIMATIONS},
        {MIN_TIME_BETWEEN_ANIMATIONS_LOOK_SIDE, MAX_TIME_BETWEEN_ANIMATIONS_LOOK_SIDE},
    }};

    State CurrentExpression() const { return state; }
    void SwitchState(State newState);
    void UpdateRandom(bool force);

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void Tick() override;

    void UpdateFlags();
    State GetStateFromFlags() const;
    void WriteVariant();
    /// The HUD's head plays the faces of the player's own head; it is rebuilt with the rider, so it is looked up
    /// again whenever it has gone.
    void FindGuiHeadAnimator();
    /// The animators that show the faces: this head's, and the HUD's while it is shown. Either may be null.
    std::array<Animator*, 2> Faces() const;

    Ref<Animator> headAnimator;
    Ref<Animator> guiHeadAnimator;
    Ref<PlayerAvatar> player;
    bool terror = false;
    bool impact = false;
    bool happy = false;
    int randomNormal = 0;
    int randomTerror = 0;
    State state = State::None;
    float stateTime = 0.0f;
    float nextAnimationUpdateTime = 0.0f;
    bool hadVehicle = false;
};

ENUM_NAMES(PlayerAvatarHeadAnimation::State, {None, "None"}, {Normal, "Normal"}, {Happy, "Happy"}, {Terror, "Terror"},
           {Impact, "Impact"}, {Dead, "Dead"});

}  // namespace vallundo
