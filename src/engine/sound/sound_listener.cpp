/*
 * Searches for the scene's listener at each call and keeps no pointer to it between calls.
 */
#include "engine/sound/sound_listener.h"

#include "engine/scene/world.h"

namespace vallundo {

REGISTER_COMPONENT(SoundListener);

Transform* SoundListener::Ears() {
    const SoundListener* listener = FindComponent<SoundListener>();
    return listener != nullptr ? &listener->GetTransform() : nullptr;
}

}  // namespace vallundo
