/*
 * Checks that developer-only parts of a scene follow the developer flag, and that the index of
 * forms keeps at most one child active.
 */
#include "core/developer/developer_scene.h"

#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class DeveloperSceneTest : public EngineTest {};

TEST_F(DeveloperSceneTest, ADevelopersControlIsThereOnlyWithTheFlag) {
    for (const bool developer : {false, true}) {
        // The flag is set before the control is spawned, and each turn spawns a new one, so
        // neither result depends on the other.
        Application::SetDeveloper(developer);
        SceneObject& control = Spawn(R"({"components": {"DeveloperOnly": {}}})");
        RunFrames();
        EXPECT_EQ(control.ActiveSelf(), developer);
    }
}

TEST_F(DeveloperSceneTest, TheIndexShowsOneFormAtATime) {
    Application::SetDeveloper(true);
    SceneObject& forms = Spawn(R"({"components": {"DeveloperForms": {}}, "children": [
        {"name": "First", "active": false}, {"name": "Second", "active": false}]})");
    RunFrames();
    DeveloperForms& index = *forms.GetComponent<DeveloperForms>();
    // Reads the active flags of the direct children anew at each call, in child order, so two
    // forms left open together would show up as two names.
    const auto shown = [&forms] {
        std::vector<std::string> names;
        for (const Transform* child : forms.GetTransform().Children()) {
            if (child->Object().ActiveSelf()) {
                names.push_back(child->Object().Name());
            }
        }
        return names;
    };
    EXPECT_TRUE(shown().empty());
    index.Show("Second");
    EXPECT_EQ(shown(), std::vector<std::string>{"Second"});
    index.Show("First");
    EXPECT_EQ(shown(), std::vector<std::string>{"First"});
    // A name that no child bears still closes the form that was open.
    index.Show("Nothing");
    EXPECT_TRUE(shown().empty());
}

}  // namespace
}  // namespace vallundo
