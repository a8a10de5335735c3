/*
 * Draws small scenes in a window and checks what comes out: colours at points of the picture, and
 * counts of draw calls, triangles, uploaded texels and allocations. A test places quads or models
 * before the fixture's camera, then calls DrawFrame where the counts are enough or TakePicture
 * where it reads colours. ColorAt takes fractions of the picture from its lower left corner, so
 * with the fixture's view and z = 10 a height of 8 is found at 0.5 + 8 / 20 = 0.9. A picture shows
 * the scene as it stood at the last TakePicture, so each change needs a new one before the next
 * check.
 */
#include "engine/base/allocations.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen_fade.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/resources/resources.h"
#include "engine/runtime/application.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "support/picture_test.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

// Written as ColorAt gives them, so a failed check prints a readable colour. Black is also what
// the tests expect where nothing is drawn.
constexpr auto BLACK = "#000000";
constexpr auto RED = "#FF0000";
constexpr auto GREEN = "#00FF00";
constexpr auto BLUE = "#0000FF";

/// The camera stands at the origin and sees 90 degrees: at z = 10, y runs from -10 to 10.
class DrawingTest : public PictureTest {
protected:
    static Camera& AddCamera() {
        Camera& made = CreateObject("Camera").AddComponent<Camera>();
        // The tangent of half of 90 degrees is 1, so half the height seen equals the distance,
        // which keeps the sums in the tests simple.
        made.FieldOfView = 90.0f;
        return made;
    }

    // Makes a new material at each call, so a test may change one without touching another quad's.
    // The colour is set both by name and as the main colour, so callers need not care which of the
    // two a shader reads.
    static std::shared_ptr<Material> Paint(Color color, std::string_view shader = "Glow") {
        const auto material = std::make_shared<Material>(Shader::Load(shader));
        material->SetColor("_TintColor", color);
        material->SetMainColor(color);
        return material;
    }

    // The mesh is one unit wide and high, so size is its extent in the world. At the default 4 and
    // z = 10 it covers y from -2 to 2, which is 0.4 to 0.6 of the picture's height.
    static MeshRenderer& AddQuad(Vec3 position, std::shared_ptr<Material> material, float size = 4.0f) {
        MeshRenderer& quad = CreateObject("Quad").AddComponent<MeshRenderer>();
        quad.SetSharedMesh(Mesh::Load("Models/Shapes/upright_quad"));
        quad.SetSharedMaterial(std::move(material));
        quad.GetTransform().SetLocalPosition(position);
        quad.GetTransform().SetLocalScale(Vec3(size));
        return quad;
    }

    // The test framework builds a new fixture for each test, so a field of view or mask changed
    // here does not reach the next one.
    Camera& camera = AddCamera();
};

TEST_F(DrawingTest, XIsRightYIsUpAndTexturesStandAsStored) {
    AddQuad({8, 0, 10}, Paint(Color::RED));
    AddQuad({0, 8, 10}, Paint(Color::GREEN));
    const auto texture = std::make_shared<Texture>(2, 2, ToColor32(Color::RED));
    const auto picture = Paint(Color::WHITE, "GUI/AlphaSelfIllum");
    picture->SetMainTexture(texture);
    AddQuad({0, 0, 10}, picture, 8.0f);
    // This frame draws the texture while it is all red. The pixel set afterwards shows only if the
    // renderer notices the change and uploads the texture again.
    DrawFrame();
    texture->SetPixel(1, 1, ToColor32(Color::BLUE));
    TakePicture();

    EXPECT_EQ(ColorAt(0.8f, 0.5f), RED);
    EXPECT_EQ(ColorAt(0.2f, 0.5f), BLACK);
    EXPECT_EQ(ColorAt(0.5f, 0.9f), GREEN);
    // Upper right of the big quad, where texel (1, 1) lies: x grows to the right and row 0 is the
    // bottom one. The two points below check that the other corners stayed red.
    EXPECT_EQ(ColorAt(0.63f, 0.68f), BLUE);
    EXPECT_EQ(ColorAt(0.37f, 0.68f), RED);
    EXPECT_EQ(ColorAt(0.63f, 0.32f), RED);
}

