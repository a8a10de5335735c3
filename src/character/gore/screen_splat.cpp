/*
 * Splashes blood over the view from a fixed stock of splats. The manager fills its pool once if
 * the rider may bleed; a burst takes splats from the front, hangs them before the camera of the
 * riding screen and lists them as active. Each splat runs its own pop and fade and gives itself
 * back when its life is over, while the manager's tick collects those whose screen was switched
 * off. With `canBleed` false nothing moves between pool and active list.
 */
#include "character/gore/screen_splat.h"

#include <algorithm>
#include <cmath>

#include "avatar/player/player_avatar.h"
#include "character/char_helper.h"
#include "character/gore/blood_splat.h"
#include "core/config_params.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_manager.h"
#include "run/layer_constants.h"

namespace vallundo {

REGISTER_COMPONENT(ScreenSplat);
REGISTER_COMPONENT(ScreenSplatManager);

namespace {

constexpr float POP_SHARE = 0.0225f;  ///< Of its life, in which a splash pops to full size.
constexpr float CENTRE_SCALE = 0.2f;  ///< The size share of a splash in the middle of the view.
constexpr float SIZE_BASE = 125.0f;   ///< Pixels of the reference screen.
constexpr float SIZE_SPREAD = 100.0f;

}  // namespace

void ScreenSplat::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("fadeCurve", fadeCurve);
    fields.Require("childMesh", childMesh);
    fields.Add("animLength", animLength);
}

void ScreenSplat::OnCreated() {
    MeshRenderer* renderer = childMesh ? childMesh->GetComponent<MeshRenderer>() : nullptr;
    mesh = renderer != nullptr && renderer->SharedMesh() ? &renderer->OwnMesh() : nullptr;
    if (mesh != nullptr) {
        BloodSplat::LayQuad(*mesh);
    }
}

// Starts a new use of a splat that may have run before. The closing tick sets scale and alpha at
// once, so the values of its last use do not linger.
void ScreenSplat::Initialize() {
    timeCounter = 0.0f;
    if (childMesh) {
        childMesh->GetTransform().SetLocalRotation(Euler(Random().Range(0.0f, 360.0f), 90.0f, 90.0f));
    }
    animLengthRandomized = animLength * (0.75f + 0.25f * Random().Value());
    Tick();
}

void ScreenSplat::Tick() {
    timeCounter += Time::DeltaTime();
    const float t = animLengthRandomized > 0.0f ? std::clamp(timeCounter / animLengthRandomized, 0.0f, 1.0f) : 1.0f;
    const float opacity = std::clamp(std::min(fadeCurve.Evaluate(t), maxAlpha), 0.0f, 1.0f);
    const auto alpha = static_cast<std::uint8_t>(std::clamp(RoundToInt(opacity * 255.0f), 0, 255));
    if (childMesh) {
        // The pop scales the child, so the size that the manager gives the splat itself stays
        // untouched and the two multiply.
        childMesh->GetTransform().SetLocalScale(ONE * std::clamp(t / POP_SHARE, 0.0f, 1.0f));
    }
    colorsCache.fill(Color32{255, 255, 255, alpha});
    // Tried again while there is no mesh yet, as the child's renderer may have had none when the
    // splat was created.
    if (mesh == nullptr && childMesh) {
        OnCreated();
    }
    if (mesh != nullptr) {
        mesh->SetColors(colorsCache);
    }
    if (timeCounter > animLengthRandomized && ScreenSplatManager::IsAvailable()) {
        ScreenSplatManager::Instance()->ReturnSplat(*this);
    }
}

void ScreenSplatManager::Describe(Fields& fields) {
    SingletonBase::Describe(fields);
    fields.Require("splatTemplate", splatTemplate);
    fields.Add("poolSize", poolSize);
}

void ScreenSplatManager::Initialize() {
    const KX_ConfigParams* config = KX_ConfigParams::Instance();
    // Cleared first, so that each early return below leaves the manager unable to bleed, with an
    // empty pool.
    canBleed = false;
    pool.clear();
    activeSplats.clear();
    if (config != nullptr && !config->useGore) {
        return;
    }
    const PlayerAvatar* rider = CharHelper::IsAvailable() ? CharHelper::GetAvatar() : nullptr;
    canBleed = rider != nullptr && rider->canBleed;
    if (!canBleed || !splatTemplate) {
        canBleed = false;
        return;
    }
    pool.reserve(poolSize);
    activeSplats.reserve(poolSize);
    for (int i = 0; i < poolSize; ++i) {
        ScreenSplat& copy = Instantiate(*splatTemplate);
        copy.Object().SetActive(false);
        copy.Object().SetLayer(LayerConstants::LAYER_GUI);
        if (copy.childMesh) {
            copy.childMesh->SetLayer(LayerConstants::LAYER_GUI);
        }
        pool.emplace_back(&copy);
    }
}

