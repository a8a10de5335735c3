#pragma once

#include <memory>
#include <vector>

#include "core/singleton.h"
#include "engine/math/color.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_popup.h"

namespace vallundo {

class GUI3D;
class GUI3DInteractiveObject;
class GUI3DFrame;
class GUI3DTransition;
class IGUI3DInteractiveObject;

/// Works the shown screens and the popup screen without the pointer: the pad's stick and cross, the arrow keys or the
/// input axes move a selection between the selectable controls, the selected control glows, and the confirm input
/// presses, releases and clicks it as a touch would. It sits on the GUI manager's object and rebuilds its graph of
/// neighbours whenever the set of shown controls may have changed.
class GUI3DPadController final : public ComponentSingletonGUI3D<GUI3DPadController> {
public:
    using OnPadRefreshed = Handler<>;

    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    /// A node of the graph: a control and its screen, with its neighbours.
    struct InteractiveObj {
        IGUI3DInteractiveObject* Obj = nullptr;
        Ref<Component> ObjRef;  ///< The same control, to tell whether it still lives.
        Ref<vallundo::GUI3D> Gui;
        InteractiveObj* Up = nullptr;
        InteractiveObj* Down = nullptr;
        InteractiveObj* Left = nullptr;
        InteractiveObj* Right = nullptr;
    };

    static constexpr float OffsetX = 100.0f;  ///< Column tolerance of the vertical order, in layout units.
    static constexpr float OffsetY = 50.0f;   ///< Row tolerance of the horizontal order.
    static constexpr float COOL_DOWN = 0.5f;  ///< Seconds between moves of a held stick.
    static constexpr float DEAD_ZONE = 0.2f;  ///< Length of the two axes below which the stick counts as released.

    /// At the edges of a layout the selection stays: Left and Right keep to the control's row, and Up and Down leave
    /// its column only for a control above or below it. Unset, a move at an edge wraps on in reading order, into the
    /// next row or the next column, which in a layout of rows and columns lands where no one looks. A control that
    /// no move would reach, such as a page arrow between two rows of tiles, is taken by a held move toward it.
    bool HoldAtEdges = false;

    /// After a rebuild that a closed popup or the end of a screen's starting animations caused.
    HandlerList<> OnPadRefreshedEvent;
    /// After the rebuild for a popup that has just shown.
    HandlerList<> OnPadRefreshedPopupEvent;

    /// The confirm input went down in this frame: the pad's south button, Return, keypad Enter, or a typed newline.
    static bool CheckPadFire();

    /// Puts the glow and the confirm on the control; the next move starts from the node that was current.
    void ForceSelect(GUI3DInteractiveObject& control);
    /// Whether the player has moved the selection at least once in this scene.
    bool HasMovedStick() const { return movedStick; }
    /// Puts the keys on the control of that object, as a click on it does: the ring, Return and the next move all go
    /// from it. The pointer and the keys work the same screens, and after a click Return must not press a control that
    /// the pointer has left behind.
    void MoveTo(const Component& control);
    void Describe(Fields& fields) override;
    /// Rebuilds the graph.
    void Refresh();
    void Select(IGUI3DInteractiveObject& control);
    void Unselect(IGUI3DInteractiveObject& control);
    void Move(Direction direction);
    /// While held, Left and Right leave the selection where it is, and Up and Down still move it: a screen that tells
    /// the player to press them for something else keeps them from carrying the keys to another of its controls.
    void HoldSideways(bool held) { sidewaysHeld = held; }
    void Glow();
    void SetButtonColor(Color additive, Color tint);

    GUI3DInteractiveObject* SelectedObject() const { return selectedObj.Get(); }
    /// The control of the current node, or null.
    IGUI3DInteractiveObject* CurrentControl() const;
    /// The control that the ring stands around, or null while it is hidden.
    const Component* RingedControl() const;
    int NodeCount() const { return static_cast<int>(objects.size()); }
    /// The nodes in horizontal order.
    const std::vector<InteractiveObj*>& Nodes() const { return objects; }
    const std::vector<InteractiveObj*>& NodesSortedY() const { return objectsSortedY; }

private:
    void Initialize() override;
    void OnFirstFrame() override;
    void Tick() override;

