#include "gui3d/gui3d_pad_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_slider.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_frame.h"
#include "gui3d/gui3d_interactive_object.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3DPadController);

namespace {

constexpr Color NO_ADDITIVE{0.0f, 0.0f, 0.0f, 1.0f};

bool SameColor(Color a, Color b) {
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}

int SignOf(float value) {
    return value < 0.0f ? -1 : value > 0.0f ? 1 : 0;
}

/// Stable, and needs only that the order answers for neighbours: the tolerances make it intransitive.
template <class Compare>
void InsertionSort(std::vector<GUI3DPadController::InteractiveObj*>& list, Compare compare) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        GUI3DPadController::InteractiveObj* moving = list[i];
        std::size_t j = i;
        while (j > 0 && compare(*moving, *list[j - 1]) < 0) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = moving;
    }
}

/// Whether g2 at p2 makes a better neighbour of g1 at p1 than the present link at present. A link that wrapped
/// round the list loses to any candidate on the right side.
bool IsNearer(Vec3 p1, Vec3 p2, Vec3 present, float candidateWidth, bool wrapped) {
    if (!wrapped && Distance(p1, p2) >= Distance(p1, present)) {
        return false;
    }
    const float dx = std::abs(p1.x - p2.x);
    return dx <= std::abs(p1.x - present.x) || candidateWidth >= dx || wrapped;
}

}  // namespace

void GUI3DPadController::Describe(Fields& fields) {
    ComponentSingletonGUI3D<GUI3DPadController>::Describe(fields);
    fields.Add("HoldAtEdges", HoldAtEdges);
}

bool GUI3DPadController::CheckPadFire() {
    return Input::WasPressed(PadButton::South) || Input::WasPressed(Key::Return) ||
           Input::WasPressed(Key::KeypadEnter) || Input::TypedText().find('\n') != std::string_view::npos;
}

Vec3 GUI3DPadController::RelativePosition(const InteractiveObj& node) {
    const Vec3 screen = node.Gui ? node.Gui->GetTransform().Position() : Vec3();
    return node.Obj->RealPosition() - screen;
}

bool GUI3DPadController::IsEnabled(const InteractiveObj& node) {
    return node.ObjRef && node.Obj->IsEnabled();
}

bool GUI3DPadController::InView(const InteractiveObj& node) {
    if (!node.Gui || !node.ObjRef) {
        return true;
    }
    const Camera* camera =
        node.Gui->MainCamera ? node.Gui->MainCamera.Get() : node.Gui->GetComponentInChildren<Camera>();
    if (camera == nullptr) {
        return true;
    }
    const Vec3 point = camera->WorldToScreenPoint(node.ObjRef->GetTransform().Position());
    return camera->PixelRect().Contains(Vec2(point));
}

bool GUI3DPadController::IsSwitchedOff(const InteractiveObj& node) {
    return !node.ObjRef || !node.ObjRef->Object().ActiveInHierarchy();
}

IGUI3DInteractiveObject* GUI3DPadController::CurrentControl() const {
    return CurrentNode != nullptr && CurrentNode->ObjRef ? CurrentNode->Obj : nullptr;
}

const Component* GUI3DPadController::RingedControl() const {
    if (!focusRing || !focusRing->Object().ActiveInHierarchy()) {
        return nullptr;
    }
    return focusRing->GetTransform().Parent();
}

void GUI3DPadController::Initialize() {
    for (vallundo::GUI3D* gui : GetComponentsInChildren<vallundo::GUI3D>(Search::IncludeInactive)) {
        Watch(*gui);
    }
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups != nullptr) {
        activeGuis.emplace_back(popups);
    }
    Refresh();
    if (popups != nullptr) {
        popups->OnShowPopup.Add({this, &GUI3DPadController::OnPopupShown});
    }
}

void GUI3DPadController::Watch(vallundo::GUI3D& gui) {
    gui.AddListener({this, &GUI3DPadController::OnScreenActivated}, GUI3DOnActivate::EventName);
    gui.AddListener({this, &GUI3DPadController::OnScreenDeactivated}, GUI3DOnDeactivate::EventName);
    gui.OnRefreshEvent.Add({this, &GUI3DPadController::OnScreenRefreshed});
}

