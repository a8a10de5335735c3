/*
 * Turns the static sound calls into work for three sound groups (music, effects and interface)
 * owned by the one current manager. A call looks its id up in the scene's sound lists, wraps the
 * result in a SoundRequest and hands that to the group chosen by the method called. Current and
 * CurrentGroups are the gate: they give null without a manager or before Initialize has built the
 * groups, and the callers then do nothing or answer null or false. Volumes live in ConfigParams
 * and are pushed to the groups whenever one changes.
 */
#include "audio/sound_manager.h"

#include "audio/sound_list.h"
#include "core/config_params.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/scene/world.h"
#include "engine/sound/sound.h"

namespace vallundo {
namespace {

// Following the listener keeps the sound at no distance from it, however the listener moves. An id
// that names nothing leaves Intro null, and the request is still passed on.
SoundRequest AtListener(SoundId sndId) {
    return {.Intro = SoundManager::GetSoundProp(sndId), .TransformToFollow = Sound::Listener()};
}

}  // namespace

REGISTER_COMPONENT(SoundManager);

SoundChannel* SoundManager::PlayFx(SoundId sndId) {
    return Play(&Groups::fxGroup, AtListener(sndId));
}

SoundChannel* SoundManager::PlayFx(SoundId sndId, Vec3 position) {
    return Play(&Groups::fxGroup, {.Intro = GetSoundProp(sndId), .Position = position});
}

SoundChannel* SoundManager::PlayFx(SoundId sndId, Transform& transformToFollow) {
    return Play(&Groups::fxGroup, {.Intro = GetSoundProp(sndId), .TransformToFollow = &transformToFollow});
}

bool SoundManager::IsPlayingFx(SoundId sndId) {
    const Groups* current = CurrentGroups();
    return current != nullptr && current->fxGroup.IsPlayingSound(GetSoundProp(sndId));
}

void SoundManager::StopFx(SoundId sndId) {
    if (Groups* current = CurrentGroups()) {
        current->fxGroup.Stop(GetSoundProp(sndId));
    }
}

void SoundManager::PauseAllFx() {
    if (Groups* current = CurrentGroups()) {
        current->fxGroup.PauseAll();
    }
}

void SoundManager::ResumeAllFx() {
    if (Groups* current = CurrentGroups()) {
        current->fxGroup.ResumeAll();
    }
}

SoundChannel* SoundManager::PlayGui(SoundId sndId) {
    return Play(&Groups::guiGroup, AtListener(sndId));
}

SoundChannel* SoundManager::PlayMusic(SoundId musicId, float offset, SoundManagerCallback introFinished) {
    // The default SoundId stands for having no second section.
    return PlayMusic(musicId, SoundId(), offset, std::move(introFinished));
}

SoundChannel* SoundManager::PlayMusic(SoundId introId, SoundId loopId, float offset,
                                      SoundManagerCallback introFinished) {
    SoundRequest request = AtListener(introId);
    request.Loop = GetSoundProp(loopId);
    request.IntroOffset = offset;
    request.IntroFinished = std::move(introFinished);
    return Play(&Groups::musicGroup, request);
}

void SoundManager::StopMusic() {
    if (Groups* current = CurrentGroups()) {
        current->musicGroup.StopAll();
    }
}

void SoundManager::FadeOutMusic(float seconds) {
    if (Groups* current = CurrentGroups()) {
        current->musicGroup.FadeOutAll(seconds);
    }
}

// The null check comes first, so without groups this is false and not an error.
bool SoundManager::IsPlayingMusic() {
    const Groups* current = CurrentGroups();
    return current != nullptr && current->musicGroup.IsPlaying();
}

SoundChannel* SoundManager::GetPlayingChannelMusic() {
    Groups* current = CurrentGroups();
    return current != nullptr ? current->musicGroup.GetFirstPlayingChannel() : nullptr;
}

void SoundManager::StopAll() {
    if (Groups* current = CurrentGroups()) {
        current->fxGroup.StopAll();
        current->musicGroup.StopAll();
        current->guiGroup.StopAll();
    }
}

float SoundManager::MasterVolume() {
    return ConfigParams::Instance()->masterVolume;
}

float SoundManager::MusicVolume() {
    return ConfigParams::Instance()->musicVolume;
}

float SoundManager::FxVolume() {
    return ConfigParams::Instance()->fxVolume;
}

void SoundManager::SetMasterVolume(float volume) {
    // The setting is stored even when no manager exists. ApplyVolumes then has nothing to change,
    // and the next Initialize picks the value up.
    ConfigParams::Instance()->masterVolume = volume;
    ApplyVolumes();
}

void SoundManager::SetMusicVolume(float volume) {
    ConfigParams::Instance()->musicVolume = volume;
    ApplyVolumes();
}

void SoundManager::SetFxVolume(float volume) {
    ConfigParams::Instance()->fxVolume = volume;
    ApplyVolumes();
}

const SoundProp* SoundManager::GetSoundProp(SoundId sndId) {
    const SoundManager* manager = Current();
    // The checks run left to right: the manager must exist before its lists are counted, and a
    // negative id is turned away before its list index is used.
    if (manager == nullptr || sndId.Value < 0 || sndId.ListIndex() >= Count(manager->soundLists)) {
        return nullptr;
    }
    const SoundList* list = manager->soundLists[sndId.ListIndex()];
    return list != nullptr ? list->GetSoundProp(sndId) : nullptr;
}

std::span<const Ref<SoundList>> SoundManager::GetSoundList() {
    SoundManager* manager = Current();
    if (manager == nullptr) {
        return {};
    }
    // A caller may come before Initialize has run, so the lists are looked up on demand. If none
    // are found, the next call searches, and logs, again.
    if (manager->soundLists.empty()) {
        manager->FindSoundLists();
    }
    // The span views the manager's own vector, so it must not be kept past Destroy or another
    // FindSoundLists.
    return manager->soundLists;
}

bool SoundManager::IsSoundListActive(std::string_view name) {
    // The null test must come first: typeid on a dereferenced null pointer throws. Otherwise it
    // yields the class of the actual object, not SoundList.
    const auto isNamed = [name](const SoundList* list) { return list != nullptr && TypeName(typeid(*list)) == name; };
    const SoundManager* manager = Current();
    return manager != nullptr && std::ranges::any_of(manager->soundLists, isNamed);
}

void SoundManager::Initialize() {
    FindSoundLists();
    groups =
        Groups{CreateGroup("Music", MUSIC_CHANNELS), CreateGroup("FX", FX_CHANNELS), CreateGroup("GUI", GUI_CHANNELS)};
    // Must follow the assignment to groups, because ApplyVolumes reaches them through
    // CurrentGroups.
    ApplyVolumes();
}

void SoundManager::Destroy() {
    // Has to come before the reset, since StopAll finds the groups through CurrentGroups.
    StopAll();
    groups.reset();
    soundLists.clear();
}

void SoundManager::Tick() {
    if (!groups) {
        return;
    }
    groups->fxGroup.Update();
    groups->musicGroup.Update();
    groups->guiGroup.Update();
}

SoundGroup SoundManager::CreateGroup(std::string_view id, int channels) {
    return SoundGroup(CreateObject(id, &GetTransform()), channels);
}

void SoundManager::FindSoundLists() {
    const std::vector<SoundList*> found = Object().GetComponents<SoundList>();
    soundLists.assign(found.begin(), found.end());
    if (soundLists.empty()) {
        Log::Error("No sound lists found!");
    }
}

SoundManager* SoundManager::Current() {
    return IsAvailable() ? Instance() : nullptr;
}

SoundManager::Groups* SoundManager::CurrentGroups() {
    SoundManager* manager = Current();
    // Points into the optional, so the result is good only until Destroy resets it.
    return manager != nullptr && manager->groups ? &*manager->groups : nullptr;
}

SoundGroup* SoundManager::GetFXGroup() {
    return GetGroup(&Groups::fxGroup);
}

SoundGroup* SoundManager::GetMusicGroup() {
    return GetGroup(&Groups::musicGroup);
}

SoundGroup* SoundManager::GetGUIGroup() {
    return GetGroup(&Groups::guiGroup);
}

// The pointer to member names which of the three groups is meant, so the null check is written
// once for all of them.
SoundGroup* SoundManager::GetGroup(SoundGroup Groups::*group) {
    Groups* current = CurrentGroups();
    return current != nullptr ? &(current->*group) : nullptr;
}

SoundChannel* SoundManager::Play(SoundGroup Groups::*group, const SoundRequest& request) {
    SoundGroup* target = GetGroup(group);
    return target != nullptr ? target->Play(request) : nullptr;
}

void SoundManager::ApplyVolumes() {
    if (Groups* current = CurrentGroups()) {
        // Each group gets the product of its own volume and the master: music at 0.5 under a
        // master of 0.8 plays at 0.4. The interface group has no setting of its own and follows
        // the effects volume.
        current->musicGroup.SetVolume(MusicVolume() * MasterVolume());
        current->fxGroup.SetVolume(FxVolume() * MasterVolume());
        current->guiGroup.SetVolume(FxVolume() * MasterVolume());
    }
}

}  // namespace vallundo