    void Watch(vallundo::GUI3D& gui);
    void AwaitStartingTransitions(vallundo::GUI3D& gui);
    void OnScreenActivated(const GUI3DEvent& event);
    void OnScreenDeactivated(const GUI3DEvent& event);
    void OnScreenRefreshed(vallundo::GUI3D& gui);
    void OnStartingTransitionEnd(const GUI3DOnTransitionEndEvent& event);
    void OnPopupShown();
    void OnPopupClosed(GUI3DPopupResult result);
    void ReadStick();
    void Confirm();
    /// The control that the ring marks: the glowing one, or a slider that the keys are on.
    IGUI3DInteractiveObject* FocusedControl() const;
    /// Puts the ring around the selected control, sized to it, or hides it when there is none.
    void PlaceFocusRing();
    void FollowSelection();
    /// A control that hid or stopped taking input gives the keys to the nearest control of its screen that takes
    /// them, or else to where a fresh start would put them.
    void LeaveSwitchedOffControl();
    /// Where the keys start on a fresh graph: the control that asks for them, or else the first of the reading order.
    InteractiveObj* StartNode() const;
    /// Marks a screen that leaves the view: the next rebuild keeps neither the selection nor the keys on it.
    void LetGoOf(const Component& gui);
    /// Whether the control stood on a screen that has left the view since the last rebuild.
    bool LeftView(const IGUI3DInteractiveObject* control) const;
    /// The nearest node of the same screen that takes input, or null.
    InteractiveObj* NearestEnabled(const InteractiveObj& from) const;
    /// The node of a control that the keys were on when its screen stopped taking input, once it takes input again
    /// without having left the view; it is forgotten.
    InteractiveObj* TakeLeftControl();
    void ForgetScreensOutOfView();
    /// The link in that direction.
    static InteractiveObj* Link(const InteractiveObj& node, Direction direction);
    /// Relative to its screen, so that screens far apart lie over one another.
    static Vec3 RelativePosition(const InteractiveObj& node);
    static bool IsEnabled(const InteractiveObj& node);
    /// Where its screen's camera shows it, inside the picture.
    static bool InView(const InteractiveObj& node);
    /// Whether the move leaves the first node's row sideways, or its column up or down toward a control that is not
    /// above or below it.
    static bool CrossesEdge(const InteractiveObj& from, const InteractiveObj& to, Direction direction);
    /// Where one move from `start` lands; `held` when an edge holds it there.
    InteractiveObj* Step(InteractiveObj& start, Direction direction, bool& held) const;
    /// Where a move held at an edge goes instead of staying: the nearest control on that side that no move of the
    /// keys could otherwise reach, such as a page arrow beside a grid of tiles; `from` when there is none.
    InteractiveObj* NearestOutOfReach(InteractiveObj& from, Direction direction) const;
    /// Gone, or switched off since the graph was built.
    static bool IsSwitchedOff(const InteractiveObj& node);

    std::vector<std::unique_ptr<InteractiveObj>> nodes;  ///< Owns the graph's nodes.
    std::vector<InteractiveObj*> objects;
    std::vector<InteractiveObj*> objectsSortedY;
    InteractiveObj* CurrentNode = nullptr;
    InteractiveObj* LastNode = nullptr;
    std::vector<Ref<vallundo::GUI3D>> activeGuis;
    std::vector<Ref<GUI3DTransition>> startingTransitions;  ///< Of shown screens, whose ends are awaited.
    float lastTimer = 0.0f;
    Ref<GUI3DInteractiveObject> selectedObj;
    bool glowing = false;
    Color sourceColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color destColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color sourceTintColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color destTintColor{0.0f, 0.0f, 0.0f, 0.0f};
    float currentGlowTimer = 0.0f;
    bool lastDuplicateState = false;
    bool buttonDown = false;
    Ref<GUI3DInteractiveObject> pressedObj;  ///< What the confirm pressed, which gets its release and click.
    int transCount = 0;
    bool movedStick = false;
    bool expectingPopup = false;
    bool previouslyDisabled = false;
    bool refreshDue = false;
    bool sidewaysHeld = false;
    /// A lean held as a screen comes, as a steering key held through the pause, moves nothing until it is let go.
    bool leanCarried = false;
    std::vector<Ref<Component>> screensOutOfView;
    /// A control that the keys were on when its screen stopped taking input.
    struct LeftControl {
        Ref<vallundo::GUI3D> Gui;
        Ref<Component> Control;
    };
    std::vector<LeftControl> leftControls;
    Ref<GUI3DFrame> focusRing;
    Vec3 ringFitted;       ///< The control's size that the ring was last fitted to.
    Vec3 ringFittedScale;  ///< And its scale then.
};

}  // namespace vallundo
