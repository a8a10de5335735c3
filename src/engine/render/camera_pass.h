#pragma once

namespace vallundo {

class Camera;

/// Draws all that one camera sees into its part of the picture: the opaque, the sky behind it, then the blended.
void DrawCameraPass(const Camera& camera);

}  // namespace vallundo
