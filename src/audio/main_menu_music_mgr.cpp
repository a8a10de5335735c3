/*
 * Keeps the menu's sections playing one after another. Tick starts a section when none has been
 * started or the music has stopped, and from then on each section's end calls SwitchNext, which
 * advances the index and starts the next one.
 */
#include "audio/main_menu_music_mgr.h"

#include "audio/music_sections.h"
#include "audio/sound_manager.h"

namespace vallundo {
namespace {

using enum SndIdMenu;

constexpr float TAKE_OVER_SECONDS = 0.5f;

const MusicSections NORMAL_MUSICS{{
    {SND_MUSIC_MENU_INTRO_A},
    {SND_MUSIC_MENU_B},
    {SND_MUSIC_MENU_C1, SND_MUSIC_MENU_C2},
    {SND_MUSIC_MENU_D},
}};

}  // namespace

REGISTER_COMPONENT(MainMenuMusicMgr);

void MainMenuMusicMgr::FadeOut(float seconds) {
    fadingOut = true;
    SoundManager::FadeOutMusic(seconds);
}

void MainMenuMusicMgr::Reset() {
    currentMusic = SndIdMenu::SND_NONE;
    currentMusicIndex = 0;
    SoundManager::StopMusic();
}

void MainMenuMusicMgr::Tick() {
    if (!fadingOut) {
        UpdateMusicLoop();
    }
}

void MainMenuMusicMgr::UpdateMusicLoop() {
    // Both tests matter: before the first section, music that is already sounding does not count
    // as this manager's own and is faded out.
    if (currentMusic != SndIdMenu::SND_NONE && SoundManager::IsPlayingMusic()) {
        return;
    }
    SoundManager::FadeOutMusic(TAKE_OVER_SECONDS);
    StartSection();
}

void MainMenuMusicMgr::StartSection() {
    currentMusic = GetRandomMusicId(NORMAL_MUSICS, currentMusicIndex);
    SoundManager::PlayMusic(currentMusic, 0.0f, {this, &MainMenuMusicMgr::SwitchNext});
}

void MainMenuMusicMgr::SwitchNext() {
    // A section may end after FadeOut was called; the chain must stop here too.
    if (fadingOut) {
        return;
    }
    IncreaseMusicIndex();
    StartSection();
}

void MainMenuMusicMgr::IncreaseMusicIndex() {
    currentMusicIndex = vallundo::IncreaseMusicIndex(currentMusicIndex);
}

}  // namespace vallundo