// The quads are one unit high, a twentieth of the picture, so many texels fall on one pixel.
// Picking single texels would give red or blue, whereas the mean of half red and half blue is
// 127.5, rounded to 80 in hexadecimal.
TEST_F(DrawingTest, APictureSeenSmallShowsTheMeanOfItsTexelsWhateverItsShape) {
    constexpr auto PURPLE = "#800080";
    // Neighbours always differ, so each block of two by two texels holds two red and two blue ones
    // and has the same mean as the whole.
    const auto checkered = [](int width, int height) {
        auto texture = std::make_shared<Texture>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                texture->SetPixel(x, y, ToColor32((x + y) % 2 == 0 ? Color::RED : Color::BLUE));
            }
        }
        return texture;
    };
    for (const float x : {-3.0f, 3.0f}) {
        const auto picture = Paint(Color::WHITE, "GUI/AlphaSelfIllum");
        // The second shape reaches one row before one column: 64 by 16 halves to 32 by 8, 16 by 4,
        // 8 by 2 and 4 by 1, and must then go on halving its width alone.
        picture->SetMainTexture(x < 0.0f ? checkered(64, 64) : checkered(64, 16));
        AddQuad({x, 0, 10}, picture, 1.0f);
    }
    TakePicture();

    EXPECT_EQ(ColorAt(0.3875f, 0.5f), PURPLE) << "square";
    EXPECT_EQ(ColorAt(0.6125f, 0.5f), PURPLE) << "four times as wide as high";
}

// A mirroring scale reverses the winding of the triangles on screen, so the side to hide must be
// chosen by the sign of the scale. Otherwise a quad mirrored in x would vanish and its back would
// show.
TEST_F(DrawingTest, OnlyFrontsShowWhateverTheSignOfTheScale) {
    const auto red = Paint(Color::RED);
    // The twin shares the material and is drawn in the same frames, so a winding that was switched
    // for the mirrored quad and left so would make it disappear.
    AddQuad({-8, 0, 10}, red);
    Transform& quad = AddQuad({0, 0, 10}, red).GetTransform();
    // The front faces the camera at yaw 0. Scaling by -4 in x, or in x and y, leaves it facing
    // that way, but -4 in z points it away, just as a yaw of 180 does.
    const struct {
        Vec3 scale;
        float yaw;
        const char* color;
    } cases[] = {
        {{4, 4, 4}, 0, RED},      {{4, 4, 4}, 180, BLACK}, {{-4, 4, 4}, 0, RED},
        {{-4, 4, 4}, 180, BLACK}, {{-4, -4, 4}, 0, RED},   {{4, 4, -4}, 0, BLACK},
    };
    for (const auto& [scale, yaw, color] : cases) {
        quad.SetLocalScale(scale);
        quad.SetLocalEulerAngles({0, yaw, 0});
        TakePicture();
        EXPECT_EQ(ColorAt(0.5f, 0.5f), color) << scale.x << " " << scale.y << " " << scale.z << ", yaw " << yaw;
        EXPECT_EQ(ColorAt(0.2f, 0.5f), RED) << "its twin, which is never mirrored";
    }
}

TEST_F(DrawingTest, SkinsFollowBonesAnywhereAndMayBeMirrored) {
    // A copy, since the skin set below would otherwise change the mesh that Load hands to other
    // users.
    const auto mesh = std::make_shared<Mesh>(*Mesh::Load("Models/Shapes/upright_quad"));
    // Each vertex hangs wholly on bone 0, and the bind matrix is the identity, so the bone's pose
    // alone places the quad as a plain transform would.
    mesh->SetSkin(std::vector(mesh->VertexCount(), BoneWeights{.Weights = {1, 0, 0, 0}}), std::array{Mat4(1.0f)});
    SkinnedMeshRenderer& skin = CreateObject("Skin").AddComponent<SkinnedMeshRenderer>();
    // Behind the camera on purpose: neither the place of the skin nor the test of whether it is in
    // view may go by the renderer's own transform.
    skin.GetTransform().SetPosition({0, 0, -100});
    skin.SetSharedMesh(mesh);
    skin.SetSharedMaterial(Paint(Color::RED));
    Transform& bone = CreateObject("Bone").GetTransform();
    skin.Bones = {&bone};

    for (const float side : {1.0f, -1.0f}) {
        bone.SetPosition({8 * side, 0, 10});
        // On the left the scale in x is -4, so the same loop also checks that a mirrored bone
        // still shows the front.
        bone.SetLocalScale({4 * side, 4, 4});
        TakePicture();
        EXPECT_EQ(ColorAt(0.5f + 0.3f * side, 0.5f), RED);
        EXPECT_EQ(ColorAt(0.5f - 0.3f * side, 0.5f), BLACK);
    }
    // Bones still lists the destroyed bone here. The last pass left the quad at x = -8, seen at
    // 0.2, and it must be gone from there.
    DestroyImmediate(&bone.Object());
    TakePicture();
    EXPECT_EQ(ColorAt(0.2f, 0.5f), BLACK);
}

