#pragma once

#include <string>
#include <string_view>

#include "engine/platform/date_time.h"
#include "engine/scene/component.h"

namespace vallundo {

/// The base of the online services' developer forms: a boxed group at (boxPosX, boxPosY), labelled text fields,
/// and a "Waiting..." bar along the bottom of the screen while an operation is out. They show with --developer.
class DeveloperForm : public Component {
public:
    int boxPosX = 0;
    int boxPosY = 0;

    void Describe(Fields& fields) override;

protected:
    /// Opens the box; every control after it goes on the next row inside.
    void BeginBox(float width, float height, std::string_view title) const;
    void EndBox() const;
    /// A label above a text field.
    static void Field(std::string_view label, std::string& text);
    static bool Button(std::string_view text);
    static void Label(std::string_view text);
    /// The bar, while waiting.
    void DrawWaiting() const;

    /// An operation is out from now on.
    void StartWaiting();
    /// Its answer came: the time it took and "Ok" or the error.
    void Answered(bool ok, std::string_view error);

    bool waitingData = false;
    std::string resultOp;
    DateTime startOperationTime;
    TimeSpan operationTimeLen;
};

}  // namespace vallundo
