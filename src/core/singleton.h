#pragma once

#include "core/gui3d_init.h"
#include "engine/scene/world.h"

namespace vallundo {

/// What the singleton bases share, whatever their type. Derive from one of the three templates below.
///
/// Set-up belongs in Initialize, not in OnCreated: another component may ask for the instance before the instance's
/// own OnCreated has run. The hook Destroy hides the engine's function of that name; write `vallundo::Destroy(...)`.
class SingletonBase : public Component {
public:
    /// True while no instance of this type is registered.
    bool Destroyed() const { return !registration.instance; }

protected:
    /// One for each singleton type.
    struct Registration {
        Ref<SingletonBase> instance;
        bool needInitialization = true;
        bool initializedAtLeastOnce = false;
    };

    explicit SingletonBase(Registration& typeRegistration) : registration(typeRegistration) {}

    /// Once for each registration: at OnCreated or at the first Instance(), whichever comes first.
    virtual void Initialize() {}
    /// When the component is destroyed. Instance() still answers it meanwhile.
    virtual void Destroy() {}

    void OnCreated() override;
    /// Destroying a rejected duplicate resets the type too: the survivor is found and initialized again.
    void OnDestroyed() override;

    void Register();
    /// The slow path of Instance(); `found` is the type's registered component, or else the scene's, or null.
    static SingletonBase* Resolve(Registration& registration, SingletonBase* found, const std::type_info& type);
    static void Dispose(Registration& registration);

private:
    void InitializeIfDue();

    Registration& registration;
    bool disposed = false;
};

/// A manager of which the scene holds one: `class TrackManager final : public ComponentSingleton<TrackManager>`.
/// A destroyed one is forgotten at once: it is freed here, and an instance kept after its destruction would dangle.
template <class T>
class ComponentSingleton : public SingletonBase {
public:
    /// The scene's T, initialized. Null when there is none, with an error if there never was one.
    static T* Instance() {
        SingletonBase* instance = typeRegistration.instance;
        if (instance == nullptr || typeRegistration.needInitialization) {
            instance = Resolve(typeRegistration, instance != nullptr ? instance : FindComponent<T>(), typeid(T));
        }
        return static_cast<T*>(instance);
    }

    /// A live T is registered.
    static bool IsInitialized() { return typeRegistration.instance != nullptr; }
    /// Whether Instance() would find one. It registers, initializes and logs nothing.
    static bool IsAvailable() { return IsInitialized() || FindComponent<T>() != nullptr; }
    /// Forgets the instance at once and destroys its object at the frame's end.
    static void Dispose() { SingletonBase::Dispose(typeRegistration); }

protected:
    ComponentSingleton() : SingletonBase(typeRegistration) {}

private:
    static inline constinit Registration typeRegistration;
};

/// A singleton that makes itself, on an object named as its class, when the scene has none.
template <class T>
class ComponentSingletonCreate : public ComponentSingleton<T> {
public:
    /// Never null.
    static T* Instance() {
        if (!ComponentSingleton<T>::IsAvailable()) {
            CreateObject(TypeName(typeid(T))).template AddComponent<T>();
        }
        return ComponentSingleton<T>::Instance();
    }
};

/// A singleton below a screen, which registers it even if its object is never active.
template <class T>
class ComponentSingletonGUI3D : public ComponentSingleton<T>, public IGUI3DInit {
public:
    /// Registers only; the next Instance() initializes.
    void GUI3DInit() override { this->Register(); }

    /// Stands in for the OnDestroyed that the engine owes only to components that it created.
    void GUI3DDestroy() override {
        if (!onCreatedCalled) {
            this->OnDestroyed();
        }
    }

protected:
    void OnCreated() override {
        onCreatedCalled = true;
        ComponentSingleton<T>::OnCreated();
    }

private:
    /// Per component rather than per type: a screen made again in a later scene runs its creation again.
    bool onCreatedCalled = false;
};

}  // namespace vallundo
