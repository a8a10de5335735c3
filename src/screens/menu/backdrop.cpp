/*
 * Runs the main menu's scenery: a hill turning under the hero, a reaper who trails him and
 * strikes, a drifting camera, and two conveyors for quads and scene chunks. MainMenuPlayer builds
 * the hero, adds his materials to LoopTerrain's lists and makes his body the reaper's target.
 * LoopTerrain steps one brightness toward the value for the current screen and paints it on
 * materials, sky and camera background. The reaper's timer reaches the others: while he is ready
 * the camera narrows its view, and his strike makes the hero look. Hero, reaper and camera draw
 * from one shared random source.
 */
#include "screens/menu/backdrop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "avatar/player/player_dummy.h"
#include "character/char_builder.h"
#include "character/quality_manager.h"
#include "core/math/math_utils.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_pad_controller.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_transition_manager.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(LoopTerrain);
REGISTER_COMPONENT(MainMenuPlayer);
REGISTER_COMPONENT(MainMenuZaruvi);
REGISTER_COMPONENT(MainMenuCamera);
REGISTER_COMPONENT(LoopedBackground);
REGISTER_COMPONENT(SplashChunksManager);

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// Multiplied into the scale the built body already has, so a body built at scale 2 would stand at
// 0.888.
constexpr float PLAYER_SCALE = 0.444f;
constexpr int CHAR_OVERLAY_LAYER = 19;

/// The backdrop only decorates: it draws from a source of its own and never moves a seeded run.
RandomSource& Draws() {
    // Seeded once per process and shared by the hero, the reaper and the camera. Their draws come
    // from one sequence in the order they ask, so an added draw in one shifts the values the
    // others get.
    static RandomSource source(0x5EED);
    return source;
}

// Lands exactly on the target once it is within a step, so the value neither overshoots nor
// trembles around it: from 0.21 toward 0.2 with step 0.016 it gives 0.2, from 1.0 it gives 0.984.
float MoveToward(float value, float target, float step) {
    return std::abs(target - value) <= step ? target : value + (target > value ? step : -step);
}

// One material can fill several slots or be reached from two nodes; a single entry keeps it from
// being painted twice in a tint step. The search is linear, which suits lists filled at build time
// and not per frame.
template <class T>
void AddOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

// ShowParticles comes through here on every tint step outside the credits, so an object already in
// the wanted state is left alone and an empty reference is skipped.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object && object->ActiveSelf() != active) {
        object->SetActive(active);
    }
}

/// Puts a spray on the board, turned to throw its powder back; the front one sits 2.2 along the board.
void AttachSpray(const Ref<SceneObject>& spray, Transform& board, bool front) {
    if (!spray) {
        return;
    }
    Transform& transform = spray->GetTransform();
    // Parenting keeps the world pose, so the back spray stays where it was, while the front one is
    // then moved in board space. The angles are relative to the board and so are set after
    // parenting.
    transform.SetParent(&board, KeepPose::World);
    if (front) {
        transform.SetLocalPosition({0.0f, 0.0f, 2.2f});
    }
    transform.SetLocalEulerAngles({330.0f, 180.0f, 0.0f});
    spray->SetActive(true);
}

/// Adds the own materials of every renderer at and below the node to the list. Every slot counts: one model draws
/// its parts with several materials, and all of it dims together.
void CollectMaterials(Transform& transform, std::vector<std::shared_ptr<Material>>& list) {
    if (Renderer* renderer = transform.Object().GetComponent<Renderer>()) {
        for (const std::shared_ptr<Material>& own : renderer->OwnMaterials()) {
            if (own) {
                AddOnce(list, own);
            }
        }
    }
    for (Transform* child : transform.Children()) {
        CollectMaterials(*child, list);
    }
}

void CollectMaterials(const std::vector<Ref<SceneObject>>& nodes, std::vector<std::shared_ptr<Material>>& list) {
    for (const Ref<SceneObject>& node : nodes) {
        if (node) {
            CollectMaterials(node->GetTransform(), list);
        }
    }
}

