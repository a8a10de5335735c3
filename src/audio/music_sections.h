#pragma once

#include <array>
#include <vector>

#include "audio/sound_ids.h"
#include "engine/math/random.h"

namespace vallundo {

constexpr int MUSIC_SECTION_COUNT = 4;

/// A piece of music: an intro and three sections that repeat, each with its variants.
using MusicSections = std::array<std::vector<SoundId>, MUSIC_SECTION_COUNT>;

/// 0, 1, 2, 3, 1, 2, 3, ...: the intro never comes back.
constexpr int IncreaseMusicIndex(int index) {
    return index + 1 < MUSIC_SECTION_COUNT ? index + 1 : 1;
}

inline SoundId GetRandomMusicId(const MusicSections& sections, int index) {
    const std::vector<SoundId>& variants = sections[index];
    return variants[Random().Range(0, Count(variants))];
}

}  // namespace vallundo