// Of 600 trees, the 300 ahead share one mesh and material and go out in a single call, each with
// its own turn; the 300 behind must add neither calls nor triangles.
TEST_F(DrawingTest, LikeTreesAreOneDrawCallAndUnseenOnesNone) {
    const SceneObject& pine = *Templates::Find("Models/Scenery/pine_far");
    for (int i = 0; i < 300; ++i) {
        Instantiate(pine, {i % 20 - 10, 0, 30 + i}, Euler(-90, i, 0));
        Instantiate(pine, {0, 0, -30 - i}, NO_ROTATION);
    }
    DrawFrame();
    EXPECT_EQ(Graphics::Statistics().DrawCalls, 1);
    // Triangles() lists three indices for each triangle, so 300 trees have 300 / 3 = 100 times
    // that count.
    EXPECT_EQ(Graphics::Statistics().Triangles, 100 * Count(Mesh::Load("Models/Scenery/pine_far")->Triangles()));
}

TEST_F(DrawingTest, FarLooksTakeTheMeshsPlaceFromTheirDistancesUntilTheMeshChanges) {
    SceneObject& coin = Instantiate(*Templates::Find("Models/Pickups/skully"));
    MeshRenderer& renderer = *coin.GetComponentInChildren<MeshRenderer>();
    const std::vector<FarLook>& looks = renderer.FarLooks();
    ASSERT_EQ(looks.size(), 2);
    const int near = Count(renderer.SharedMesh()->Triangles()) / 3;
    const int far = Count(looks[0].Shape->Triangles()) / 3;
    const int farthest = Count(looks[1].Shape->Triangles()) / 3;
    // The three counts must differ, or the triangles drawn would not tell which look was chosen.
    ASSERT_LT(farthest, far);
    ASSERT_LT(far, near);
    struct Case {
        float metres;
        int triangles;
    };
    const float farFrom = looks[0].Distance;
    const float farthestFrom = looks[1].Distance;
    // The camera is at the origin, so z is the distance. Each change of look is tried one metre
    // before and one metre after its distance.
    for (const Case& c :
         {Case{10.0f, near}, Case{farFrom - 1.0f, near}, Case{farFrom + 1.0f, far}, Case{farthestFrom - 1.0f, far},
          Case{farthestFrom + 1.0f, farthest}, Case{400.0f, farthest}}) {
        coin.GetTransform().SetPosition({0, 0, c.metres});
        DrawFrame();
        EXPECT_EQ(Graphics::Statistics().Triangles, c.triangles) << c.metres << " m";
    }
    // The coin still stands at 400 m, where the farthest look was drawn. The looks belong to the
    // old mesh, so they must give way to the quad's two triangles.
    renderer.SetSharedMesh(Mesh::Load("Models/Shapes/upright_quad"));
    DrawFrame();
    EXPECT_EQ(Graphics::Statistics().Triangles, 2) << "a new mesh shows at every distance";
}

