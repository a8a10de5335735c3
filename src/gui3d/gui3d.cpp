/*
 * Runs one interface screen from setup to input. Init calls OnInit once, which finds the camera,
 * gathers and anchors the panels, fits the cameras and sets up the controls. After that Tick works
 * frame by frame: it stops while screens change, offers the back input to the panels, then asks
 * HitTest for the panel under the pointer and turns movement and presses into calls on it.
 * SetVisible and SetActive change the screen's state and tell its listeners through Dispatch.
 */
#include "gui3d/gui3d.h"

#include "core/gui3d_init.h"
#include "core/startup/host_adapters.h"
#include "engine/base/state_reset.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/debug_draw.h"
#include "engine/runtime/application.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_interactive_object.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_panel.h"
#include "gui3d/gui3d_transition.h"

namespace vallundo {

REGISTER_COMPONENT(GUI3D);
REGISTER_COMPONENT(GUI3DCamera);

namespace {

/// The outline of a screen's reference layout among the developer's shapes.
const Color SCREEN_OUTLINE(1.0f, 0.0f, 1.0f, 1.0f);
/// How deep that outline is, in GUI units.
constexpr float SCREEN_OUTLINE_DEPTH = 3.0f;

/// How far the pointer's ray looks for panels.
constexpr float RAY_LENGTH = 1000.0f;

/// Shared by all screens: the last input pass of any of them found a panel under the pointer.
bool isOverGUI = false;

const StateReset RESET([] { isOverGUI = false; });

}  // namespace

void GUI3D::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("MainCamera", MainCamera);
    fields.Add("GUICameras", GUICameras);
    fields.Add("LocaleXML", LocaleXML);
    fields.Add("Visible", Visible);
    fields.Add("CheckEvents", CheckEvents);
    fields.Add("AlwaysVisible", AlwaysVisible);
    fields.Add("AlwaysCheckEvents", AlwaysCheckEvents);
    fields.Add("SetState", SetState);
    fields.Add("DontDisableOnPopup", DontDisableOnPopup);
    fields.Add("AutoAdjustPosition", AutoAdjustPosition);
    fields.Add("AutoAdjustScale", AutoAdjustScale);
    fields.Add("ReferenceScreenWidth", ReferenceScreenWidth);
    fields.Add("ReferenceScreenHeight", ReferenceScreenHeight);
}

bool GUI3D::IsOverGUI() {
    return isOverGUI;
}

void GUI3D::OnCreated() {
    Init();
}

void GUI3D::Init() {
    if (initialized) {
        return;
    }
    initialized = true;
    OnInit();
}

// An object that is active from the start gets no activation from SetVisible, which returns early
// for it, so a visible screen's listeners are told here.
void GUI3D::OnFirstFrame() {
    if (Visible) {
        Dispatch(activateEvent);
    }
}

void GUI3D::OnInit() {
    if (!MainCamera) {
        MainCamera = GetComponentInChildren<Camera>(Search::IncludeInactive);
    }
    isOverGUI = false;
    panels.clear();
    for (GUI3DPanel* panel : GetComponentsInChildren<GUI3DPanel>(Search::ActiveOnly)) {
        panel->GUI3D = this;
        Justify(*panel);
        panel->OnRefresh.Add({this, &GUI3D::ForwardRefresh});
        panels.emplace_back(panel);
    }
    if (AutoAdjustPosition) {
        if (MainCamera) {
            FitCamera(*MainCamera);
        }
        for (const Ref<Camera>& camera : GUICameras) {
            // The main camera may also be in GUICameras. Fitting multiplies the size in place, so
            // on a screen twice the reference height a second pass would make it four times as
            // large instead of two.
            if (camera && camera.Get() != MainCamera.Get()) {
                FitCamera(*camera);
            }
        }
    }
    controls.clear();
    for (IGUI3DInit* component : GetComponentsInChildren<IGUI3DInit>(Search::IncludeInactive)) {
        component->GUI3DInit();
    }
    if (!IsPopupScreen() && !Visible) {
        SetVisible(false);
    }
}

