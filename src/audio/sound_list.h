#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_ids.h"
#include "engine/scene/component.h"

namespace vallundo {

class SoundClip;

/// Chooses the folder that a sound is loaded from.
enum class SndType { SND_FX, SND_MUSIC, SND_FX_OFTEN, SND_GUI, SND_AVATAR };

/// A sound takes over a busy channel only from one whose priority is no higher.
enum class SoundPriority { PRI_LOW = -1, PRI_MED = 0, PRI_HIGH = 1 };

/// How a table's sound is played.
struct SoundSettings {
    static constexpr std::string_view DEF_NAME = "";
    static constexpr SoundPriority DEF_PRIORITY = SoundPriority::PRI_HIGH;
    static constexpr int DEF_VOLUME = 100;
    static constexpr SndType DEF_SND_TYPE = SndType::SND_FX;
    static constexpr bool DEF_LOOP_VALUE = false;
    static constexpr float DEF_PITCH = 1.0f;  ///< Every sound plays at its recorded pitch.
    static constexpr float DEF_PAN = 0.0f;    ///< And centred, unless it has a place in the world.
    static constexpr float DEF_MIN_DISTANCE = 5.0f;
    static constexpr float DEF_MAX_DISTANCE = 100.0f;

    SoundPriority priority = DEF_PRIORITY;
    bool loop = DEF_LOOP_VALUE;
    int volume = DEF_VOLUME;  ///< Percent of the channel's volume.
    float duration = 0.0f;    ///< Seconds after which a section of music is cut; 0 plays the whole clip.
    /// Metres: at full volume within the first, silent beyond the second.
    float minDistance = DEF_MIN_DISTANCE;
    float maxDistance = DEF_MAX_DISTANCE;
};

/// One sound of a table.
class SoundProp : public SoundSettings {
public:
    SoundProp(SoundId id, std::string_view name, SndType type, const SoundSettings& settings, bool preload);

    const SoundId id;
    const std::string name;  ///< Of the asset; a sound with none is silent.
    const SndType type;
    const bool preload;  ///< Loaded with the table instead of at its first play.

    /// The volume as a factor.
    float Gain() const { return static_cast<float>(volume) / 100.0f; }
    /// Loads on demand. Null for a sound without an asset; null and a warning when the asset is missing.
    const std::shared_ptr<SoundClip>& GetAudioClip() const;

private:
    mutable std::shared_ptr<SoundClip> audioClip;
};

/// A scene's table of sounds, on the same object as its SoundManager. It is empty until its first frame.
class SoundList : public Component {
public:
    /// Null when the id's position holds no sound.
    const SoundProp* GetSoundProp(SoundId sndId) const;
    /// The first sound whose asset is so named, ignoring case; null when none is.
    const SoundProp* GetSoundPropByName(std::string_view name) const;
    /// The id of that sound; none when there is no such sound.
    SoundId GetByName(std::string_view soundName) const;
    /// The id of the table's first position.
    SoundId GetFirstIdNum() const { return 0; }

protected:
    virtual void InitSoundList() = 0;

    void AddSoundProp(SoundId sndId, std::string_view name, SndType type, const SoundSettings& settings = {});
    /// For a sound that is seldom heard: its clip is loaded at its first play.
    void AddSoundPropLazy(SoundId sndId, std::string_view name, SndType type, const SoundSettings& settings = {});

private:
    void OnFirstFrame() override;
    void Store(std::unique_ptr<SoundProp> sound);

    std::vector<std::unique_ptr<SoundProp>> sounds;
};

}  // namespace vallundo