bool PopupOpen() {
    // Without a popup manager nothing counts as open, and the menu keeps its full light.
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    return popups != nullptr && popups->CurrentPopup() != nullptr;
}

}  // namespace

// LoopTerrain

void LoopTerrain::Describe(Fields& fields) {
    // The two material lists are not described here, because they are gathered at run time from
    // the segments, the other objects and the hero.
    Component::Describe(fields);
    fields.Add("angleBetweenSegments", angleBetweenSegments);
    fields.Add("segments", segments);
    fields.Add("othersToTint", othersToTint);
    fields.Add("rotationSpeed", rotationSpeed);
    fields.Add("tintSpeed", tintSpeed);
    fields.Add("blackBrightness", blackBrightness);
    fields.Add("cameraToTint", cameraToTint);
    fields.Add("skyToTint", skyToTint);
}

LoopTerrain* LoopTerrain::Find() {
    return FindComponent<LoopTerrain>();
}

void LoopTerrain::OnCreated() {
    // segmentsLoop is the working order that Rotate shuffles, while segments keeps the order it
    // was given. The angle starts one step on, so with 22.2 the segments begin near 22.2, 0, -22.2
    // and so on. The camera colour has to be saved before the first Tint, which overwrites it.
    segmentsLoop = segments;
    angle = angleBetweenSegments;
    if (cameraToTint) {
        startingCameraColor = cameraToTint->BackgroundColor;
    }
    Rotate(Time::DeltaTime());
    Tint(Time::DeltaTime(), GUI3DManager::SceneState(), PopupOpen());
}

void LoopTerrain::OnFirstFrame() {
    // The glints on the segments make their quads as they are created, after the hill, so the scene's materials
    // are gathered once every object has its renderers; this frame's tint step reaches them before it is drawn.
    // None of them is lit on the credits screen.
    CollectMaterials(segments, sceneMaterialsToTint);
    CollectMaterials(othersToTint, sceneMaterialsToTint);
}

void LoopTerrain::OnDestroyed() {
    // The sky is shared with the scenes that follow.
    TintSky(1.0f);
}

void LoopTerrain::TintSky(float brightness) {
    if (!skyToTint) {
        return;
    }
    // Brightness 1 gives plain gray, the rest value that OnDestroyed puts back. Alpha is pinned to
    // 1, so dimming changes the colour alone.
    skyToTint->SetColor("_Tint", (Color::GRAY * brightness).WithAlpha(1.0f));
    if (skyToTint->HasProperty("_Dim")) {
        skyToTint->SetFloat("_Dim", brightness);
    }
}

void LoopTerrain::Tick() {
    Rotate(Time::DeltaTime());
    Tint(Time::DeltaTime(), GUI3DManager::SceneState(), PopupOpen());
}

void LoopTerrain::Rotate(float delta) {
    angle += rotationSpeed * delta;
    for (std::size_t i = 0; i < segmentsLoop.size(); ++i) {
        if (segmentsLoop[i]) {
            segmentsLoop[i]->GetTransform().SetLocalEulerAngles(
                {angle - angleBetweenSegments * static_cast<float>(i), 0.0f, 0.0f});
        }
    }
    // Once the leading segment is past two steps, the angle drops by one step and the list turns
    // by one. With 22.2, an angle of 44.8 becomes 22.6: the second segment already stood at 22.6
    // and now leads there, so only the old leader moves, to the tail. After a very long frame,
    // with the angle above 66.6, one step is not enough and the angle restarts at 0.
    if (angle > 2.0f * angleBetweenSegments) {
        angle = angle - angleBetweenSegments > 2.0f * angleBetweenSegments ? 0.0f : angle - angleBetweenSegments;
        if (!segmentsLoop.empty()) {
            std::rotate(segmentsLoop.begin(), segmentsLoop.begin() + 1, segmentsLoop.end());
        }
    }
}

