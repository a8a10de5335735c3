#pragma once

#include "audio/sound_list.h"

namespace vallundo {

/// The sounds that SndIdInGame names.
class SoundListInGame final : public SoundList {
    void InitSoundList() override;
};

/// The sounds that SndIdMenu names.
class SoundListMenu final : public SoundList {
    void InitSoundList() override;
};

/// The sounds that SndIdCredits names.
class SoundListCredits final : public SoundList {
    void InitSoundList() override;
};

}  // namespace vallundo
