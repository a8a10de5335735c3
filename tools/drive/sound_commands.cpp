// Readings of what the scene's music plays, for rides that follow it from section to section.
#include "audio/in_game_music_mgr.h"
#include "audio/sound_channel.h"
#include "audio/sound_list.h"
#include "audio/sound_manager.h"
#include "drive/commands.h"

namespace vallundo {
namespace {

const SoundChannel* PlayingMusic() {
    return SoundManager::IsAvailable() ? SoundManager::GetPlayingChannelMusic() : nullptr;
}

const bool FIELDS_ADDED = AddStateFields({
    {"music",
     [] {
         const SoundChannel* music = PlayingMusic();
         const SoundProp* sound = music != nullptr ? music->PlayingSoundProp() : nullptr;
         return sound != nullptr ? Json(sound->Name) : Json();
     }},
    {"music_time",
     [] {
         const SoundChannel* music = PlayingMusic();
         return music != nullptr ? Json(music->Time()) : Json();
     }},
    {"music_mode",
     [] {
         return InGameMusicMgr::IsAvailable() ? Json(std::string(NameOf(InGameMusicMgr::Instance()->CurrentMode())))
                                              : Json();
     }},
    {"music_playing", [] { return Json(SoundManager::IsAvailable() && SoundManager::IsPlayingMusic()); }},
});

}  // namespace
}  // namespace vallundo
