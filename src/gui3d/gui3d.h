#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/handler.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_layout.h"

namespace vallundo {

class Collider;
class GUI3DPanel;
class GUI3DTransition;
class IGUI3DInteractiveObject;
class IGUI3DObject;
class IGUI3DPanel;

/// One page of the interface: an object below the GUI manager with an orthographic camera and the panels below it.
/// It fits its cameras to the screen, anchors its panels, and each frame turns the back input and the pointer into
/// calls on the panel under the pointer.
class GUI3D : public Component {
public:
    using OnRefresh = Handler<vallundo::GUI3D&>;
    using OnEvent = Handler<const GUI3DEvent&>;

    Ref<Camera> MainCamera;               ///< Unset: the first camera at or below the object.
    std::vector<Ref<Camera>> GUICameras;  ///< Searched in order when the main camera's ray finds no panel.
    std::string LocaleXML = "global";     ///< The text sheet of the screen's texts.
    bool Visible = false;
    bool CheckEvents = true;          ///< Takes input.
    bool AlwaysVisible = false;       ///< Never hidden by another screen.
    bool AlwaysCheckEvents = false;   ///< Another screen's activation leaves its input on.
    bool SetState = true;             ///< Showing it makes its name the current screen state.
    bool DontDisableOnPopup = false;  ///< With AlwaysCheckEvents, keeps its input under popups.
    bool AutoAdjustPosition = true;   ///< Fits the cameras to the screen.
    GUI3DAdjustScale AutoAdjustScale = GUI3DAdjustScale::StretchMinToFitAspect;
    int ReferenceScreenWidth = GUI3D_REFERENCE_WIDTH;
    int ReferenceScreenHeight = GUI3D_REFERENCE_HEIGHT;
    HandlerList<vallundo::GUI3D&> OnRefreshEvent;  ///< One of its panels changed its set of controls.

    void Describe(Fields& fields) override;

    /// Runs OnInit once, whoever calls first.
    void Init();
    /// Shows or hides the object; nothing at all when it is already so.
    void SetVisible(bool visible);
    /// Switches the input pass and the panels' animations.
    void SetActive(bool active);
    /// True only while SetVisible(true) switches the object on.
    bool IsShowing() const { return showing; }
    /// While it says it is deactivated on its way out of view.
    bool IsHiding() const { return hiding; }
    /// Whether the last input pass of any screen found a panel under the pointer.
    static bool IsOverGUI();
    /// The result of a hit test.
    struct Hit {
        Ref<GUI3DPanel> Panel;
        Vec3 Point;  ///< In the panel's axes.
    };
    /// The nearest panel under the pointer, when it takes events, through the main camera and then the GUI cameras.
    Hit HitTest(Vec2 screenPoint);
    bool IsInitialized() const { return initialized; }

    /// Anchors the panel to the screen's edges by its justification.
    void Justify(GUI3DPanel& panel);
    /// An authoring aid: the active panels at and below the screen take its fitting, and pass it on.
    void ApplyAll();
    /// With --developer, a magenta wire box of the reference layout at the screen's object, three units deep. Like
    /// every developer shape it is drawn in the main camera's picture, so it shows where that camera looks at the
    /// screen's place.
    void DrawDebugShapes() override;
    /// That box at another place: a popup of this screen outlines the layout where it stands.
    void DrawLayoutOutline(Vec3 position) const;
    /// The same box, then the active panels whose justification was set since they were last anchored are anchored
    /// again, so that a panel being laid out follows its new edge. Call it for the screen under study.
    void DrawDebugShapesSelected();
    /// The bounds of the panel's collider in debug lines.
    static void DebugDraw(const GUI3DPanel& panel);
    /// Calls the listeners of the event's name with this screen as its target.
    void Dispatch(GUI3DEvent& event);
    void AddListener(OnEvent listener, std::string_view eventName);
    void RemoveListener(const OnEvent& listener, std::string_view eventName);

    /// Every control at and below the object, inactive ones too. The same list is refilled at the next call.
    const std::vector<IGUI3DInteractiveObject*>& GetInteractiveControls();
    const std::vector<Ref<GUI3DPanel>>& Panels() const { return panels; }

    void EnableCameras();
    void DisableCameras();
    /// Remembers the panels' animations that are shown, to replay them at RestoreTransitionStates.
    void SaveTransitionStates();
    void RestoreTransitionStates();
    void ClearTransitionStates();

    /// An object "GUI3DObject", tag and layer "GUI", with no parent, holding an element of type T.
    template <class T>
    static T* CreateObject() {
        return &MakeObject().AddComponent<T>();
    }
    static SceneObject& MakeObject();

    /// Tears down what the screen set up below it; the GUI manager calls it when it goes.
    virtual void Destroy();
    /// The popup screen answers true; the GUI manager never switches it off, hides or saves it.
    virtual bool IsPopupScreen() const { return false; }
    /// The popup screen answers whether it shows a popup now.
    virtual bool IsShowingPopup() const { return false; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    /// Gathers the panels, fits the cameras and sets up the IGUI3DInit components below.
    virtual void OnInit();
    /// The input pass.
    void Tick() override;

    bool IsBackInput() const;
    /// A press that began on one of its panels lasts.
    bool IsPanelPressed() const { return static_cast<bool>(pressedPanel); }
    /// Takes events, and no change of screens is under way.
    bool TakesInput() const;

private:
    void FitCamera(Camera& camera) const;
    bool HitTestThrough(const Camera& camera, Vec2 screenPoint, Hit& hit);
    void ForwardRefresh();

    std::vector<Ref<GUI3DTransition>> restoreTransitions;
    Ref<Collider> currentCollider;  ///< Nearest panel collider of the ray being tested.
    Ref<GUI3DPanel> currentPanel;   ///< Under the pointer.
    Ref<GUI3DPanel> pressedPanel;   ///< Where the current press began.
    std::vector<Ref<GUI3DPanel>> panels;
    std::map<std::string, HandlerList<const GUI3DEvent&>, std::less<>> listeners;
    GUI3DOnActivate activateEvent{this};
    GUI3DOnDeactivate deactivateEvent{this};
    std::vector<IGUI3DInteractiveObject*> controls;
    std::vector<RaycastHit> hits;  ///< Kept for its memory.
    bool initialized = false;
    bool camerasEnabled = true;
    bool showing = false;
    bool hiding = false;
};

/// Sets the clear mode of the camera on its object, so that GUI cameras draw over those before them.
class GUI3DCamera final : public Component {
public:
    ClearMode ClearFlags = ClearMode::DepthOnly;

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
};

}  // namespace vallundo
