#pragma once

#include "audio/sound_ids.h"
#include "engine/scene/component.h"

namespace vallundo {

/// Gives the SoundEmitter on its own object the clip and settings of a table's sound, on its first Tick after each
/// activation. It does not start the emitter.
class SMAudioSource : public Component {
protected:
    void OnActivated() override { refreshSoundProps = true; }
    void Tick() override;

private:
    virtual SoundId GetSndIdInt() const = 0;
    void RefreshSoundPropProperties();

    bool refreshSoundProps = false;
};

/// For any scene: the sound is given by its number. No object of the game's scenes carries one: every sound plays on
/// the sound manager's channels, started by the code that owns it.
class SMAudioSourceGlobal final : public SMAudioSource {
public:
    int sndId = 0;

    void Describe(Fields& fields) override;

private:
    SoundId GetSndIdInt() const override { return sndId; }
};

/// For the run scene. It also starts the emitter, a frame after the settings.
class InGameAudioSource final : public SMAudioSource {
public:
    SndIdInGame SndId = SndIdInGame::SND_NONE;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void Tick() override;
    SoundId GetSndIdInt() const override { return SndId; }

    int playSoundDelay = 0;  ///< Ticks until the emitter starts.
};

}  // namespace vallundo