void LoopTerrain::Tint(float delta, const std::string& state, bool popupOpen) {
    // The first tint runs in OnCreated, when the hero may not be up yet, so he is optional here.
    MainMenuPlayer* player = MainMenuPlayer::IsInitialized() ? MainMenuPlayer::Instance() : nullptr;
    Color from{0.0f, 0.0f, 0.0f, 0.0f};
    // The credits ride in a scene of their own, which the menu's Credits button loads, on a fixed dark background:
    // this scene never stands in that state, and the branch only keeps the look that the state would have here.
    if (state == "Credits") {
        brightness = MoveToward(brightness, 0.0f, tintSpeed * delta);
        if (player != nullptr) {
            player->HideParticles();
        }
        const float b = brightness;
        for (const std::shared_ptr<Material>& material : sceneMaterialsToTint) {
            // The hero's materials are in both lists. They are skipped here and lit by the next
            // loop instead: at brightness 0.25 the scene gets 0.25 and he gets 0.75.
            if (std::find(creditsFGMaterials.begin(), creditsFGMaterials.end(), material) == creditsFGMaterials.end()) {
                material->SetColor("_TintColor", {b, b, b, b});
            }
        }
        for (const std::shared_ptr<Material>& material : creditsFGMaterials) {
            material->SetColor("_TintColor", {1.0f - b, 1.0f - b, 1.0f - b, 1.0f - b});
        }
        TintSky(b);
    } else {
        if (player != nullptr) {
            player->ShowParticles();
        }
        // Full light needs the main menu with no popup over it; other states aim at
        // blackBrightness. With the defaults the fade from 1.0 to 0.2 takes 0.8 seconds.
        const float target = state == "MainMenu" && !popupOpen ? 1.0f : blackBrightness;
        brightness = MoveToward(brightness, target, tintSpeed * delta);
        for (const std::shared_ptr<Material>& material : creditsFGMaterials) {
            if (material->HasProperty("_AddColor")) {
                material->SetColor("_AddColor", {0.0f, 0.0f, 0.0f, 1.0f});
            }
        }
        const float b = brightness;
        for (const std::shared_ptr<Material>& material : sceneMaterialsToTint) {
            material->SetColor("_TintColor", {b, b, b, b});
        }
        TintSky(b);
        from = {blackBrightness, blackBrightness, blackBrightness, blackBrightness};
    }
    // The background blends toward its starting colour with the brightness itself as the fraction,
    // so at 0.2 it is a fifth of the way there, not at the dark end. Channels are blended as whole
    // steps of 255 and cut, not rounded: from 0.2 to 0.5 at half brightness, 51 and 127 give 89,
    // or about 0.349.
    if (cameraToTint) {
        const float t = std::clamp(brightness, 0.0f, 1.0f);
        const auto channel = [t](float a, float b) {
            const int a8 = static_cast<int>(a * 255.0f);
            const int b8 = static_cast<int>(b * 255.0f);
            return static_cast<float>(static_cast<int>(static_cast<float>(a8) + static_cast<float>(b8 - a8) * t)) /
                   255.0f;
        };
        cameraToTint->BackgroundColor = {channel(from.r, startingCameraColor.r), channel(from.g, startingCameraColor.g),
                                         channel(from.b, startingCameraColor.b),
                                         channel(from.a, startingCameraColor.a)};
    }
}

// MainMenuPlayer

void MainMenuPlayer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("maxDisplacement", maxDisplacement);
    fields.Add("maxOffset", maxOffset);
    fields.Add("snowfall", snowfall);
    fields.Add("dirLight", dirLight);
    fields.Add("backParticles", backParticles);
    fields.Add("frontParticles", frontParticles);
}

void MainMenuPlayer::Initialize() {
    // The first body is built before the listeners go on. The shop is remembered so that Destroy
    // takes them off the same object they were added to.
    Rebuild();
    ShopBase* shop = Shop::Instance();
    shop->AddEquipEventListener({this, &MainMenuPlayer::OnEquip});
    shop->AddUnequipEventListener({this, &MainMenuPlayer::OnUnequip});
    listenedShop = shop;
}

