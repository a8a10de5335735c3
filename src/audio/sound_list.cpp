/*
 * Holds a scene's sounds in a vector indexed by id and loads their clips on demand. At the first
 * frame InitSoundList fills the table through AddSoundProp and AddSoundPropLazy, then the
 * preloaded clips are fetched and the ids checked. Lookups return pointers owned by the table, and
 * positions without a sound hold null.
 */
#include "audio/sound_list.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/math/scalar.h"
#include "engine/sound/sound_clip.h"

namespace vallundo {
namespace {

std::string_view FolderOf(SndType type) {
    switch (type) {
        case SndType::SND_FX:
            return "Sounds";
        case SndType::SND_FX_OFTEN:
            return "SoundsOften";
        case SndType::SND_GUI:
            return "SoundsGUI";
        case SndType::SND_AVATAR:
            return "SoundsAvatar";
        // SND_MUSIC ends up here.
        default:
            return "Music";
    }
}

}  // namespace

SoundProp::SoundProp(SoundId id, std::string_view name, SndType type, const SoundSettings& settings, bool preload)
    : SoundSettings(settings), id(id), name(name), type(type), preload(preload) {}

const std::shared_ptr<SoundClip>& SoundProp::GetAudioClip() const {
    // The clip is cached after the first successful load. A missing one is not remembered, so each
    // further call looks for it and warns again.
    if (audioClip || name.empty()) {
        return audioClip;
    }
    // An SND_GUI sound named "click" is looked up as "SoundsGUI/click".
    const std::string path = fmt::format("{}/{}", FolderOf(type), name);
    if (SoundClip::Exists(path)) {
        audioClip = SoundClip::Load(path);
    }
    if (!audioClip) {
        Log::Warning("Sound file not found at {}", path);
    }
    return audioClip;
}

const SoundProp* SoundList::GetSoundProp(SoundId sndId) const {
    // Bounds only; a position inside them may still be an empty slot, and its null is returned as
    // it is.
    if (sndId.Value < 0 || sndId.Position() >= Count(sounds)) {
        return nullptr;
    }
    return sounds[sndId.Position()].get();
}

const SoundProp* SoundList::GetSoundPropByName(std::string_view name) const {
    for (const std::unique_ptr<SoundProp>& sound : sounds) {
        // Skips the empty slots that gaps between ids leave behind.
        if (sound && EqualIgnoringCase(sound->name, name)) {
            return sound.get();
        }
    }
    return nullptr;
}

SoundId SoundList::GetByName(std::string_view soundName) const {
    const SoundProp* sound = GetSoundPropByName(soundName);
    return sound != nullptr ? sound->id : SoundId();
}

void SoundList::AddSoundProp(SoundId sndId, std::string_view name, SndType type, const SoundSettings& settings) {
    Store(std::make_unique<SoundProp>(sndId, name, type, settings, /*preload=*/true));
}

void SoundList::AddSoundPropLazy(SoundId sndId, std::string_view name, SndType type, const SoundSettings& settings) {
    Store(std::make_unique<SoundProp>(sndId, name, type, settings, /*preload=*/false));
}

void SoundList::OnFirstFrame() {
    // Must come first: the loop below sees only what this has stored.
    InitSoundList();
    for (int position = 0; position < Count(sounds); ++position) {
        const SoundProp* sound = sounds[position].get();
        if (sound == nullptr) {
            continue;
        }
        if (sound->preload) {
            sound->GetAudioClip();
        }
        // Reports the mismatch but leaves the sound in the table.
        if (position != sound->id.Position()) {
            Log::Error("Invalid sound ID {} at position {}", sound->id.Value, position);
        }
    }
}

void SoundList::Store(std::unique_ptr<SoundProp> sound) {
    // By the whole id: one of another table's range lands beyond the positions and is reported at the first frame.
    const int position = sound->id.Value;
    if (position < 0) {
        Log::Error("Invalid sound ID {} at position {}", position, Count(sounds));
        return;
    }
    // Grows but never shrinks: a first id of 3 makes four slots, of which 0 to 2 stay null. The
    // sounds themselves do not move, so pointers to them outlast the growth.
    sounds.resize(std::max(Count(sounds), position + 1));
    // A second sound with the same id replaces and destroys the first, which ends the validity of
    // pointers to it.
    sounds[position] = std::move(sound);
}

}  // namespace vallundo
