#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/pools/cycled_pool.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/scene/scene_object.h"

namespace vallundo {

class Material;
class Mesh;
class PoolSceneObject;

/// Blood on the snow: a flat quad on the floor that fades in, holds and fades out, then keeps its last look until
/// its pool hands it out again. A use is a plain stain, a streak thrown by speed, or the pool under a resting body.
/// The quad's four vertices run top-left, top-right, bottom-left, bottom-right of its cell of the atlas.
class BloodSplat : public Component, public Poolable {
public:
    static constexpr int VERTEX_COUNT = 4;

    Ref<SceneObject> childMesh;   ///< The child that carries the quad.
    float fadeInLength = 0.25f;   ///< Seconds.
    float fadeOutLength = 1.0f;   ///< Seconds.
    float waitLength = 1.0f;      ///< Seconds after which a phase ends.
    Curve fadeCurve;              ///< Progress 0..1 to opacity and size 0..1.
    bool directional = false;     ///< This use is a streak.
    bool pool = false;            ///< This use is a blood pool.
    Vec3 directionalScale = ONE;  ///< The full size of a streak.

    void Describe(Fields& fields) override;

    virtual void BeginSplat();
    void Reset() override;
    virtual void FadeOut();
    /// The placer's size for this use; the position is where a trail has reached.
    virtual void Stretch(Vec3 scale, Vec3 objectPosition);

    /// Four texture coordinates for cell (rX, rY) of a grid of spriteX by spriteY over the area x, y, width, height.
    static void RandomizeUVs(Mesh& mesh, float x, float y, float width, float height, int spriteX, int spriteY, int rX,
                             int rY);

    /// Lays a four-vertex mesh out as the flat quad that the splats expect: -1..1 across x and z, facing up.
    static void LayQuad(Mesh& mesh);

    bool Running() const { return running; }
    bool FadingOut() const { return fadeOut; }
    /// The alpha that the quad's vertices carry now.
    std::uint8_t Alpha() const { return colorsCache[0].a; }

protected:
    void Tick() override;
    void OnCreated() override;

    /// Steps the fade: the opacity c of this frame, or nothing once the phase is past its length.
    bool StepFade(float& c);
    void SwitchRenderersOffWithoutGore();
    static Mesh* OwnMeshOf(SceneObject* object);
    static std::uint8_t AlphaOf(float c);

    float timeCounter = 0.0f;
    Mesh* mesh = nullptr;
    bool fadeOut = false;
    bool running = true;
    std::array<Color32, VERTEX_COUNT> colorsCache{};
    std::array<Vec2, VERTEX_COUNT> uvsCache{};

private:
    float FadeInLength() const;
    float FadeOutLength() const;
    float WaitLength() const;
};

/// A trail in three strips, start, middle and end, that lengthens while a body part slides.
class StretchableBloodSplat final : public BloodSplat {
public:
    Ref<SceneObject> startObject;
    Ref<SceneObject> midObject;
    Ref<SceneObject> endObject;

    void Describe(Fields& fields) override;

    void BeginSplat() override;
    void Reset() override;
    void Stretch(Vec3 scale, Vec3 objectPosition) override;

    /// The length of one repeat of the middle strip's cell, in the trail's own units, where a strip is 2 long.
    float TileLength() const;

private:
    static constexpr std::size_t STRIP_COUNT = 3;  ///< Start, middle and end.

    void Tick() override;
    /// Gives every vertex of one strip this fade step's colour.
    void FadeStrip(Mesh& strip, std::vector<Color32>& colours) const;
    /// Repeats the middle strip's cell so many times along its length.
    void TileMiddle(int tiles);

    Mesh* startMesh = nullptr;
    Mesh* midMesh = nullptr;
    Mesh* endMesh = nullptr;
    std::array<Vec2, VERTEX_COUNT> midCell{};  ///< The middle strip's cell of the atlas, for each of its tiles.
    int midTiles = 1;
    /// The vertex colours of each strip, kept from one fade step to the next.
    std::array<std::vector<Color32>, STRIP_COUNT> stripColours;
};

/// An older kind of stain, kept in a named pool: it shows at full opacity each time it is switched on, fades out
/// over `AliveTime` and goes back to its pool.
class BloodSplatOld final : public Component {
public:
    float AliveTime = 2.0f;  ///< Seconds from full opacity to none.

    void Describe(Fields& fields) override;

    float Alpha() const { return alpha; }

private:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

    Color color = Color::WHITE;
    float alpha = 1.0f;
    Ref<PoolSceneObject> poolSceneObject;
    std::shared_ptr<Material> material;
};

/// The plain splats. They are made only while the gore setting is on.
class BloodSplatPool final : public CycledPool<BloodSplat> {
protected:
    void Initialize() override;
};

/// The trails. They are made only while the gore setting is on.
class StretchableBloodSplatPool final : public CycledPool<StretchableBloodSplat> {
protected:
    void Initialize() override;
};

}  // namespace vallundo
