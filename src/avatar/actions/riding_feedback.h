#pragma once

#include "engine/math/vector.h"

namespace vallundo {

class Avatar;
class ParticleSystemManager;
class PlayerAvatar;

/// What the riding states show and shake for the player; each answers nothing, or does nothing, in a scene without
/// that part.
namespace RidingFeedback {

/// The player behind this avatar, or null for a rival or a ghost.
PlayerAvatar* Player(Avatar& avatar);
ParticleSystemManager* Particles();
void ShakeCamera(float intensity, float length);
void MediumCameraShake(float length);
/// Blood over the screen; `coverage` is the share of it that the splats cover.
void BurstScreenSplat(float intensity, float coverage);

}  // namespace RidingFeedback

}  // namespace vallundo
