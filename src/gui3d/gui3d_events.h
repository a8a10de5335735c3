#pragma once

#include <string_view>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace vallundo {

class GUI3DCheckbox;
class GUI3DObject;
class GUI3DTab;

/// A message of the interface. The raiser keeps one object per kind and sets `Target` before every raise, so a
/// handler copies what it wants to keep.
struct GUI3DEvent {
    GUI3DEvent() = default;
    GUI3DEvent(Component* target, std::string_view name) : Target(target), Name(name) {}

    Ref<Component> Target;  ///< The control, screen or transition that raised it.
    std::string_view Name;  ///< The kind's `EventName`; screen listeners are keyed by it.
};

/// The kinds of events with no payload of their own.
#define VALLUNDO_GUI3D_PLAIN_EVENT(Type, NAME)                              \
    struct Type : GUI3DEvent {                                              \
        static constexpr std::string_view EventName = NAME;                 \
        Type() : GUI3DEvent(nullptr, EventName) {}                          \
        explicit Type(Component* target) : GUI3DEvent(target, EventName) {} \
    }

VALLUNDO_GUI3D_PLAIN_EVENT(GUI3DOnActivate, "GUI3DOnActivate");
VALLUNDO_GUI3D_PLAIN_EVENT(GUI3DOnDeactivate, "GUI3DOnDeactivate");
VALLUNDO_GUI3D_PLAIN_EVENT(GUI3DOnReleaseEvent, "GUI3DOnRelease");
VALLUNDO_GUI3D_PLAIN_EVENT(GUI3DOnRollOverEvent, "GUI3DOnRollOver");
VALLUNDO_GUI3D_PLAIN_EVENT(GUI3DOnRollOutEvent, "GUI3DOnRollOut");
VALLUNDO_GUI3D_PLAIN_EVENT(GUI3DOnSelectedEvent, "GUI3DOnSelectedEvent");
VALLUNDO_GUI3D_PLAIN_EVENT(GUI3DOnUnselectedEvent, "GUI3DOnUnselectedEvent");
VALLUNDO_GUI3D_PLAIN_EVENT(GUI3DOnPageSliderRefresh, "GUI3DOnPageSliderRefresh");
VALLUNDO_GUI3D_PLAIN_EVENT(GUI3DOnTransitionStartEvent, "GUI3DOnTransitionStartEvent");
VALLUNDO_GUI3D_PLAIN_EVENT(GUI3DOnTransitionEndEvent, "GUI3DOnTransitionEndEvent");

#undef VALLUNDO_GUI3D_PLAIN_EVENT

struct GUI3DOnClickEvent : GUI3DEvent {
    static constexpr std::string_view EventName = "GUI3DOnClick";
    GUI3DOnClickEvent() : GUI3DEvent(nullptr, EventName) {}
    explicit GUI3DOnClickEvent(Component* target, Vec3 position = {})
        : GUI3DEvent(target, EventName), Position(position) {}

    Vec3 Position;  ///< Of the pointer, in the panel's axes; (0, 0, 0) for a click that ends a press.
};

struct GUI3DOnPressEvent : GUI3DEvent {
    static constexpr std::string_view EventName = "GUI3DOnPress";
    GUI3DOnPressEvent() : GUI3DEvent(nullptr, EventName) {}
    explicit GUI3DOnPressEvent(Component* target, Vec3 position = {})
        : GUI3DEvent(target, EventName), Position(position) {}

    Vec3 Position;  ///< Of the pointer, in the panel's axes.
};

struct GUI3DOnDragEvent : GUI3DEvent {
    static constexpr std::string_view EventName = "GUI3DOnDrag";
    GUI3DOnDragEvent() : GUI3DEvent(nullptr, EventName) {}
    explicit GUI3DOnDragEvent(Component* target, Vec3 relativePosition = {}, bool cancelled = false)
        : GUI3DEvent(target, EventName), RelativePosition(relativePosition), Cancelled(cancelled) {}

    Vec3 RelativePosition;   ///< The pointer's move since the last input step; a cancel keeps the last move.
    bool Cancelled = false;  ///< The drag ended off its panel and the control went back to where it began.
};

struct GUI3DOnCheckboxChangeEvent : GUI3DEvent {
    static constexpr std::string_view EventName = "GUI3DOnCheckboxChangeEvent";
    GUI3DOnCheckboxChangeEvent() : GUI3DEvent(nullptr, EventName) {}
    explicit GUI3DOnCheckboxChangeEvent(Component* target) : GUI3DEvent(target, EventName) {}

    bool Checked = false;
};

struct GUI3DOnOptionChangedEvent : GUI3DEvent {
    static constexpr std::string_view EventName = "GUI3DOnOptionChanged";
    GUI3DOnOptionChangedEvent() : GUI3DEvent(nullptr, EventName) {}
    explicit GUI3DOnOptionChangedEvent(Component* target) : GUI3DEvent(target, EventName) {}
    GUI3DOnOptionChangedEvent(Component* target, Ref<GUI3DCheckbox> active, Ref<GUI3DCheckbox> lastActive = {})
        : GUI3DEvent(target, EventName), ActiveCheckbox(active), LastActiveCheckbox(lastActive) {}

    Ref<GUI3DCheckbox> ActiveCheckbox;
    Ref<GUI3DCheckbox> LastActiveCheckbox;
};

struct GUI3DOnSliderValueChangedEvent : GUI3DEvent {
    static constexpr std::string_view EventName = "GUI3DOnSliderValueChanged";
    GUI3DOnSliderValueChangedEvent() : GUI3DEvent(nullptr, EventName) {}
    explicit GUI3DOnSliderValueChangedEvent(Component* target, float value = 0.0f)
        : GUI3DEvent(target, EventName), Value(value) {}

    float Value = 0.0f;
};

struct GUI3DOnTabChangeEvent : GUI3DEvent {
    static constexpr std::string_view EventName = "GUI3DOnTabChangeEvent";
    GUI3DOnTabChangeEvent() : GUI3DEvent(nullptr, EventName) {}
    explicit GUI3DOnTabChangeEvent(Component* target) : GUI3DEvent(target, EventName) {}

    bool Active = false;
};

struct GUI3DOnTabControlChangeEvent : GUI3DEvent {
    static constexpr std::string_view EventName = "GUI3DOnTabControlChangeEvent";
    GUI3DOnTabControlChangeEvent() : GUI3DEvent(nullptr, EventName) {}
    explicit GUI3DOnTabControlChangeEvent(Component* target) : GUI3DEvent(target, EventName) {}

    Ref<GUI3DTab> ActiveTab;
};

struct GUI3DOnPageChange : GUI3DEvent {
    static constexpr std::string_view EventName = "GUI3DOnPageChange";
    GUI3DOnPageChange() : GUI3DEvent(nullptr, EventName) {}
    explicit GUI3DOnPageChange(Component* target) : GUI3DEvent(target, EventName) {}

    int PageNum = 0;
    Ref<GUI3DObject> Page;
};

/// Declared for closing popups with a result; popups pass their result through their close callbacks instead.
struct GUI3DOnClosePopup : GUI3DEvent {
    static constexpr std::string_view EventName = "GUI3DOnClosePopup";
    GUI3DOnClosePopup() : GUI3DEvent(nullptr, EventName) {}
    explicit GUI3DOnClosePopup(bool result) : GUI3DEvent(nullptr, EventName), Result(result) {}
    GUI3DOnClosePopup(Component* target, bool result) : GUI3DEvent(target, EventName), Result(result) {}

    bool Result = false;
};

}  // namespace vallundo
