#pragma once

#include <optional>
#include <span>

#include "engine/math/shapes.h"
#include "engine/render/gl/shader_globals.h"
#include "engine/render/graphics.h"
#include "engine/runtime/application.h"

namespace vallundo {

class Material;
class Mesh;
class Program;
class Shader;

/// One submesh with one material, at one or more places.
struct DrawCall {
    const Mesh* Geometry = nullptr;
    int Submesh = 0;
    const Material* Surface = nullptr;
    int FirstInstance = 0;  ///< Into the matrices of the last SetInstances.
    int InstanceCount = 1;
    bool Mirrored = false;  ///< The matrices turn the winding round.
};

/// The only way to OpenGL. It uploads what has changed as it is drawn. All but Start and IsStarted need it started.
class Device {
public:
    static Status Start();
    static void Stop();
    static bool IsStarted();
    static std::string Name();

    /// Sets the statistics back to zero.
    static void BeginFrame();
    static FrameStatistics Statistics();
    static std::span<const DrawnCall> DrawnCalls();
    static void Finish();

    /// The window's pixels that a rectangle in 0..1 of the picture covers.
    static Screen::Area AreaOf(Rect shareOfPicture);
    /// Also sets the clip to the same area.
    static void SetViewport(Screen::Area area);
    static void SetClip(Screen::Area area);
    /// The depth always, and the colour if one is given.
    static void Clear(std::optional<Color> color);
    /// Blackens the window around the picture.
    static void ClearBars();

    static void SetGlobals(const ShaderGlobals& globals);
    static void SetInstances(std::span<const Mat4> matrices);
    static void Draw(const DrawCall& call);
    /// A submesh where its vertices say. It replaces the instances.
    static void DrawInPlace(const Mesh& mesh, const Material& material, int submesh = 0);

    static Texture ReadPixels(Screen::Area area);

    /// Uploads it when stale, and forgets which material is bound, as its unit now holds this picture.
    static void PrepareTexture(const Texture& texture);

private:
    /// Null when the shader does not compile.
    static Program* ProgramOf(const Shader& shader);
    static bool BindMaterial(const Material& material);
    static void BindTexture(const Texture& texture, int unit);
    static void BindMesh(const Mesh& mesh);
    static void UploadIndices(const Mesh& mesh);
};

}  // namespace vallundo