// Changes the camera's own values in place, so it must run once per camera; the guard in Init
// keeps the setup to one pass.
void GUI3D::FitCamera(Camera& camera) const {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const float refWidth = static_cast<float>(ReferenceScreenWidth);
    const float refHeight = static_cast<float>(ReferenceScreenHeight);
    if (refWidth <= 0.0f || refHeight <= 0.0f) {
        return;
    }
    if (!camera.Orthographic) {
        if (camera.Viewport.x != 0.0f || camera.Viewport.y != 0.0f || camera.Viewport.width != 1.0f ||
            camera.Viewport.height != 1.0f) {
            // Keeps the corner at the pixel offset it has in the reference layout: x 0.25 of a
            // 1000 wide reference is pixel 250, and on a 2000 wide screen it becomes 0.125, again
            // pixel 250.
            camera.Viewport.x *= refWidth / width;
            camera.Viewport.y *= refHeight / height;
        }
        return;
    }
    Transform& transform = camera.GetTransform();
    transform.SetLocalPosition(
        GUI3DAdjustPosition(transform.LocalPosition(), ReferenceScreenWidth, ReferenceScreenHeight));
    // A size of 5 on a 768 high reference becomes 10 on a 1536 high screen, so a GUI unit covers
    // the same number of pixels on both.
    camera.OrthographicSize *= height / refHeight;
    if (AutoAdjustScale != GUI3DAdjustScale::StretchMinToFitAspect) {
        return;
    }
    // A camera that covers part of the screen keeps the reference aspect, centred.
    Rect pixels = camera.PixelRect();
    const Rect viewport = camera.Viewport;
    // With a 1024 by 768 reference and a 2000 by 1536 screen, a viewport width of 0.5 gives 0.5 *
    // 1024 / 768 * 1536 = 1024 pixels, and x becomes (2000 - 1024) / 2 = 488.
    if (viewport.width != 1.0f || viewport.x != 0.0f) {
        pixels.width = viewport.width * refWidth / refHeight * height;
        pixels.x = (width - pixels.width) / 2.0f;
    }
    if (viewport.height != 1.0f || viewport.y != 0.0f) {
        pixels.height = viewport.height * height;
        pixels.y = (height - pixels.height) / 2.0f;
    }
    camera.SetPixelRect(pixels);
}

// Takes the panel's present screen point, moves the justified axes to a screen edge or the middle,
// converts back to world space and shifts by half the box, so that the box's edge meets the
// screen's edge. An axis set to JustifyNone keeps its coordinate.
void GUI3D::Justify(GUI3DPanel& panel) {
    const GUI3DJustifyHorizontal horizontal = panel.JustifyHorizontal();
    const GUI3DJustifyVertical vertical = panel.JustifyVertical();
    if (horizontal == GUI3DJustifyHorizontal::JustifyNone && vertical == GUI3DJustifyVertical::JustifyNone) {
        return;
    }
    const auto* box = panel.GetComponent<BoxCollider>();
    if (!MainCamera || box == nullptr) {
        return;
    }
    const Vec3 screenPoint = MainCamera->WorldToScreenPoint(panel.GetTransform().Position());
    const Vec3 size = box->Size();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    Vec3 target(screenPoint.x, screenPoint.y, screenPoint.z);
    Vec3 offset(0.0f);
    switch (horizontal) {
        case GUI3DJustifyHorizontal::JustifyLeft:
            target.x = 0.0f;
            offset.x = size.x / 2.0f;
            break;
        case GUI3DJustifyHorizontal::JustifyRight:
            target.x = width;
            offset.x = -size.x / 2.0f;
            break;
        case GUI3DJustifyHorizontal::JustifyCenter:
            target.x = static_cast<float>(Screen::Width() / 2);
            break;
        case GUI3DJustifyHorizontal::JustifyNone:
            break;
    }
    switch (vertical) {
        case GUI3DJustifyVertical::JustifyTop:
            target.y = height;
            offset.y = -size.y / 2.0f;
            break;
        case GUI3DJustifyVertical::JustifyBottom:
            target.y = 0.0f;
            offset.y = size.y / 2.0f;
            break;
        case GUI3DJustifyVertical::JustifyCenter:
            target.y = static_cast<float>(Screen::Height() / 2);
            break;
        case GUI3DJustifyVertical::JustifyNone:
            break;
    }
    // The box may sit off the object's origin, so its centre is taken out again. For a box 200
    // wide with centre x 10 and the left screen edge at world x 0, the object goes to 0 + 100 - 10
    // = 90, and the box spans 0 to 200.
    panel.GetTransform().SetPosition(MainCamera->ScreenToWorldPoint(target) + offset - box->Center());
}

