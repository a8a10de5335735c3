#pragma once

#include <memory>

namespace vallundo {

class Texture;

/// Runs the library behind Overlay: feeds it the input, and draws its lists with the engine's own device.
class OverlayHost {
public:
    /// Around the frame's DrawDebugOverlay calls. They need no graphics context.
    static void BeginForms();
    static void EndForms();
    /// What the last forms showed.
    static void Draw();
    static void Reset();

    /// Keeps the texture until the next BeginForms and answers the library's id for it.
    static void* TextureId(std::shared_ptr<Texture> texture);
};

}  // namespace vallundo