void GUI3DPadController::OnFirstFrame() {
    // The screen shown at the start may have come up before this listened, and the popup screen switches its popups
    // off in its own first frame: the graph is built again once every first frame has run.
    refreshDue = true;
    for (vallundo::GUI3D* gui : GetComponentsInChildren<vallundo::GUI3D>(Search::ActiveOnly)) {
        const bool listed = std::any_of(activeGuis.begin(), activeGuis.end(),
                                        [gui](const Ref<vallundo::GUI3D>& known) { return known.Get() == gui; });
        if (!listed && !gui->IsPopupScreen() && gui->CheckEvents) {
            activeGuis.emplace_back(gui);
        }
    }
}

void GUI3DPadController::OnScreenActivated(const GUI3DEvent& event) {
    auto* gui = dynamic_cast<vallundo::GUI3D*>(event.Target.Get());
    if (gui == nullptr) {
        return;
    }
    const bool listed = std::any_of(activeGuis.begin(), activeGuis.end(),
                                    [gui](const Ref<vallundo::GUI3D>& known) { return known.Get() == gui; });
    if (!listed) {
        activeGuis.emplace_back(gui);
    }
    // A screen may say it is active before its object goes on, and again once it is shown: each time the graph waits
    // for the animations that then run.
    AwaitStartingTransitions(*gui);
}

void GUI3DPadController::AwaitStartingTransitions(vallundo::GUI3D& gui) {
    transCount = 0;
    leanCarried = true;
    for (const Ref<GUI3DTransition>& old : startingTransitions) {
        if (old) {
            old->TransitionEndEvent.Remove({this, &GUI3DPadController::OnStartingTransitionEnd});
        }
    }
    startingTransitions.clear();
    // Only the animations that are playing, or wait to, will end. Waiting for one that does not run, such as one on a
    // switched-off object, would never build the graph; and a screen with none to wait for would keep its controls
    // out of it until something else rebuilt it, out of reach of the keys that work the menus. So those that will
    // run are awaited, and with none the graph is built at once.
    for (GUI3DTransition* transition : gui.GetComponentsInChildren<GUI3DTransition>(Search::IncludeInactive)) {
        const bool willRun = transition->TransitionEnabled && transition->StartOnActivate &&
                             transition->Object().ActiveInHierarchy() &&
                             (transition->IsMoving() || transition->IsStartPending());
        if (willRun) {
            transition->TransitionEndEvent.Add({this, &GUI3DPadController::OnStartingTransitionEnd});
            startingTransitions.emplace_back(transition);
            ++transCount;
        }
    }
    if (transCount == 0) {
        Refresh();
        if (!expectingPopup) {
            OnPadRefreshedEvent.Raise();
        }
    }
}

void GUI3DPadController::OnStartingTransitionEnd(const GUI3DOnTransitionEndEvent& event) {
    if (auto* transition = dynamic_cast<GUI3DTransition*>(event.Target.Get())) {
        transition->TransitionEndEvent.Remove({this, &GUI3DPadController::OnStartingTransitionEnd});
    }
    const int before = transCount;
    transCount = std::max(0, transCount - 1);
    if (before <= 1) {
        Refresh();
        if (!expectingPopup) {
            OnPadRefreshedEvent.Raise();
        }
    }
}

void GUI3DPadController::OnScreenDeactivated(const GUI3DEvent& event) {
    const Component* gui = event.Target.Get();
    std::erase_if(activeGuis, [gui](const Ref<vallundo::GUI3D>& known) { return known.Get() == gui; });
    // The keys go back to this control when its screen takes input again, as to the button that opened a popup. A
    // screen that leaves the view forgets it here, as the keys may be switched off until it comes back, and then starts
    // afresh on its main control: the pause menu on Resume, wherever the keys were when it last closed.
    std::erase_if(leftControls, [gui](const LeftControl& left) { return !left.Gui || left.Gui.Get() == gui; });
    const auto* screen = dynamic_cast<const vallundo::GUI3D*>(gui);
    if (screen != nullptr && screen->IsHiding()) {
        LetGoOf(*gui);
    } else if (CurrentNode != nullptr && CurrentNode->Gui.Get() == gui && CurrentNode->ObjRef &&
               !LeftView(CurrentNode->Obj)) {
        leftControls.push_back({CurrentNode->Gui, CurrentNode->ObjRef});
    }
}

