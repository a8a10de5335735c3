/*
 * Drives the GUI3D classes end to end: a test writes small atlas, skin, font and localization
 * files into a temporary project, spawns scene objects from JSON, then compares the resulting
 * meshes, materials, texts and logged errors with worked-out numbers. The registry, the font
 * manager and the localization are shared instances that read those files, so a test writes its
 * files before it first asks for an instance or spawns an element. Two tests write no files and
 * run on the game's own assets. Two further fixtures narrow the work to text: one lays lines out
 * with a font built in memory, the other measures the mesh of a font read from disk.
 */
#include <fstream>
#include <limits>
#include <sstream>

#include "core/config_params.h"
#include "engine/base/allocations.h"
#include "engine/render/debug_draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/runtime/application.h"
#include "gui3d/controls/gui3d_progress_bar.h"
#include "gui3d/gui3d_atlas.h"
#include "gui3d/gui3d_font_manager.h"
#include "gui3d/gui3d_frame.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_skin.h"
#include "gui3d/gui3d_text.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Elements in these tests name pictures of the small atlas below, so positions and texture
// coordinates can be worked out by hand from pictures of 32 x 32. A test calls WriteTestAtlas
// before it touches the registry or spawns something, because that is when the files are read.
class GUI3DAssetsTest : public EngineTest {
protected:
    /// An atlas "Test" of 64 x 32 with "left" at (0, 0) and "right" at (32, 0), both 32 x 32, as the only atlas.
    void WriteTestAtlas(std::string_view skins = "") {
        // The list of atlases: one name after another, each closed by a semicolon. The name leads
        // to the coordinates and the picture of the same name in GUI3D/Atlas.
        WriteAsset("GUI3D/globals.txt", "Test;\n");
        // After the first field come the atlas's width and height, the number of pictures, and
        // then five fields for a picture: name, x, y, width and height. The count has to match the
        // pictures that follow, or the text is refused.
        WriteAsset("GUI3D/Atlas/Test.txt", "0;64;32;2;left;0;0;32;32;right;32;0;32;32;\n");
        std::filesystem::create_directories(TempFolder() / "assets/GUI3D/Atlas");
        // A fatal assertion needs a function that returns void, and on failure it leaves just this
        // helper: skins.txt would stay unwritten while the calling test carries on.
        ASSERT_TRUE(
            Texture(64, 32, Color32{255, 255, 255, 255}).SavePng((TempFolder() / "assets/GUI3D/Atlas/Test.png")));
        WriteAsset("GUI3D/skins.txt", skins);
    }

    using Line = std::pair<Vec3, Vec3>;

    /// The developer's lines that an element draws when it is selected, with their tint.
    template <class T>
    std::vector<std::pair<Line, Color32>> SelectedOutline(const T& element) {
        // Developer mode is on just around the draw, and the segments are cleared before and after
        // it, so the result holds this element's lines alone and leaves none for the next call.
        // The lines must be copied out before the second clear.
        Application::SetDeveloper(true);
        DebugDraw::Clear();
        element.DrawDebugShapesSelected();
        std::vector<std::pair<Line, Color32>> lines;
        for (const DebugDraw::Segment& segment : DebugDraw::Segments()) {
            lines.emplace_back(Line(segment.From, segment.To), segment.Tint);
        }
        DebugDraw::Clear();
        Application::SetDeveloper(false);
        return lines;
    }

    /// The four sides of a rectangle, in the order that outlines draw them.
    static std::vector<std::pair<Line, Color32>> Rectangle(Vec3 topLeft, Vec3 bottomRight, Color tint) {
        // Both derived corners take their depth from topLeft, so the expected outline is flat when
        // the two given corners share one z.
        const Vec3 topRight(bottomRight.x, topLeft.y, topLeft.z);
        const Vec3 bottomLeft(topLeft.x, bottomRight.y, topLeft.z);
        // Segments carry their tint as 32-bit colours; converting the expected colour the same way
        // lets the comparison be exact.
        const Color32 tint32 = ToColor32(tint);
        // Top, right, bottom, left: clockwise from the top left corner. The comparison is ordered,
        // so outlines that start at another corner or run the other way fail.
        return {{Line(topLeft, topRight), tint32},
                {Line(topRight, bottomRight), tint32},
                {Line(bottomRight, bottomLeft), tint32},
                {Line(bottomLeft, topLeft), tint32}};
    }
};

// A parse error refuses the whole file: the result is null and not a list of the skins read so
// far. This differs from text that merely ends early, which the next test covers.
TEST_F(GUI3DAssetsTest, MalformedSkinFilesYieldNoSkinsAndSayWhy) {
    // A skin reads as two words, a number and a braced block. In "Pause 4 { }" the 4 takes the
    // place of the second word, so the brace is read as the number and appears in the message. A
    // number below zero is refused, and one number may not appear twice even in two different
    // groups.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Hud Pause", "Missing '{' in skins.txt..."},
        {"Hud { Pause P -1 { } }", "Missing id number in skins.txt... -1"},
        {"Hud { Pause P 4 { TextureName = \"a\" } }", "Missing ';' in skins.txt..."},
        {"Hud { A P 12 { } } Objects { B P 12 { } }", "Id number 12 is already used in skins.txt..."},
        {"Hud { Pause 4 { } }", "Missing id number in skins.txt... {"},
    };
    for (const auto& [text, error] : cases) {
        EXPECT_EQ(GUI3DSkin::ParseText(text), nullptr) << text;
        EXPECT_THAT(TakeErrors(), HasSubstr(error)) << text;
    }
    // An unknown key refuses the file without a word of its own.
    EXPECT_EQ(GUI3DSkin::ParseText("Hud { Pause P 4 { Colour = \"red\"; } }"), nullptr);
    // The search covers errors logged since the loop, as its last TakeErrors emptied the log.
    // Otherwise the messages above, which do name skins.txt, would fail this check.
    EXPECT_THAT(TakeErrors(), Not(HasSubstr("skins.txt")));
}

TEST_F(GUI3DAssetsTest, SkinFilesReadBackWhatIsWritten) {
    // Several tolerances in one text: a group without skins adds nothing, the "=" before the
    // number is optional, and a value left out before the semicolon reads as an empty string. The
    // text stops after Cut's texture, with neither the skin nor its group closed.
    const auto parsed = GUI3DSkin::ParseText(
        "Empty\n{\n}\nHud\n{\n\tPause Button = 4\n\t{\n\t\tIsVolatile = \"true\";\n\t\tTextureName = \"pause\";\n"
        "\t\tPressedTexture = ;\n\t}\n\tCut Button = 5\n\t{\n\t\tTextureName = \"cut\";");
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(parsed->size(), 1u);  // the second is cut off before its closing brace
    const GUI3DSkin& pause = parsed->front();
    EXPECT_EQ(pause.Group, "Hud");
    EXPECT_EQ(pause.id, 4);
    EXPECT_TRUE(pause.IsVolatile);
    EXPECT_EQ(pause.TextureName, "pause");
    EXPECT_EQ(pause.PressedTexture, "");
    // Comparing the text of a second round covers the written fields and the layout together: what
    // ToText writes has to parse, and parsing it must lose nothing that ToText would write.
    const auto again = GUI3DSkin::ParseText(GUI3DSkin::ToText(*parsed));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GUI3DSkin::ToText(*again), GUI3DSkin::ToText(*parsed));

    // The tools' file forms write into the project's assets and read back from there.
    ASSERT_TRUE(GUI3DSkin::Save(*parsed, "GUI3D/Written"));
    // Save takes a path below the assets folder without its extension and adds .txt itself.
    EXPECT_TRUE(std::filesystem::exists(TempFolder() / "assets/GUI3D/Written.txt"));
    // LoadSkinFile, unlike Save, takes the bare name and looks in the GUI3D folder; a file that is
    // not there gives null.
    const auto read = GUI3DSkin::LoadSkinFile("Written");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(GUI3DSkin::ToText(*read), GUI3DSkin::ToText(*parsed));
    EXPECT_EQ(GUI3DSkin::LoadSkinFile("Gone"), nullptr);
    // A path that climbs out of the assets folder is refused before a file appears. "../Outside"
    // would have landed directly in the temporary folder, which is where the next line looks.
    EXPECT_FALSE(GUI3DSkin::Save(*parsed, "../Outside"));
    EXPECT_FALSE(std::filesystem::exists(TempFolder() / "Outside.txt"));
}

