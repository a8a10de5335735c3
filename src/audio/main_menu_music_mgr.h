#pragma once

#include "audio/sound_ids.h"
#include "core/singleton.h"

namespace vallundo {

/// Chains the sections of the menu's music for as long as the scene lives.
class MainMenuMusicMgr final : public ComponentSingleton<MainMenuMusicMgr> {
public:
    /// For leaving the scene: the music never starts again.
    void FadeOut(float seconds);

private:
    void Tick() override;
    void UpdateMusicLoop();
    void StartSection();
    void SwitchNext();
    void IncreaseMusicIndex();

    SoundId currentMusic;  ///< None until the first section starts.
    int currentMusicIndex = 0;
    bool fadingOut = false;
};

}  // namespace vallundo
