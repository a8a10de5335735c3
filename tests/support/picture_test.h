#pragma once

#include "engine/render/texture.h"
#include "engine/runtime/window.h"
#include "support/engine_test.h"

namespace vallundo {

/// An EngineTest with a small off-screen window, for tests that look at pixels.
class PictureTest : public EngineTest {
protected:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 240;

    void SetUp() override;
    void TearDown() override;

    /// Runs and draws one frame.
    void DrawFrame();
    /// The same, keeping the picture for ColorAt.
    void TakePicture();
    /// As "#RRGGBB", at a place in 0..1 of the picture from its bottom left.
    std::string ColorAt(float x, float y) const;
    const Texture& Picture() const { return *picture; }

    void OpenWindow();
    void CloseWindow();

private:
    std::unique_ptr<Window> window;
    std::optional<Texture> picture;
};

}  // namespace vallundo