TEST_F(GUI3DAssetsTest, AtlasRectanglesFollowTheLoadedTexture) {
    GUI3DAtlas atlas;
    // The rectangles are stated for a picture of 1024 x 512.
    ASSERT_TRUE(atlas.ParseCoords("2;1024;512;1;icon;0;0;128;64;\n"));
    EXPECT_FALSE(atlas.Volatile);
    // The loaded texture is half the stated size, so GetUV halves the rectangle: 128 * 512 / 1024
    // = 64 and 64 * 256 / 512 = 32. GetOriginalUV answers the stated numbers.
    atlas.Texture = std::make_shared<Texture>(512, 256);
    EXPECT_THAT(atlas.GetUV("icon"), ElementsAre(Vec2(0, 0), Vec2(64, 32)));
    EXPECT_THAT(atlas.GetOriginalUV("icon"), ElementsAre(Vec2(0, 0), Vec2(128, 64)));
    // An unknown name is answered with the whole loaded texture and not with an empty rectangle.
    EXPECT_THAT(atlas.GetUV("other"), ElementsAre(Vec2(0, 0), Vec2(512, 256)));
    // The written header takes the loaded texture's 512 x 256, while the rectangle keeps its
    // stated 128 x 64. The leading 2, which was read as not volatile, comes back as 0.
    EXPECT_EQ(atlas.CoordsText(), "0;512;256;1;icon;0;0;128;64;\n");
    ASSERT_TRUE(atlas.SaveCoords("Written"));
    GUI3DAtlas written;
    ASSERT_TRUE(written.LoadCoords("Written"));
    EXPECT_THAT(written.GetOriginalUV("icon"), ElementsAre(Vec2(0, 0), Vec2(128, 64)));
    // The size comes from the written header, hence 512 and not the 1024 that the first text
    // stated.
    EXPECT_EQ(written.OriginalWidth, 512.0f);
    // In turn: nothing at all, a count of two with one picture, a coordinate that is no number,
    // and a first field that is no number.
    for (std::string_view broken : {"", "0;64;64;2;a;0;0;8;8;", "0;64;64;1;a;0;zero;8;8;", "x;64;64;0;"}) {
        EXPECT_FALSE(atlas.ParseCoords(broken)) << broken;
        // The atlas still held "icon" from the text above, so this shows that a failed parse drops
        // the earlier pictures too, and does not leave a mixture of old and new.
        EXPECT_TRUE(atlas.TexNames.empty());
    }
}

TEST_F(GUI3DAssetsTest, MissingAndMalformedFilesAreLoggedAndLeaveAnEmptyRegistry) {
    // Names an atlas for which no file is written.
    WriteAsset("GUI3D/globals.txt", "Gone;\n");
    WriteAsset("GUI3D/skins.txt", "Hud Pause { }");
    // The first use of the registry reads the files, and both failures must be logged by then.
    // Neither stops the instance from being created, so callers can go on asking it.
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    const std::string errors = TakeErrors();
    EXPECT_THAT(errors, HasSubstr("Couldn't load the atlas Gone"));
    EXPECT_THAT(errors, HasSubstr("Missing '{' in skins.txt"));
    // With no skins read, a lookup by type answers null and a lookup by group and name answers
    // None; code that uses either has to expect this.
    EXPECT_EQ(registry.GetSkin(GUI3DSkinType::PauseButton), nullptr);
    EXPECT_EQ(registry.GetSkinType("Hud", "Pause"), GUI3DSkinType::None);
    // A picture that nothing holds still gets a material, with no texture.
    const std::shared_ptr<Material> material = registry.GetMaterial("nothing", false);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->MainTexture(), nullptr);
    EXPECT_THAT(LoggedWarnings(), HasSubstr("nothing not found in resources folder."));
}

TEST_F(GUI3DAssetsTest, PicturesOfOneAtlasShareAMaterialAndTintsComeUndone) {
    WriteTestAtlas();
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    const std::shared_ptr<Material> left = registry.GetMaterial("left", false);
    // Equality of the pointers is the point: both pictures live in one atlas texture, so a change
    // made through one material shows on the other as well.
    EXPECT_EQ(registry.GetMaterial("right", false), left);
    ASSERT_NE(left->MainTexture(), nullptr);
    const std::shared_ptr<Material> popup = registry.GetMaterial("left", true);
    // The popup variant is a separate material of the same picture, which is what lets the tint
    // below leave popups at full brightness.
    EXPECT_NE(popup, left);
    // A colour other than white tells multiplying from overwriting: the green of 0.5 must become
    // 0.5 * 0.5 = 0.25 and later return to 0.5 exactly.
    left->SetMainColor(Color(1.0f, 0.5f, 1.0f, 1.0f));
    registry.TintNonPopupMaterials(Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(left->MainColor(), Color(0.5f, 0.25f, 0.5f, 1.0f));
    EXPECT_EQ(popup->MainColor(), Color::WHITE);
    registry.UntintNonPopupMaterials();
    EXPECT_EQ(left->MainColor(), Color(1.0f, 0.5f, 1.0f, 1.0f));
}

// Follows one use count through the test: three requests give 3, a material handed in makes 4, a
// release 3, the skin goes up to 4 and back to 3, and three more releases let the picture go.
TEST_F(GUI3DAssetsTest, AVolatilePictureGoesWithItsLastUse) {
    // The number ties the file to the code: 149 is the id behind GUI3DSkinType::Star_Icon, through
    // which the skin is fetched further down.
    WriteTestAtlas(R"(Shop { Big P 149 { IsVolatile = "true"; TextureName = "big"; } })");
    // The picture is a file of its own beside the atlas folder, so its texture can be let go
    // without touching an atlas.
    ASSERT_TRUE(Texture(16, 16).SavePng((TempFolder() / "assets/GUI3D/big.png")));
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    std::shared_ptr<Material> material;
    for (int use = 0; use < 3; ++use) {
        // The same picture asked for three times counts as three uses, although just the last
        // returned pointer is kept.
        material = registry.GetMaterial("big", true, false);
    }
    EXPECT_EQ(registry.VolatileReferenceCount("big"), 3);
    // A request that brings its own material counts a use as well.
    registry.SetTexture("big", std::make_shared<Material>(nullptr), true, false);
    EXPECT_EQ(registry.VolatileReferenceCount("big"), 4);
    registry.DecreaseVolatileTextureReferenceCount("big");
    // The opaque variant is its own material and, asked without the flag, not a use.
    EXPECT_EQ(registry.GetNoAlphaMaterial("big", false)->GetShader()->Name(), "GUI/NoAlphaSelfIllum");
    EXPECT_EQ(registry.VolatileReferenceCount("big"), 3);
    // A skin counts and releases the picture that it names.
    const GUI3DSkin* skin = registry.GetSkin(GUI3DSkinType::Star_Icon);
    registry.IncreaseVolatileTextureReferenceCount(skin);
    EXPECT_EQ(registry.VolatileReferenceCount("big"), 4);
    registry.DecreaseVolatileTextureReferenceCount(skin);
    EXPECT_EQ(registry.VolatileReferenceCount("big"), 3);
    // Forgetting the loaded pictures unloads none and leaves their uses counted.
    registry.ClearVolatileTextures();
    EXPECT_EQ(registry.VolatileReferenceCount("big"), 3);
    EXPECT_NE(material->MainTexture(), nullptr);
    registry.DecreaseVolatileTextureReferenceCount("big");
    registry.DecreaseVolatileTextureReferenceCount("big");
    // Two of the three remaining uses have been released, so the texture must still be on the
    // material.
    EXPECT_NE(material->MainTexture(), nullptr);
    registry.DecreaseVolatileTextureReferenceCount("big");
    // Holding the material does not keep the picture: with the last counted use gone its texture
    // is taken off, even though this test still owns a pointer to the material.
    EXPECT_EQ(material->MainTexture(), nullptr);
    // A picture without a count answers -1 and not 0, so a released picture can be told apart.
    EXPECT_EQ(registry.VolatileReferenceCount("big"), -1);
    // One release too many: it finds nothing to count down and must not spoil the next request,
    // which brings a material other than the one still held here.
    registry.DecreaseVolatileTextureReferenceCount("big");
    EXPECT_NE(registry.GetMaterial("big", true, true, false), material);
}

TEST_F(GUI3DAssetsTest, AHighResolutionIconStandsOnItsSmallCopyWhileItLoads) {
    // Id 148 is Bucks_Icon and 149 is Star_Icon. The small copy is the atlas picture "right", and
    // the large one is a separate file.
    WriteTestAtlas(R"(Shop { Small P 148 { TextureName = "right"; } Big P 149 { TextureName = "big"; } })");
    ASSERT_TRUE(Texture(16, 16).SavePng((TempFolder() / "assets/GUI3D/big.png")));
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    // Asked before anything has loaded the atlas, the rectangle is still measured in the atlas's own size.
    EXPECT_EQ(registry.GetTextureScaleFromSkin(GUI3DSkinType::Bucks_Icon), Vec2(0.5f, 1.0f));
    // Scale and offset are shares of the atlas: "right" is 32 of 64 wide and 32 of 32 high, and
    // begins at 32 / 64 = 0.5.
    EXPECT_EQ(registry.GetTextureOffsetFromSkin(GUI3DSkinType::Bucks_Icon), Vec2(0.5f, 0.0f));
    // The large skin comes first and the small one that stands in for it second; swapped, the
    // wrong material would be prepared.
    registry.LoadHDMaterial(GUI3DSkinType::Star_Icon, GUI3DSkinType::Bucks_Icon, false);
    const std::shared_ptr<Material> big = registry.GetMaterial("big", false);
    EXPECT_EQ(big->GetShader()->Name(), "GUI/HDIcon");
    // The small copy sits in a second texture slot with its own scale and offset, because it is a
    // part of the atlas whereas the large picture fills its own texture.
    EXPECT_EQ(big->GetTexture("_Compressed"), registry.GetAtlas("Test")->Texture);
    EXPECT_EQ(big->TextureScale("_Compressed"), Vec2(0.5f, 1.0f));
    EXPECT_EQ(big->TextureOffset("_Compressed"), Vec2(0.5f, 0.0f));
}

TEST_F(GUI3DAssetsTest, AStripPutsItsMiddleBetweenItsCapsAndMirrorsTheStart) {
    // In a strip StartSegmentTexName is the cap and TextureName the middle. No end cap is named,
    // so the end has to be made from the start.
    WriteTestAtlas("Objects { Bar Strip 148 { StartSegmentTexName = \"left\"; TextureName = \"right\"; } }");
    SceneObject& object = Spawn(R"({"components": {"GUI3DObject": {"CreateOwnMesh": true, "Skin": 148,
        "ObjectSize": [300, 40], "MiddleSegNoAlphaMaterial": false}}})");
    const GUI3DObject& strip = *object.GetComponent<GUI3DObject>();
    const Mesh& mesh = *strip.GetMesh();
    // Three quads of four vertices in the order start, middle, end. Within a quad the order is top
    // left, top right, bottom left, bottom right.
    ASSERT_EQ(mesh.VertexCount(), 12);
    // Half of 300 is 150, less the cap's 32 leaves 118 on either side; half the height of 40 gives
    // 20.
    EXPECT_EQ(mesh.Vertices()[4], Vec3(-118, 20, 0));  // the start cap is 32 wide
    EXPECT_EQ(mesh.Vertices()[7], Vec3(118, -20, 0));
    const std::vector<Vec2>& uvs = mesh.Uvs();
    // The coordinates are drawn in by one pixel from the picture's edge and count upwards from the
    // bottom: one of 64 pixels from the left, and 31 of 32 from the bottom.
    EXPECT_EQ(uvs[0], Vec2(1.0f / 64, 31.0f / 32));
    EXPECT_EQ(uvs[9], uvs[0]);  // the end's top right is the start's top left
    EXPECT_EQ(strip.GetRenderer()->SharedMaterials().size(), 1u);
    // Three quads of two triangles make 18 indices, here in one submesh since the middle shares
    // the caps' material.
    EXPECT_THAT(mesh.Triangles(0), testing::SizeIs(18));

    // The same strip without the setting for the middle: by default its middle gets an opaque
    // material.
    SceneObject& opaque = Spawn(R"({"components": {"GUI3DObject": {"CreateOwnMesh": true, "Skin": 148,
        "ObjectSize": [300, 40]}}})");
    const GUI3DObject& twoParts = *opaque.GetComponent<GUI3DObject>();
    EXPECT_EQ(twoParts.GetRenderer()->SharedMaterials().size(), 2u);
    // A second material needs a second submesh, and that one holds just the middle quad, vertices
    // 4 to 7.
    EXPECT_THAT(twoParts.GetMesh()->Triangles(1), ElementsAre(4, 5, 6, 6, 5, 7));

    // A picture of no stated size takes its skin's.
    WriteAsset("GUI3D/skins.txt", "Objects { Icon Picture 149 { TextureName = \"left\"; } }");
    // Drops the registry, so that the next use reads the rewritten skins.txt. Without this, skin
    // 149 would be looked up among the skins read earlier in this test.
    GUI3DGlobalParameters::OnDestroyed();
    const GUI3DObject& icon =
        *Spawn(R"({"components": {"GUI3DObject": {"CreateOwnMesh": true, "Skin": 149}}})").GetComponent<GUI3DObject>();
    // No ObjectSize is given in the JSON, so the 32 x 32 of the picture "left" is written into the
    // field.
    EXPECT_EQ(icon.ObjectSize, Vec2(32, 32));
    EXPECT_EQ(icon.GetMesh()->VertexCount(), 4);
}

