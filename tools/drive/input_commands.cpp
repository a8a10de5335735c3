// The commands that work the devices. Places are fractions of the screen, from its bottom left.

#include "drive/commands.h"
#include "drive/driver.h"
#include "drive/on_screen.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/input/raw_input.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/world.h"

namespace vallundo {

// Gives the pixel where the node's own position lands, not the middle of its picture, and nothing
// when no camera sees it. PlaceOnScreen turns that empty result into an error.
std::optional<Vec2> ShownAt(const SceneObject& node) {
    std::optional<Vec2> place;
    for (const Camera* camera : FindComponents<Camera>()) {
        const Vec3 point = camera->WorldToScreenPoint(node.GetTransform().Position());
        const bool sees = camera->IsActiveAndEnabled() && MaskHas(camera->CullingMask, node.Layer());
        // A point behind a camera can still project to a place inside its rectangle, so the depth
        // is tested as well.
        if (sees && point.z >= 0.0f && camera->PixelRect().Contains(point)) {
            // The loop goes on after a hit, so a later camera in the search order overwrites an
            // earlier one.
            place = point;
        }
    }
    return place;
}

namespace {

/// Long enough for a physics step to fall inside it.
constexpr int TAP_FRAMES = 3;

using Press = std::function<void(bool down)>;

// A tap that succeeds takes four frames: three with the press held and one after the release, in
// which the game can notice it.
Status Tap(Driver& driver, const Press& press) {
    press(true);
    const Status status = driver.RunFrames(TAP_FRAMES);
    // Released before the status is looked at, so that a failed frame does not leave the button,
    // key or finger held down.
    press(false);
    return status ? driver.RunFrames(1) : status;
}

// Only "tap" runs frames. "down" and "up" just set the device and return, so several of them in a
// row take effect together in the next frame that some other command runs.
Action Work(const std::string& how, Press press) {
    return [how, press](Driver& driver) {
        if (how == "tap") {
            return Tap(driver, press);
        }
        press(how == "down");
        return Status();
    };
}

std::string TakeHow(Arguments& arguments) {
    return arguments.OneOf({"down", "up", "tap"});
}

// Also reads the stick's lean and the mouse's step, so negative numbers are let through and no
// range is checked.
Vec2 TakePlace(Arguments& arguments) {
    const float x = arguments.Number();
    return {x, arguments.Number()};
}

// Scales fractions to pixels of the picture first: (0.5, 0.25) on an 800 by 600 screen is (400,
// 150), which ToWindow then converts. The screen's size is read at the call, so actions call this
// when they run, not when they are parsed.
Vec2 InWindow(Vec2 place) {
    return RawInput::ToWindow(place * Vec2(Screen::Width(), Screen::Height()));
}

void PressMouse(bool down) {
    RawInput::SetMouseButton(MouseButton::Left, down);
}

Action ParseKey(Arguments& arguments) {
    const std::string name = arguments.Word();
    const std::optional<Key> key = RawInput::KeyNamed(name);
    if (!key) {
        arguments.Reject(Fail("there is no key '{}'", name));
    }
    return Work(TakeHow(arguments), [key](bool down) { RawInput::SetKey(*key, down); });
}

Action ParsePad(Arguments& arguments) {
    const std::string name = arguments.Word();
    if (name == "stick") {
        // Runs no frame and does not centre the stick afterwards; a script does that with "stick 0
        // 0".
        return [lean = TakePlace(arguments)](Driver&) {
            RawInput::SetPadConnected(true);
            RawInput::SetStick(Axis::Horizontal, lean.x);
            RawInput::SetStick(Axis::Vertical, lean.y);
            return Status();
        };
    }
    const std::optional<PadButton> button = ParseEnum<PadButton>(name);
    if (!button) {
        arguments.Reject(Fail("there is no pad button '{}'", name));
    }
    return Work(TakeHow(arguments), [button](bool down) {
        RawInput::SetPadConnected(true);
        RawInput::SetPadButton(*button, down);
    });
}

Action ParseTouch(Arguments& arguments) {
    const int finger = arguments.Integer();
    const std::string how = TakeHow(arguments);
    // "up" has no place in the script, so none is read; the empty one is never used, as lifting
    // needs only the finger.
    const Vec2 place = how == "up" ? Vec2() : TakePlace(arguments);
    return Work(how, [finger, place](bool down) {
        down ? RawInput::SetFinger(finger, InWindow(place)) : RawInput::LiftFinger(finger);
    });
}

Action ParseTilt(Arguments& arguments) {
    return [x = Clamp(arguments.Number(), -1.0f, 1.0f)](Driver&) {
        // Keeps the vector at length 1: a tilt of 0.6 gives (0.6, -0.8, 0). The clamp above keeps
        // the root's argument from going negative, which would give NaN.
        RawInput::SetAcceleration({x, -std::sqrt(1.0f - x * x), 0.0f});
        return Status();
    };
}

Action ParseMouse(Arguments& arguments) {
    const std::string how = arguments.OneOf({"move", "by", "down", "up", "tap"});
    if (how == "by") {
        return [step = TakePlace(arguments)](Driver& driver) {
            // Turns the pointer's present pixels back into fractions before adding the step: from
            // 500 on a screen 1000 wide, a step of 0.1 leads to 0.6, or pixel 600.
            RawInput::MoveMouse(InWindow(Input::MousePosition() / Vec2(Screen::Width(), Screen::Height()) + step));
            return driver.RunFrames(1);
        };
    }
    if (how != "move") {
        return Work(how, PressMouse);
    }
    return [place = TakePlace(arguments)](Driver& driver) {
        RawInput::MoveMouse(InWindow(place));
        return driver.RunFrames(1);
    };
}

/// As a player's drag of the window's border: the picture keeps its size until the next scene, shown scaled.
Action ParseResize(Arguments& arguments) {
    const std::string text = arguments.Word();
    const std::vector<std::string_view> sides = Split(text, 'x');
    const int width = ParseInt(sides.front()).value_or(0);
    const int height = ParseInt(sides.back()).value_or(0);
    // The count matters because "1024" alone is both front and back and would pass as 1024 by
    // 1024. Sides that are no numbers have become 0 and fail here too.
    if (sides.size() != 2 || width <= 0 || height <= 0) {
        arguments.Reject(Fail("'{}' is no size such as 1024x768", text));
    }
    return [width, height](Driver& driver) {
        Screen::SetWindowSize(width, height);
        return driver.RunFrames(1);
    };
}

/// The first active object of that name, or the one at that path below an active object: "Shop/**/Buy".
SceneObject* FindNode(std::string_view path) {
    const std::size_t slash = std::min(path.find('/'), path.size());
    SceneObject* node = ObjectReader::Follow(FindObject(path.substr(0, slash)), path.substr(slash));
    return node != nullptr && node->ActiveInHierarchy() ? node : nullptr;
}

/// Where the last camera that sees the node shows it.
Result<Vec2> PlaceOnScreen(std::string_view path) {
    const SceneObject* node = FindNode(path);
    if (node == nullptr) {
        return Fail("there is no active node '{}'", path);
    }
    const std::optional<Vec2> place = ShownAt(*node);
    if (!place) {
        return Fail("no camera shows '{}'", node->Path());
    }
    return *place;
}

Status Hover(Driver& driver, std::string_view path) {
    const Result<Vec2> place = PlaceOnScreen(path);
    if (!place) {
        return place.Error();
    }
    // The place is already in pixels, so it goes straight to ToWindow; InWindow would multiply it
    // by the screen's size again.
    RawInput::MoveMouse(RawInput::ToWindow(*place));
    return driver.RunFrames(1);
}

Action ParseHover(Arguments& arguments) {
    return [path = arguments.Word()](Driver& driver) { return Hover(driver, path); };
}

Action ParseClick(Arguments& arguments) {
    return [path = arguments.Word()](Driver& driver) {
        // Hovering first gives the game a frame with the pointer on the node before the press, and
        // a node that cannot be found or seen ends the click here.
        if (Status status = Hover(driver, path); !status) {
            return status;
        }
        if (Application::CurrentPlatform() != Platform::Android) {
            return Tap(driver, PressMouse);
        }
        // On Android the click is a touch by finger 0 where Hover left the pointer. The place is
        // fixed before the tap, so the finger does not follow a node that moves meanwhile.
        const Vec2 place = RawInput::ToWindow(Input::MousePosition());
        return Tap(driver, [place](bool down) { down ? RawInput::SetFinger(0, place) : RawInput::LiftFinger(0); });
    };
}

Action ParseFocus(Arguments& arguments) {
    return [on = arguments.Switch()](Driver& driver) {
        driver.GetEngine().SetFocused(on);
        return driver.RunFrames(1);
    };
}

// Initialising this constant is what registers the commands. The help text puts a space between
// name and usage unless the usage starts with a colon.
const bool COMMANDS_ADDED = AddCommands({
    {"key", "NAME down|up|tap", ParseKey},
    {"pad", "south|east|west|north|start down|up|tap, or: stick X Y", ParsePad},
    {"touch", "FINGER down|tap X Y, or: FINGER up (X and Y in 0..1, from the bottom left)", ParseTouch},
    {"tilt", "X: -1 to 1", ParseTilt},
    {"mouse", "down|up|tap, or: move X Y, or: by DX DY (in 0..1 of the picture)", ParseMouse},
    {"resize", "WxH: the window takes that size, as a drag of its border does", ParseResize},
    {"hover", "NODE: put the pointer on it; a name, or a path such as Shop/**/Buy", ParseHover},
    {"click", "NODE: press and release the pointer on it", ParseClick},
    {"focus", "on|off: the window gains or loses the focus", ParseFocus},
});

}  // namespace
}  // namespace vallundo
