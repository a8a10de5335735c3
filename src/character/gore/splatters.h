#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Pool;
class PoolSceneObject;

/// A plain splatter of blood over the screen, from the scene's pool "SplatPool": each splat lands at full opacity
/// and fades out over `SplatDuration`. It is there for scenes and clips that want blood on demand; none of the game's
/// asks for it (the run splatters with ScreenSplatManager), so no scene holds it or its pool.
class Splatters final : public Component {
public:
    float SplatDuration = 2.0f;  ///< Seconds from full opacity to none.

    void Describe(Fields& fields) override;

    /// The last one created; null when there is none.
    static Splatters* Instance() { return instance.Get(); }

    /// Throws the integer part of 1.5 times the force of splats at random places on the screen.
    void Splat(float force);

    int Count() const { return static_cast<int>(splatters.size()); }

private:
    void OnCreated() override;
    void Tick() override;

    static inline Ref<Splatters> instance;

    Ref<vallundo::Pool> pool;
    std::vector<Ref<PoolSceneObject>> splatters;
};

}  // namespace vallundo
