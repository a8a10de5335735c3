#pragma once

#include "audio/sound_ids.h"
#include "core/singleton.h"
#include "engine/base/enum_names.h"

namespace vallundo {

class SoundChannel;

/// Directs a run's music: chains its sections, cross-fades to the dark set on the same beat while weather rages, and
/// plays the pause and end tracks.
class InGameMusicMgr final : public ComponentSingleton<InGameMusicMgr> {
public:
    enum class MusicMode { None, Normal, Hell, Pause, EndGame };

    /// Seconds of every change of mode.
    static constexpr float MUSIC_FADE_TIME = 1.0f;

    /// Stops the music; the next frame starts it again from the intro.
    void Reset();
    /// For leaving the scene: the music never starts again, not even after Reset.
    void FadeOut(float seconds);

    /// One frame's directing. Tick calls it with the mode that the state of the run asks for.
    void UpdateMusicLoop(MusicMode wanted);
    MusicMode CurrentMode() const { return currentMode; }

private:
    void Tick() override;

    void PlayPauseMusic();
    void PlayEndGameMusic();
    void PlayMusic(MusicMode wanted);
    /// The present section of the present set.
    SoundChannel* StartSection(float offset);
    bool PlaysSections() const { return currentMode == MusicMode::Normal || currentMode == MusicMode::Hell; }
    void SwitchNext();
    void SwitchToPauseLoop();
    void IncreaseMusicIndex();

    MusicMode currentMode = MusicMode::None;
    SoundId currentMusic;  ///< The section, pause or end track last started; none after Reset.
    int currentMusicIndex = 0;
    bool fadingOut = false;
};

ENUM_NAMES(InGameMusicMgr::MusicMode, {None, "None"}, {Normal, "Normal"}, {Hell, "Hell"}, {Pause, "Pause"},
           {EndGame, "EndGame"});

}  // namespace vallundo
