/*
 * Checks the assets behind the renderer with no picture taken: that the game's own files load,
 * that damaged ones are reported and survived, and that meshes, materials and textures are shared
 * or copied as they should be. Load hands out shared objects, while a renderer's OwnMesh and
 * OwnMaterial make private copies on first use. Tests of bad files write them with WriteAsset, use
 * them through Spawn or Load, and then collect the report with TakeErrors.
 */
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using testing::HasSubstr;
using RenderAssetsTest = EngineTest;

TEST_F(RenderAssetsTest, EveryModelMaterialAndPictureLoads) {
    for (const std::string& path : Resources::ListDeep("", ".glb")) {
        EXPECT_NE(Templates::Find(path), nullptr) << path;
    }
    // A picture's pixels are read when it is first drawn: all of each file is read here.
    for (const std::string& path : Resources::ListDeep("", ".png")) {
        const std::shared_ptr<Texture> picture = Texture::Load(path);
        ASSERT_NE(picture, nullptr) << path;
        // Asking for the pixels forces the file to be decoded, and the count shows that none are
        // missing.
        EXPECT_EQ(picture->Pixels().size(), static_cast<std::size_t>(picture->Width() * picture->Height())) << path;
    }
    for (const std::string& path : Resources::ListDeep("Materials", ".json")) {
        EXPECT_NE(Material::Load(path.substr(path.find('/') + 1)), nullptr) << path;
    }
}

TEST_F(RenderAssetsTest, ModelsArriveInTheGamesAxesAndColours) {
    // The sign stands wholly at x above 4, so an import that mirrored the x axis would put it on
    // the negative side.
    EXPECT_GT(Mesh::Load("Models/slope:Sign")->LocalBounds().Min().x, 4.0f);
    EXPECT_EQ(Mesh::Load("Models/slope")->Colors().front(), ToColor32(*Color::Parse("#F4F9FF")));

    // A copy, so the recalculation leaves the loaded mesh as it was.
    Mesh quad = *Mesh::Load("Models/Shapes/upright_quad");
    quad.RecalculateNormals();
    quad.RecalculateTangents();
    for (int i = 0; i < quad.VertexCount(); ++i) {
        // The corners lie at -0.5 and 0.5, so the lower left one, (-0.5, -0.5), has the texture
        // coordinate (0, 0).
        EXPECT_EQ(quad.Uvs()[i], Vec2(quad.Vertices()[i]) + 0.5f);
        EXPECT_EQ(quad.Normals()[i], BACK);
        // The tangent's w holds the sign that turns the cross product towards growing v; a wrong
        // sign would light normal maps upside down.
        EXPECT_EQ(Cross(BACK, quad.Tangents()[i]) * quad.Tangents()[i].w, UP) << "the way v grows";
    }
}

// No frame runs here, so the bounds must be right straight after the copy is made. Were the copy
// still tied to the template's bones, they would not lie at the new place.
TEST_F(RenderAssetsTest, ACopiedSkinHasItsOwnBonesAndTheRightBoundsAtOnce) {
    const Vec3 place(100, 20, -50);
    SceneObject& body = Instantiate(*Templates::Find("Models/Characters/Pimo_body"), place, NO_ROTATION);
    const SkinnedMeshRenderer& skin = *body.GetComponentInChildren<SkinnedMeshRenderer>();
    const Bounds atRest = skin.SharedMesh()->LocalBounds().Transformed(skin.GetTransform().LocalToWorld());
    EXPECT_LT(Distance(skin.WorldBounds().Min(), atRest.Min()), 0.01f);
    EXPECT_LT(Distance(skin.WorldBounds().Max(), atRest.Max()), 0.01f);

    // Lifts one hand to 10 m above the body's origin; the bounds must stretch to it, within half a
    // metre.
    body.GetTransform().FindDeep("Character1_LeftHand")->SetPosition(place + UP * 10.0f);
    EXPECT_GT(skin.WorldBounds().Max().y, place.y + 9.5f);
}