TEST_F(GUI3DAssetsTest, APictureOfOnePieceRunsBetweenTheCapsItStores) {
    WriteTestAtlas();
    // Rectangles kept from a strip: the one quad still leaves the start's and the end's room.
    const std::tuple<bool, Vec3, Vec3> cases[] = {
        {false, Vec3(-130, 20, 0), Vec3(120, -20, 0)},
        {true, Vec3(-150, 12, 0), Vec3(150, -12, 0)},  // both ends as high as the start
    };
    for (const auto& [vertical, topLeft, bottomRight] : cases) {
        // The doubled braces are how fmt writes a literal brace; the single pair takes the case's
        // flag, which prints as true or false and so is valid JSON.
        SceneObject& object = Spawn(fmt::format(R"({{"components": {{"GUI3DObject": {{"CreateOwnMesh": true,
            "TextureName": "right", "ObjectSize": [300, 40], "Vertical": {}, "StartSegmentTexAtlasSize": [20, 8],
            "EndSegmentTexAtlasSize": [30, 8]}}}}}})",
                                                vertical));
        const GUI3DObject& picture = *object.GetComponent<GUI3DObject>();
        const Mesh& mesh = *picture.GetMesh();
        ASSERT_EQ(mesh.VertexCount(), 4) << vertical;
        // Lying flat, the quad runs from -150 + 20 = -130 to 150 - 30 = 120 at full height.
        // Upright, it keeps the full width and loses 8 at the top and at the bottom: 20 - 8 = 12.
        EXPECT_EQ(mesh.Vertices()[0], topLeft) << vertical;
        EXPECT_EQ(mesh.Vertices()[3], bottomRight) << vertical;
        // Removing the room for the caps moves the quad but does not crop its picture, which is
        // still the whole of "right".
        EXPECT_EQ(mesh.Uvs()[0], picture.GetUV(Vec2(32, 0), Vec2(32, 32))[0]) << "the middle's picture";
    }
}

TEST_F(GUI3DAssetsTest, ElementsTextsAndFramesOutlineThemselvesForTheDeveloper) {
    WriteTestAtlas();
    // The touch offset is added as it stands and not multiplied by the node's scale of 2: the
    // centre is at 100 + 10 = 110, and half the width of 60 on either side gives 80 and 140.
    SceneObject& element = Spawn(R"({"position": [100, 50, 5], "scale": [2, 1, 1], "components": {"GUI3DObject": {
        "CreateOwnMesh": true, "TextureName": "left", "ObjectSize": [30, 20], "TouchableAreaScale": [1, 3, 1],
        "TouchableRelPos": [10, 0, 0], "AutoAdjustPosition": false}}})");
    // Centred on the node plus its touch offset, 30 x 2 wide and 20 x 3 high.
    EXPECT_EQ(SelectedOutline(*element.GetComponent<GUI3DObject>()),
              Rectangle(Vec3(80, 80, 5), Vec3(140, 20, 5), Color::GREEN));

    SceneObject& text = Spawn(R"({"position": [10, 20, 3], "scale": [2, 0.5, 1], "components": {"GUI3DText": {
        "TextBoxWidth": 100, "TextBoxHeight": 80}}})");
    // The box is centred on the node and follows its scale: 100 * 2 = 200 wide around 10, and 80 *
    // 0.5 = 40 high around 20.
    EXPECT_EQ(SelectedOutline(*text.GetComponent<GUI3DText>()),
              Rectangle(Vec3(-90, 40, 3), Vec3(110, 0, 3), Color::GREEN));

    SceneObject& frame = Spawn(R"({"position": [0, 10, 2], "scale": [0.5, 2, 1], "components": {"GUI3DFrame": {
        "ObjectSize": [200, 30]}}})");
    // Again centred and scaled: 200 * 0.5 = 100 wide around 0, and 30 * 2 = 60 high around 10.
    // Frames differ from the other two in their tint.
    EXPECT_EQ(SelectedOutline(*frame.GetComponent<GUI3DFrame>()),
              Rectangle(Vec3(-50, 40, 2), Vec3(50, -20, 2), Color::YELLOW));
}

TEST_F(GUI3DAssetsTest, AFrameWithoutBottomPartsTurnsTheTopOnesOver) {
    WriteTestAtlas();
    // Names the top corner, the top edge, the side and the centre; the bottom row and the right
    // side have to be derived from these.
    SceneObject& object = Spawn(R"({"components": {"GUI3DFrame": {"CreateOwnMesh": true, "ObjectSize": [200, 100],
        "TopCornerSegmentTexName": "left", "TopSegmentTexName": "right", "SideSegmentTexName": "right",
        "CenterTextureName": "right", "CenterNoAlpha": false}}})");
    const GUI3DFrame& frame = *object.GetComponent<GUI3DFrame>();
    const Mesh& mesh = *frame.GetMesh();
    // The nine quads run row by row from the top left, so quad 4 is the centre, quad 6 the bottom
    // left corner and quad 7 the bottom edge. Its x is -100 + 32 = -68 and its top -50 + 32 = -18.
    EXPECT_EQ(mesh.Vertices()[28], Vec3(-68, -18, 0));  // quad 7 between the bottom corners of 32
    EXPECT_EQ(mesh.Vertices()[31], Vec3(68, -50, 0));
    // Vertex 0 of quad 6 is its top left, vertex 2 of quad 0 a bottom left; equal coordinates
    // there mean the picture is flipped vertically.
    EXPECT_EQ(mesh.Uvs()[4 * 6], mesh.Uvs()[2 + 4 * 0]);  // bottom left corner: the top one upside down
    // Nine quads of six indices in one submesh, because CenterNoAlpha is off and the centre needs
    // no material of its own.
    EXPECT_THAT(mesh.Triangles(0), testing::SizeIs(54));
}