void MainMenuPlayer::Destroy() {
    // The shop outlives the scene.
    if (listenedShop) {
        // The pairs must match those given in Initialize. A listener left behind would have the
        // shop call into a destroyed player at the next change of gear.
        listenedShop->RemoveEquipEventListener({this, &MainMenuPlayer::OnEquip});
        listenedShop->RemoveUnequipEventListener({this, &MainMenuPlayer::OnUnequip});
    }
    listenedShop = nullptr;
}

void MainMenuPlayer::OnEquip(ItemInfo&) {
    Rebuild();
}

void MainMenuPlayer::OnUnequip(ItemInfo&, bool equipNext) {
    // With equipNext set nothing is built here; the rebuild is left to OnEquip.
    if (!equipNext) {
        Rebuild();
    }
}

void MainMenuPlayer::OnQualityChanged() {
    // Has to be set before Rebuild, where it gets past the early return for a standing body and is
    // handed to the builder. It is cleared only after a successful build, so a failed one leaves
    // the request for the next.
    reloadShader = true;
    Rebuild();
}

void MainMenuPlayer::ForceLook() {
    if (playerAnim) {
        // Holds until the hero's sway completes its cycle, when Tick clears the flag.
        playerAnim->SetBool("reaperClose", true);
    }
}

void MainMenuPlayer::HideParticles() {
    SetActive(backParticles, false);
    SetActive(frontParticles, false);
}

void MainMenuPlayer::ShowParticles() {
    SetActive(backParticles, true);
    SetActive(frontParticles, true);
}

void MainMenuPlayer::Rebuild() {
    Log::Info("Main menu quality: {}", NameOf(QualityManager::GetQuality()));
    SetActive(snowfall, true);
    SetActive(dirLight, true);
    if (body) {
        if (!reloadShader && CharBuilder::SHOW_ONLY_PIMO) {
            return;
        }
        // The sprays hang on the old body's board and would go with it, so they are taken back
        // under this object first. The reset position matters for the back spray, which is later
        // attached with its world pose kept.
        for (const Ref<SceneObject>* spray : {&backParticles, &frontParticles}) {
            if (*spray) {
                (*spray)->GetTransform().SetParent(&GetTransform(), KeepPose::Local);
                (*spray)->GetTransform().SetLocalPosition({});
            }
        }
        // Qualified because the class's own Destroy hides the free function. Emptying body means
        // that, if the build below fails, the next Rebuild tries again in full.
        vallundo::Destroy(body.Get());
        body = nullptr;
    }
    CharBuilder* builder = CharBuilder::Instance();
    PlayerDummy* figure = builder != nullptr ? builder->BuildMainMenuPlayer(true, reloadShader) : nullptr;
    if (figure == nullptr || !figure->body) {
        Log::Error("No body for the main menu player");
        if (figure != nullptr) {
            vallundo::Destroy(&figure->Object());
        }
        return;
    }
    SceneObject& built = *figure->body;
    Transform& transform = built.GetTransform();
    transform.SetParent(&GetTransform(), KeepPose::Local);
    transform.SetLocalPose({}, Quat{});
    transform.SetLocalScale(transform.LocalScale() * PLAYER_SCALE);
    // Done before the sprays are attached, so they keep the layers they came with.
    built.SetLayerDeep(CHAR_OVERLAY_LAYER);
    playerAnim = built.GetComponent<Animator>();
    // A figure without a head animator is still shown, but Tick then logs an error and leaves it
    // unmoved.
    headAnim = figure->head ? figure->head->GetComponent<Animator>() : nullptr;
    if (Transform* board = figure->snowboard ? &figure->snowboard->GetTransform() : nullptr) {
        AttachSpray(backParticles, *board, false);
        AttachSpray(frontParticles, *board, true);
    }
    // The body now lives under the menu player; the figure's own node goes.
    vallundo::Destroy(&figure->Object());
    reloadShader = false;
    body = &built;
    ++builds;
    AddMaterialsToTint(transform);
    // The reaper follows the body, not this object, so each build has to hand him the new one.
    if (MainMenuZaruvi::IsAvailable()) {
        MainMenuZaruvi::Instance()->target = body;
    }
}

