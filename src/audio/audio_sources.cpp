/*
 * Copies a table sound's clip and settings onto the SoundEmitter of the same object, and for
 * InGameAudioSource also starts it. Activation only sets a flag and a countdown; the work happens
 * in Tick, with the id supplied by the subclass through GetSndIdInt.
 */
#include "audio/audio_sources.h"

#include "audio/sound_list.h"
#include "audio/sound_manager.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "engine/sound/sound_emitter.h"

namespace vallundo {

REGISTER_COMPONENT(SMAudioSourceGlobal);
REGISTER_COMPONENT(InGameAudioSource);

void SMAudioSource::Tick() {
    if (refreshSoundProps) {
        RefreshSoundPropProperties();
        // Cleared even after a refresh that ended in an error, so the next attempt comes only with
        // the next activation.
        refreshSoundProps = false;
    }
}

void SMAudioSource::RefreshSoundPropProperties() {
    if (SoundManager::GetSoundList().empty()) {
        Log::Error("The soundList returned is null.");
        return;
    }
    const SoundProp* sound = SoundManager::GetSoundProp(GetSndIdInt());
    if (sound == nullptr) {
        Log::Error("Cannot find sndId: {}", GetSndIdInt().Value);
        return;
    }
    SoundEmitter* emitter = GetComponent<SoundEmitter>();
    if (emitter == nullptr) {
        Log::Error("{} needs a SoundEmitter on its object", ToString());
        return;
    }
    emitter->SetClip(sound->GetAudioClip());
    emitter->Loop = sound->loop;
    emitter->Pitch = 1.0f;
    emitter->Pan = 0.0f;
    emitter->MinDistance = sound->minDistance;
    emitter->MaxDistance = sound->maxDistance;
    // A snapshot: later volume changes do not reach the emitter from here.
    emitter->Volume = SoundManager::FxVolume() * SoundManager::MasterVolume() * sound->Gain();
}

void SMAudioSourceGlobal::Describe(Fields& fields) {
    fields.Add("sndId", sndId);
}

void InGameAudioSource::Describe(Fields& fields) {
    fields.Add("SndId", SndId);
}

void InGameAudioSource::OnActivated() {
    SMAudioSource::OnActivated();
    playSoundDelay = 2;
}

void InGameAudioSource::Tick() {
    // Comes first so that the clip is set before Play: the first Tick counts 2 to 1, the second 1
    // to 0 and plays.
    SMAudioSource::Tick();
    if (playSoundDelay == 0) {
        return;
    }
    --playSoundDelay;
    SoundEmitter* emitter = GetComponent<SoundEmitter>();
    if (playSoundDelay == 0 && emitter != nullptr) {
        emitter->Play();
    }
}

}  // namespace vallundo