void GUI3DPadController::LetGoOf(const Component& gui) {
    // The keys may be switched off until the screen comes back, with no rebuild in between; the one that brings it
    // back drops what was left on it.
    screensOutOfView.emplace_back(const_cast<Component*>(&gui));
}

bool GUI3DPadController::LeftView(const IGUI3DInteractiveObject* control) const {
    const auto onScreenOutOfView = [this](const InteractiveObj* node) {
        return std::ranges::any_of(screensOutOfView,
                                   [node](const Ref<Component>& screen) { return screen.Get() == node->Gui.Get(); });
    };
    return control != nullptr && std::ranges::any_of(objects, [&](const InteractiveObj* node) {
               return node->Obj == control && onScreenOutOfView(node);
           });
}

void GUI3DPadController::ForgetScreensOutOfView() {
    // A screen that comes back into view starts afresh, on its main control; one that only takes input again, as when
    // a popup over it closes, keeps the keys where they were.
    std::erase_if(leftControls,
                  [](const LeftControl& left) { return !left.Gui || !left.Gui->Object().ActiveInHierarchy(); });
}

GUI3DPadController::InteractiveObj* GUI3DPadController::TakeLeftControl() {
    for (auto left = leftControls.begin(); left != leftControls.end(); ++left) {
        const auto found = std::ranges::find_if(objects, [&left](const InteractiveObj* node) {
            return node->ObjRef.Get() == left->Control.Get() && IsEnabled(*node);
        });
        if (found != objects.end()) {
            leftControls.erase(left);
            return *found;
        }
    }
    return nullptr;
}

void GUI3DPadController::OnScreenRefreshed(vallundo::GUI3D& /*gui*/) {
    Refresh();
}

void GUI3DPadController::OnPopupShown() {
    if (GUI3DInteractiveObject* selected = selectedObj.Get()) {
        Unselect(*selected);
    }
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups != nullptr) {
        popups->AddClosePopUpCallback({this, &GUI3DPadController::OnPopupClosed});
        if (GUI3DPopup* popup = popups->CurrentPopup()) {
            GUI3DButton* first = popup->OkButton      ? popup->OkButton.Get()
                                 : popup->CloseButton ? popup->CloseButton.Get()
                                                      : popup->CancelButton.Get();
            if (first != nullptr) {
                Select(*first);
            }
        }
    }
    expectingPopup = true;
    Refresh();
    if (!Enabled()) {
        previouslyDisabled = true;
        SetEnabled(true);
    }
    OnPadRefreshedPopupEvent.Raise();
}

void GUI3DPadController::OnPopupClosed(GUI3DPopupResult /*result*/) {
    Refresh();
    OnPadRefreshedEvent.Raise();
    expectingPopup = false;
    if (previouslyDisabled) {
        SetEnabled(false);
    }
    previouslyDisabled = false;
}

void GUI3DPadController::ForceSelect(GUI3DInteractiveObject& control) {
    if (selectedObj.Get() == &control) {
        return;
    }
    if (GUI3DInteractiveObject* selected = selectedObj.Get()) {
        Unselect(*selected);
    }
    Select(control);
    Refresh();
}

void GUI3DPadController::MoveTo(const Component& control) {
    const auto clicked = std::ranges::find_if(objects, [&control](const InteractiveObj* node) {
        return node->ObjRef && &node->ObjRef->Object() == &control.Object() && IsEnabled(*node);
    });
    if (clicked == objects.end() || *clicked == CurrentNode) {
        return;
    }
    CurrentNode = *clicked;
    FollowSelection();
}

