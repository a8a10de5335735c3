#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "gui3d/gui3d_object.h"
#include "shop/shop_base.h"

namespace vallundo {

/// The endless hill behind the menu: a ring of segments turning about the local x axis. It also darkens the scene
/// while a sub-screen or popup is up, and on the credits screen leaves only the rider lit.
class LoopTerrain final : public Component {
public:
    float angleBetweenSegments = 22.2f;
    std::vector<Ref<SceneObject>> segments;
    /// What stands in the scene beside the hill and dims with it: the reaper.
    std::vector<Ref<SceneObject>> othersToTint;
    float rotationSpeed = 22.0f;
    /// The own materials of every renderer below the segments and the others, and those of the hero.
    std::vector<std::shared_ptr<Material>> sceneMaterialsToTint;
    std::vector<std::shared_ptr<Material>> creditsFGMaterials;
    float tintSpeed = 1.0f;
    float blackBrightness = 0.2f;
    Ref<Camera> cameraToTint;
    /// The mountains' sky behind the hill, dimmed with it; left at rest when the menu goes.
    std::shared_ptr<Material> skyToTint;
    float brightness = 1.0f;

    void Describe(Fields& fields) override;
    static LoopTerrain* Find();

    /// One turn of the ring by `delta` seconds.
    void Rotate(float delta);
    /// One tint step toward the brightness of this screen state.
    void Tint(float delta, const std::string& state, bool popupOpen);
    float Angle() const { return angle; }
    const std::vector<Ref<SceneObject>>& Order() const { return segmentsLoop; }

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void Tick() override;
    /// The sky at the hill's brightness: its tint darkened by it, and told that this is only a dimming, so that the
    /// sky darkens with the hill and never shows the night's stars.
    void TintSky(float brightness);

    std::vector<Ref<SceneObject>> segmentsLoop;
    float angle = 0.0f;
    Color startingCameraColor = Color::BLACK;
};

/// The hero on his board over the hill, swaying from side to side; rebuilt on a change of gear or quality.
class MainMenuPlayer final : public ComponentSingleton<MainMenuPlayer> {
public:
    float maxDisplacement = 3.0f;
    float maxOffset = 1.5f;
    Ref<SceneObject> snowfall;
    Ref<SceneObject> dirLight;
    Ref<SceneObject> backParticles;
    Ref<SceneObject> frontParticles;
    bool reloadShader = false;

    void Describe(Fields& fields) override;

    void OnEquip(ItemInfo& item);
    void OnUnequip(ItemInfo& item, bool equipNext);
    void OnQualityChanged();
    void ForceLook();
    void HideParticles();
    void ShowParticles();
    void Rebuild();
    /// Gives every renderer below the node its own material, which the backdrop dims with the menu and lights on
    /// the credits.
    void AddMaterialsToTint(Transform& node);
    SceneObject* Body() const { return body.Get(); }
    int Builds() const { return builds; }

private:
    void Initialize() override;
    void Destroy() override;
    void Tick() override;

    Ref<SceneObject> body;
    Ref<Animator> headAnim;
    Ref<Animator> playerAnim;
    Ref<ShopBase> listenedShop;
    float amplitude = 1.0f, amplitudeTarget = 1.0f, amplitudeVelocity = 0.0f;
    float timeMultiplier = 1.0f, timeMultiplierTarget = 6.0f, timeMultiplierVelocity = 0.0f;
    float offset = 0.0f, offsetTarget = 0.0f, offsetVelocity = 0.0f;
    float timeCounter = 0.0f;
    int cycles = 0;
    int builds = 0;
};

/// The reaper behind the hero: he follows him sideways and now and then comes close and strikes.
class MainMenuZaruvi final : public ComponentSingleton<MainMenuZaruvi> {
public:
    Ref<SceneObject> target;
    bool readyToStrike = false;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void Tick() override;

    Ref<Animator> anim;
    Vec3 originalOffset;
    float offset = 0.0f, offsetVel = 0.0f, frontDistance = 0.0f, frontVel = 0.0f;
    bool strike = false;
    float nextReadyTime = 0.0f, nextStrikeTime = 0.0f, timeCounter = 0.0f;
};

/// The menu's camera drifts a little and narrows its view while the reaper gets ready.
class MainMenuCamera final : public Component {
public:
    float noiseMagnitude = 2.0f;

    void Describe(Fields& fields) override;

private:
    void OnFirstFrame() override;
    void Tick() override;

    Vec3 posVel, rotVel, nextRandom, rotNoise, posDisplacement, originalPosition, originalRotation;
    float fovVelocity = 0.0f;
    int frameCounter = 0;
};

/// Scrolls two GUI quads upwards without end, each dropping below the other once it has left. No scene places it:
/// the game opens on the main menu, with no splash screen, and none of its screens has a backdrop of quads.
class LoopedBackground final : public Component {
public:
    Ref<GUI3DObject> Background1;
    Ref<GUI3DObject> Background2;
    float Speed = 300.0f;  ///< Units per second.

    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void Tick() override;
    /// The quad's height on the screen.
    float Height(const GUI3DObject& quad) const;

    Vec3 pos1, pos2;
};

/// Conveys copies of a template along the forward axis, each going back to the start of the line once past its end.
/// The credits ride their hero through a forest this way.
class SplashChunksManager final : public Component {
public:
    Vec3 InitialPos;
    float DistanceBetweenChunks = 18.0f;
    float Speed = 10.0f;
    Ref<SceneObject> Template;
    int Count = 2;

    void Describe(Fields& fields) override;
    const std::vector<Ref<SceneObject>>& Chunks() const { return chunks; }

private:
    void OnCreated() override;
    void Tick() override;

    std::vector<Ref<SceneObject>> chunks;
};

}  // namespace vallundo