// The hill that the character's materials go to is the scene's one LoopTerrain, found when they are added rather than
// set in the scene data, so that a character built before the hill still finds it.
void MainMenuPlayer::AddMaterialsToTint(Transform& node) {
    if (LoopTerrain* terrain = LoopTerrain::Find()) {
        // The first list dims the hero with the scene; the second marks him as what Tint lights in
        // the credits state.
        CollectMaterials(node, terrain->sceneMaterialsToTint);
        CollectMaterials(node, terrain->creditsFGMaterials);
    }
}

void MainMenuPlayer::Tick() {
    if (!playerAnim || !headAnim) {
        Log::Error("No animator in main menu player");
        return;
    }
    const float delta = Time::DeltaTime();
    RandomSource& random = Draws();
    // timeCounter is the phase of the sway in radians and timeMultiplier its speed, so at 2 a
    // cycle lasts about 3.1 seconds. New targets are picked at the wrap, where the sine is near
    // zero and the restart does not show.
    timeCounter += delta * timeMultiplier;
    if (timeCounter > TWO_PI) {
        timeCounter = 0.0f;
        ++cycles;
        timeMultiplierTarget = 1.0f + 6.0f * random.Value();
        // The faster the sway, the narrower it gets. Two draws of 0.5 give speed 4 and, with
        // maxDisplacement 3, an amplitude of 2.5 * (1 - 4/7), about 1.07; at speed 7 it would be
        // 0.
        amplitudeTarget = (random.Value() * maxDisplacement + 1.0f) * (1.0f - timeMultiplierTarget / 7.0f);
        if (cycles % 5 == 0) {
            offsetTarget = (random.Value() - 0.5f) * maxOffset;
        }
        // Cleared at each wrap, which also ends a look begun by ForceLook. Every third cycle may
        // set it again, if the new speed is above 4.
        playerAnim->SetBool("reaperClose", false);
        if (cycles % 3 == 0 && timeMultiplierTarget > 4.0f) {
            playerAnim->SetBool("reaperClose", random.Value() > 0.25f);
        }
    }
    // The velocities carry the damping from frame to frame and must not be reset between calls.
    // The offset has by far the longest smoothing time, so the hero drifts to a new centre slowly.
    timeMultiplier = MathUtils::SmoothDamp(timeMultiplier, timeMultiplierTarget, timeMultiplierVelocity, 0.35f);
    offset = MathUtils::SmoothDamp(offset, offsetTarget, offsetVelocity, 3.0f);
    amplitude = MathUtils::SmoothDamp(amplitude, amplitudeTarget, amplitudeVelocity, 0.32f);

    const float s = std::sin(timeCounter);
    // The turn runs ahead of the sideways position by an angle that grows with speed: 22.5 degrees
    // at speed 1, 90 degrees at speed 4.
    const float phase = timeCounter + timeMultiplier * std::numbers::pi_v<float> / 8.0f;
    const float s2 = std::sin(phase);
    const float c2 = std::cos(phase);
    if (body) {
        Transform& transform = body->GetTransform();
        transform.SetLocalPosition(RIGHT * (s * 0.2f * amplitude + offset));
        transform.SetLocalEulerAngles({0.0f, s2 * 12.0f * amplitude, 0.0f});
    }
    // The head is redirected now and then, on even cycles, and more readily while the sway is
    // wide. It takes the side the hero is on at that moment, from -1 to 1, and keeps it until the
    // next hit.
    if (cycles % 2 == 0 && random.Value() > 0.9f && amplitude > random.Value() * 4.0f) {
        headAnim->SetFloat("lookDirection", s);
    }
    playerAnim->SetFloat("trackRotation", c2 * amplitude * 15.0f);
}

