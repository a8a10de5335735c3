#pragma once

#include <array>

#include "engine/scene/scene_object.h"

namespace vallundo {

class GUI3DTransitionManager;

/// The credits' hidden gesture: four taps in the quadrants 1, 3, 1, 0 erase all progress and close the game. It
/// listens only while the credits show, and a wrong tap starts the sequence over from the next one.
class Cheat final : public Component {
public:
    enum class Quadrant { First = 0, Second = 1, Third = 2, Fourth = 3 };
    enum class CheatMode { None = 0, DeleteAll = 1, Money = 2, UnlockLevels = 3 };

    void Describe(Fields& fields) override;
    /// The quadrant of a point in pixels from the bottom left, on a screen of that size: First is the top right,
    /// then counter-clockwise.
    static Quadrant QuadrantOf(Vec2 point, int width, int height);
    /// One tap of the gesture; true when it completed the sequence.
    bool Tap(Quadrant quadrant);
    CheatMode Mode() const { return mode; }

private:
    void OnFirstFrame() override;
    void Tick() override;

    const std::array<Quadrant, 4> deleteAllCheat{Quadrant::Second, Quadrant::Fourth, Quadrant::Second, Quadrant::First};
    CheatMode mode = CheatMode::None;
    int id = 0;
    Ref<GUI3DTransitionManager> transitions;
};

/// Keeps the hero of the credits running.
class PimoPlayAnim final : public Component {
private:
    void OnFirstFrame() override;
};

/// Carries the credits' music ids; the scene's sound list plays them.
class PlayMusicCredits final : public Component {
public:
    int Intro = 0;
    int Loop = 1;
    bool musicStarted = false;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void Tick() override;
};

}  // namespace vallundo
