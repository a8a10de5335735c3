/*
 * Checks which parts of a mission row are visible before, during and after a mission is bound, and
 * which sizes they take from their skins. Row() builds the row, the tests bind missions through
 * UpdateMission, and Part() reads the children back by name. SkinSize() asks the skin registry for
 * the expected sizes, so none are written out here.
 */
#include "screens/missions/mission_gui.h"

#include <deque>

#include "engine/scene/world.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_object.h"
#include "run/missions/mission.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class MissionGUITest : public EngineTest {
protected:
    MissionGUI& Row() {
        // The three component fields refer to children by name, so they must match the names
        // below, which Part() looks up too.
        SceneObject& root = Spawn(R"({"name": "Row", "components": {"MissionGUI": {"Icon": "Icon",
            "IconBackground": "IconBack", "taggedMissionIcon": "Tag"}},
            "children": [
                {"name": "IconBack", "components": {"GUI3DObject": {"CreateOwnMesh": true, "Skin": 211, "ObjectSize": [84, 84]}}},
                {"name": "Icon", "components": {"GUI3DObject": {"CreateOwnMesh": true, "Skin": 176, "ObjectSize": [70, 70]}}},
                {"name": "Tag", "components": {"GUI3DObject": {"CreateOwnMesh": true, "Skin": 176, "ObjectSize": [30, 30]}}}]})");
        RunFrames(1);
        return *root.GetComponent<MissionGUI>();
    }

    // Both lookups are dereferenced unchecked, so the name must be that of a child carrying a
    // GUI3DObject.
    static GUI3DObject& Part(const MissionGUI& row, std::string_view name) {
        return *row.GetTransform().Find(name)->Object().GetComponent<GUI3DObject>();
    }

    static Vec2 SkinSize(std::string_view skin) {
        GUI3DGlobalParameters& registry = GUI3DGlobalParameters::Instance();
        return registry.GetOriginalTextureSizeFromSkin(registry.GetSkinType("Mission_Icons", skin));
    }
};

TEST_F(MissionGUITest, AnUnboundRowHidesItsIconButKeepsItsBackground) {
    MissionGUI& row = Row();
    EXPECT_FALSE(Part(row, "Icon").IsVisible());
    EXPECT_TRUE(Part(row, "IconBack").IsVisible()) << "the background is not the row's to hide at creation";
    EXPECT_TRUE(Part(row, "Tag").IsVisible()) << "nor the tag mark";

    Mission mission;
    mission.amountPerDifficulty.push_back({10, 0});
    // Unbinding differs from never having been bound: the tag mark stays visible in the first case
    // above and is hidden here.
    row.UpdateMission(&mission);
    row.UpdateMission(nullptr);
    EXPECT_FALSE(Part(row, "Icon").IsVisible());
    EXPECT_FALSE(Part(row, "Tag").IsVisible()) << "unbinding takes the tag mark away";
    EXPECT_TRUE(Part(row, "IconBack").IsVisible());
}

TEST_F(MissionGUITest, TheIconAndItsBackgroundTakeTheSizeOfTheirPictures) {
    struct Case {
        int Difficulty;
        std::string_view Background;
    };
    // Each row stays in the scene and keeps ticking on its mission, so the missions outlive the loop.
    std::deque<Mission> missions;
    // Both 7 and -1 expect the nightmare background, one from above the easy and hard values and
    // one from below.
    for (const Case& test : {Case{0, "Background_Easy"}, Case{2, "Background_Hard"}, Case{7, "Background_Nightmare"},
                             Case{-1, "Background_Nightmare"}}) {
        MissionGUI& row = Row();
        // A deque keeps references to its elements valid when it grows at the end, so rows from
        // earlier passes still point at live missions.
        Mission& mission = missions.emplace_back();
        mission.amountPerDifficulty.assign(8, {10, 0});
        mission.iconType = MissionIconType::Distance;
        mission.difficulty = test.Difficulty;
        row.UpdateMission(&mission);

        const GUI3DObject& back = Part(row, "IconBack");
        EXPECT_EQ(back.Skin, GUI3DGlobalParameters::Instance().GetSkinType("Mission_Icons", test.Background));
        EXPECT_EQ(back.ObjectSize, SkinSize(test.Background)) << test.Background;
        // Without this, a skin that happened to measure 84 by 84 would let the check above pass
        // with no resizing.
        EXPECT_NE(back.ObjectSize, Vec2(84.0f)) << "the authored size gives way";
        EXPECT_EQ(Part(row, "Icon").ObjectSize, SkinSize("Icon_Distance"));
        EXPECT_TRUE(Part(row, "Icon").IsVisible());
    }
}

}  // namespace
}  // namespace vallundo
