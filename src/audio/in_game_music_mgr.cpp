/*
 * Compares the music mode that the run's state calls for with the current one on each Tick, and
 * changes tracks only when they differ. Within the Normal and Hell modes the music moves on by
 * callback instead: a section's end calls SwitchNext, which advances currentMusicIndex and starts
 * the next section. That index is shared by both sets and survives a change of mode. Once
 * fadingOut is set, neither path starts anything.
 */
#include "audio/in_game_music_mgr.h"

#include "audio/music_sections.h"
#include "audio/sound_manager.h"
#include "avatar/player/player_avatar.h"
#include "challenges/versus_manager.h"
#include "character/char_helper.h"
#include "items/weather/weather_manager.h"
#include "run/game_mode_manager.h"
#include "run/pause_manager.h"
#include "track/track_manager.h"

namespace vallundo {
namespace {

using enum SndIdInGame;
using MusicMode = InGameMusicMgr::MusicMode;

// Indexed by currentMusicIndex; where a section lists several ids, one is drawn at random each
// time it starts.
const MusicSections NORMAL_MUSICS{{
    {SND_MUSIC_NORMAL_INTRO_A},
    {SND_MUSIC_NORMAL_B1},
    {SND_MUSIC_NORMAL_C1},
    {SND_MUSIC_NORMAL_D},
}};

const MusicSections HELL_MUSICS{{
    {SND_MUSIC_HELL_INTRO_A},
    {SND_MUSIC_HELL_B},
    {SND_MUSIC_HELL_C1, SND_MUSIC_HELL_C2},
    {SND_MUSIC_HELL_D1, SND_MUSIC_HELL_D2},
}};

bool IsTutorialActive() {
    return TrackManager::IsInitialized() && TrackManager::Instance()->TutorialActive();
}

bool IsPlayerDeadForGood() {
    const PlayerAvatar* player = CharHelper::GetAvatar();
    return player != nullptr && !player->Alive() && !player->WillRespawn();
}

bool IsRaceFinished() {
    return GameModeManager::IsAnyVersusMode() && VersusManager::IsInitialized() &&
           VersusManager::Instance()->CurrentVersusFinished();
}

bool IsWeatherRaging() {
    return WeatherManager::IsInitialized() && WeatherManager::Instance()->ActiveWeather() != nullptr;
}

MusicMode WantedMode() {
    // The order is the priority: pause and tutorial win over a finished run, which wins over the
    // weather.
    if (PauseManager::Pause() || IsTutorialActive()) {
        return MusicMode::Pause;
    }
    if (IsPlayerDeadForGood() || IsRaceFinished()) {
        return MusicMode::EndGame;
    }
    return IsWeatherRaging() ? MusicMode::Hell : MusicMode::Normal;
}

void FadeIn(SoundChannel* channel) {
    if (channel != nullptr) {
        channel->FadeIn(InGameMusicMgr::MUSIC_FADE_TIME);
    }
}

}  // namespace

REGISTER_COMPONENT(InGameMusicMgr);

void InGameMusicMgr::Reset() {
    // With no mode and no music remembered, the next Tick sees a change whatever mode it wants,
    // and starts that mode's track.
    currentMode = MusicMode::None;
    currentMusic = SndIdInGame::SND_NONE;
    currentMusicIndex = 0;
    SoundManager::StopMusic();
}

void InGameMusicMgr::FadeOut(float seconds) {
    fadingOut = true;
    SoundManager::FadeOutMusic(seconds);
}

void InGameMusicMgr::UpdateMusicLoop(MusicMode wanted) {
    if (fadingOut) {
        return;
    }
    if (wanted == MusicMode::Pause) {
        PlayPauseMusic();
    } else if (wanted == MusicMode::EndGame) {
        PlayEndGameMusic();
    } else {
        PlayMusic(wanted);
    }
}

void InGameMusicMgr::Tick() {
    UpdateMusicLoop(WantedMode());
}

void InGameMusicMgr::PlayPauseMusic() {
    if (currentMode == MusicMode::Pause) {
        return;
    }
    currentMode = MusicMode::Pause;
    currentMusic = SND_MUSIC_PAUSE;
    // Asked for before the new track starts, so that it is meant for the old music alone.
    SoundManager::FadeOutMusic(MUSIC_FADE_TIME);
    FadeIn(SoundManager::PlayMusic(SND_MUSIC_PAUSE, 0.0f, {}));
}

void InGameMusicMgr::PlayEndGameMusic() {
    if (currentMode == MusicMode::EndGame) {
        return;
    }
    currentMode = MusicMode::EndGame;
    currentMusic = SND_MUSIC_ENDGAME;
    SoundManager::FadeOutMusic(MUSIC_FADE_TIME);
    FadeIn(SoundManager::PlayMusic(SND_MUSIC_ENDGAME, 0.0f, {this, &InGameMusicMgr::SwitchToPauseLoop}));
}

void InGameMusicMgr::PlayMusic(MusicMode wanted) {
    // Covers the first start and music that has stopped by itself. The section begins without a
    // fade-in, and since currentMode now equals the wanted mode, the cross-fade below is skipped.
    if (currentMusic == SndIdInGame::SND_NONE || !SoundManager::IsPlayingMusic()) {
        SoundManager::FadeOutMusic(MUSIC_FADE_TIME);
        currentMode = wanted;
        StartSection(0.0f);
    }
    if (currentMode == wanted) {
        return;
    }

    // The two sets share their bars, so the other one takes over at the same position.
    const SoundChannel* leaving = PlaysSections() ? SoundManager::GetPlayingChannelMusic() : nullptr;
    // Read before the fade-out, because a fading channel no longer counts as playing. Leaving
    // Normal 12.5 seconds into section 2 enters Hell's section 2 at 12.5; coming back from Pause
    // starts the remembered section at 0.
    const float offset = leaving != nullptr ? leaving->Time() : 0.0f;
    SoundManager::FadeOutMusic(MUSIC_FADE_TIME);
    // Must precede StartSection, which picks the set by currentMode.
    currentMode = wanted;
    FadeIn(StartSection(offset));
}

SoundChannel* InGameMusicMgr::StartSection(float offset) {
    const MusicSections& sections = currentMode == MusicMode::Hell ? HELL_MUSICS : NORMAL_MUSICS;
    currentMusic = GetRandomMusicId(sections, currentMusicIndex);
    return SoundManager::PlayMusic(currentMusic, offset, {this, &InGameMusicMgr::SwitchNext});
}

void InGameMusicMgr::SwitchNext() {
    if (fadingOut || !PlaysSections()) {
        return;
    }
    IncreaseMusicIndex();
    StartSection(0.0f);
}

void InGameMusicMgr::SwitchToPauseLoop() {
    // The mode stays EndGame although the pause track now plays; otherwise the next Tick would
    // start the end track again.
    if (currentMode == MusicMode::EndGame) {
        currentMusic = SND_MUSIC_PAUSE;
        SoundManager::PlayMusic(SND_MUSIC_PAUSE, 0.0f, {});
    }
}

void InGameMusicMgr::IncreaseMusicIndex() {
    // The qualification is needed: the member of the same name hides the free function.
    currentMusicIndex = vallundo::IncreaseMusicIndex(currentMusicIndex);
}

}  // namespace vallundo
