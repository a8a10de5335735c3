#include "audio/play_music.h"

#include "audio/sound_manager.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(PlayMusic);

void PlayMusic::Describe(Fields& fields) {
    fields.Add("Intro", Intro);
    fields.Add("Loop", Loop);
}

void PlayMusic::Tick() {
    // Not in OnFirstFrame, where the table may still be empty.
    if (!musicStarted) {
        SoundManager::PlayMusic(Intro, Loop, 0.0f, {});
        musicStarted = true;
    }
}

}  // namespace vallundo
