#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace vallundo {

class Texture;

/// Immediate-mode controls for developer forms. Call them only from DrawDebugOverlay, which runs once a frame with
/// --developer, whether or not the frame is drawn.
///
/// Rectangles are in pixels from the TOP left of the screen, or of the area, scroll view or window that is open.
/// A control is known from frame to frame by its rectangle.
class Overlay {
public:
    static constexpr float ROW_HEIGHT = 24.0f;
    /// What NextRow leaves free on either side of its rows and above each.
    static constexpr float ROW_MARGIN = 4.0f;

    /// A panel with its title at the top.
    static void Box(Rect rect, std::string_view title = {});
    static void Label(Rect rect, std::string_view text);
    static void Label(Rect rect, std::string_view text, const Color& color);
    /// How wide a label needs to be to hold the text on one line.
    static float TextWidth(std::string_view text);
    /// True in the frame in which it is clicked. `fontSize` is the height of its text in pixels; 0 keeps the
    /// overlay's own.
    static bool Button(Rect rect, std::string_view text, float fontSize = 0.0f);
    /// These three answer whether they changed the value.
    static bool Toggle(Rect rect, bool& value, std::string_view text);
    static bool TextField(Rect rect, std::string& text);
    static bool TextArea(Rect rect, std::string& text);
    /// `uv` is the part to show, in 0..1 from the texture's bottom left.
    static void Picture(Rect rect, std::shared_ptr<Texture> texture, Rect uv = {0.0f, 0.0f, 1.0f, 1.0f});

    /// Until EndScale, rectangles and text are drawn that many times larger: a form laid out for a small screen.
    static void BeginScale(float scale);
    static void EndScale();

    /// Moves the origin to the rectangle's corner and clips to it.
    static void BeginArea(Rect rect);
    static void EndArea();
    /// An area that scrolls over content of that size, and remembers how far.
    static void BeginScrollView(Rect rect, Vec2 contentSize);
    static void EndScrollView();
    /// Shows above the rest, which takes no input for as long as this is called in each frame.
    static void ModalWindow(Rect rect, std::string_view title, const std::function<void()>& drawContent);

    /// The next free row of the open area, for forms that just stack their controls: `Button(NextRow(), "Send")`.
    static Rect NextRow(float height = ROW_HEIGHT);
};

}  // namespace vallundo