// MainMenuZaruvi

void MainMenuZaruvi::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("target", target);
}

void MainMenuZaruvi::OnFirstFrame() {
    originalOffset = GetTransform().Position();
    anim = GetComponent<Animator>();
    if (!anim) {
        // Only direct children are searched when the object has no animator itself; if none has
        // one, Tick does nothing.
        for (Transform* child : GetTransform().Children()) {
            if ((anim = child->Object().GetComponent<Animator>())) {
                break;
            }
        }
    }
}

void MainMenuZaruvi::Tick() {
    if (!target || !anim) {
        return;
    }
    const float delta = Time::DeltaTime();
    timeCounter += delta;
    // One counter runs through two waits. With both draws at 0.5 he gets ready after 15 seconds
    // and strikes at 18, when the counter restarts; strike then stays set until he is next ready.
    // Both waits begin at zero, so the first tick that advances the counter goes straight to a
    // strike and draws the first real waits.
    if (timeCounter > nextReadyTime) {
        readyToStrike = true;
        strike = false;
        if (timeCounter > nextReadyTime + nextStrikeTime) {
            timeCounter = 0.0f;
            nextReadyTime = 10.0f + 10.0f * Draws().Value();
            nextStrikeTime = 1.0f + 4.0f * Draws().Value();
            readyToStrike = false;
            strike = true;
            if (MainMenuPlayer::IsAvailable()) {
                MainMenuPlayer::Instance()->ForceLook();
            }
        }
    }
    frontDistance = MathUtils::SmoothDamp(frontDistance, readyToStrike ? -6.0f : 6.0f, frontVel, 0.3f);
    const float targetX = target->GetTransform().Position().x;
    // The goal is twice the remaining gap, so the offset settles at two thirds of the way to the
    // target: with the hero 1.5 to the side it rests at 1.0, where (1.5 - 1.0) * 2 is 1.0 again.
    offset = MathUtils::SmoothDamp(offset, (targetX - (originalOffset.x + offset)) * 2.0f, offsetVel, 0.5f);
    // The wobble is added to the result and not to offset, so it does not feed back into the
    // following.
    const float a = std::sin(Time::GameTime() * 5.0f) * 0.5f + offset;
    const float ratio = frontDistance / 6.0f;
    // A parabola in the distance: 0 at either end, 6 or -6, and -2 halfway, so he dips below the
    // hill line as he passes between them.
    const float h = ratio * ratio * 2.0f - 2.0f;
    GetTransform().SetPosition(originalOffset + RIGHT * a + FORWARD * frontDistance + UP * h);
    anim->SetBool("strike", strike);
    anim->SetBool("ready", readyToStrike);
}

// MainMenuCamera

void MainMenuCamera::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("noiseMagnitude", noiseMagnitude);
}

void MainMenuCamera::OnFirstFrame() {
    originalPosition = GetTransform().Position();
    originalRotation = GetTransform().EulerAngles();
    // Brings negative angles up by full turns, so -10 becomes 350.
    for (int i = 0; i < 3; ++i) {
        while (originalRotation[i] < 0.0f) {
            originalRotation[i] += 360.0f;
        }
    }
}

