#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/handler.h"
#include "engine/base/ref.h"

namespace vallundo {

class Collider;
class Fields;
class SceneObject;
class Transform;
struct Contact;
struct ControllerHit;

/// Which objects a search below an object looks at.
enum class Search {
    ActiveOnly,  ///< The object itself, and below it those that are switched on, whatever the state above.
    IncludeInactive,
};

/// A behaviour or a property of a scene object. The object owns it; hold it by Ref.
///
/// Its life: OnCreated, OnActivated, OnFirstFrame, then the steps while it is active and enabled, OnDeactivated,
/// OnDestroyed. Fields are all set before any of these. A component whose object was never active gets none of
/// them, yet its methods can be called. Any callback may switch, re-parent, make or destroy anything.
/// To use a component, include scene_object.h.
class Component : public Referable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// Lists what files set and Instantiate copies. Call the base class's first, and do nothing else here.
    virtual void Describe(Fields&) {}

    /// Not available in the constructor.
    SceneObject& Object() const { return *object; }
    Transform& GetTransform() const;
    /// The class's name and the object's path, for the log.
    std::string ToString() const;

    bool Enabled() const { return enabled; }
    /// Runs OnActivated or OnDeactivated at once when the object is active.
    void SetEnabled(bool on);
    /// Between OnActivated and OnDeactivated.
    bool IsActiveAndEnabled() const { return activated; }

    /// The same as on Object().
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(Search search = Search::ActiveOnly) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Runs the call after so much game time, no sooner than the next Tick phase, even if this component is switched
    /// off by then, but not once it is destroyed: `CallLater(2.0f, {this, &Door::Close})`.
    void CallLater(float seconds, Handler<> call);
    void CallRepeating(float firstAfter, float period, Handler<> call);
    bool IsCallPending(const Handler<>& call) const;
    void CancelCall(const Handler<>& call);
    void CancelCalls();

    // Raised by the engine's systems on active objects.

    /// Heard, enabled or not, on the collider's own object and on the object of the body that it belongs to.
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactExit(const Contact&) {}
    virtual void OnVolumeEnter(Collider&) {}
    virtual void OnVolumeExit(Collider&) {}
    /// The object's character controller touched a solid, inside its Move.
    virtual void OnControllerContact(const ControllerHit&) {}

    /// The object's renderer came into, or left, every camera's view. Renderers are held against the cameras only on
    /// objects with a component whose class overrides one of the two (or when asked Renderer::IsVisible), so the
    /// others cost nothing.
    virtual void OnBecameVisible() {}
    virtual void OnNoLongerVisible() {}
    /// Around the drawing of the camera on the same object.
    virtual void OnBeforeRender() {}
    virtual void OnAfterRender() {}
    /// Only with --developer.
    virtual void DrawDebugOverlay() {}
    virtual void DrawDebugShapes() {}

    /// An event of a clip that plays on this object.
    virtual void OnClipEvent(std::string_view /*name*/, int /*value*/) {}

    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}

protected:
    /// When the object first becomes active, whether or not this component is enabled.
    virtual void OnCreated() {}
    virtual void OnActivated() {}
    /// Once, at the start of the first frame in which it is active and enabled, before anything steps.
    virtual void OnFirstFrame() {}
    virtual void OnDeactivated() {}
    virtual void OnDestroyed() {}

    /// Asks for OnTransformChanged from now on.
    void WatchTransform();
    /// The object's world pose has changed. Comes once, then not again until someone has read the pose. It runs in
    /// the middle of the change: only make a note.
    virtual void OnTransformChanged() {}
    /// Also for the objects below the one that was moved.
    virtual void OnParentChanged() {}
    virtual void OnLayerChanged() {}

private:
    friend class Scheduler;
    friend class SceneObject;
    friend class Transform;
    friend class World;

    /// The steps run in the order in which the components were made: file order. These empty forms take the
    /// component off their list, so a step that is not overridden costs nothing.
    virtual void PhysicsTick();
    virtual void Tick();
    virtual void LateTick();

    /// Runs whichever of OnActivated and OnDeactivated is due.
    void UpdateActivation();
    void Create();
    void TearDown();

    SceneObject* object = nullptr;
    std::uint64_t serial = 0;
    std::uint8_t unusedSteps = 0;  ///< One bit for each StepKind.
    bool enabled = true;
    bool created = false;
    bool activated = false;
    bool hadFirstFrame = false;
    bool awaitsScheduling = false;
    bool doomed = false;
    bool tornDown = false;
    bool hearsVisibility = false;  ///< Its class overrides OnBecameVisible or OnNoLongerVisible.

    template <class T>
    friend std::unique_ptr<Component> MakeComponent();
};

/// Makes a component class known to files and to Instantiate. Stands in the class's .cpp file, inside the namespace.
#define REGISTER_COMPONENT(Type)                           \
    [[maybe_unused]] static const bool REGISTERED_##Type = \
        RegisterComponentType(#Type, typeid(Type), &MakeComponent<Type>)

/// Whether T, or a class between it and Component, overrides a visibility callback: a member pointer names the
/// class that declares the member.
template <class T>
constexpr bool HEARS_VISIBILITY = !std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
                                  !std::is_same_v<decltype(&T::OnNoLongerVisible), void (Component::*)()>;

/// The one way in which components are made, by files, copies and AddComponent alike.
template <class T>
std::unique_ptr<Component> MakeComponent() {
    std::unique_ptr<Component> component = std::make_unique<T>();
    component->hearsVisibility = HEARS_VISIBILITY<T>;
    return component;
}

bool RegisterComponentType(std::string_view name, const std::type_info& type, std::unique_ptr<Component> (*make)());

/// A class's name without its namespace.
std::string TypeName(const std::type_info& type);

}  // namespace vallundo