TEST_F(GUI3DAssetsTest, AFrameTakesItsCentreRectangleAgainAndKeepsItsBorder) {
    WriteTestAtlas();
    SceneObject& object = Spawn(R"({"components": {"GUI3DFrame": {"CreateOwnMesh": true, "ObjectSize": [200, 100],
        "TopCornerSegmentTexName": "left", "TopSegmentTexName": "right", "SideSegmentTexName": "right",
        "CenterTextureName": "right"}}})");
    GUI3DFrame& frame = *object.GetComponent<GUI3DFrame>();
    // This has to be a copy: UpdateUV writes new coordinates into the mesh, and a reference would
    // then compare the mesh with itself.
    const std::vector<Vec2> before = frame.GetMesh()->Uvs();
    frame.TextureOffset = Vec2(0, 0);  // the left picture
    frame.UpdateUV();
    const std::vector<Vec2>& after = frame.GetMesh()->Uvs();
    const std::array<Vec2, 4> left = frame.GetUV(Vec2(0, 0), Vec2(32, 32));
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
        // Four vertices a quad puts the centre, quad 4, at the indices 16 to 19. Coordinates
        // outside that range belong to the border and must not have changed.
        const bool centre = k / 4 == 4;
        EXPECT_EQ(after[k], centre ? left[k % 4] : before[k]) << k;
    }
    // Guards the loop against passing for nothing: had the centre started on the left picture, an
    // UpdateUV without effect would go unnoticed.
    EXPECT_NE(before[16], left[0]) << "the centre began on the right picture";

    // A stored mesh of one quad takes the four coordinates whole.
    SceneObject& stored = Spawn(R"({"active": false, "components": {"MeshRenderer": {},
        "GUI3DFrame": {"TextureOffset": [32, 0], "TextureAtlasSize": [32, 32]}}})");
    auto quad = std::make_shared<Mesh>();
    // Four positions at the origin are enough, since just the number of vertices tells this mesh
    // from a full frame of 36.
    quad->SetVertices(std::vector<Vec3>(4));
    // The object is spawned inactive so that its mesh is in place before the frame wakes up and
    // looks for one.
    stored.GetComponent<MeshRenderer>()->SetSharedMesh(quad);
    stored.SetActive(true);
    GUI3DFrame& storedFrame = *stored.GetComponent<GUI3DFrame>();
    // Set by hand, as the JSON names neither a picture nor a skin from which the frame could get
    // its material.
    storedFrame.ImageMaterial = GUI3DGlobalParameters::Instance().GetMaterial("right", false);
    storedFrame.UpdateUV();
    const std::array<Vec2, 4> right = storedFrame.GetUV(Vec2(32, 0), Vec2(32, 32));
    EXPECT_THAT(quad->Uvs(), ElementsAre(right[0], right[1], right[2], right[3]));
}

TEST_F(GUI3DAssetsTest, AFrameLetGoOfItsTexturesIsRebuiltAtTheSizeOfItsCentre) {
    WriteTestAtlas();
    // ObjectSize is left out on purpose, so that the rebuild has a size to find.
    SceneObject& object = Spawn(R"({"components": {"GUI3DFrame": {"CreateOwnMesh": true,
        "TopCornerSegmentTexName": "left", "TopSegmentTexName": "right", "SideSegmentTexName": "right",
        "CenterTextureName": "right"}}})");
    GUI3DFrame& frame = *object.GetComponent<GUI3DFrame>();
    EXPECT_EQ(frame.GetObjectSize(), Vec3(0.0f));  // built at creation as it stands
    // Letting go removes the renderer component along with the mesh, so pointers to either must
    // not be kept across this call.
    frame.CleanTextures();
    EXPECT_EQ(object.GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(frame.GetMesh(), nullptr);
    frame.ShowTextures();
    // The size is still zero at the rebuild, so the frame takes that of its centre picture,
    // "right", which is 32 x 32, and logs that it did.
    EXPECT_EQ(frame.GetObjectSize(), Vec3(32, 32, 0));
    EXPECT_THAT(LoggedText(), HasSubstr("Setting automatic scale to: 32 - 32"));
    // Fetched anew because the earlier renderer was removed; ShowTextures adds another and gives
    // it the rebuilt mesh.
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMesh(), frame.GetMesh());
    // The new size puts the first vertex half of 32 to the left of the centre and above it.
    EXPECT_EQ(frame.GetMesh()->Vertices()[0], Vec3(-16, 16, 0));
}

TEST_F(GUI3DAssetsTest, AFrameOnAStoredMeshTakesANewSkin) {
    // Id 5 is the one that GUI3DSkinType::Frame asks for below.
    WriteTestAtlas(R"(Frames { Plain P 5 { TopCornerSegmentTexName = "left"; TopSegmentTexName = "right";
        SideSegmentTexName = "right"; CenterTextureName = "right"; } })");
    SceneObject& object = Spawn(R"({"active": false, "components": {"MeshRenderer": {},
        "GUI3DFrame": {"ObjectSize": [200, 100], "CenterNoAlpha": false}}})");
    auto stored = std::make_shared<Mesh>();
    // A frame of nine quads has 36 vertices. The coordinates start at zero, which makes a later
    // write visible.
    stored->SetVertices(std::vector<Vec3>(36));
    stored->SetUvs(std::vector<Vec2>(36));
    MeshRenderer& renderer = *object.GetComponent<MeshRenderer>();
    renderer.SetSharedMesh(stored);
    // The frame adopts the renderer's mesh on activation, since CreateOwnMesh is not set;
    // assigning the mesh afterwards would be too late.
    object.SetActive(true);
    GUI3DFrame& frame = *object.GetComponent<GUI3DFrame>();
    ASSERT_EQ(frame.GetMesh(), stored);
    frame.RefreshMaterial(GUI3DSkinType::Frame);
    // "left" and "right" share the atlas material, so the first slot can be compared with either
    // picture's material.
    EXPECT_EQ(renderer.SharedMaterial(0), GUI3DGlobalParameters::Instance().GetMaterial("left", false));
    EXPECT_EQ(stored->Uvs()[0], frame.GetUV(Vec2(0, 0), Vec2(32, 32))[0]);
    // The zeros given above are gone, so the equality before this line cannot come from two
    // untouched values.
    EXPECT_NE(stored->Uvs()[0], Vec2(0, 0));
}

TEST_F(GUI3DAssetsTest, ABarsCapsSitOnTheEndsOfItsMiddle) {
    WriteTestAtlas();
    SceneObject& object =
        Spawn(R"({"components": {"GUI3DProgressBar": {"ObjectSize": [200, 10], "AutoAdjustScale": "None",
        "StartSegmentTexName": "left", "MiddleSegmentTexName": "right"}}})");
    auto& bar = *object.GetComponent<GUI3DProgressBar>();
    // The pieces are stored as start, end, middle, which is not their order from left to right.
    ASSERT_EQ(bar.Segments().size(), 3u);
    const GUI3DObject& start = *bar.Segments()[0];
    const GUI3DObject& end = *bar.Segments()[1];
    const GUI3DObject& middle = *bar.Segments()[2];
    EXPECT_EQ(bar.ObjectSize.y, 32.0f) << "as high as its start cap";
    // The width of 200 less two caps of 32.
    EXPECT_EQ(middle.GetObjectSize().x, 136.0f);
    // Caps of 32 at either end of a middle of 136: each cap is centred on an end of the middle.
    const std::tuple<int, float, float, float> cases[] = {
        {100, 68.0f, 1.0f, 0.0f},
        {25, -34.0f, 0.25f, -51.0f},
        {150, 136.0f, 1.5f, 34.0f},   // beyond the caps' space
        {-10, -74.8f, 0.0f, -74.8f},  // no middle, the end cap left of the start cap
    };
    for (const auto& [value, endX, middleScale, middleX] : cases) {
        bar.SetProgress(value);
        // The start cap is the fixed point: the bar grows and shrinks from it, so its position is
        // the same for the four values.
        EXPECT_EQ(start.GetTransform().LocalPosition().x, -68.0f) << value;
        EXPECT_NEAR(end.GetTransform().LocalPosition().x, endX, 1e-4) << value;
        EXPECT_NEAR(middle.GetTransform().LocalScale().x, middleScale, 1e-6) << value;
        EXPECT_NEAR(middle.GetTransform().LocalPosition().x, middleX, 1e-4) << value;
        EXPECT_TRUE(end.Object().ActiveSelf()) << value;
    }
    EXPECT_TRUE(end.InvertHorizontalUV) << "the end mirrors the start";
    // Exactly zero switches the start cap and the middle off, unlike -10 above, for which the end
    // cap is still shown.
    bar.SetProgress(0);
    EXPECT_FALSE(start.Object().ActiveSelf());
    EXPECT_FALSE(middle.Object().ActiveSelf());
}

