#pragma once

#include <vector>

#include "engine/base/result.h"
#include "engine/render/gl/gpu_object.h"

namespace vallundo {

class Shader;
struct ShaderGlobals;

/// A shader as the driver has compiled it.
class Program {
public:
    /// Where a property goes; -1 for what the code does not use.
    struct Slot {
        int Value = -1;        ///< For a texture: its scale and offset.
        int TextureUnit = -1;  ///< Only for a texture.
    };

    /// Logs a failure, with the file's name, and is then unusable.
    explicit Program(const Shader& shader);

    /// False once the context that it was made for has gone.
    bool IsCurrent() const { return object.Exists(); }
    bool IsUsable() const { return usable; }

    /// Makes it the driver's program. The globals are sent only when their version is new to it.
    void Use(const ShaderGlobals& globals, unsigned globalsVersion);
    /// One for each of the shader's properties.
    const std::vector<Slot>& Slots() const { return slots; }

private:
    struct GlobalLocations {
        int ToClip, Eye, Origin, ToSun, SunColor, AmbientLight, HazeColor, HazeRamp;
        int PointLightCount, PointLights, PointLightColors;
    };

    Status Link(const Shader& shader);
    void FindLocations(const Shader& shader);

    GpuObject object{GpuObject::Kind::Program};
    GlobalLocations locations{};
    std::vector<Slot> slots;
    unsigned sentGlobals = 0;
    bool usable = false;
};

}  // namespace vallundo