void GUI3D::Dispatch(GUI3DEvent& event) {
    const auto found = listeners.find(event.Name);
    if (found == listeners.end() || found->second.IsEmpty()) {
        return;
    }
    event.Target = this;
    found->second.Raise(event);
}

void GUI3D::AddListener(OnEvent listener, std::string_view eventName) {
    auto found = listeners.find(eventName);
    if (found == listeners.end()) {
        found = listeners.emplace(std::string(eventName), HandlerList<const GUI3DEvent&>{}).first;
    }
    found->second.Add(std::move(listener));
}

void GUI3D::RemoveListener(const OnEvent& listener, std::string_view eventName) {
    if (const auto found = listeners.find(eventName); found != listeners.end()) {
        found->second.Remove(listener);
    }
}

void GUI3D::ForwardRefresh() {
    OnRefreshEvent.Raise(*this);
}

// The list holds plain pointers and does not notice a control being destroyed, so use it at once
// and ask again rather than keep it.
const std::vector<IGUI3DInteractiveObject*>& GUI3D::GetInteractiveControls() {
    controls.clear();
    Object().VisitDeep(Search::IncludeInactive, [this](const SceneObject& below) {
        for (Component* component : below.Components()) {
            if (auto* control = dynamic_cast<IGUI3DInteractiveObject*>(component)) {
                controls.push_back(control);
            }
        }
        return true;
    });
    return controls;
}

void GUI3D::Destroy() {
    for (IGUI3DInit* component : GetComponentsInChildren<IGUI3DInit>(Search::IncludeInactive)) {
        component->GUI3DDestroy();
    }
}

// The object is switched on before the activation event and off after the deactivation event, so
// listeners find it switched on both times. Visible changes last, so a listener still reads the
// old value.
void GUI3D::SetVisible(bool visible) {
    if (visible == Object().ActiveInHierarchy()) {
        return;
    }
    if (visible) {
        showing = true;
        Object().SetActive(true);
        showing = false;
        Dispatch(activateEvent);
    } else {
        hiding = true;
        Dispatch(deactivateEvent);
        hiding = false;
        Object().SetActive(false);
    }
    Visible = visible;
}

// Listeners and transitions hear only of a real change, but the component's enabled state is
// written on each call, which brings it in line even when CheckEvents already had the value.
void GUI3D::SetActive(bool active) {
    if (active != CheckEvents) {
        if (active) {
            Dispatch(activateEvent);
        } else {
            Dispatch(deactivateEvent);
        }
        for (const Ref<GUI3DPanel>& panel : panels) {
            if (!panel) {
                continue;
            }
            if (GUI3DTransition* transition = panel->GetComponent<GUI3DTransition>()) {
                transition->SetEnabled(active);
            }
        }
    }
    CheckEvents = active;
    SetEnabled(active);
}

void GUI3D::EnableCameras() {
    if (camerasEnabled) {
        return;
    }
    camerasEnabled = true;
    if (MainCamera) {
        MainCamera->Object().SetActive(true);
    }
    for (const Ref<Camera>& camera : GUICameras) {
        if (camera) {
            camera->Object().SetActive(true);
        }
    }
}

void GUI3D::DisableCameras() {
    if (!camerasEnabled) {
        return;
    }
    camerasEnabled = false;
    if (MainCamera) {
        MainCamera->Object().SetActive(false);
    }
    for (const Ref<Camera>& camera : GUICameras) {
        if (camera) {
            camera->Object().SetActive(false);
        }
    }
}

// Adds to the list without clearing it, so each save needs a RestoreTransitionStates or
// ClearTransitionStates before the next, or a transition would be listed twice.
void GUI3D::SaveTransitionStates() {
    for (GUI3DTransition* transition : GetComponentsInChildren<GUI3DTransition>(Search::ActiveOnly)) {
        if (transition->Enabled() && !transition->StartOnActivate &&
            transition->CurrentState == GUI3DTransition::States::Show) {
            restoreTransitions.emplace_back(transition);
        }
    }
}