void GUI3DPadController::Refresh() {
    objectsSortedY.clear();
    buttonDown = false;
    const Ref<GUI3DInteractiveObject> remembered = selectedObj;
    if (LastNode != nullptr && LastNode->ObjRef) {
        Unselect(*LastNode->Obj);
    }
    if (CurrentNode != nullptr && CurrentNode->ObjRef) {
        Unselect(*CurrentNode->Obj);
    }
    selectedObj = LeftView(remembered.Get()) ? nullptr : remembered;
    const Component* previousCurrent =
        CurrentNode != nullptr && !LeftView(CurrentNode->Obj) ? CurrentNode->ObjRef.Get() : nullptr;
    CurrentNode = nullptr;
    LastNode = nullptr;
    objects.clear();
    nodes.clear();

    for (const Ref<vallundo::GUI3D>& gui : activeGuis) {
        if (!gui) {
            continue;
        }
        for (IGUI3DInteractiveObject* control : gui->GetInteractiveControls()) {
            // Buttons and their kin, and sliders, which are bars rather than buttons.
            auto* component = dynamic_cast<Component*>(control);
            const auto* interactive = dynamic_cast<const GUI3DInteractiveObject*>(control);
            const bool selectable =
                interactive != nullptr ? interactive->Selectable : dynamic_cast<GUI3DSlider*>(control) != nullptr;
            // Switched-off controls, of hidden screens and closed popups, stay out: a walk that meets only them would
            // end on one of them. Showing them rebuilds the graph.
            if (component == nullptr || !selectable || !component->Object().ActiveInHierarchy()) {
                continue;
            }
            auto node = std::make_unique<InteractiveObj>();
            node->Obj = control;
            node->ObjRef = component;
            node->Gui = gui;
            // The keys stay on their control, also while it takes no input: the per-frame step then hands them to its
            // nearest neighbour, as it does for a control that stops taking input between rebuilds.
            if (component == previousCurrent) {
                CurrentNode = node.get();
            }
            objects.push_back(node.get());
            objectsSortedY.push_back(node.get());
            nodes.push_back(std::move(node));
        }
    }
    std::erase_if(screensOutOfView,
                  [](const Ref<Component>& screen) { return !screen || screen->Object().ActiveInHierarchy(); });
    if (objects.empty()) {
        return;
    }

    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    InsertionSort(objects, [width](const InteractiveObj& first, const InteractiveObj& second) {
        const Vec3 p1 = RelativePosition(first);
        const Vec3 p2 = RelativePosition(second);
        const float dy = std::trunc(p2.y) - std::trunc(p1.y);
        float d = p1.x - p2.x;
        if (std::abs(dy) > OffsetY) {
            d += dy * width;
        }
        return SignOf(d);
    });
    InsertionSort(objectsSortedY, [height](const InteractiveObj& first, const InteractiveObj& second) {
        const Vec3 p1 = RelativePosition(first);
        const Vec3 p2 = RelativePosition(second);
        const float dx = std::trunc(p1.x) - std::trunc(p2.x);
        float d = p2.y - p1.y;
        if (std::abs(dx) > OffsetX) {
            d += dx * height;
        }
        return SignOf(d);
    });

    // A screen that a popup let go of puts the keys where they were; a fresh start goes to the control that asks for
    // it, or else to the first of the reading order.
    if (CurrentNode == nullptr) {
        CurrentNode = TakeLeftControl();
    }
    if (CurrentNode == nullptr) {
        CurrentNode = StartNode();
    }
    const std::size_t count = objects.size();
    for (std::size_t i = 0; i < count; ++i) {
        InteractiveObj* node = objects[i];
        if (count > 1) {
            node->Left = objects[(i + count - 1) % count];
            node->Right = objects[(i + 1) % count];
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        InteractiveObj* node = objectsSortedY[i];
        node->Down = objectsSortedY[(i + 1) % count];
        node->Up = objectsSortedY[(i + count - 1) % count];
    }

    // Below or above and nearer than the present link, which may have wrapped round.
    for (InteractiveObj* g1 : objects) {
        const Vec3 p1 = RelativePosition(*g1);
        for (InteractiveObj* g2 : objects) {
            if (g2 == g1) {
                continue;
            }
            const Vec3 p2 = RelativePosition(*g2);
            const float sizeX = g2->Obj->Size().x;
            if (g1->Down != nullptr && std::floor(p2.y) < std::floor(p1.y)) {
                const Vec3 pd = RelativePosition(*g1->Down);
                if (IsNearer(p1, p2, pd, sizeX, std::floor(p1.y - pd.y) <= 0.0f)) {
                    g1->Down = g2;
                }
            }
            if (g1->Up != nullptr && std::floor(p2.y) > std::floor(p1.y)) {
                const Vec3 pu = RelativePosition(*g1->Up);
                if (IsNearer(p1, p2, pu, sizeX, std::floor(p1.y - pu.y) >= 0.0f)) {
                    g1->Up = g2;
                }
            }
        }
    }

    // One that takes no input now keeps its place without the glow, and has it back at a rebuild once it takes input.
    // One of a screen left out of the graph, whose input is off behind the screen in front, keeps neither.
    const auto inGraph = [this](const GUI3DInteractiveObject* control) {
        return std::ranges::any_of(objects,
                                   [control](const InteractiveObj* node) { return node->ObjRef.Get() == control; });
    };
    if (GUI3DInteractiveObject* selected = selectedObj.Get();
        selected != nullptr && selected->IsEnabled() && inGraph(selected)) {
        Select(*selected);
        LastNode = CurrentNode;
    }
}

GUI3DPadController::InteractiveObj* GUI3DPadController::StartNode() const {
    const auto first = std::ranges::find_if(objects, [](const InteractiveObj* node) {
        const auto* interactive = dynamic_cast<const GUI3DInteractiveObject*>(node->ObjRef.Get());
        return interactive != nullptr && interactive->PadFirst && IsEnabled(*node);
    });
    if (first != objects.end()) {
        return *first;
    }
    const auto enabled = std::ranges::find_if(objects, [](const InteractiveObj* node) { return IsEnabled(*node); });
    return enabled != objects.end() ? *enabled : nullptr;
}

GUI3DPadController::InteractiveObj* GUI3DPadController::NearestEnabled(const InteractiveObj& from) const {
    if (!from.ObjRef) {
        return nullptr;
    }
    const Vec3 place = RelativePosition(from);
    InteractiveObj* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (InteractiveObj* node : objects) {
        if (node == &from || node->Gui.Get() != from.Gui.Get() || !IsEnabled(*node)) {
            continue;
        }
        const float distance = Distance(place, RelativePosition(*node));
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = node;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void GUI3DPadController::LeaveSwitchedOffControl() {
    // Hiding a control, as a page arrow does on the last page, rebuilds nothing: the ring would stay round the empty
    // place, where Return does nothing. The graph keeps the node, which the moves skip, and takes it back once shown.
    if (IsSwitchedOff(*CurrentNode)) {
        // A list's tile given back to its pool, or a control switched off with its panel: the graph is built again,
        // on what took its place or else on the screen's main control.
        Refresh();
        return;
    }
    if (!IsEnabled(*CurrentNode)) {
        InteractiveObj* heir = NearestEnabled(*CurrentNode);
        if (heir == nullptr) {
            heir = StartNode();
        }
        if (heir != nullptr) {
            CurrentNode = heir;
        }
        return;
    }
    // A control that a screen put the glow on, away from the node, gives it back to the node once it takes no input:
    // Return would do nothing there, and the ring shows round no control that takes none. One that a rebuild kept
    // without its glow is unselected already.
    GUI3DInteractiveObject* selected = selectedObj.Get();
    if (selected != nullptr && !selected->IsEnabled()) {
        if (glowing) {
            Unselect(*selected);
        }
        selectedObj = nullptr;
        glowing = false;
        LastNode = nullptr;
    }
}

bool GUI3DPadController::CrossesEdge(const InteractiveObj& from, const InteractiveObj& to, Direction direction) {
    const Vec3 start = RelativePosition(from);
    const Vec3 end = RelativePosition(to);
    const bool sameRow = std::abs(std::trunc(end.y) - std::trunc(start.y)) <= OffsetY;
    const bool sameColumn = std::abs(std::trunc(end.x) - std::trunc(start.x)) <= OffsetX;
    switch (direction) {
        case Direction::Left:
        case Direction::Right:
            return !sameRow;
        // A wrap from one end of a column to its other end stays; one into another column does not.
        case Direction::Up:
            return end.y <= start.y && !sameColumn;
        case Direction::Down:
            return end.y >= start.y && !sameColumn;
    }
    return false;
}

GUI3DPadController::InteractiveObj* GUI3DPadController::Link(const InteractiveObj& node, Direction direction) {
    switch (direction) {
        case Direction::Left:
            return node.Left;
        case Direction::Right:
            return node.Right;
        case Direction::Up:
            return node.Up;
        case Direction::Down:
            return node.Down;
    }
    return nullptr;
}

void GUI3DPadController::Move(Direction direction) {
    if (CurrentNode == nullptr) {
        return;
    }
    // A link to a control switched off since the graph was built, such as a list's tile given back to its pool,
    // would lead past the control that took its place: the graph is built again first.
    if (const InteractiveObj* next = Link(*CurrentNode, direction); next != nullptr && IsSwitchedOff(*next)) {
        Refresh();
    }
    if (CurrentNode == nullptr) {
        return;
    }
    bool held = false;
    CurrentNode = Step(*CurrentNode, direction, held);
    if (held) {
        CurrentNode = NearestOutOfReach(*CurrentNode, direction);
    }
}

GUI3DPadController::InteractiveObj* GUI3DPadController::Step(InteractiveObj& start, Direction direction,
                                                             bool& held) const {
    constexpr int MOST_STEPS = 101;
    InteractiveObj* current = &start;
    for (int step = 0; step < MOST_STEPS; ++step) {
        InteractiveObj* next = Link(*current, direction);
        if (next == nullptr) {
            break;
        }
        current = next;
        if (next == &start) {
            return current;
        }
        // One that takes no keys is passed over, wherever it stands: it neither takes the move nor holds it. So is one
        // off the screen, on a panel folded or slid away, where the ring would follow it out of sight.
        if (!IsEnabled(*next) || !InView(*next)) {
            continue;
        }
        // Judged where the controls stand now, as a screen may have slid since the graph was built.
        if (HoldAtEdges && CrossesEdge(start, *next, direction)) {
            held = true;
            return &start;
        }
        return current;
    }
    // Only controls that the keys cannot reach lay that way.
    return IsEnabled(*current) && InView(*current) ? current : &start;
}

GUI3DPadController::InteractiveObj* GUI3DPadController::NearestOutOfReach(InteractiveObj& from,
                                                                          Direction direction) const {
    // Off the rows and columns, no farther than this across the move, a control still counts as beside it.
    constexpr float REACH = 300.0f;
    constexpr std::array<Direction, 4> MOVES{Direction::Left, Direction::Right, Direction::Up, Direction::Down};
    std::set<const InteractiveObj*> reached;
    for (InteractiveObj* node : objects) {
        if (!IsEnabled(*node)) {
            continue;
        }
        for (const Direction move : MOVES) {
            bool ignored = false;
            if (const InteractiveObj* landed = Step(*node, move, ignored); landed != node) {
                reached.insert(landed);
            }
        }
    }
    const Vec3 start = RelativePosition(from);
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    const float sign = direction == Direction::Right || direction == Direction::Up ? 1.0f : -1.0f;
    InteractiveObj* nearest = &from;
    float nearestDistance = 0.0f;
    for (InteractiveObj* node : objects) {
        if (node == &from || !IsEnabled(*node) || !InView(*node) || reached.contains(node)) {
            continue;
        }
        const Vec3 offset = RelativePosition(*node) - start;
        const float along = (sideways ? offset.x : offset.y) * sign;
        const float across = std::abs(sideways ? offset.y : offset.x);
        const float distance = Length(Vec2(offset.x, offset.y));
        if (along <= 0.0f || across > REACH || (nearest != &from && distance >= nearestDistance)) {
            continue;
        }
        nearest = node;
        nearestDistance = distance;
    }
    return nearest;
}

void GUI3DPadController::Select(IGUI3DInteractiveObject& control) {
    control.OnSelected();
    auto* interactive = dynamic_cast<GUI3DInteractiveObject*>(&control);
    if (interactive == nullptr || !interactive->Glow) {
        return;
    }
    selectedObj = interactive;
    if (interactive->GetRenderer() == nullptr) {
        return;
    }
    lastDuplicateState = interactive->DuplicateMaterial;
    interactive->DuplicateMaterial = true;
    interactive->RefreshMaterial(interactive->Skin, true);
    currentGlowTimer = interactive->GlowTimer;
    sourceColor = NO_ADDITIVE;
    sourceTintColor = Color::WHITE;
    destColor = interactive->GlowAdditiveColor;
    destTintColor = interactive->GlowTintColor;
    SetButtonColor(destColor, destTintColor);
    glowing = true;
}

void GUI3DPadController::Unselect(IGUI3DInteractiveObject& control) {
    control.OnUnselected();
    GUI3DInteractiveObject* selected = selectedObj.Get();
    if (selected == nullptr || selected->GetRenderer() == nullptr) {
        return;
    }
    glowing = false;
    selected->DuplicateMaterial = lastDuplicateState;
    selected->RefreshMaterial(selected->Skin, true);
    selectedObj = nullptr;
}

void GUI3DPadController::SetButtonColor(Color additive, Color tint) {
    GUI3DInteractiveObject* selected = selectedObj.Get();
    MeshRenderer* renderer = selected != nullptr ? selected->GetRenderer() : nullptr;
    if (renderer == nullptr) {
        return;
    }
    for (const std::shared_ptr<Material>& material : renderer->SharedMaterials()) {
        if (material) {
            material->SetColor("_Additive", additive);
            material->SetColor("_Color", tint);
        }
    }
}

void GUI3DPadController::Glow() {
    GUI3DInteractiveObject* selected = selectedObj.Get();
    if (!glowing || selected == nullptr) {
        return;
    }
    currentGlowTimer += GUI3DDeltaTime();
    if (currentGlowTimer >= selected->GlowTimer) {
        currentGlowTimer = 0.0f;
        SetButtonColor(destColor, destTintColor);
        if (SameColor(sourceColor, NO_ADDITIVE)) {
            sourceColor = selected->GlowAdditiveColor;
            destColor = NO_ADDITIVE;
        } else {
            sourceColor = NO_ADDITIVE;
            destColor = selected->GlowAdditiveColor;
        }
        if (SameColor(sourceTintColor, Color::WHITE)) {
            sourceTintColor = selected->GlowTintColor;
            destTintColor = Color::WHITE;
        } else {
            sourceTintColor = Color::WHITE;
            destTintColor = selected->GlowTintColor;
        }
        return;
    }
    const float t = selected->GlowTimer > 0.0f ? Clamp01(currentGlowTimer / selected->GlowTimer) : 1.0f;
    SetButtonColor(sourceColor + (destColor - sourceColor) * t,
                   sourceTintColor + (destTintColor - sourceTintColor) * t);
}

void GUI3DPadController::ReadStick() {
    const float h = Input::RawAxisValue(Axis::Horizontal);
    const float v = Input::RawAxisValue(Axis::Vertical);
    if (h == 0.0f && v == 0.0f) {
        lastTimer = 0.0f;
    }
    const float now = Time::RealTime();
    const bool mayMove = now - lastTimer >= COOL_DOWN;
    const float lean = std::sqrt(h * h + v * v);
    if (lean < DEAD_ZONE) {
        lastTimer = 0.0f;
        leanCarried = false;
    }
    const bool pushed = mayMove && lean >= DEAD_ZONE && !leanCarried;
    bool moved = false;
    // On a slider, left and right move its value instead of the selection.
    auto* slider = dynamic_cast<GUI3DSlider*>(CurrentControl());
    if (slider != nullptr && !slider->IsEnabled()) {
        slider = nullptr;
    }
    if (sidewaysHeld) {
        // Neither the arrows nor the stick's lean to a side.
    } else if (Input::WasPressed(Key::Left) || (pushed && h < 0.0f)) {
        if (slider != nullptr) {
            slider->Step(-slider->PadStep);
        } else {
            Move(Direction::Left);
        }
        moved = true;
    } else if (Input::WasPressed(Key::Right) || (pushed && h > 0.0f)) {
        if (slider != nullptr) {
            slider->Step(slider->PadStep);
        } else {
            Move(Direction::Right);
        }
        moved = true;
    }
    if (Input::WasPressed(Key::Down) || (pushed && v < 0.0f)) {
        Move(Direction::Down);
        moved = true;
    } else if (Input::WasPressed(Key::Up) || (pushed && v > 0.0f)) {
        Move(Direction::Up);
        moved = true;
    }
    if (moved) {
        lastTimer = now;
        movedStick = true;
    }
}

void GUI3DPadController::Confirm() {
    GUI3DInteractiveObject* selected = selectedObj.Get();
    if (selected == nullptr || !selected->IsEnabled()) {
        return;
    }
    if (CheckPadFire()) {
        selected->OnPress(Vec3());
        buttonDown = true;
        pressedObj = selected;
        return;
    }
    if (!buttonDown) {
        return;
    }
    buttonDown = false;
    // The release may open a popup that changes the selection; the click goes to what was pressed.
    const Ref<GUI3DInteractiveObject> pressed = pressedObj ? pressedObj : Ref<GUI3DInteractiveObject>(selected);
    pressedObj = nullptr;
    pressed->OnRelease();
    if (pressed) {
        pressed->OnClick(Vec3());
    }
}

void GUI3DPadController::FollowSelection() {
    if (CurrentNode == LastNode) {
        return;
    }
    if (LastNode != nullptr && LastNode->ObjRef) {
        Unselect(*LastNode->Obj);
    }
    if (CurrentNode != nullptr && CurrentNode->ObjRef) {
        Select(*CurrentNode->Obj);
    }
    LastNode = CurrentNode;
}

void GUI3DPadController::Tick() {
    ForgetScreensOutOfView();
    if (refreshDue) {
        refreshDue = false;
        Refresh();
    }
    if (CurrentNode == nullptr) {
        return;
    }
    ReadStick();
    if (GUI3DManager::ScreensAreChanging()) {
        // The glow may still stand on the screen that leaves: a confirm now would press one of its buttons, such as
        // the pause menu's Resume under a shop that slides in. A press begun before is dropped too. The moves, the
        // glow and the ring go on.
        buttonDown = false;
        pressedObj = nullptr;
    } else {
        Confirm();
    }
    // A confirm may have rebuilt the graph, or emptied it.
    if (CurrentNode == nullptr) {
        return;
    }
    LeaveSwitchedOffControl();
    FollowSelection();
    Glow();
    PlaceFocusRing();
}

IGUI3DInteractiveObject* GUI3DPadController::FocusedControl() const {
    if (glowing && selectedObj) {
        return selectedObj.Get();
    }
    // A slider takes the keys without the glow of a button, and shows it by its colour alone.
    IGUI3DInteractiveObject* current = CurrentControl();
    return dynamic_cast<GUI3DSlider*>(current) != nullptr ? current : nullptr;
}

void GUI3DPadController::PlaceFocusRing() {
    constexpr std::string_view RING_TEMPLATE = "GUI3D/Kit/FocusRing";
    constexpr float MARGIN = 14.0f;    ///< Layout units of ring outside the control, on each side.
    constexpr float IN_FRONT = -6.0f;  ///< Towards the camera from the control, over its label.
    IGUI3DInteractiveObject* selected = FocusedControl();
    auto* component = dynamic_cast<Component*>(selected);
    // Nor round one that takes no input, when no other control could take the keys from it.
    const bool shown = component != nullptr && selected->IsEnabled() && selected->IsVisible();
    if (!shown) {
        if (focusRing) {
            focusRing->Object().SetActive(false);
        }
        return;
    }
    if (!focusRing) {
        if (!Templates::Exists(RING_TEMPLATE)) {
            return;
        }
        focusRing = Instantiate(*Templates::Find(RING_TEMPLATE)).GetComponent<GUI3DFrame>();
        if (!focusRing) {
            return;
        }
    }
    Transform& ring = focusRing->GetTransform();
    if (ring.Parent() != &component->GetTransform()) {
        ring.SetParent(&component->GetTransform(), KeepPose::Local);
        ring.SetLocalRotation(Quat());
        // The control's panel tells the ring whether it is a popup's, whose material the dim behind it leaves alone.
        focusRing->SetPanel(selected->GetPanel());
        ringFitted = Vec3();
        ringFittedScale = Vec3();
    }
    ring.SetLocalPosition({0.0f, 0.0f, IN_FRONT});
    // The ring takes the control's own axes: its margin is set against the control's scale.
    const Vec3 size = selected->GetObjectSize();
    const Vec3 scale = component->GetTransform().LocalScale();
    // A control that pops in grows from nothing: the margin is fitted again as its scale changes.
    if ((size != ringFitted || scale != ringFittedScale) && scale.x != 0.0f && scale.y != 0.0f) {
        ringFitted = size;
        ringFittedScale = scale;
        focusRing->ObjectSize = {size.x + 2.0f * MARGIN / scale.x, size.y + 2.0f * MARGIN / scale.y};
        focusRing->CreateMesh();
    }
    focusRing->Object().SetActive(true);
}

}  // namespace vallundo
