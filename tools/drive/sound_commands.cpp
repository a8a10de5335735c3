// Readings of what the scene's music plays, for rides that follow it from section to section, and of the sounds
// that the scene's objects carry.
#include "audio/audio_sources.h"
#include "audio/in_game_music_mgr.h"
#include "audio/sound_channel.h"
#include "audio/sound_list.h"
#include "audio/sound_manager.h"
#include "drive/commands.h"
#include "engine/scene/world.h"
#include "engine/sound/sound_emitter.h"
#include "items/item.h"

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
         return sound != nullptr ? Json(sound->name) : Json();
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
    // Objects that sound on their own emitter, as a pool of lava bubbles.
    {"object_sounds",
     [] {
         int playing = 0;
         for (const InGameAudioSource* source : FindComponents<InGameAudioSource>()) {
             const SoundEmitter* emitter = source->GetComponent<SoundEmitter>();
             playing += emitter != nullptr && emitter->IsPlaying() ? 1 : 0;
         }
         return Json(playing);
     }},
    // Items that keep a loop sounding while the player is near, as a pool of lava or acid.
    {"item_loops",
     [] {
         int playing = 0;
         for (const Item* item : FindComponents<Item>()) {
             playing += item->PlaysFxLoop() ? 1 : 0;
         }
         return Json(playing);
     }},
});

}  // namespace
}  // namespace vallundo
