#pragma once

namespace vallundo {

/// Owns one object of the graphics driver. It is empty until the device makes it, and again once its context has
/// gone; a copy starts empty. So a resource can live, be copied and die whether or not anything is ever drawn.
class GpuObject {
public:
    enum class Kind { Buffer, VertexArray, Texture, Sampler, Program };

    explicit GpuObject(Kind objectKind) : kind(objectKind) {}
    GpuObject(const GpuObject& other) : kind(other.kind) {}
    GpuObject& operator=(const GpuObject&) = delete;
    ~GpuObject();

    bool Exists() const;
    /// Makes the object when it does not exist.
    unsigned Name();

    /// Empties every GpuObject at once.
    static void ForgetContext();

private:
    Kind kind;
    unsigned name = 0;
    unsigned context = 0;
};

}  // namespace vallundo
