#pragma once

#include <optional>
#include <span>
#include <type_traits>

#include "audio/sound_group.h"
#include "audio/sound_ids.h"
#include "core/singleton.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"

namespace vallundo {

class SoundList;

/// Where the game plays all its sound: `SoundManager::PlayFx(SndIdInGame::SND_JUMP)`. Each scene has one, on the same
/// object as the scene's SoundList (see assets/Audio/).
///
/// The calls are static so that they are safe at any time: in a scene without a manager, or one that is being torn
/// down, they do nothing. Each Play answers the sound's channel, or null when the sound is dropped: the id names
/// nothing, the table has not had its first frame, every channel plays something more important, or effects are paused.
class SoundManager final : public ComponentSingleton<SoundManager> {
public:
    static constexpr int MUSIC_CHANNELS = 4;
    static constexpr int FX_CHANNELS = 16;
    static constexpr int GUI_CHANNELS = 2;

    /// An effect at the listener, at a place, or riding on a transform.
    static SoundChannel* PlayFx(SoundId sndId);
    static SoundChannel* PlayFx(SoundId sndId, Vec3 position);
    static SoundChannel* PlayFx(SoundId sndId, Transform& transformToFollow);
    /// One of the ids, drawn at random; none for an empty list. The run's lists need no name; a menu's or the
    /// credits' list names its enumeration: PlayRandomFx<SndIdMenu>(ids).
    template <SoundEnum T = SndIdInGame>
    static SoundChannel* PlayRandomFx(std::type_identity_t<std::span<const T>> ids) {
        return PlayFx(PickOne<T>(ids));
    }
    template <SoundEnum T = SndIdInGame>
    static SoundChannel* PlayRandomFx(std::type_identity_t<std::span<const T>> ids, Vec3 position) {
        return PlayFx(PickOne<T>(ids), position);
    }
    /// Also while it is paused or fading.
    static bool IsPlayingFx(SoundId sndId);
    static void StopFx(SoundId sndId);
    /// New effects are refused until ResumeAllFx. Music and interface sounds go on.
    static void PauseAllFx();
    static void ResumeAllFx();

    static SoundChannel* PlayGui(SoundId sndId);

    /// One section, from `offset` seconds in; `introFinished` runs in the frame in which it ends.
    static SoundChannel* PlayMusic(SoundId musicId, float offset, SoundManagerCallback introFinished);
    /// An intro and then, on the same channel, a second section.
    static SoundChannel* PlayMusic(SoundId introId, SoundId loopId, float offset, SoundManagerCallback introFinished);
    static void StopMusic();
    static void FadeOutMusic(float seconds);
    /// Also while it is fading.
    static bool IsPlayingMusic();
    /// The first music channel that is not fading; null when there is none.
    static SoundChannel* GetPlayingChannelMusic();

    static void StopAll();

    /// 0 to 1, kept in ConfigParams. A change is heard at once; saving it is the caller's business.
    static float MasterVolume();
    static float MusicVolume();
    static float FxVolume();
    static void SetMasterVolume(float volume);
    static void SetMusicVolume(float volume);
    static void SetFxVolume(float volume);

    /// Null when the id names no sound.
    static const SoundProp* GetSoundProp(SoundId sndId);
    /// Empty when there is no manager or, with a logged error, when it has no table.
    static std::span<const Ref<SoundList>> GetSoundList();
    /// Whether the scene's table is of that class, such as "SoundListMenu".
    static bool IsSoundListActive(std::string_view name);

    /// The groups themselves; null unless the scene has a living manager.
    static SoundGroup* GetFXGroup();
    static SoundGroup* GetMusicGroup();
    static SoundGroup* GetGUIGroup();

private:
    template <SoundEnum T>
    static SoundId PickOne(std::span<const T> ids) {
        if (ids.empty()) {
            return SoundId();
        }
        return ids[Random().Range(0, Count(ids))];
    }

    struct Groups {
        SoundGroup musicGroup;
        SoundGroup fxGroup;
        SoundGroup guiGroup;
    };

    void Initialize() override;
    void Destroy() override;
    void Tick() override;

    SoundGroup CreateGroup(std::string_view id, int channels);
    void FindSoundLists();

    /// Null unless the scene has a living manager.
    static SoundManager* Current();
    static Groups* CurrentGroups();
    static SoundChannel* Play(SoundGroup Groups::*group, const SoundRequest& request);
    static SoundGroup* GetGroup(SoundGroup Groups::*group);
    static void ApplyVolumes();

    std::optional<Groups> groups;
    std::vector<Ref<SoundList>> soundLists;
};

}  // namespace vallundo
