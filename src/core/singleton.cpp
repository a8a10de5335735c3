#include "core/singleton.h"

#include "engine/base/log.h"
#include "engine/base/state_reset.h"

namespace vallundo {
namespace {

/// The `initializedAtLeastOnce` of every type that has it set.
std::vector<bool*> initializedTypes;

const StateReset RESET([] {
    for (bool* initialized : initializedTypes) {
        *initialized = false;
    }
    initializedTypes.clear();
});

}  // namespace

void SingletonBase::OnCreated() {
    if (!registration.instance) {
        Register();
    } else if (registration.instance != this) {
        Log::Error("Two instances of the same singleton '{}'", ToString());
    }
    InitializeIfDue();
}

void SingletonBase::OnDestroyed() {
    Destroy();
    // A successor may be registered already: a disposed manager's successor is made and set up at once (erasing the
    // save makes a new shop that its callers use straight away), so the old one's destruction at the frame's end must
    // not take the successor's registration with it.
    if (disposed) {
        return;
    }
    registration.instance = nullptr;
    registration.needInitialization = true;
}

void SingletonBase::Register() {
    if (!registration.instance) {
        registration.needInitialization = true;
    }
    registration.instance = this;
}

void SingletonBase::InitializeIfDue() {
    if (!registration.needInitialization) {
        return;
    }
    registration.needInitialization = false;
    if (!registration.initializedAtLeastOnce) {
        registration.initializedAtLeastOnce = true;
        initializedTypes.push_back(&registration.initializedAtLeastOnce);
    }
    Initialize();
}

SingletonBase* SingletonBase::Resolve(Registration& registration, SingletonBase* found, const std::type_info& type) {
    if (found == nullptr) {
        if (!registration.initializedAtLeastOnce) {
            Log::Error("Missing Singleton '{}'", TypeName(type));
        }
        return nullptr;
    }
    found->Register();
    found->InitializeIfDue();
    return registration.instance;
}

void SingletonBase::Dispose(Registration& registration) {
    if (!registration.instance) {
        return;
    }
    registration.instance->disposed = true;
    vallundo::Destroy(&registration.instance->Object());
    registration.instance = nullptr;
}

}  // namespace vallundo
