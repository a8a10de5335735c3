/*
 * Drives an off-screen window through whole frames, simulating, drawing and then ending each one.
 * TakePicture keeps the last frame's pixels, so it has to run before ColorAt, which reads them.
 */
#include "support/picture_test.h"

#include "engine/render/graphics.h"
#include "engine/runtime/application.h"
#include "engine/runtime/frame_loop.h"

namespace vallundo {

void PictureTest::SetUp() {
    OpenWindow();
}

void PictureTest::TearDown() {
    CloseWindow();
}

void PictureTest::OpenWindow() {
    Result<std::unique_ptr<Window>> opened = Window::Open({.Width = WIDTH, .Height = HEIGHT, .Offscreen = true});
    ASSERT_TRUE(opened) << opened.Error().Message;
    window = std::move(*opened);
    ASSERT_TRUE(Graphics::Start());
    Screen::SetWindowSize(WIDTH, HEIGHT);
    Screen::Latch();
}

void PictureTest::CloseWindow() {
    // Undoes OpenWindow in reverse: graphics started after the window was there, so it stops
    // before the window goes.
    Graphics::Stop();
    window.reset();
}

void PictureTest::DrawFrame() {
    EXPECT_TRUE(FrameLoop::Simulate(FRAME_SECONDS));
    Graphics::DrawFrame();
    FrameLoop::EndFrame();
}

void PictureTest::TakePicture() {
    DrawFrame();
    picture.emplace(Graphics::ReadPicture());
}

std::string PictureTest::ColorAt(float x, float y) const {
    // Both places must stay below 1: in a picture 320 wide, 0.5 is column 160, but 1.0 would be
    // 320, past the last column.
    const Color32 color = picture->Pixel(FloorToInt(x * picture->Width()), FloorToInt(y * picture->Height()));
    return fmt::format("#{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

}  // namespace vallundo