TEST_F(GUI3DAssetsTest, ABarTakesEachPieceNameFromItsSkin) {
    WriteTestAtlas(R"(Objects {
        Named Strip 150 { StartSegmentTexName = "left"; TextureName = "left"; MiddleSegmentTexName = "right"; }
        Unnamed Strip 151 { StartSegmentTexName = "left"; TextureName = "right"; } })");
    // The skin's name replaces the component's "own" even when it is empty, so skin 151 leaves the
    // bar without a picture for its middle.
    const std::pair<int, std::string> cases[] = {{150, "right"}, {151, ""}};  // TextureName is not the middle's
    for (const auto& [skin, middle] : cases) {
        SceneObject& object = Spawn(fmt::format(R"({{"components": {{"GUI3DProgressBar": {{"Skin": {},
            "ObjectSize": [200, 10], "MiddleSegmentTexName": "own"}}}}}})",
                                                skin));
        const auto& bar = *object.GetComponent<GUI3DProgressBar>();
        ASSERT_EQ(bar.Segments().size(), 3u) << skin;
        EXPECT_EQ(bar.MiddleSegmentTexName, middle) << skin;
        // The name must reach the piece as well as the bar, because the piece is what draws it.
        EXPECT_EQ(bar.Segments()[2]->TextureName, middle) << skin;
    }
}

TEST_F(GUI3DAssetsTest, ABarShorterThanItsCapsKeepsTheirLayout) {
    WriteTestAtlas();
    // The two caps need 64 but the bar is 40 long. The bar is still built with its three pieces.
    SceneObject& object = Spawn(R"({"components": {"GUI3DProgressBar": {"ObjectSize": [40, 10],
        "StartSegmentTexName": "left", "MiddleSegmentTexName": "right"}}})");
    auto& bar = *object.GetComponent<GUI3DProgressBar>();
    ASSERT_EQ(bar.Segments().size(), 3u);
    const GUI3DObject& end = *bar.Segments()[1];
    const GUI3DObject& middle = *bar.Segments()[2];
    // 40 less two caps of 32: the middle is -24 wide, and the end cap stays where it was built at the full value.
    EXPECT_EQ(middle.GetObjectSize().x, -24.0f);
    // The same rule as for a long bar, half the middle's width from the centre: -24 / 2 = -12.
    EXPECT_EQ(end.GetTransform().LocalPosition().x, -12.0f);
}

TEST_F(GUI3DAssetsTest, ABarRebuildsOverThePiecesItIsGivenAndPassesOnItsCleanedMark) {
    WriteTestAtlas();
    // The paths refer to children of the bar, which stand for pieces kept from an earlier build.
    SceneObject& object = Spawn(R"({"components": {"GUI3DProgressBar": {"ObjectSize": [200, 10],
        "StartSegmentTexName": "left", "MiddleSegmentTexName": "right",
        "Segments": ["Old/Start", "Old/End", "Old/Middle"]}},
        "children": [{"name": "Old", "children": [
            {"name": "Start", "components": {"GUI3DObject": {}}},
            {"name": "End", "components": {"GUI3DObject": {}}},
            {"name": "Middle", "components": {"GUI3DObject": {}}}]}]})");
    auto& bar = *object.GetComponent<GUI3DProgressBar>();
    EXPECT_EQ(object.GetTransform().Find("Old/Start"), nullptr) << "the given pieces are replaced";
    // Hidden objects are searched too, so an old piece that was merely switched off would be found
    // and make the count wrong.
    EXPECT_EQ(bar.GetComponentsInChildren<GUI3DObject>(Search::IncludeInactive).size(), 3u);

    bar.CleanTextures();
    // Rebuilding while the textures are let go makes new pieces, and they must carry the mark;
    // otherwise they would show pictures that the bar has given up.
    bar.CreateMesh(true);
    ASSERT_EQ(bar.Segments().size(), 3u);
    for (const Ref<GUI3DObject>& piece : bar.Segments()) {
        EXPECT_TRUE(piece->TexturesCleaned()) << piece->Object().Name();
    }
    bar.ShowTextures();
    for (const Ref<GUI3DObject>& piece : bar.Segments()) {
        EXPECT_FALSE(piece->TexturesCleaned()) << piece->Object().Name();
    }
}

TEST_F(GUI3DAssetsTest, FontsAreReadOnceAndMissingOnesSaySo) {
    // No picture is written beside these fonts: LoadFont needs the XML alone. The glyph with the
    // id -5 tests that an id which cannot be an index is left out.
    WriteAsset("GUI3D/Fonts/Global/fontSmall.xml", R"(<font><common lineHeight="40" scaleW="256" scaleH="64"/>
        <chars><char id="32" xadvance="10"/><char id="65" x="2" width="20" height="30" xadvance="30"/>
        <char id="-5" xadvance="9"/><char id="126" xadvance="30"/></chars></font>)");
    WriteAsset("GUI3D/Fonts/Global/fontBroken.xml", "<font><common lineHeight=\"40\"/>");
    WriteAsset("GUI3D/Fonts/Global/fontFlat.xml", R"(<font><common scaleW="64" scaleH="64"/><chars/></font>)");
    WriteAsset("GUI3D/Fonts/Global/fontNoPage.xml", R"(<font><common lineHeight="40"/><chars/></font>)");
    GUI3DFontManager& fonts = GUI3DFontManager::Instance();
    const FontDesc* font = fonts.LoadFont("fontSmall");
    ASSERT_NE(font, nullptr);
    // The table is indexed by character code, so the highest id of 126 makes 127 entries; codes
    // without a glyph, such as 31, hold null.
    EXPECT_EQ(font->Chars.size(), 127u);
    EXPECT_EQ(font->Glyph(31), nullptr);
    EXPECT_EQ(font->Glyph(65)->XAdvance, 30);
    // The same pointer shows that the font was kept and not read again.
    EXPECT_EQ(fonts.LoadFont("fontSmall"), font);
    EXPECT_EQ(fonts.LoadFont("fontBroken"), nullptr);
    EXPECT_EQ(fonts.LoadFont("fontGone"), nullptr);
    ASSERT_NE(fonts.LoadFont("fontFlat"), nullptr);  // no line height: every line stands on the first
    // A font without glyphs still has one entry, in line with "highest id plus one" counted from
    // zero.
    EXPECT_EQ(fonts.LoadFont("fontFlat")->Chars.size(), 1u);
    // Without scaleW and scaleH the font is refused, whereas a missing line height is accepted.
    EXPECT_EQ(fonts.LoadFont("fontNoPage"), nullptr);
    const std::string errors = TakeErrors();
    EXPECT_THAT(errors, HasSubstr("fontNoPage has no page size"));
    EXPECT_THAT(errors, HasSubstr("fontBroken is malformed"));
    EXPECT_THAT(errors, HasSubstr("Couldn't load the font GUI3D/Fonts/Global/fontGone"));
}

TEST_F(GUI3DAssetsTest, TheToolsListTheFontsOfTheLocaleAndMakeItsFolder) {
    // Set before the font manager is used, so that the fonts are looked for in the folder of this
    // locale.
    ConfigParams::Instance()->locale = "Tools";
    const GUI3DFontManager& fonts = GUI3DFontManager::Instance();
    EXPECT_THAT(fonts.GetFontList(), testing::IsEmpty());
    // The folder did not exist before; by the time the empty list has been answered it has been
    // made.
    EXPECT_TRUE(std::filesystem::is_directory(TempFolder() / "assets/GUI3D/Fonts/Tools"));
    // Written in reverse order and beside a PNG: the list has to come back sorted, without
    // extensions and with the XML files alone.
    WriteAsset("GUI3D/Fonts/Tools/fontB.xml", "<font/>");
    WriteAsset("GUI3D/Fonts/Tools/fontA.xml", "<font/>");
    WriteAsset("GUI3D/Fonts/Tools/fontA.png", "");
    EXPECT_THAT(fonts.GetFontList(), ElementsAre("fontA", "fontB"));
    EXPECT_THAT(LoggedText(), HasSubstr("GUI3D/Fonts/Tools/fontB.xml"));
}

