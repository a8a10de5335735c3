/*
 * Writes small JSON files as assets and checks that templates and scenes made from them carry the
 * right values, references and error messages. Puppet holds fields of different kinds, and its
 * Describe ties them to the JSON keys; the fixture writes a Puppet template, from which tests take
 * instances, live copies and variants with overrides. ContentTest turns from such made-up files to
 * the JSON that the assets hold and checks that it loads.
 */
#include "engine/scene/templates.h"

#include "engine/resources/resources.h"
#include "engine/scene/fields.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using testing::HasSubstr;

enum class Mood { Calm, Wild };
ENUM_NAMES(Mood, {Calm, "Calm"}, {Wild, "Wild"});

struct Limb {
    float Length = 1.0f;
    Ref<Transform> Tip;

    void Describe(Fields& fields) {
        fields.Add("Length", Length);
        // Unlike a field given with Add, a missing Tip fails the load, as the case with an empty
        // limb shows.
        fields.Require("Tip", Tip);
    }
};

class Puppet final : public Component {
public:
    int Age = 3;
    Mood Temper = Mood::Calm;
    Color Tint;
    Curve Swing;
    LayerMask Sees = 0;
    std::vector<Limb> Limbs;
    Ref<Puppet> Friend;
    Ref<SceneObject> Spare;

    void Describe(Fields& fields) override {
        fields.Add("Age", Age);
        fields.Add("Temper", Temper);
        fields.Add("Tint", Tint);
        fields.Add("Swing", Swing);
        fields.AddLayerMask("Sees", Sees);
        fields.Add("Limbs", Limbs);
        fields.Add("Friend", Friend);
        fields.Add("Spare", Spare);
    }
};

REGISTER_COMPONENT(Puppet);

class TemplatesTest : public EngineTest {
protected:
    // Tip looks for a Hand at any depth and finds Arm/Hand; Friend names the puppet's own object,
    // so an instance has to point at itself.
    TemplatesTest() {
        WriteAsset("Puppet.json", R"({ // a comment
            "layer": "GUI", "position": [1, 2, 3],
            "components": {"Puppet": {"Age": 5, "Temper": "Wild", "Tint": "#FF000080", "Swing": [[0, 0], [2, 4]],
                "Sees": ["Default", "Chunk"], "Limbs": [{"Tip": "**/Hand"}], "Friend": "."}},
            "children": [{"name": "Arm", "children": [{"name": "Hand"}]}, {"name": "Hat"}]})");
    }
};

TEST_F(TemplatesTest, AnInstanceHasTheFilesValuesAndItsOwnReferences) {
    const SceneObject& original = *Templates::Find("Puppet");
    const Puppet& puppet = Instantiate(*original.GetComponent<Puppet>());

    EXPECT_EQ(puppet.Object().Layer(), 9);
    EXPECT_EQ(puppet.GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(puppet.Temper, Mood::Wild);
    EXPECT_EQ(ToColor32(puppet.Tint), (Color32{255, 0, 0, 128}));
    // The keys are (0, 0) and (2, 4), so a quarter of the way along the value is 1.
    EXPECT_FLOAT_EQ(puppet.Swing.Evaluate(0.5f), 1.0f);
    // Two layers as bits 0 and 11: 1 + 2048.
    EXPECT_EQ(puppet.Sees, 2049);
    EXPECT_EQ(puppet.Friend, &puppet);
    EXPECT_EQ(puppet.Limbs.at(0).Tip, puppet.GetTransform().Find("Arm/Hand"));
    EXPECT_EQ(FindComponents<Puppet>().size(), 1u) << "the template itself is not in the scene";
}

TEST_F(TemplatesTest, OverridesChangeOnlyWhatTheyNameAndLiveObjectsCopyToo) {
    // Friend reaches the second child, which has no name of its own and goes by that of its
    // template; the null override removes the Hat.
    const SceneObject& pair = Spawn(R"({"children": [
        {"name": "Left", "template": "Puppet", "components": {"Puppet": {"Friend": "/Puppet", "Spare": "@Puppet"}},
         "overrides": {"Arm/Hand": {"scale": 2}, "Hat": null}},
        {"template": "Puppet"}]})");
    const Puppet& left = *pair.GetComponentInChildren<Puppet>();
    EXPECT_EQ(left.Age, 5);
    EXPECT_EQ(left.Friend->Object().Name(), "Puppet");
    EXPECT_EQ(left.Limbs.at(0).Tip->LocalScale(), Vec3(2));
    EXPECT_EQ(left.GetTransform().Find("Hat"), nullptr);

    // References into the copied tree are turned to the copy, so Tip lies below it, while Friend
    // and the template in Spare lie outside and are kept.
    const Puppet& copy = Instantiate(left);
    EXPECT_EQ(copy.Friend, left.Friend) << "what lies outside the original stays as it is";
    EXPECT_TRUE(copy.Spare->IsTemplate());
    EXPECT_TRUE(copy.Limbs.at(0).Tip->IsChildOf(copy.GetTransform()));
}