TEST_F(DrawingTest, TheSkyDrawsWhatTheCameraFacesAndLooksAsWhole) {
    Instantiate(*Templates::Find("Environment/MountainSky"));
    const std::shared_ptr<Mesh> sky = RenderSettings::Current().SkyMesh;
    const int whole = Count(sky->Triangles()) / 3;
    camera.FieldOfView = 60.0f;
    // Counts the pixels that are not exactly equal. It walks the size of the first texture, so the
    // second must be at least as large.
    const auto differingPixels = [](const Texture& a, const Texture& b) {
        int differing = 0;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                differing += a.Pixel(x, y) == b.Pixel(x, y) ? 0 : 1;
            }
        }
        return differing;
    };
    for (const float pitch : {-40.0f, 10.0f, 60.0f}) {
        // Eight headings at each of three pitches make 24 views, so parts of the sky that were
        // wrongly left out have many chances to show as a difference.
        for (int yaw = 0; yaw < 360; yaw += 45) {
            camera.GetTransform().SetEulerAngles({pitch, static_cast<float>(yaw), 0});
            // Put back on each round, because the second half of the loop takes the sky away.
            RenderSettings::Current().SkyMesh = sky;
            TakePicture();
            EXPECT_LT(Graphics::Statistics().Triangles, whole / 2) << pitch << ", " << yaw;

            // The whole mesh, with the same material, drawn as a thing around the camera.
            RenderSettings::Current().SkyMesh = nullptr;
            // The steps of a frame are taken one by one here, so that the mesh can be queued after
            // the simulation and before the drawing, and the picture read before the frame ends.
            EXPECT_TRUE(FrameLoop::Simulate(1.0f / 60.0f));
            camera.QueueMesh(sky, Mat4(1.0f), RenderSettings::Current().Skybox, 0);
            Graphics::DrawFrame();
            const Texture wholeSky = Graphics::ReadPicture();
            FrameLoop::EndFrame();
            // Picture() still holds the frame taken with the sky in its usual way, as the second
            // one was read into a texture of its own.
            EXPECT_EQ(differingPixels(Picture(), wholeSky), 0) << pitch << ", " << yaw;
        }
    }
}

// The red quad fills the first camera's view and the green one is on layer 9, which only the
// second camera sees. Each colour therefore tells which camera drew a point last.
TEST_F(DrawingTest, CamerasDrawInTheirOrderThroughTheirMasksAndViewports) {
    AddQuad({0, 0, 2}, Paint(Color::RED), 50.0f);
    AddQuad({0, 0, 50}, Paint(Color::GREEN)).Object().SetLayer(9);
    camera.CullingMask = MaskOf(0);
    Camera& over = AddCamera();
    over.Orthographic = true;
    over.CullingMask = MaskOf(9);
    // Keeps the colours already drawn, so red remains around the green quad in the right half.
    // With SolidColor below, the same point turns blue.
    over.Clear = ClearMode::DepthOnly;
    over.Viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    over.Order = 1;
    TakePicture();
    EXPECT_EQ(ColorAt(0.75f, 0.5f), GREEN);
    EXPECT_EQ(ColorAt(0.75f, 0.9f), RED);

    over.Clear = ClearMode::SolidColor;
    over.BackgroundColor = Color::BLUE;
    TakePicture();
    EXPECT_EQ(ColorAt(0.75f, 0.9f), BLUE);
    // Just left of the second camera's viewport, which begins at 0.5: its clear must not reach
    // beyond it.
    EXPECT_EQ(ColorAt(0.45f, 0.5f), RED);

    // Now the second camera goes first, and the other one paints over its half.
    over.Order = -1;
    TakePicture();
    EXPECT_EQ(ColorAt(0.75f, 0.5f), RED);
}

// Red is nearer at first and so is drawn last, on top. Once both stand at z = 9 the older goes
// first, which puts the younger green one on top; a tie has a fixed result and does not flicker.
TEST_F(DrawingTest, BlendedThingsAreDrawnFarToNearAndThenByAge) {
    AddQuad({0, 0, 9}, Paint(Color::RED, "GUI/AlphaSelfIllum"));
    Transform& younger = AddQuad({0, 0, 10}, Paint(Color::GREEN, "GUI/AlphaSelfIllum")).GetTransform();
    TakePicture();
    EXPECT_EQ(ColorAt(0.5f, 0.5f), RED);
    younger.SetPosition({0, 0, 9});
    TakePicture();
    EXPECT_EQ(ColorAt(0.5f, 0.5f), GREEN);
}