TEST_F(GUI3DAssetsTest, SheetsAnswerTheirTextsAndMissingOnesTheDefault) {
    // Covers numeric ids, a named id, an entry without a text and one without an id. The last two
    // must not keep the rest of the sheet from loading.
    WriteAsset("Localization/Global/Popups.xml", R"(<?xml version="1.0"?><localization><locales>
        <locale id="0" text="Oops"/><locale id="41" text="Two&#10;lines"/><locale id="NoInternet" text="Offline"/>
        <locale id="Empty"/><locale text="no id"/></locales></localization>)");
    WriteAsset("Localization/Global/Broken.xml", "<localization><locales>");
    GUI3DLocalization& texts = GUI3DLocalization::Instance();
    // GetText does not load a sheet by itself; until Load is called it answers with the default
    // handed in.
    EXPECT_EQ(texts.GetText("Popups", "NoInternet", "!BAD_TEXT!"), "!BAD_TEXT!");  // not loaded yet
    texts.Load("Popups");
    EXPECT_EQ(texts.GetText("Popups", "NoInternet", "!BAD_TEXT!"), "Offline");
    EXPECT_EQ(texts.GetText("Popups", 41, ""), "Two\nlines");
    // An entry without a text counts as not found and not as an empty text.
    EXPECT_EQ(texts.FindText("Popups", "Empty"), std::nullopt);
    EXPECT_EQ(texts.GetText("Popups", "Missing", "!BAD TEXT!"), "!BAD TEXT!");
    // The next id is one above the highest number, 41 + 1 = 42; the id "NoInternet" plays no part.
    // A second call gives 43, so an id handed out is taken even if no text was stored under it.
    EXPECT_EQ(texts.GetUniqueId("Popups"), 42);
    EXPECT_EQ(texts.GetUniqueId("Popups"), 43);

    // Just Popups.xml was written, so the extension in the name does not decide which file is
    // read; the sheet is then known under the name as it was given.
    texts.Load("Popups.txt");
    EXPECT_TRUE(texts.IsLoaded("Popups.txt"));
    texts.Load("Broken");
    texts.Load("Gone");
    EXPECT_FALSE(texts.IsLoaded("Broken"));
    EXPECT_FALSE(texts.IsLoaded("Gone"));
    const std::string errors = TakeErrors();
    // The two messages keep the causes apart: "read" for a file that is there but malformed,
    // "load" for one that is missing.
    EXPECT_THAT(errors, HasSubstr("Couldn't read: Global/Broken"));
    EXPECT_THAT(errors, HasSubstr("Couldn't load: Global/Gone"));
}

TEST_F(GUI3DAssetsTest, TextsSharingAnIdInOneSheetAreRenumberedBesideTheCheckedOne) {
    WriteAsset("Localization/Global/Menu.xml", R"(<localization><locales><locale id="3" text="Play"/>
        </locales></localization>)");
    WriteAsset("Localization/Global/Other.xml", R"(<localization><locales><locale id="3" text="Quit"/>
        </locales></localization>)");
    WriteAsset("Localization/Global/Extra.xml", R"(<localization><locales><locale id="9" text="More"/>
        </locales></localization>)");
    // One child for each side of the rule: a twin with the same sheet and id, one below an
    // inactive parent with its own custom sheet, one in another sheet, and one with another id.
    SceneObject& panel = Spawn(R"({"children": [
        {"name": "Checked", "components": {"GUI3DText": {"TextId": 3, "LocaleXML": "Menu"}}},
        {"name": "Twin", "components": {"GUI3DText": {"TextId": 3, "LocaleXML": "Menu"}}},
        {"name": "Off", "active": false, "children": [{"name": "Custom", "components": {"GUI3DText": {"TextId": 3,
            "LocaleXML": "Menu", "UseCustomXML": true, "CustomXML": "Extra"}}}]},
        {"name": "OtherSheet", "components": {"GUI3DText": {"TextId": 3, "LocaleXML": "Other"}}},
        {"name": "OtherId", "components": {"GUI3DText": {"TextId": 2, "LocaleXML": "Menu"}}}]})");
    SceneObject& outside = Spawn(R"({"components": {"GUI3DText": {"TextId": 3, "LocaleXML": "Menu"}}})");
    // Looks the text up by its path at each call, so it reads the number as it is after CheckId.
    const auto id = [&panel](std::string_view path) {
        return panel.GetTransform().Find(path)->Object().GetComponent<GUI3DText>()->TextId;
    };
    panel.GetTransform().Find("Checked")->Object().GetComponent<GUI3DText>()->CheckId();
    EXPECT_EQ(id("Checked"), 3);
    EXPECT_EQ(id("Twin"), 4) << "the next free id of its sheet";
    // It clashes through LocaleXML, but its new number comes from its custom sheet: Extra ends at
    // 9, hence 10, while Menu would have given 4.
    EXPECT_EQ(id("Off/Custom"), 10) << "the next free id of its own sheet";
    EXPECT_EQ(id("OtherSheet"), 3);
    EXPECT_EQ(id("OtherId"), 2);
    EXPECT_EQ(outside.GetComponent<GUI3DText>()->TextId, 3) << "not below the same parent";
}

TEST_F(GUI3DAssetsTest, ASheetEditedInTheToolsIsWrittenOutAndReadsBack) {
    WriteAsset("Localization/Global/Popups.xml", R"(<localization><locales><locale id="41" text="Oops"/>
        </locales></localization>)");
    GUI3DLocalization& texts = GUI3DLocalization::Instance();
    texts.Load("Popups");
    // The text holds an ampersand, quotes, a line break and angle brackets, which have to be
    // escaped on writing to survive the round trip. Position and scale come back as two numbers;
    // the depth is not read back here.
    texts.SetTextValues("Popups", 5, "Tom & \"Jerry\"\n<next>", Vec3(3, 4, 0), Vec3(2, 0.5f, 1));
    texts.SetSkin("Popups", 5, 30);
    SceneObject& object = Spawn(R"({"position": [7, 8, 0], "components": {"GUI3DText": {"Text": "New",
        "LocaleXML": "Popups"}}})");
    GUI3DText& placed = *object.GetComponent<GUI3DText>();
    // The text has no id yet, so it gets the next free one, 41 + 1, and the number is written back
    // into the component. The entry 5 added above does not lower it.
    texts.SetTextValues(placed);
    EXPECT_EQ(placed.TextId, 42);

    ASSERT_TRUE(texts.Save("Popups"));
    // Copied to another name, so that what is loaded next must come from the written file and
    // cannot be answered from the sheet edited in memory.
    std::filesystem::copy_file(TempFolder() / "assets/Localization/Global/Popups.xml",
                               TempFolder() / "assets/Localization/Global/Saved.xml");
    texts.Reset();
    texts.Load("Saved");
    EXPECT_EQ(texts.GetText("Saved", 5, ""), "Tom & \"Jerry\"\n<next>");
    EXPECT_EQ(texts.GetSkinId("Saved", 5), 30);
    EXPECT_EQ(texts.GetTextPos("Saved", 5, Vec2(0)), Vec2(3, 4));
    EXPECT_EQ(texts.GetTextScale("Saved", 5, Vec2(0)), Vec2(2, 0.5f));
    EXPECT_EQ(texts.GetText("Saved", 41, ""), "Oops");
    EXPECT_EQ(texts.GetText("Saved", 42, ""), "New");
    // For a placed text the position is taken from its scene node, here 7 and 8.
    EXPECT_EQ(texts.GetTextPos("Saved", 42, Vec2(0)), Vec2(7, 8));
    // Saving a sheet that was neither loaded nor on disk fails and must not leave an empty file
    // behind.
    EXPECT_FALSE(texts.Save("Gone"));
    EXPECT_FALSE(std::filesystem::exists(TempFolder() / "assets/Localization/Global/Gone.xml"));
    EXPECT_THAT(TakeErrors(), HasSubstr("Couldn't load: Global/Gone"));

    // The records read the same from the sheet's name, its bytes and a stream of it.
    const std::string document = texts.SheetText("Saved");
    const std::optional<GUI3DLocaleList> byName = GUI3DLocalization::LoadLocalesList("Saved", "Global");
    ASSERT_TRUE(byName.has_value());
    // The bytes and the stream are two views of one document, so the lists differ just in the way
    // they were read.
    std::istringstream stream(document);
    for (const std::optional<GUI3DLocaleList>& list :
         {GUI3DLocalization::LoadLocalesList(AsBytes(document)), GUI3DLocalization::LoadLocalesList(stream)}) {
        ASSERT_TRUE(list.has_value());
        ASSERT_EQ(list->Locales.size(), byName->Locales.size());
        EXPECT_EQ(list->Locales[1].Text, byName->Locales[1].Text);
    }
    // The ids 5, 41 and 42.
    EXPECT_EQ(byName->Locales.size(), 3u);
    EXPECT_FALSE(GUI3DLocalization::LoadLocalesList("Saved", "Elsewhere").has_value());
}

