#pragma once

#include "audio/sound_ids.h"
#include "core/singleton.h"

namespace vallundo {

/// Chains the sections of the menu's music for as long as the scene lives.
class MainMenuMusicMgr final : public ComponentSingleton<MainMenuMusicMgr> {
public:
    /// For leaving the scene: the music never starts again.
    void FadeOut(float seconds);
    /// Stops the music at once; the next frame starts it again from the intro, unless it was faded out.
    void Reset();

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