TEST_F(DrawingTest, ChangedMeshesAndSubmeshMaterialsShowAndBadIndicesDoNot) {
    MeshRenderer& quad = AddQuad({0, 0, 10}, Paint(Color::RED), 1.0f);
    // The mesh has no second submesh yet; this material waits for the triangles set below.
    quad.SetSharedMaterial(Paint(Color::GREEN), 1);
    Mesh& mesh = quad.OwnMesh();
    // Draws the mesh once before it changes, so the new vertices and triangles must replace what
    // was already uploaded.
    DrawFrame();
    // The points are bottom, top, left and right. Submesh 0 becomes the left half of a diamond and
    // submesh 1 the right half, each wound to face the camera.
    mesh.SetVertices(std::array<Vec3, 4>{{{0, -9, 0}, {0, 9, 0}, {-9, 0, 0}, {9, 0, 0}}});
    mesh.SetTriangles(std::array{2, 1, 0}, 0);
    mesh.SetTriangles(std::array{0, 1, 3}, 1);
    TakePicture();
    EXPECT_EQ(ColorAt(0.3f, 0.5f), RED);
    EXPECT_EQ(ColorAt(0.7f, 0.5f), GREEN);

    // Four vertices have the indices 0 to 3, so 4 is out of range. Only the submesh that uses it
    // is dropped.
    mesh.SetTriangles(std::array{0, 1, 4}, 1);
    TakePicture();
    EXPECT_EQ(ColorAt(0.3f, 0.5f), RED);
    EXPECT_EQ(ColorAt(0.7f, 0.5f), BLACK);
}

TEST_F(DrawingTest, AQueuedMeshShowsOnce) {
    struct Queuer : Component {
        void LateTick() override {
            Mat4 matrix(Mat3(4.0f));
            matrix[3].z = 10.0f;
            GetComponent<Camera>()->QueueMesh(Mesh::Load("Models/Shapes/upright_quad"), matrix, Paint(Color::RED), 0);
            // Queues in one frame only. The second picture is black because a queued mesh is not
            // kept for the next frame.
            SetEnabled(false);
        }
    };
    camera.Object().AddComponent<Queuer>();
    TakePicture();
    EXPECT_EQ(ColorAt(0.5f, 0.5f), RED);
    TakePicture();
    EXPECT_EQ(ColorAt(0.5f, 0.5f), BLACK);
}

TEST_F(DrawingTest, DebugShapesShowThroughThingsAndOnlyForDevelopers) {
    struct Marker : Component {
        void Tick() override { DebugDraw::Box({{0, 0, 20}, Vec3(10)}, Color::GREEN); }
    };
    camera.Object().SetTag("MainCamera");
    // Narrow enough for the red quad to hide all else: at z = 2 half the height seen is 2 *
    // tan(20°), about 0.73, and the quad reaches 2. Green can then only come from a box drawn
    // through it.
    camera.FieldOfView = 40.0f;
    camera.Object().AddComponent<Marker>();
    AddQuad({0, 0, 2}, Paint(Color::RED));
    for (const bool developer : {false, true}) {
        Application::SetDeveloper(developer);
        TakePicture();
        EXPECT_EQ(std::ranges::count(Picture().Pixels(), ToColor32(Color::GREEN)) > 0, developer);
    }
}

TEST_F(DrawingTest, ATrailMarksTheWayAndRunsOut) {
    TrailRenderer& trail = CreateObject("Trail").AddComponent<TrailRenderer>();
    trail.SetSharedMaterial(Paint(Color::RED, "GUI/AlphaSelfIllum"));
    trail.StartWidth = trail.EndWidth = 2.0f;
    for (int x = -8; x <= 8; ++x) {
        trail.GetTransform().SetPosition({x, 0, 10});
        TakePicture();
    }
    EXPECT_EQ(ColorAt(0.3f, 0.5f), RED);
    EXPECT_EQ(ColorAt(0.3f, 0.6f), BLACK);
    RunSeconds(trail.Lifetime);
    TakePicture();
    EXPECT_EQ(ColorAt(0.3f, 0.5f), BLACK);
}

// Things near the far clip must take the very colour of the sky behind them, or they would pop
// into sight at its edge. The tint is changed first, so a fade towards the untinted sky would
// fail.
TEST_F(DrawingTest, TheWorldFadesIntoTheTintedSkyAtTheFarClip) {
    Instantiate(*Templates::Find("Environment/MountainSky"));
    RenderSettings::Current().Skybox->SetColor("_Tint", {0.1f, 0.2f, 0.3f});
    camera.GetTransform().SetEulerAngles({80, 0, 0});
    Transform& quad = AddQuad({}, nullptr, 400.0f).GetTransform();
    // Keeping the local pose leaves the scale at 400 and makes local z the depth before the
    // camera, whatever its pitch.
    quad.SetParent(&camera.GetTransform(), KeepPose::Local);
    for (const char* shader : {"Lit", "Shiny", "Glow", "Character", "Snow", "Water", "Lava", "Particles/Additive"}) {
        quad.GetComponent<Renderer>()->SetSharedMaterial(Paint(Color::RED, shader));
        quad.SetLocalPosition({0, 0, 0.97f * camera.FarClip});
        TakePicture();
        EXPECT_EQ(ColorAt(0.5f, 0.5f), "#2B5F99") << shader;
        EXPECT_EQ(ColorAt(0.5f, 0.2f), "#2B5F99") << "the sky beside it";
        quad.SetLocalPosition({0, 0, 0.5f * camera.FarClip});
        TakePicture();
        EXPECT_NE(ColorAt(0.5f, 0.5f), "#2B5F99") << shader;
    }
}

