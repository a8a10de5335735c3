/*
 * Checks how stumps are chosen by name from a container of patterns, laid on the bones of a
 * ragdoll and removed again, and what the body draws for debugging. FindGoreMembers filters the
 * patterns for one bone, and ApproximateGore places a stump for each fitting pattern and records
 * it in goreList, which ClearGore empties. The fixture builds one small skeleton whose lengths are
 * chosen so that the expected stump positions can be worked out by hand. The debug test spawns a
 * separate body with nothing but two markers.
 */
#include "character/avatar_parts.h"

#include "engine/render/debug_draw.h"
#include "engine/runtime/application.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

/// A body whose ragdoll has hips, a spine one metre up with a head above it, and a left arm out along +x whose
/// mesh is longer than the bone; and a container of stump patterns.
class AvatarBodyGoreTest : public EngineTest {
protected:
    AvatarBodyGoreTest() {
        // The text is formatted into the scene below at {0}, which is why the scene's own braces
        // are doubled while those in this string are single.
        constexpr const char* QUAD = R"({"MeshRenderer": {"Mesh": "Models/Shapes/flat_quad"}})";
        body = Spawn(fmt::format(R"({{
            "components": {{"AvatarBody": {{"ragdoll": "Ragdoll"}}}},
            "children": [{{"name": "Ragdoll", "children": [{{"name": "Character1_Hips", "children": [
                {{"name": "Character1_Spine", "position": [0, 1, 0], "children": [
                    {{"name": "Character1_Head", "position": [0, 0.5, 0]}},
                    {{"name": "Character1_LeftArm", "position": [0.2, 0.3, 0], "children": [
                        {{"name": "LeftArmMesh", "position": [0.3, 0, 0], "scale": [0.8, 1, 0.1],
                          "components": {0}}},
                        {{"name": "Character1_LeftForeArm", "position": [0.4, 0, 0]}}]}}]}},
                {{"name": "Character1_LeftUpLeg", "position": [0.1, -0.1, 0]}}]}}]}},
                {{"name": "Gore", "active": false, "children": [
                    {{"name": "G_Spine_Spine", "scale": 0.1, "components": {0}}},
                    {{"name": "G_Hips_Spine", "components": {0}}},
                    {{"name": "G_Hips_LeftUpLeg", "components": {0}}},
                    {{"name": "G_LeftArm_LeftForeArm", "scale": 0.1, "components": {0}}},
                    {{"name": "G_LeftArm_LeftArm", "scale": 0.1, "components": {0}}},
                    {{"name": "Spine_Spine", "components": {0}}},
                    {{"name": "G_Spine_Spine_Extra", "components": {0}}}]}}]}})",
                                 QUAD))
                   .GetComponent<AvatarBody>();
        container = &body->GetTransform().Find("Gore")->Object();
    }

    // The path starts below the hips, so the hips themselves cannot be asked for here. The result
    // of the search is dereferenced unchecked, so a name must exist.
    Transform& Bone(std::string_view name) const {
        return *body->GetTransform().Find(fmt::format("Ragdoll/Character1_Hips/{}", name));
    }

    AvatarBody* body = nullptr;
    const SceneObject* container = nullptr;
};

TEST_F(AvatarBodyGoreTest, OnlyPatternsOfThreeNamePartsForThatBoneAreFound) {
    std::vector<std::string> names;
    // The middle part of a pattern's name must be the bone's name without its Character1_ prefix.
    // G_Hips_Spine therefore belongs to the hips and not to the spine, while Spine_Spine has two
    // parts and G_Spine_Spine_Extra has four, so neither counts.
    for (const SceneObject* pattern : AvatarBody::FindGoreMembers(Bone("Character1_Spine").Object(), container)) {
        names.push_back(pattern->Name());
    }
    EXPECT_EQ(names, std::vector<std::string>{"G_Spine_Spine"});
    EXPECT_TRUE(AvatarBody::FindGoreMembers(Bone("Character1_Spine").Object(), nullptr).empty());
}