void GUI3D::RestoreTransitionStates() {
    // The list is moved out before the loop, so a transition that leads back to
    // SaveTransitionStates fills a fresh list and does not disturb this one.
    const std::vector<Ref<GUI3DTransition>> remembered = std::move(restoreTransitions);
    restoreTransitions.clear();
    for (const Ref<GUI3DTransition>& transition : remembered) {
        if (transition) {
            transition->StartIntroTransition();
        }
    }
}

void GUI3D::ClearTransitionStates() {
    const std::vector<Ref<GUI3DTransition>> remembered = std::move(restoreTransitions);
    restoreTransitions.clear();
    for (const Ref<GUI3DTransition>& transition : remembered) {
        if (transition) {
            transition->StopTransition();
            transition->Reset();
        }
    }
}

SceneObject& GUI3D::MakeObject() {
    // The namespace is spelled out because the class's own CreateObject template would hide the
    // free function.
    SceneObject& object = vallundo::CreateObject("GUI3DObject");
    object.SetTag("GUI");
    object.SetLayer(LayerNamed("GUI").value_or(0));
    return object;
}

bool GUI3D::TakesInput() const {
    return CheckEvents && !GUI3DManager::ScreensAreChanging();
}

bool GUI3D::IsBackInput() const {
    const MogaInput* adapter = MogaInput::IsAvailable() ? MogaInput::Instance() : nullptr;
    const bool adapterBack = adapter != nullptr && adapter->IsConnected() && adapter->GetButtonB();
    return Input::WasReleased(Key::Escape) || Input::WasPressed(PadButton::East) || adapterBack;
}

void GUI3D::Tick() {
    // While the screens change, what shows is on its way out: a click then would start a second change under the
    // first, such as a shop that a restart's end unpauses the run beneath.
    if (!TakesInput()) {
        // The press is forgotten without telling the panel, so letting the button go during the
        // change does not end in a click.
        pressedPanel = nullptr;
        return;
    }
    if (IsBackInput()) {
        // A switched-off panel, such as a hidden popup, must not answer for the one that shows.
        for (const Ref<GUI3DPanel>& panel : panels) {
            if (panel && panel->CheckEvents && panel->Object().ActiveInHierarchy()) {
                panel->OnEscape();
            }
        }
        // Back may have begun a change of screens: a click in the same frame would then open a popup over a screen
        // on its way out.
        if (!TakesInput()) {
            pressedPanel = nullptr;
            return;
        }
    }
    const bool held = Input::IsHeld(MouseButton::Left);
    const Hit hit = HitTest(Input::MousePosition());
    isOverGUI = hit.Panel != nullptr;
    // On Android the pointer counts only while held, since a lifted finger hovers over nothing.
    // The frame of the release skips this block, and the press is settled at the end of the
    // method.
    if (held || Application::CurrentPlatform() != Platform::Android) {
        if (GUI3DPanel* panel = hit.Panel) {
            if (panel != currentPanel.Get()) {
                if (currentPanel) {
                    currentPanel->OnMouseOut();
                }
                currentPanel = panel;
            }
            // The first panel reached while the button is held owns the press until the release,
            // even when the pointer moves on to other panels.
            if (held && !pressedPanel) {
                pressedPanel = panel;
            }
            panel->OnMouseIn(hit.Point);
        } else {
            if (pressedPanel && !held) {
                GUI3DPanel* pressed = pressedPanel;
                // Cleared before the call, so IsPanelPressed is already false inside the handler
                // and the block at the end does not report the same release twice.
                pressedPanel = nullptr;
                pressed->OnMouseReleaseOutside();
            }
            if (currentPanel) {
                GUI3DPanel* left = currentPanel;
                currentPanel = nullptr;
                left->OnMouseOut();
            }
        }
    }
    if (pressedPanel && !held) {
        GUI3DPanel* pressed = pressedPanel;
        pressedPanel = nullptr;
        // A click needs press and release on the same panel. Pressed on one and let go on another,
        // the first gets OnMouseReleaseOutside and the second no release call.
        if (pressed == hit.Panel.Get()) {
            pressed->OnMouseRelease();
        } else {
            pressed->OnMouseReleaseOutside();
        }
    }
}

