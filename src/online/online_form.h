#pragma once

#include <string_view>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace vallundo {

/// What the online developer forms share: a titled box at (boxPosX, boxPosY) whose rows stack inside it, how long the
/// last operation took, and a "Waiting..." bar across the bottom of the screen while one runs.
class OnlineForm : public Component {
public:
    float boxPosX = 0.0f;  ///< Pixels from the left of the screen.
    float boxPosY = 0.0f;  ///< Pixels from the top.

    void Describe(Fields& fields) override;

protected:
    OnlineForm(float x, float y) : boxPosX(x), boxPosY(y) {}

    /// The box and the area inside it, which Overlay::NextRow fills from the top.
    void BeginBox(Vec2 size, std::string_view title) const;
    /// Closes the area, with the operation time as its last row when asked, then draws the bar.
    void EndBox(bool showOperationTime = true) const;
    /// An area whose Overlay::NextRow rows are `rowWidth` wide and start `left` pixels from the screen's left; `top`
    /// and `height` are those of the area.
    static void BeginRows(float left, float top, float rowWidth, float height);

    void StartOperation();
    void FinishOperation();

private:
    bool waiting = false;
    double startTime = 0.0;
    double operationTime = 0.0;  ///< Seconds of real time from the last start to its finish.
};

}  // namespace vallundo