// No assets are written here, so the registry reads the files shipped with the game. New atlases,
// skins or sheets can make this test need an update.
TEST_F(GUI3DAssetsTest, TheGamesOwnFilesAllLoad) {
    GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
    EXPECT_THAT(registry.AtlasNames, ElementsAre("Common", "Hud", "Menu", "Shop", "ShopIcons"));
    int volatileSkins = 0;
    for (const GUI3DSkin* skin : registry.GetSkins()) {
        // A volatile picture is a file of its own, known once something shows it, and gone with its last use.
        if (skin->IsVolatile) {
            ++volatileSkins;
            // The material has to be asked for first: the rectangle on the next line is known once
            // the picture is loaded.
            ASSERT_NE(registry.GetMaterial(skin->TextureName, true, false)->MainTexture(), nullptr) << skin->SkinName;
            EXPECT_NE(registry.GetUV(skin->TextureName)[1], Vec2(0.0f)) << skin->SkinName;
            // Ends the use that the request above counted, which the answer of -1 below confirms,
            // so one skin's picture does not affect the next.
            registry.ClearVolatileTexture(skin);
            EXPECT_EQ(registry.VolatileReferenceCount(skin->TextureName), -1) << skin->SkinName;
            continue;
        }
        for (const std::string* picture :
             {&skin->TextureName, &skin->StartSegmentTexName, &skin->MiddleSegmentTexName,
              &skin->TopCornerSegmentTexName, &skin->CenterTextureName, &skin->CheckedTexture}) {
            // Skins leave unused picture fields empty; a field that is filled must name a picture
            // whose rectangle has a size.
            if (!picture->empty()) {
                EXPECT_NE(registry.GetUV(*picture)[1], Vec2(0.0f)) << skin->SkinName << ": " << *picture;
            }
        }
    }
    // Makes sure that the volatile branch ran at all; with no such skin the loop would pass
    // without testing it.
    EXPECT_GT(volatileSkins, 0);
    // The bars' skins name the middle that a bar takes.
    for (const GUI3DSkinType bar : {GUI3DSkinType::PowerFrame, GUI3DSkinType::PowerBar}) {
        // Fatal, because the next line follows the pointer.
        ASSERT_NE(registry.GetSkin(bar), nullptr);
        EXPECT_FALSE(registry.GetSkin(bar)->MiddleSegmentTexName.empty()) << registry.GetSkin(bar)->SkinName;
    }
    for (std::string_view font : {"fontTitle", "fontText", "fontDigits"}) {
        const FontDesc* desc = registry.GetFont(font);
        ASSERT_NE(desc, nullptr) << font;
        // Checks the space in particular, since text is broken into lines at spaces.
        EXPECT_NE(desc->Glyph(' '), nullptr) << font;
        EXPECT_NE(registry.GetFontMaterial(font, Color::WHITE, false)->MainTexture(), nullptr) << font;
    }
    const std::vector<std::string> sheets = Resources::List("Localization/Global", ".xml");
    // Pins the number of sheets, so one that is added or lost by accident is noticed; change it
    // together with the folder.
    EXPECT_EQ(sheets.size(), 17u);
    for (const std::string& sheet : sheets) {
        GUI3DLocalization::Instance().Load(sheet);
        EXPECT_TRUE(GUI3DLocalization::Instance().IsLoaded(sheet)) << sheet;
    }
    // The tools write the atlas names back as the bake writes them.
    ASSERT_TRUE(registry.SaveAtlasNames());
    // The names are written to the temporary project, in the form in which globals.txt is read: a
    // semicolon after each name and a line break at the end.
    std::ifstream written(TempFolder() / "assets/GUI3D/globals.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "Common;Hud;Menu;Shop;ShopIcons;\n");
}

TEST_F(GUI3DAssetsTest, AShadowTakesItsOwnColourAndLeavesTheFontsOtherTextsAlone) {
    // The three texts use one font, which is where a colour set on a shared material would spread.
    // The shadow has neither a text nor a colour of its own in the JSON; both come from its
    // parent.
    SceneObject& root = Spawn(R"({"name": "Texts", "layer": "GUI", "children": [
        {"name": "Plain", "layer": "GUI", "components": {"GUI3DText": {"Font": "fontText", "Text": "A", "Color": "#FFFFFF"}}},
        {"name": "Shaded", "layer": "GUI",
         "components": {"GUI3DText": {"Font": "fontText", "Text": "B", "Color": "#FFFFFF", "ShadowText": "Shadow",
                                      "ShadowColor": "#14203C"}},
         "children": [{"name": "Shadow", "layer": "GUI", "components": {"GUI3DText": {"Font": "fontText", "IsShadow": true}}}]}
    ]})");
    // Lets the texts update before their materials are read.
    RunFrames(2);
    const auto colourOf = [&root](std::string_view path) {
        const MeshRenderer* renderer = root.GetTransform().Find(path)->Object().GetComponent<MeshRenderer>();
        return renderer->SharedMaterial()->MainColor();
    };
    // If the shadow's colour were set on the font's material for white texts, this sibling would
    // turn dark as well.
    EXPECT_EQ(colourOf("Plain"), Color::WHITE);
    EXPECT_EQ(colourOf("Shaded"), Color::WHITE);
    EXPECT_EQ(colourOf("Shaded/Shadow"), Color::Parse("#14203C"));
}

/// Letters advance 30, the space and the no-break space 10; lines are 40 high.
class GUI3DTextLayoutTest : public EngineTest {
protected:
    // Builds the font in memory, so the layout can be tested without files or the font manager.
    // The glyphs come first and the table of pointers after them.
    GUI3DTextLayoutTest() {
        font.fontFile.LineHeight = 40;
        font.fontFile.Chars.push_back({.Id = 32, .XAdvance = 10});
        font.fontFile.Chars.push_back({.Id = 0xA0, .XAdvance = 10});
        for (int code = 'a'; code <= 'z'; ++code) {
            font.fontFile.Chars.push_back({.Id = code, .Width = 30, .Height = 30, .XAdvance = 30});
        }
        // One slot for each code up to 255. A code without a glyph stays null, and the layout
        // leaves such a character out.
        font.Chars.assign(256, nullptr);
        // The table points into fontFile.Chars, so it is filled after the last push_back: growing
        // that vector could move the glyphs and leave the pointers dangling. The loop variable
        // must be a reference for the same reason.
        for (const BMFontChar& glyph : font.fontFile.Chars) {
            font.Chars[static_cast<std::size_t>(glyph.Id)] = &glyph;
        }
    }

    // Shows a layout as one string, "[text|x|y|space]" for each line, so a whole case compares at
    // once. The default height of 200 has room for five lines of 40.
    std::string Layout(std::u32string_view text, float width, GUI3DTextJustify justify, float height = 200) {
        GUI3DText::CalculateCharMetrics(text, font, width, height, justify, lines);
        std::string shown;
        for (const GUI3DText::CharMetrics& line : lines) {
            shown += fmt::format("[{}|{}|{}|{}]", std::string(line.Line.begin(), line.Line.end()), line.X, line.Y,
                                 line.Space);
        }
        return shown;
    }

    FontDesc font;
    // Reused from call to call, so its memory stays available; the test that counts allocations
    // depends on this.
    std::vector<GUI3DText::CharMetrics> lines;
};

TEST_F(GUI3DTextLayoutTest, LinesBreakAtWordsOrWhereTheyOverflow) {
    // "abc def" breaks at the space, which still counts in the first line: 90 + 10 = 100 puts its
    // x at -100. "abcdefg" has no space and breaks after three letters, since a fourth would make
    // 120. When expanding, the one gap takes what four letters leave, 200 - 120 = 80, and the last
    // line is left alone. A final line break adds an empty line, "?" has no glyph, and blanks at
    // both ends are trimmed.
    const std::tuple<std::u32string_view, float, GUI3DTextJustify, std::string_view> cases[] = {
        {U"abc def", 100, GUI3DTextJustify::JustifyRight, "[abc|-100|0|0][def|-90|-40|0]"},
        {U"abcdefg", 100, GUI3DTextJustify::JustifyNone, "[abc|0|0|0][def|0|-40|0][g|0|-80|0]"},
        {U"ab cd ef gh", 200, GUI3DTextJustify::JustifyExpand, "[ab cd|0|0|80][ef gh|0|-40|0]"},
        {U"ab\ncd", 500, GUI3DTextJustify::JustifyCenter, "[ab|-30|0|0][cd|-30|-40|0]"},
        {U"ab\n", 500, GUI3DTextJustify::JustifyNone, "[ab|0|0|0][|0|-40|0]"},
        {U"a?b", 500, GUI3DTextJustify::JustifyNone, "[ab|0|0|0]"},
        {U"\u00A0ab \u00A0", 500, GUI3DTextJustify::JustifyNone, "[ab|0|0|0]"},
    };
    for (const auto& [text, width, justify, expected] : cases) {
        EXPECT_EQ(Layout(text, width, justify), expected) << std::string(text.begin(), text.end());
    }
}

