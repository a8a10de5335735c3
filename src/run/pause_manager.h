#pragma once

#include "core/singleton.h"

namespace vallundo {

/// The run's pause switch. Physics steps stop with the time scale; Tick goes on, so whatever must stand still asks
/// Pause itself.
class PauseManager final : public ComponentSingleton<PauseManager> {
public:
    /// Keeps its value across scene loads, until the next scene's manager starts.
    static bool Pause();

    /// Unpausing brings back the time scale that the first pause found.
    void SetPause(bool pause);
    /// At once in a scene without the countdown.
    void ResumeWithCountDown();

private:
    void Initialize() override;

    float timeScale = 1.0f;
};

}  // namespace vallundo