void MainMenuCamera::Tick() {
    Camera* camera = GetComponent<Camera>();
    if (camera == nullptr) {
        return;
    }
    // A new direction is drawn every 27 frames, beginning with the first, and the two smoothings
    // below chase it. The interval is counted in frames, so it shortens as the frame rate rises.
    if (frameCounter == 0) {
        nextRandom = Draws().OnUnitSphere();
    }
    frameCounter = (frameCounter + 1) % 27;
    const bool ready = MainMenuZaruvi::IsInitialized() && MainMenuZaruvi::Instance()->readyToStrike;
    camera->FieldOfView = MathUtils::SmoothDamp(camera->FieldOfView, ready ? 56.0f : 60.0f, fovVelocity, 0.05f);
    posDisplacement = SmoothDamp(posDisplacement, nextRandom * noiseMagnitude * 0.25f, posVel, 0.5f, Time::DeltaTime());
    // The noise is added to the pose saved on the first frame, not to the current one, so it
    // cannot build up. With magnitude 2 the goal lies 0.5 units from rest, and no angle is more
    // than 2 degrees off.
    GetTransform().SetPosition(originalPosition + posDisplacement);
    rotNoise = SmoothDamp(rotNoise, nextRandom * noiseMagnitude, rotVel, 0.5f, Time::DeltaTime());
    GetTransform().SetEulerAngles(originalRotation + rotNoise);
    // The renderer has one lighting path at every quality, so there is no rendering path to choose for this camera
    // or for a camera on the reaper; no such second camera is kept, since only that choice would read it.
}

// LoopedBackground

void LoopedBackground::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Background1", Background1);
    fields.Add("Background2", Background2);
    fields.Add("Speed", Speed);
}

float LoopedBackground::Height(const GUI3DObject& quad) const {
    // Counts the quad's own scale and this object's, but no scale from nodes in between.
    return quad.GetObjectSize().y * quad.GetTransform().LocalScale().y * GetTransform().LocalScale().y;
}

void LoopedBackground::OnCreated() {
    if (!Background1) {
        return;
    }
    // The second quad is placed from the first, one height below it; its own position in the scene
    // is not used.
    pos1 = Background1->GetTransform().Position();
    pos2 = pos1;
    pos2.y -= Height(*Background1);
}

void LoopedBackground::Tick() {
    if (!Background1 || !Background2) {
        return;
    }
    const float h1 = Height(*Background1);
    const float h2 = Height(*Background2);
    const float step = Speed * Time::DeltaTime();
    pos1.y += step;
    pos2.y += step;
    // Dropping by two heights keeps the overshoot. With both quads 640 high, the first goes from
    // 645 to -635 while the second stands at 5, still 640 apart. The seam stays closed only if
    // both heights are equal.
    if (pos1.y >= h1) {
        pos1.y -= 2.0f * h1;
    }
    if (pos2.y >= h2) {
        pos2.y -= 2.0f * h2;
    }
    Background1->GetTransform().SetPosition(pos1);
    Background2->GetTransform().SetPosition(pos2);
}

// SplashChunksManager

void SplashChunksManager::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("InitialPos", InitialPos);
    fields.Add("DistanceBetweenChunks", DistanceBetweenChunks);
    fields.Add("Speed", Speed);
    fields.Add("Template", Template);
    fields.Add("Count", Count);
}

void SplashChunksManager::OnCreated() {
    if (!Template) {
        return;
    }
    for (int i = 0; i < Count; ++i) {
        const Vec3 place = InitialPos + Vec3(0.0f, 0.0f, DistanceBetweenChunks * static_cast<float>(i));
        SceneObject& chunk = Instantiate(*Template, place, NO_ROTATION, &GetTransform());
        // Set again in world space, which is where Tick moves the chunks, whatever the parent's
        // own place is.
        chunk.GetTransform().SetPosition(place);
        chunks.emplace_back(&chunk);
    }
}

void SplashChunksManager::Tick() {
    const float end = InitialPos.z + DistanceBetweenChunks * static_cast<float>(Count - 1);
    for (const Ref<SceneObject>& chunk : chunks) {
        if (!chunk) {
            continue;
        }
        Transform& transform = chunk->GetTransform();
        Vec3 position = transform.Position() + Vec3(0.0f, 0.0f, Speed * Time::DeltaTime());
        // end is the last chunk's starting place. Taking off the whole line and not jumping to a
        // fixed point keeps the spacing: with two chunks 18 apart from 0, one at 18.2 goes to
        // -17.8, still 18 behind the one at 0.2.
        if (position.z > end) {
            position.z -= DistanceBetweenChunks * static_cast<float>(Count);
        }
        transform.SetPosition(position);
    }
}

}  // namespace vallundo
