#pragma once

#include "core/singleton.h"

namespace vallundo {

/// Chains the sections of the menu's music for as long as the scene lives.
class MainMenuMusicMgr final : public ComponentSingleton<MainMenuMusicMgr> {
public:
    /// For leaving the scene: the music never starts again.
    void FadeOut(float seconds);

private:
    void Tick() override;
    void StartSection();
    void SwitchNext();

    int currentMusicIndex = 0;
    bool started = false;
    bool fadingOut = false;
};

}  // namespace vallundo