TEST_F(GUI3DTextLayoutTest, AFullBoxStopsTheLayoutWithAnEmptyLine) {
    // Three letters fit on a line, so thirty would need ten lines of 40 in a box 200 high. The
    // layout gives up early: seven entries, of which the last is empty and marks the stop.
    Layout(U"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 100, GUI3DTextJustify::JustifyNone, 200);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_TRUE(lines.back().Line.empty());
}

TEST_F(GUI3DTextLayoutTest, ALineThatChangesWithoutGrowingIsLaidOutWithoutAllocating) {
    // A first layout of the same length gives the buffers their size, so the counted call below
    // can reuse them.
    Layout(U"ab cd ef", 200, GUI3DTextJustify::JustifyNone);
    const std::int64_t before = AllocationCount();
    // Called directly and not through Layout, whose result string would allocate and spoil the
    // count.
    GUI3DText::CalculateCharMetrics(U"ab cd eg", font, 200, 200, GUI3DTextJustify::JustifyNone, lines);
    EXPECT_EQ(AllocationCount() - before, 0);
    // Confirms that the changed text was really laid out. "ab cd eg" measures 60 + 10 + 60 + 10 +
    // 60 = 200, and a word that just reaches the width of the box already moves to the next line.
    EXPECT_EQ(Layout(U"ab cd eg", 200, GUI3DTextJustify::JustifyNone), "[ab cd|0|0|0][eg|0|-40|0]");
}

TEST_F(GUI3DTextLayoutTest, NumbersShowTheirLastDigitsWithLeadingZeros) {
    // Empty files give the registry neither atlases nor skins, so the text depends on the font
    // alone.
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    // Holds just the digits that the cases show: 0, 3, 4, 5 and 7. A digit without a glyph would
    // be dropped from the line.
    WriteAsset("GUI3D/Fonts/Global/fontDigit.xml", R"(<font><common lineHeight="40" scaleW="64" scaleH="64"/><chars>
        <char id="48" width="20" height="30" xadvance="20"/><char id="51" width="20" height="30" xadvance="20"/>
        <char id="52" width="20" height="30" xadvance="20"/><char id="53" width="20" height="30" xadvance="20"/>
        <char id="55" width="20" height="30" xadvance="20"/></chars></font>)");
    ASSERT_TRUE(Texture(64, 64).SavePng((TempFolder() / "assets/GUI3D/Fonts/Global/fontDigit.png")));
    // A fixed count pads 7 to "007" and cuts 12345 to its last three digits, "345". A count of 0
    // means no fixed length, and the number 0 still shows one digit.
    const std::tuple<int, int, std::string_view> cases[] = {{7, 3, "007"}, {12345, 3, "345"}, {0, 0, "0"}};
    for (const auto& [number, digits, expected] : cases) {
        SceneObject& object = Spawn(fmt::format(R"({{"components": {{"GUI3DText": {{"Font": "fontDigit",
            "NumericField": true, "Number": {}, "NumericFieldFixedDigits": {}}}}}}})",
                                                number, digits));
        GUI3DText& text = *object.GetComponent<GUI3DText>();
        std::string shown;
        // LastLayout is shared by the texts and holds the most recent layout, so it is read before
        // another text is spawned.
        for (const char32_t c : GUI3DText::LastLayout().front().Line) {
            shown += static_cast<char>(c);
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(text.TextWidth, 20.0f * static_cast<float>(expected.size()));
        EXPECT_EQ(text.GetMesh()->VertexCount(), 4 * static_cast<int>(expected.size()));
    }
}

TEST_F(GUI3DTextLayoutTest, ACounterThatShrinksToFitStaysOnOneLineInsideItsBox) {
    WriteAsset("GUI3D/globals.txt", "");
    WriteAsset("GUI3D/skins.txt", "");
    // Just the comma that separates groups and the digit 9, of different widths, so that the
    // separators count in the total.
    WriteAsset("GUI3D/Fonts/Global/fontDigit.xml", R"(<font><common lineHeight="40" scaleW="64" scaleH="64"/><chars>
        <char id="44" width="10" height="30" xadvance="10"/><char id="57" width="20" height="30" xadvance="20"/>
        </chars></font>)");
    ASSERT_TRUE(Texture(64, 64).SavePng((TempFolder() / "assets/GUI3D/Fonts/Global/fontDigit.png")));
    // 9,999,999 is 7 digits and 2 separators: 160 wide. A right-justified counter keeps its right edge at the anchor.
    const std::tuple<int, float, GUI3DTextJustify, float, float> cases[] = {
        {9999999, 80, GUI3DTextJustify::JustifyRight, 80, -80},
        {9999999, 80, GUI3DTextJustify::JustifyLeft, 80, 0},
        {999, 80, GUI3DTextJustify::JustifyLeft, 60, 0},
    };
    for (const auto& [number, box, justify, width, left] : cases) {
        SceneObject& object = Spawn(fmt::format(R"({{"components": {{"GUI3DText": {{"Font": "fontDigit",
            "NumericField": true, "GroupDigits": true, "ShrinkToFit": true, "Number": {}, "Justify": "{}",
            "TextBoxWidth": {}, "textBoxWidth": {}}}}}}})",
                                                number, NameOf(justify), box, box));
        const GUI3DText& text = *object.GetComponent<GUI3DText>();
        // Shrinking takes the place of line breaking: at 160 the number is twice as wide as its
        // box and would otherwise be split.
        EXPECT_EQ(GUI3DText::LastLayout().size(), 1u) << number;
        EXPECT_FLOAT_EQ(text.TextWidth, width) << number;
        // The two extremes start at opposite ends of the range. For a float it must be lowest()
        // and not min(), which is the smallest positive value and would hide a highest x of 0 or
        // below.
        float lowest = std::numeric_limits<float>::max();
        float highest = std::numeric_limits<float>::lowest();
        for (const Vec3& vertex : text.GetMesh()->Vertices()) {
            lowest = std::min(lowest, vertex.x);
            highest = std::max(highest, vertex.x);
        }
        // The mesh must be shrunk as well as the reported width: 160 becomes 80, from -80 to 0
        // when right-justified and from 0 to 80 when left-justified. 999 is 60 wide, fits, and
        // keeps its size.
        EXPECT_FLOAT_EQ(lowest, left) << number;
        EXPECT_FLOAT_EQ(highest, left + width) << number;
    }
}

/// A font whose only letter "a" is 20 x 20 and advances 30, on lines 25 high.
class GUI3DTextMeshTest : public EngineTest {
protected:
    // The files are written in the constructor, before a test body spawns the first text that
    // needs them.
    GUI3DTextMeshTest() {
        WriteAsset("GUI3D/globals.txt", "");
        WriteAsset("GUI3D/skins.txt", "");
        WriteAsset("GUI3D/Fonts/Global/fontLetter.xml", R"(<font><common lineHeight="25" scaleW="64" scaleH="64"/>
            <chars><char id="97" xoffset="2" yoffset="3" width="20" height="20" xadvance="30"/></chars></font>)");
        // A constructor cannot use the fatal ASSERT form, so a failure is recorded and the test
        // still runs.
        EXPECT_TRUE(Texture(64, 64).SavePng((TempFolder() / "assets/GUI3D/Fonts/Global/fontLetter.png")));
    }

    // The text goes into the JSON unescaped, so a caller writes a line break as a backslash and an
    // n. The returned text belongs to the spawned object, not to the caller.
    GUI3DText& SpawnText(std::string_view text, GUI3DTextJustify justify, GUI3DTextAlign align) {
        SceneObject& object = Spawn(fmt::format(R"({{"components": {{"GUI3DText": {{"Font": "fontLetter",
            "Text": "{}", "Justify": "{}", "Align": "{}"}}}}}})",
                                                text, NameOf(justify), NameOf(align)));
        return *object.GetComponent<GUI3DText>();
    }

    /// The top left corner of the first glyph.
    static Vec2 FirstCorner(const GUI3DText& text) {
        const Vec3 corner = text.GetMesh()->Vertices().front();
        return {corner.x, corner.y};
    }
};

TEST_F(GUI3DTextMeshTest, LinesHangBelowStandAboveOrCentreOnTheAnchor) {
    // One line 25 high centres 12 (not 12.5) above the anchor; three lines 75 high centre 37.
    const std::tuple<std::string_view, GUI3DTextJustify, GUI3DTextAlign, Vec2, float> cases[] = {
        {"aa", GUI3DTextJustify::JustifyNone, GUI3DTextAlign::JustifyTop, {2, -3}, 25},
        {"aa", GUI3DTextJustify::JustifyRight, GUI3DTextAlign::JustifyBottom, {-58, 22}, 25},
        {"aa", GUI3DTextJustify::JustifyCenter, GUI3DTextAlign::JustifyCenter, {-28, 9}, 25},
        {"a\\na\\na", GUI3DTextJustify::JustifyLeft, GUI3DTextAlign::JustifyCenter, {2, 34}, 75},
    };
    // The glyph's own offset of (2, -3) is added to the anchor. Right and bottom: -60 + 2 = -58
    // and 25 - 3 = 22. Centred: -30 + 2 = -28 and 12 - 3 = 9. Three lines: 37 - 3 = 34.
    for (const auto& [content, justify, align, corner, height] : cases) {
        const GUI3DText& text = SpawnText(content, justify, align);
        EXPECT_EQ(FirstCorner(text), corner) << content << " " << NameOf(align);
        EXPECT_EQ(text.TextHeight, height) << content;
        // The width is that of the widest line: two letters of 30 side by side, but a single one
        // when the letters stand below each other.
        EXPECT_EQ(text.TextWidth, content == "aa" ? 60.0f : 30.0f) << content;
    }
}

TEST_F(GUI3DTextMeshTest, TheSameTextIsNotDrawnAgain) {
    GUI3DText& text = SpawnText("aa", GUI3DTextJustify::JustifyNone, GUI3DTextAlign::JustifyTop);
    // A changed field alone draws nothing; it shows up with the next redraw, which makes it a
    // marker for whether one happened.
    text.Justify = GUI3DTextJustify::JustifyRight;
    text.SetText("aa");
    // Still the unjustified corner: SetText with the text already shown returns without a redraw,
    // so the new Justify has not been applied.
    EXPECT_EQ(FirstCorner(text), Vec2(2, -3));
    text.SetText("a");
    // A different text redraws at once and now uses the right justification: -30 + 2 = -28.
    EXPECT_EQ(FirstCorner(text), Vec2(-28, -3));
    // Writing the field goes around SetText, so the mesh stays as it was until a frame runs and
    // finds the difference: -60 + 2 = -58.
    text.Text = "aa";
    EXPECT_EQ(FirstCorner(text), Vec2(-28, -3));
    RunFrames();
    EXPECT_EQ(FirstCorner(text), Vec2(-58, -3));
}

}  // namespace
}  // namespace vallundo
