#pragma once

#include <span>
#include <string>

#include "engine/base/result.h"
#include "engine/render/texture.h"

namespace vallundo {

class Material;
class Mesh;

struct FrameStatistics {
    int DrawCalls = 0;
    int Triangles = 0;         ///< Sent to the driver: of all that passed culling, back faces included.
    int ProgramsBuilt = 0;     ///< Shaders compiled and linked for their first draw.
    int TexelsUploaded = 0;    ///< Of pictures sent to the driver, their mip levels aside.
    int VerticesUploaded = 0;  ///< Of meshes sent to the driver, new or changed.
};

/// One draw call of a frame, for finding what spends its triangles. Good until the next frame is drawn.
struct DrawnCall {
    const Mesh* Geometry = nullptr;
    const Material* Surface = nullptr;
    int Instances = 1;
    int Triangles = 0;  ///< Of all its instances.
};

/// Draws the scene. All else in engine/render works without it having been started.
class Graphics {
public:
    /// On the OpenGL ES 3.0 context that is current, which needs a 24-bit depth buffer.
    static Status Start();
    /// Before the context goes.
    static void Stop();
    static bool IsStarted();
    /// The driver's name for the device; empty when not started.
    static std::string GpuName();

    /// Draws every camera, the fade and the overlay into the window's back buffer. Does nothing when not started.
    static void DrawFrame();
    /// Waits until the driver has really drawn it, for measuring.
    static void Finish();
    /// Of the last DrawFrame.
    static FrameStatistics Statistics();
    /// The draw calls of the last DrawFrame, in their order.
    static std::span<const DrawnCall> DrawnCalls();

    /// Uploads a picture now rather than at its first draw, as a loading screen does with what a scene will show.
    /// Does nothing when not started, or for a picture that is up to date.
    static void PrepareTexture(const Texture& texture);

    /// What DrawFrame drew, without the bars. Call them before the buffers are swapped.
    static Texture ReadPicture();
    static Status SavePicture(const std::string& file);

    // The frame loop calls these in every frame, drawn or not.

    /// Before anything steps: forgets the last frame's queued meshes and debug shapes.
    static void BeginFrame();
    /// After LateTick: the screen fade, visibility callbacks, developer forms and debug shapes.
    static void Update();
    /// Forgets the fade, the forms' state and every loaded asset.
    static void Reset();
};

}  // namespace vallundo