void ScreenSplatManager::BurstScreenSplat(float intensity, float coverage) {
    coverage = std::clamp(coverage, 0.0f, 1.0f);
    intensity = std::clamp(intensity, 0.75f, 1.0f);
    if (!canBleed) {
        return;
    }
    // With 15 in the pool a coverage of 0.5 asks for floor(7.5) + 1 = 8, and 0 still asks for one.
    // A coverage of 1 asks for 16, and the one too many finds the pool empty and does nothing.
    const int count = static_cast<int>(std::floor(coverage * static_cast<float>(poolSize))) + 1;
    for (int i = 0; i < count; ++i) {
        RandomScreenSplat(intensity);
    }
}

const GUI3D* ScreenSplatManager::RidingGUI() {
    if (!GUI3DManager::IsAvailable()) {
        return nullptr;
    }
    // The tutorial's lessons are ridden under a screen of their own, while the HUD's is put away; blood given to the
    // HUD's camera then would wait there, still, and fill the view when the HUD comes back after the last lesson.
    for (const std::string_view name : RIDING_GUIS) {
        const GUI3D* gui = GUI3DManager::Instance()->GetGUI(name);
        if (gui != nullptr && gui->MainCamera && gui->MainCamera->IsActiveAndEnabled()) {
            return gui;
        }
    }
    return GUI3DManager::Instance()->GetGUI(RIDING_GUIS.front());
}

void ScreenSplatManager::RandomScreenSplat(float intensity) {
    // The GUI and its camera are tested before anything is read of them.
    const GUI3D* hud = RidingGUI();
    hudCamera = hud != nullptr ? hud->MainCamera.Get() : nullptr;
    if (hud == nullptr || !hudCamera || hud->ReferenceScreenWidth <= 0 || hud->ReferenceScreenHeight <= 0) {
        return;
    }
    const Rect pixels = hudCamera->PixelRect();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        return;
    }
    // The smaller ratio, so a splat keeps to the tighter side: a 960 by 640 reference on 1920 by
    // 1080 pixels gives min(2, 1.6875) = 1.6875.
    const float fit = std::min(pixels.width / static_cast<float>(hud->ReferenceScreenWidth),
                               pixels.height / static_cast<float>(hud->ReferenceScreenHeight));
    const float rx = Random().Value();
    const float ry = Random().Value();
    const float o = hudCamera->OrthographicSize;
    if (pool.empty()) {
        return;
    }
    ScreenSplat* splat = pool.front();
    pool.erase(pool.begin());
    if (splat == nullptr) {
        return;
    }
    splat->Object().SetActive(true);
    splat->GetTransform().SetParent(&hudCamera->GetTransform());
    splat->maxAlpha = 1.0f + intensity - 0.5f * Random().Value() * intensity;
    splat->Initialize();

    // Half the view's height is `OrthographicSize`, so y runs from -o to o and x as far as the
    // aspect ratio allows: with o = 1 and 16:9, up to about 1.78.
    const float x = (pixels.width / pixels.height) * (rx - 0.5f) * 2.0f * o;
    const float y = (ry - 0.5f) * 2.0f * o;
    const Transform& eye = hudCamera->GetTransform();
    splat->GetTransform().SetPosition(eye.TransformPoint(Vec3(x, y, 2.0f * o)));
    const float reach = std::sqrt(x * x + y * y) / std::sqrt(o * o + o * o);
    // Splats are smallest in the middle: k is 0.2 at the centre, 0.25 + 0.2 = 0.45 at half reach,
    // and 1 from a reach of about 0.9.
    const float k = std::min(reach * reach + CENTRE_SCALE, 1.0f);
    const float size = (Random().Value() * SIZE_SPREAD + SIZE_BASE) * intensity;
    splat->GetTransform().SetLocalScale(ONE * (size * k * fit));
    // Aims at the point one unit nearer with the same x and y, so the splat lies flat to the
    // screen instead of turning towards the eye.
    splat->GetTransform().LookAt(eye.TransformPoint(Vec3(x, y, 2.0f * o - 1.0f)), eye.Up());
    activeSplats.emplace_back(splat);
}

void ScreenSplatManager::Tick() {
    // A splat whose screen has been put away would stand still there, to show again with it.
    for (std::size_t i = activeSplats.size(); i > 0; --i) {
        // Walked from the back, as ReturnSplat erases from this very list; the entries still to
        // come keep their index.
        ScreenSplat* splat = activeSplats[i - 1].Get();
        if (splat != nullptr && !splat->Object().ActiveInHierarchy()) {
            ReturnSplat(*splat);
        }
    }
}

void ScreenSplatManager::ReturnSplat(ScreenSplat& splat) {
    if (!canBleed) {
        return;
    }
    splat.Object().SetActive(false);
    pool.emplace_back(&splat);
    std::erase_if(activeSplats, [&splat](const Ref<ScreenSplat>& active) { return active.Get() == &splat; });
}

void ScreenSplatManager::Reset() {
    if (!canBleed) {
        return;
    }
    for (auto splat = activeSplats.rbegin(); splat != activeSplats.rend();) {
        // ReturnSplat would erase from the list during the walk, so the splats are pooled by hand
        // and the list is cleared at the end.
        ScreenSplat* active = *splat;
        ++splat;
        if (active != nullptr) {
            active->Object().SetActive(false);
            pool.emplace_back(active);
        }
    }
    activeSplats.clear();
}

}  // namespace vallundo