TEST_F(RenderAssetsTest, DamagedFilesAreReportedByPathAndDoNotStopALoad) {
    const std::string model(AsText(*Resources::ReadBytes("Models/Shapes/upright_quad", ".glb")));
    std::string overlong = model;
    // Claims nine entries where the file holds six. The text keeps its length, so the file's
    // structure stays intact and only the check against the buffer can catch it.
    overlong.replace(overlong.find("\"count\":6"), 9, "\"count\":9");
    // Each case writes a file, names it in a MeshRenderer's JSON and gives a piece of the error
    // expected: the path, or the name of the unknown shader or property.
    const struct {
        std::string file;
        std::string content;
        std::string use;
        std::string report;
    } cases[] = {
        {"Cut.glb", model.substr(0, model.size() / 2), R"("Mesh": "Cut")", "Cut.glb is damaged"},
        {"Long.glb", overlong, R"("Mesh": "Long")", "beyond its buffer"},
        {"Empty.glb", "", R"("Mesh": "Empty")", "Empty.glb is damaged"},
        {"Materials/A.json", "{", R"("Materials": ["A"])", "Materials/A.json"},
        {"Materials/B.json", R"({"shader": "Nope"})", R"("Materials": ["B"])", "'Nope'"},
        {"Materials/C.json", R"({"shader": "Lit", "properties": {"_Typo": 1}})", R"("Materials": ["C"])", "_Typo"},
    };
    for (const auto& [file, content, use, report] : cases) {
        WriteAsset(file, content);
        Spawn(R"({"components": {"MeshRenderer": {)" + use + "}}}");
        EXPECT_THAT(TakeErrors(), HasSubstr(report));
    }
    // The same cut file, now asked for as a template and no longer as a mesh.
    Spawn(R"({"template": "Cut"})");
    EXPECT_THAT(TakeErrors(), HasSubstr("Cut.glb"));

    WriteAsset("Torn.png", "not a picture");
    // One file exists but is no picture, the other does not exist. Both give null and an error
    // with the path.
    for (const std::string path : {"Torn", "Absent"}) {
        EXPECT_EQ(Texture::Load(path), nullptr);
        EXPECT_THAT(TakeErrors(), HasSubstr(path + ".png"));
    }
    EXPECT_FALSE(Mesh::Exists("Models/slope:NoSuchNode"));
}

TEST_F(RenderAssetsTest, PicturesKeepTheirRowsThroughAFileAndGoWithTheirLastUser) {
    // Only one of the two rows is coloured, so a picture turned upside down on its way through the
    // file would differ.
    Texture made(1, 2);
    made.SetPixel(0, 0, {1, 2, 3, 4});
    WriteAsset("Saved.png", "");
    ASSERT_TRUE(made.SavePng(*Resources::Locate("Saved", ".png")));
    EXPECT_FALSE(made.SavePng(TempFolder() / "no folder" / "a.png"));

    std::shared_ptr<Texture> loaded = Texture::Load("Saved");
    EXPECT_TRUE(std::ranges::equal(loaded->Pixels(), made.Pixels()));
    // A second load gives the same object while someone holds it.
    EXPECT_EQ(Texture::Load("Saved"), loaded);
    const std::weak_ptr<Texture> watch = loaded;
    loaded.reset();
    // The cache must not keep the texture alive by itself, or pictures would pile up from scene to
    // scene.
    EXPECT_TRUE(watch.expired());
}

TEST_F(RenderAssetsTest, ValuesSurviveASwapOfShaders) {
    Material material(Shader::Load("Lit"));
    EXPECT_EQ(material.GetColor("_TintColor"), Color::WHITE);
    // Values outside 0 to 1 must come back unclamped.
    material.SetColor("_TintColor", {2, -1, 0});
    // The Lit shader has no such property, yet the offset is kept and counts once a shader that
    // has it is set.
    material.SetTextureOffset("_MainTex", {0.5f, 0.0f});
    EXPECT_FALSE(material.HasProperty("_MainTex"));

    material.SetShader(Shader::Load("Character"));
    EXPECT_TRUE(material.HasProperty("_MainTex"));
    EXPECT_EQ(material.GetColor("_TintColor"), (Color{2, -1, 0}));
    EXPECT_EQ(material.TextureOffset("_MainTex"), Vec2(0.5f, 0.0f));
    // The scale was never set, so it has its default, unaffected by the offset.
    EXPECT_EQ(material.TextureScale("_MainTex"), Vec2(1.0f));
}

TEST_F(RenderAssetsTest, OwnCopiesAreMadeOnceAndLeaveOthersAlone) {
    auto& first = *Spawn(R"({"template": "Models/Shapes/flat_quad"})").GetComponentInChildren<MeshRenderer>();
    const std::shared_ptr<Material> own = first.OwnMaterial();
    const Mesh* ownMesh = &first.OwnMesh();
    EXPECT_NE(own, Material::Load("Glow"));
    EXPECT_NE(ownMesh, Mesh::Load("Models/Shapes/flat_quad").get());
    EXPECT_EQ(first.OwnMaterial(), own);
    EXPECT_EQ(&first.OwnMesh(), ownMesh);

    MeshRenderer& clone = Instantiate(first);
    // The first renderer already has its own copies here. The clone must not share them, or a
    // change to one would show on both.
    EXPECT_NE(clone.OwnMaterial(), own);
    EXPECT_NE(&clone.OwnMesh(), ownMesh);

    first.SetSharedMaterial(Material::Load("Lit"));
    // A newly set shared material replaces the earlier copy, and asking for an own one must copy
    // again and not hand out the shared Lit.
    EXPECT_NE(first.OwnMaterial(), Material::Load("Lit"));
}

}  // namespace
}  // namespace vallundo