TEST_F(AvatarBodyGoreTest, TheAuthoringLaysEachStumpOnItsBoneAndClearingTakesThemAway) {
    body->ApproximateGore(container);
    // Five of the container's seven patterns have a valid name, and each has its bone in the
    // ragdoll.
    ASSERT_EQ(body->goreList.size(), 5u);
    for (const Ref<SceneObject>& stump : body->goreList) {
        EXPECT_EQ(stump->Tag(), "Gore");
        EXPECT_NE(stump->GetComponent<GoreChunkPreviewer>(), nullptr);
    }

    // The spine's own stumps keep the world's turn, each at its bone's origin.
    const Transform& onHips = Bone("Spine");
    EXPECT_LT(Length(onHips.Position() - body->GetTransform().Find("Ragdoll/Character1_Hips")->Position()), 1e-4f);
    EXPECT_LT(Length(onHips.Forward() - FORWARD) + Length(onHips.Up() - UP), 1e-4f) << "unturned in the world";
    // A stump is named after the last part of its pattern and hangs on the bone of the middle
    // part. G_Spine_Spine becomes Spine under Character1_Spine, and G_Hips_Spine becomes Spine
    // under the hips, so neither clashes with a bone's prefixed name.
    const Transform& onSpine = Bone("Character1_Spine/Spine");
    EXPECT_LT(Length(onSpine.Position() - Bone("Character1_Spine").Position()), 1e-4f);

    // Along the arm, whose mesh (0.8 long) outreaches the bone (0.4): the facing stump goes out by a fifth of the
    // overhang, the self stump back by as much; each looks down the arm, then takes the table's quarter turn.
    const Transform& arm = Bone("Character1_Spine/Character1_LeftArm");
    const Transform& facing = *arm.Find("LeftForeArm");
    const Transform& self = *arm.Find("LeftArm");
    // The overhang is 0.8 - 0.4 = 0.4, and half of it is 0.2, so this stump lies at 0.6 and the
    // self stump at -0.2.
    EXPECT_NEAR(facing.LocalPosition().x, 0.4f + 0.5f * 0.4f, 1e-3f);
    EXPECT_NEAR(self.LocalPosition().x, -0.5f * 0.4f, 1e-3f);
    // The sum with FORWARD vanishes only if the stump looks along -z, the opposite of the self
    // stump below.
    EXPECT_LT(Length(facing.Forward() + FORWARD), 1e-3f);
    EXPECT_LT(Length(self.Forward() - FORWARD), 1e-3f) << "the self fix of the left arm is the opposite quarter";

    // No frame runs between clearing and the search below, so the stumps have to be gone at once.
    body->ClearGore();
    EXPECT_TRUE(body->goreList.empty());
    EXPECT_EQ(arm.Find("LeftForeArm"), nullptr);
}

TEST_F(AvatarBodyGoreTest, TheBodysDebugShapesMarkItsOffsetAndItsHeadsBindPoint) {
    Application::SetDeveloper(true);
    // This local body hides the fixture's member of the same name.
    SceneObject& body =
        Spawn(R"({"name": "Body", "components": {"AvatarBody": {"bodyOffset": "Offset", "headBindPoint": "Head"}},
        "children": [{"name": "Offset", "position": [0, 1, 0]}, {"name": "Head", "position": [0, 2, 0]}]})");
    DebugDraw::Clear();
    static_cast<Component&>(*body.GetComponent<AvatarBody>()).DrawDebugShapes();
    const std::span<const DebugDraw::Segment> lines = DebugDraw::Segments();
    ASSERT_FALSE(lines.empty());
    // Lines of a ball's rings start on its surface, so a start exactly one radius from the centre
    // gives the ball away.
    const auto near = [&lines](Vec3 point, float radius) {
        return std::ranges::any_of(lines, [&](const DebugDraw::Segment& line) {
            return std::abs(Distance(line.From, point) - radius) < 1e-3f;
        });
    };
    EXPECT_TRUE(near({0, 1, 0}, 0.05f)) << "the offset's ball";
    EXPECT_TRUE(near({0, 2, 0}, 0.1f)) << "the head bind point's ball";
    // The ray starts at the head's centre, which tells it from the ball's lines, whose starts lie
    // 0.1 away.
    EXPECT_TRUE(std::ranges::any_of(lines, [](const DebugDraw::Segment& line) {
        return Distance(line.From, Vec3(0, 2, 0)) < 1e-4f && std::abs(Distance(line.From, line.To) - 0.125f) < 1e-4f;
    })) << "the head's forward";
    DebugDraw::Clear();
    Application::SetDeveloper(false);
}

}  // namespace
}  // namespace vallundo