TEST_F(TemplatesTest, AFaultFailsTheLoadAndNamesFileObjectAndField) {
    // JSON members for the object It, paired with a part of the message they must cause.
    const std::pair<std::string, std::string> cases[] = {
        {R"("components": {"Muppet": {}})", "unknown component 'Muppet'"},
        {R"("components": {"Puppet": {"Aeg": 1}})", "Puppet: unknown field 'Aeg'"},
        {R"("components": {"Puppet": {"Age": 1.5}})", "field 'Age': expected a whole number"},
        {R"("components": {"Puppet": {"Temper": "Sad"}})", "'Sad' is no Mood"},
        {R"("components": {"Puppet": {"Friend": "Nobody"}})", "field 'Friend': there is no object 'Nobody'"},
        {R"("components": {"Puppet": {"Friend": ".."}})", "'..' has no Puppet"},
        {R"("components": {"Puppet": {"Limbs": [{}]}})", "item 0: field 'Tip' must be set"},
        {R"("components": {"Puppet": {"Spare": "@../layers"}})", "there is no template"},
        {R"("template": "Loop")", "leads back to itself"},
        {R"("layer": "Attic")", "there is no layer"},
        {R"("positon": [0, 0, 0])", "'positon': unknown key"},
        {R"("overrides": {"Ghost": {}})", "no child 'Ghost'"},
    };
    WriteAsset("Loop.json", R"({"template": "Loop"})");
    // Belongs to the scene in place, which a failed load must leave standing.
    const Ref<SceneObject> survivor = &CreateObject("Survivor");
    for (const auto& [text, message] : cases) {
        WriteAsset("Scenes/Bad.json", R"({"objects": [{"name": "Top", "children": [{"name": "It", )" + text + "}]}]}");
        const Status status = Scenes::LoadNow("Bad");
        ASSERT_FALSE(status) << text;
        EXPECT_THAT(status.Error().Message, HasSubstr("Scenes/Bad.json: object 'Top/It': "));
        EXPECT_THAT(status.Error().Message, HasSubstr(message));
    }
    // The stray comma stands after the line break, hence the line number in the message.
    WriteAsset("Scenes/Bad.json", "{\n\"objects\": [,]}");
    EXPECT_THAT(Scenes::LoadNow("Bad").Error().Message, HasSubstr("line 2"));
    EXPECT_TRUE(survivor);
}

class ContentTest : public EngineTest {};

TEST_F(ContentTest, EverySceneAndTemplateLoads) {
    int loadedCount = 0;
    for (const std::string& path : Resources::ListDeep("", ".json")) {
        const Result<Json> json = Resources::ReadJson(path);
        ASSERT_TRUE(json) << json.Error().Message;
        if (path.starts_with("Scenes/")) {
            // Cuts off the folder, as scenes are named relative to it: "Scenes/One.json" becomes
            // "One.json".
            const Status status = Scenes::Check(path.substr(path.find('/') + 1));
            EXPECT_TRUE(status) << status.Error().Message;
            ++loadedCount;
        } else if (json->Find("components") || json->Find("children") || json->Find("template")) {
            const Result<SceneObject*> root = Templates::Load(path);
            EXPECT_TRUE(root) << root.Error().Message;
        }
    }
    // Without a scene found, the loop would pass with no scene checked.
    EXPECT_GT(loadedCount, 0);
}

}  // namespace
}  // namespace vallundo