// The first camera whose ray finds a panel wins, even if a later one would see a nearer panel, so
// the order of GUICameras is a priority.
GUI3D::Hit GUI3D::HitTest(Vec2 screenPoint) {
    Hit hit;
    if (MainCamera && HitTestThrough(*MainCamera, screenPoint, hit)) {
        return hit;
    }
    for (const Ref<Camera>& camera : GUICameras) {
        if (camera && HitTestThrough(*camera, screenPoint, hit)) {
            return hit;
        }
    }
    return {};
}

bool GUI3D::HitTestThrough(const Camera& camera, Vec2 screenPoint, Hit& hit) {
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    Physics::RaycastAll(ray, RAY_LENGTH, MaskOf(camera.Object().Layer()), hits);
    // Each ray starts afresh: the nearest panel is the nearest of this ray's hits. A nearest panel that takes no
    // input, such as one still on its way in, answers nothing and keeps the pointer off the panels behind it.
    currentCollider = nullptr;
    hit.Panel = nullptr;
    Vec3 point(0.0f);
    for (const RaycastHit& candidate : hits) {
        Collider* collider = candidate.Collider;
        if (collider == nullptr || collider->Object().Tag() != "GUI3DPanel") {
            continue;
        }
        const float z = collider->GetTransform().Position().z;
        // Nearest means the smallest world z, not the distance along the ray: of panels at z 5 and
        // z 10 the one at 5 wins in whatever order the hits arrive. On equal z the earlier hit
        // stays.
        if (!currentCollider || z < currentCollider->GetTransform().Position().z) {
            currentCollider = collider;
            GUI3DPanel* panel = collider->GetComponent<GUI3DPanel>();
            hit.Panel = panel != nullptr && panel->CheckEvents ? panel : nullptr;
            point = candidate.Point;
        }
    }
    if (!hit.Panel) {
        return false;
    }
    const Transform& node = currentCollider->GetTransform();
    // The offset from the panel's origin is turned into the panel's axes, and its depth is then
    // dropped, so panels receive a flat point.
    hit.Point = node.InverseTransformDirection(point - node.Position());
    hit.Point.z = 0.0f;
    return true;
}

void GUI3DCamera::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("ClearFlags", ClearFlags);
}

// Copies the mode once at creation, so a later change of ClearFlags does not reach the camera.
void GUI3DCamera::OnCreated() {
    if (Camera* camera = GetComponent<Camera>()) {
        camera->Clear = ClearFlags;
    }
}

void GUI3D::ApplyAll() {
    for (GUI3DPanel* panel : GetComponentsInChildren<GUI3DPanel>()) {
        panel->AutoAdjustPosition = AutoAdjustPosition;
        panel->AutoAdjustScale = AutoAdjustScale;
        panel->ReferenceScreenWidth = ReferenceScreenWidth;
        panel->ReferenceScreenHeight = ReferenceScreenHeight;
        panel->ApplyAll();
    }
}

void GUI3D::DrawDebugShapes() {
    DrawLayoutOutline(GetTransform().Position());
}

void GUI3D::DrawLayoutOutline(Vec3 position) const {
    const Vec3 size(static_cast<float>(ReferenceScreenWidth), static_cast<float>(ReferenceScreenHeight),
                    SCREEN_OUTLINE_DEPTH);
    // The box takes half its size: a 1024 by 768 layout passes 512, 384 and 1.5.
    vallundo::DebugDraw::Box({position, size * 0.5f}, SCREEN_OUTLINE);
}

void GUI3D::DrawDebugShapesSelected() {
    DrawDebugShapes();
    for (GUI3DPanel* panel : GetComponentsInChildren<GUI3DPanel>(Search::ActiveOnly)) {
        if (panel->ChangedJustify()) {
            Justify(*panel);
        }
    }
}

void GUI3D::DebugDraw(const GUI3DPanel& panel) {
    const Collider* collider = panel.GetComponent<Collider>();
    if (collider == nullptr) {
        return;
    }
    vallundo::DebugDraw::Box(collider->WorldBounds(), SCREEN_OUTLINE);
}

}  // namespace vallundo