// With ambient light and sun black, only the lamp can light the quads. The right one is 2 m from
// it; the left one is about 16 m away, beyond the range of 8.
TEST_F(DrawingTest, APointLightReachesAsFarAsItsRange) {
    RenderSettings::Current().AmbientLight = RenderSettings::Current().SunColor = Color::BLACK;
    AddQuad({-8, 0, 10}, Material::Load("Lit"));
    AddQuad({8, 0, 10}, Material::Load("Lit"));
    Spawn(R"({"position": [8, 0, 8], "components": {"Light": {"Tint": "#00FF00", "Intensity": 9, "Range": 8}}})");
    TakePicture();
    EXPECT_EQ(ColorAt(0.8f, 0.5f), GREEN);
    EXPECT_EQ(ColorAt(0.2f, 0.5f), BLACK);
}

// Near 30000 neighbouring floats are about 0.002 apart, enough to shift the model's edges. The
// pictures can be equal to the pixel only if places are worked out relative to the camera before
// precision is lost.
TEST_F(DrawingTest, ThePictureIsTheSameFarFromTheOrigin) {
    Transform& model =
        Instantiate(*Templates::Find("Models/Characters/Pimo_body"), &camera.GetTransform()).GetTransform();
    model.SetLocalPose({0.013f, -0.7f, 1.21f}, Euler(0, 40, 0));
    camera.GetTransform().SetEulerAngles({17, 33, 0});
    TakePicture();
    const Texture atOrigin = Picture();
    // Guards the comparison: two empty pictures would be equal too.
    ASSERT_NE(ColorAt(0.5f, 0.5f), BLACK);

    camera.GetTransform().SetPosition({30000, -9000, 30000});
    TakePicture();
    EXPECT_TRUE(std::ranges::equal(atOrigin.Pixels(), Picture().Pixels()));
}

TEST_F(DrawingTest, TheFadeCoversThePictureButNotItsBars) {
    // The picture is latched at half the height before the window grows, so it spans the width and
    // leaves bars below and above.
    Screen::SetWindowSize(WIDTH, HEIGHT / 2);
    Screen::Latch();
    Screen::SetWindowSize(WIDTH, HEIGHT);
    ScreenFade::SetFadeColor(Color::GREEN);
    ScreenFade::FadeOut(0.0f);
    DrawFrame();
    Screen::Latch();  // So as to read the whole window.
    const Texture window = Graphics::ReadPicture();
    EXPECT_EQ(window.Pixel(1, HEIGHT / 2), ToColor32(Color::GREEN));
    EXPECT_EQ(window.Pixel(WIDTH / 2, 10), ToColor32(Color::BLACK));
}

TEST_F(DrawingTest, EveryShaderCompiles) {
    const std::vector<std::string> paths = Resources::ListDeep("Shaders", ".json");
    for (const std::string& path : paths) {
        // Drops the folder, as shaders are named without it: Shaders/GUI/AlphaSelfIllum becomes
        // GUI/AlphaSelfIllum. Each quad has its own material, so there is one draw call for each
        // shader that works.
        AddQuad({0, 0, 10}, Paint(Color::WHITE, path.substr(path.find('/') + 1)));
    }
    DrawFrame();
    EXPECT_EQ(Graphics::Statistics().DrawCalls, Count(paths));
}

TEST_F(DrawingTest, AFaultyShaderIsReportedOnceAndTheRestIsDrawn) {
    WriteAsset("Shaders/Broken.json", "{}");
    WriteAsset("Shaders/Broken.glsl", "void main() { nonsense }");
    // Nearer than the red quad, so red in the middle shows that nothing was drawn with the broken
    // shader.
    AddQuad({0, 0, 5}, Paint(Color::GREEN, "Broken"));
    AddQuad({0, 0, 10}, Paint(Color::RED));
    DrawFrame();
    EXPECT_THAT(TakeErrors(), HasSubstr("Shaders/Broken.glsl"));
    TakePicture();
    EXPECT_EQ(ColorAt(0.5f, 0.5f), RED);
}

TEST_F(DrawingTest, ResourcesOutliveTheContext) {
    AddQuad({0, 0, 10}, Paint(Color::RED, "GUI/AlphaSelfIllum"));
    DrawFrame();
    CloseWindow();
    EXPECT_FALSE(Graphics::Start()) << "there is no context";
    // A frame without a context must pass without harm. After the window opens again, the mesh,
    // shader and texture have to be set up anew for the new context.
    DrawFrame();
    OpenWindow();
    TakePicture();
    EXPECT_EQ(ColorAt(0.5f, 0.5f), RED);
}

TEST_F(DrawingTest, APicturePreparedAheadIsNotUploadedAgainAtItsFirstDraw) {
    const auto picture = Paint(Color::WHITE, "GUI/AlphaSelfIllum");
    const auto texture = std::make_shared<Texture>(64, 64, ToColor32(Color::RED));
    picture->SetMainTexture(texture);
    AddQuad({0, 0, 10}, picture, 8.0f);
    DrawFrame();
    const int withUpload = Graphics::Statistics().TexelsUploaded;
    const auto prepared = std::make_shared<Texture>(64, 64, ToColor32(Color::GREEN));
    Graphics::PrepareTexture(*prepared);
    picture->SetMainTexture(prepared);
    DrawFrame();
    // The count is for one frame. The first frame included the red texture's 64 * 64 = 4096
    // texels; the second must lack just these, as the green ones went up beforehand.
    EXPECT_EQ(Graphics::Statistics().TexelsUploaded, withUpload - 64 * 64);
    TakePicture();
    EXPECT_EQ(ColorAt(0.5f, 0.5f), GREEN) << "and drawn as uploaded";
}

TEST_F(DrawingTest, ALoadedPictureIsReadAgainWhenAskedForAndAChangedOneKeepsItsChange) {
    const Texture red(2, 2, ToColor32(Color::RED));
    // Creates the file so that Locate can give its path; SavePng then writes the real picture over
    // it.
    WriteAsset("Loaded.png", "");
    ASSERT_TRUE(red.SavePng(*Resources::Locate("Loaded", ".png")));
    const std::shared_ptr<Texture> loaded = Texture::Load("Loaded");
    const auto picture = Paint(Color::WHITE, "GUI/AlphaSelfIllum");
    picture->SetMainTexture(loaded);
    AddQuad({0, 0, 10}, picture, 8.0f);

    DrawFrame();
    EXPECT_TRUE(std::ranges::equal(loaded->Pixels(), red.Pixels())) << "read again after the upload";
    CloseWindow();
    OpenWindow();
    TakePicture();
    EXPECT_EQ(ColorAt(0.5f, 0.5f), RED) << "read again for a new context";

    // From here on the file no longer matches, so the pixels in memory must be kept and used for
    // the next context. Texel (0, 0) is the lower left one.
    loaded->SetPixel(0, 0, ToColor32(Color::BLUE));
    DrawFrame();
    CloseWindow();
    OpenWindow();
    TakePicture();
    EXPECT_EQ(ColorAt(0.37f, 0.32f), BLUE) << "a changed picture is no longer its file's";
    EXPECT_EQ(loaded->Pixel(0, 0), ToColor32(Color::BLUE));
}

TEST_F(DrawingTest, ASteadyFrameAllocatesNothing) {
    ASSERT_TRUE(Scenes::LoadNow("SnowySlope"));
    // Lets buffers and caches grow to their lasting size first; only the ten frames after the
    // count is taken must do without allocations.
    RunSeconds(2.0);
    DrawFrame();
    const std::int64_t before = AllocationCount();
    for (int frame = 0; frame < 10; ++frame) {
        DrawFrame();
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    // Makes sure that the frames drew a real scene, since an empty one would pass easily.
    EXPECT_GT(Graphics::Statistics().Triangles, 5000);
}

}  // namespace
}  // namespace vallundo
