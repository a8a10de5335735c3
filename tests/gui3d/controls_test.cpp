/*
 * Builds GUI controls from JSON text, acts on them through their own methods such as OnClick,
 * OnPress and OnDrag, and checks state, positions and the events they send. Listeners push events
 * into local containers where order and repeats matter, not merely the last state. ControlsTest
 * writes empty settings files and offers a lookup by path; PagedListTest adds a list of numbered
 * items and a swipe that drags, lets go and waits for the easing to end.
 */
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "gui3d/controls/gui3d_behaviours.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/controls/gui3d_list_slider.h"
#include "gui3d/controls/gui3d_page_slider.h"
#include "gui3d/controls/gui3d_slider.h"
#include "gui3d/controls/gui3d_tab.h"
#include "gui3d/controls/gui3d_text_list.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class ControlsTest : public EngineTest {
protected:
    ControlsTest() {
        // No pictures: these controls are judged by what they do.
        WriteAsset("GUI3D/globals.txt", "");
        WriteAsset("GUI3D/skins.txt", "");
    }

    // Path and component must both exist, as the results are used unchecked.
    template <class T>
    T& Below(SceneObject& root, std::string_view path) {
        return *root.GetTransform().Find(path)->Object().GetComponent<T>();
    }
};

TEST_F(ControlsTest, AnAnimatedIconStepsThroughItsSkinsAtItsRateAndWithoutARateKeepsTheFirst) {
    using enum GUI3DSkinType;
    // At 2 a second a skin lasts half a second, so the samples fall into the middle of the spans:
    // Flag until 0.5, Crown until 1, Hud until 1.5, then Flag again.
    const struct {
        float fps;
        std::vector<GUI3DSkinType> seen;  ///< A quarter, three quarters, five and seven quarters of a second in.
    } cases[] = {{2.0f, {Flag, Crown, Hud, Flag}}, {0.0f, {Flag, Flag, Flag, Flag}}, {-2.0f, {Flag, Flag, Flag, Flag}}};
    for (const auto& c : cases) {
        SceneObject& icon = Spawn(fmt::format(
            R"({{"components": {{"GUI3DObject": {{}}, "AnimatedIcon": {{"Skins": ["Flag", "Crown", "Hud"], "FPS": {}}}}}}})",
            c.fps));
        std::vector<GUI3DSkinType> seen;
        RunSeconds(0.25);
        for (int step = 0; step < 4; ++step) {
            seen.push_back(icon.GetComponent<GUI3DObject>()->Skin);
            RunSeconds(0.5);
        }
        EXPECT_EQ(seen, c.seen) << c.fps;
        Destroy(&icon);
    }
}

TEST_F(ControlsTest, AnOptionGroupKeepsExactlyOneChecked) {
    // A and B both ask to start checked, which the group has to settle.
    SceneObject& group = Spawn(R"({"components": {"GUI3DOption": {}}, "children": [
        {"name": "A", "components": {"GUI3DCheckbox": {"StartCheckStatus": true}}},
        {"name": "B", "components": {"GUI3DCheckbox": {"StartCheckStatus": true}}},
        {"name": "C", "components": {"GUI3DCheckbox": {}}}]})");
    auto& option = *group.GetComponent<GUI3DOption>();
    int heardAtStart = 0;
    // Added before the first frame, so it would hear the settling if that sent an event.
    option.OptionChangedEvent.Add([&heardAtStart](const GUI3DOnOptionChangedEvent&) { ++heardAtStart; });
    RunFrames();
    EXPECT_EQ(heardAtStart, 0) << "the start state is no choice: a screen listening from the start hears nothing";
    option.OptionChangedEvent.Clear();
    auto& a = Below<GUI3DCheckbox>(group, "A");
    auto& b = Below<GUI3DCheckbox>(group, "B");
    auto& c = Below<GUI3DCheckbox>(group, "C");
    EXPECT_TRUE(a.Checked());
    EXPECT_FALSE(b.Checked()) << "the first in order wins";
    std::vector<std::string> changes;
    option.OptionChangedEvent.Add([&changes](const GUI3DOnOptionChangedEvent& event) {
        changes.push_back(event.ActiveCheckbox->Object().Name() + "<-" + event.LastActiveCheckbox->Object().Name());
    });
    a.OnClick(Vec3());
    EXPECT_TRUE(a.Checked()) << "the active member cannot be unchecked";
    EXPECT_TRUE(changes.empty());
    c.OnClick(Vec3());
    EXPECT_EQ(changes, std::vector<std::string>{"C<-A"});
    EXPECT_FALSE(a.Checked());
    EXPECT_EQ(option.ActiveCheckbox(), &c);

    // Joins the recording listener; setting the flag during the event must be enough, so the group
    // has to read it after its listeners have run.
    option.OptionChangedEvent.Add([&option](const GUI3DOnOptionChangedEvent&) { option.CancelChange = true; });
    b.OnClick(Vec3());
    EXPECT_FALSE(b.Checked()) << "a cancelled change keeps the choice";
    EXPECT_TRUE(c.Checked());
}

TEST_F(ControlsTest, ATabControlShowsOneContentAndSwitchesByName) {
    // Two tabs are named B with different pages, so that a switch by name shows which it picks.
    SceneObject& group = Spawn(R"({"components": {"GUI3DTabControl": {}}, "children": [
        {"name": "A", "components": {"GUI3DTab": {"ActiveStatusAtStart": true, "Content": "../APage"}}},
        {"name": "B", "components": {"GUI3DTab": {"Content": "../BPage"}}},
        {"name": "B", "components": {"GUI3DTab": {"Content": "../LaterBPage"}}},
        {"name": "APage", "components": {"GUI3DObject": {}}},
        {"name": "BPage", "components": {"GUI3DObject": {}}},
        {"name": "LaterBPage", "components": {"GUI3DObject": {}}}]})");
    auto& control = *group.GetComponent<GUI3DTabControl>();
    std::vector<const GUI3DTab*> heard;
    control.TabControlChangeEvent.Add(
        [&heard](const GUI3DOnTabControlChangeEvent& event) { heard.push_back(event.ActiveTab.Get()); });
    RunFrames();
    ASSERT_EQ(control.Tabs().size(), 3u);
    GUI3DTab& a = *control.Tabs()[0];
    GUI3DTab& b = *control.Tabs()[1];
    GUI3DTab& laterB = *control.Tabs()[2];
    const auto shown = [&group](std::string_view page) {
        return group.GetTransform().Find(page)->Object().ActiveSelf();
    };
    // The start tab comes up once, told by the tab and again by the control.
    EXPECT_EQ(heard, (std::vector<const GUI3DTab*>{&a, &a}));
    EXPECT_EQ(control.ActiveTab(), &a);
    EXPECT_TRUE(shown("APage"));
    EXPECT_FALSE(shown("BPage"));

    heard.clear();
    control.SwitchToTab("B");
    // Of the two tabs named B the last in order is taken, and b sends nothing.
    EXPECT_EQ(heard, (std::vector<const GUI3DTab*>{&laterB, &laterB}));
    EXPECT_EQ(control.ActiveTab(), &laterB);
    EXPECT_FALSE(a.TabActive());
    EXPECT_FALSE(b.TabActive());
    EXPECT_TRUE(shown("LaterBPage"));
    EXPECT_FALSE(shown("APage"));

    heard.clear();
    // No tab has this name: the current tab is turned off, yet the control still counts it as its
    // active one and its page stays open, without an event.
    control.SwitchToTab("Z");
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(laterB.TabActive());
    EXPECT_EQ(control.ActiveTab(), &laterB);
    EXPECT_TRUE(shown("LaterBPage"));

    // Switched off, the control hears no tab; a switch leaves alone a tab of the same name.
    control.SetEnabled(false);
    b.SetTabActive(true);
    control.SwitchToTab("B");
    // One entry instead of two: the switch itself still tells of laterB, while the echo of the
    // tab's own event is missing because the control is off.
    EXPECT_EQ(heard, (std::vector<const GUI3DTab*>{&laterB}));
    EXPECT_TRUE(b.TabActive());
    EXPECT_TRUE(laterB.TabActive());
    EXPECT_FALSE(a.TabActive());
}

TEST_F(ControlsTest, ATabTurnsBackToTheCoordinatesItsMeshCameWith) {
    // Inactive until the mesh is in place, so the tab finds it when it starts.
    SceneObject& object = Spawn(R"({"active": false, "components": {"MeshRenderer": {}, "GUI3DTab": {}}})");
    auto stored = std::make_shared<Mesh>();
    stored->SetVertices(std::vector<Vec3>(4));
    const std::vector<Vec2> storedUvs{{0.1f, 0.9f}, {0.4f, 0.9f}, {0.1f, 0.6f}, {0.4f, 0.6f}};
    stored->SetUvs(storedUvs);
    object.GetComponent<MeshRenderer>()->SetSharedMesh(stored);
    object.SetActive(true);
    auto& tab = *object.GetComponent<GUI3DTab>();
    tab.SetTabActive(true);
    // The tab writes into the shared mesh itself, which is why the change shows through the
    // pointer kept here.
    EXPECT_NE(stored->Uvs(), storedUvs);
    tab.SetInactive();
    EXPECT_EQ(stored->Uvs(), storedUvs);
}

TEST_F(ControlsTest, ASliderTakesItsValueFromThePress) {
    SceneObject& object = Spawn(R"({"components": {"GUI3DSlider": {"ObjectSize": [400, 40], "AutoAdjustScale": "None",
                                                                     "AutoAdjustPosition": false}}})");
    auto& slider = *object.GetComponent<GUI3DSlider>();
    std::vector<float> values;
    slider.SliderValueChangedEvent.Add(
        [&values](const GUI3DOnSliderValueChangedEvent& e) { values.push_back(e.Value); });
    // The width of 400 runs from -200 to 200 and maps to 0 to 100: 0 gives 200 / 400, so 50, 199
    // gives 99.75, cut to 99, and the presses beyond the ends are held at 100 and 0.
    for (const float x : {-200.0f, 0.0f, 199.0f, 300.0f, -900.0f}) {
        slider.OnPress({x, 0.0f, 0.0f});
    }
    EXPECT_EQ(values, (std::vector<float>{0, 50, 99, 100, 0}));
    EXPECT_EQ(slider.Progress(), 0);
}

TEST_F(ControlsTest, LooksHaveTheCoordinatesOfTheirPieces) {
    SceneObject& object = Spawn(R"({"components": {"GUI3DButton": {}}})");
    const auto& button = *object.GetComponent<GUI3DButton>();
    // Four corners a piece. A start without an end counts for both sides, making three pieces, and
    // a look with both ends keeps a middle piece even without its picture.
    const std::tuple<std::string, std::string, std::string, std::size_t> cases[] = {
        {"", "middle", "", 4}, {"", "middle", "end", 8}, {"start", "middle", "", 12}, {"start", "", "end", 12}};
    for (const auto& [start, middle, end, count] : cases) {
        const std::vector<Vec2> uvs = BuildLookUVs(button, {start, middle, end}, GUI3DEndCopy::Mirrored);
        ASSERT_EQ(uvs.size(), count) << start << "|" << middle << "|" << end;
    }
    // Without an end picture the start is turned round: its corners in the order second, first, fourth, third.
    const std::vector<Vec2> uvs =
        BuildLookUVs(button, {"start", "middle", "", Vec2(0.0f), Vec2(0.25f)}, GUI3DEndCopy::Unchanged);
    // Corners 0 to 3 are the start and 8 to 11 the end, with the middle between them.
    EXPECT_EQ(uvs[8], uvs[1]);
    EXPECT_EQ(uvs[9], uvs[0]);
    EXPECT_EQ(uvs[10], uvs[3]);
    EXPECT_EQ(uvs[11], uvs[2]);
}

class PagedListTest : public ControlsTest {
protected:
    // Items get the names "0", "1" and so on. The pool's 12 tiles cover two pages of six, so a
    // list of 13 cannot have a tile for each item.
    GUI3DTextPageSlider& MakeList(int items) {
        std::string list;
        for (int i = 0; i < items; ++i) {
            list += fmt::format("{}\"{}\"", i == 0 ? "" : ",", i);
        }
        SceneObject& root = Spawn(fmt::format(R"({{"children": [
            {{"name": "Pool", "components": {{"Pool": {{"Template": "../TileTemplate", "Count": 12}}}}}},
            {{"name": "TileTemplate", "active": false, "components": {{"GUI3DTextTile": {{"ObjectSize": [200, 90]}}}}}},
            {{"name": "List", "components": {{"GUI3DTextPageSlider": {{"GUI3DObjectsPool": "../Pool",
                                                                     "AutoAdjustScale": "None", "Items": [{}]}}}}}}]}})",
                                              list));
        auto& slider = Below<GUI3DTextPageSlider>(root, "List");
        slider.GUI3DInit();
        slider.Refresh(true);
        slider.ResetVisibility();
        RunFrames();
        return slider;
    }

    /// Drags the strip by dx in steps, lets go and waits for the ease.
    void Swipe(GUI3DTextPageSlider& slider, float dx) {
        // A quarter of the way per frame, so -200 arrives as four drags of -50.
        for (int step = 0; step < 4; ++step) {
            slider.OnDrag({dx / 4.0f, 0.0f, 0.0f});
            RunFrames();
        }
        slider.OnRelease();
        RunSeconds(2.0);
    }
};

TEST_F(PagedListTest, ThirteenItemsMakeThreePagesAndOnlyTheCurrentHoldsTiles) {
    GUI3DTextPageSlider& slider = MakeList(13);
    EXPECT_EQ(slider.PagesCount(), 3);
    EXPECT_TRUE(slider.IsFirstPage());
    // Six items a page: "0" to "5", "6" to "11", and "12" alone on page 2, counted from 0.
    EXPECT_NE(slider.GetItemGuiObject("5"), nullptr);
    EXPECT_EQ(slider.GetItemGuiObject("6"), nullptr) << "the second page is hidden";
    EXPECT_EQ(slider.GetItemPageNumber("12"), 2);
}

TEST_F(PagedListTest, ALongSwipeTurnsAShortOneEasesBack) {
    GUI3DTextPageSlider& slider = MakeList(13);
    int changes = 0;
    slider.PageChangeEvent.Add([&changes](const GUI3DOnPageChange&) { ++changes; });
    Swipe(slider, -40.0f);
    EXPECT_EQ(slider.CurrentPage(), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(slider.GetTransform().LocalPosition().x, 0.0f) << "eased back";

    Swipe(slider, 40.0f);
    EXPECT_EQ(slider.CurrentPage(), 0) << "nothing before the first page";
    Swipe(slider, -200.0f);
    EXPECT_EQ(slider.CurrentPage(), 1);
    // Counts over all three swipes: the two that turned no page sent no event.
    EXPECT_EQ(changes, 1);
    // Page n is in view when the strip is shifted left by n times the space between pages.
    EXPECT_EQ(slider.GetTransform().LocalPosition().x, -slider.SpaceBetweenPages);
    EXPECT_NE(slider.GetItemGuiObject("6"), nullptr);
    EXPECT_EQ(slider.GetItemGuiObject("0"), nullptr);
}

TEST_F(PagedListTest, ClearingPutsTheStripBackOnTheFirstPage) {
    GUI3DTextPageSlider& slider = MakeList(13);
    Swipe(slider, -200.0f);
    ASSERT_EQ(slider.CurrentPage(), 1);
    slider.Clear();
    EXPECT_EQ(slider.CurrentPage(), 0);
    EXPECT_EQ(slider.GetTransform().LocalPosition().x, 0.0f);
    for (int i = 0; i < 4; ++i) {
        // Names from 100 up cannot be mixed up with tiles left over from the old items 0 to 12.
        slider.AddItem(std::to_string(100 + i), std::vector<std::any>());
    }
    RunFrames(2);
    EXPECT_NE(slider.GetItemGuiObject("100"), nullptr) << "the refilled list is in view";
}

TEST_F(PagedListTest, SwitchedOffAndOnTheStripTellsItsWayBackToTheFirstPage) {
    GUI3DTextPageSlider& slider = MakeList(13);
    Swipe(slider, -200.0f);
    ASSERT_EQ(slider.CurrentPage(), 1);
    std::vector<int> pages;
    slider.PageChangeEvent.Add([&pages](const GUI3DOnPageChange& event) { pages.push_back(event.PageNum); });
    // Switching off sends nothing; the return to page 0 is told inside the call that switches on,
    // before a frame has run.
    slider.Object().SetActive(false);
    EXPECT_TRUE(pages.empty());
    slider.Object().SetActive(true);
    EXPECT_EQ(pages, std::vector<int>{0}) << "a page counter hears the return";
    RunFrames(2);
    EXPECT_EQ(slider.CurrentPage(), 0);
    EXPECT_EQ(slider.GetTransform().LocalPosition().x, 0.0f);
    EXPECT_NE(slider.GetItemGuiObject("0"), nullptr);
    EXPECT_EQ(slider.GetItemGuiObject("6"), nullptr);
}

TEST_F(PagedListTest, AReplacedItemWithoutATagHidesUnderATagFilterAndOneWithTheEmptyTagStays) {
    GUI3DTextPageSlider& slider = MakeList(4);
    // With the last argument left out, the item gets the empty tag; an empty vector gives it none.
    slider.ReplaceItem("0", "empty tag");
    slider.ReplaceItem("1", "no tag", std::vector<std::any>());
    RunFrames();
    // Replacing takes the old item out and puts the new one at the end, so the order is now "2",
    // "3", "empty tag", "no tag".
    EXPECT_EQ(slider.GetItemIndexOnPage("no tag"), 3) << "the new item takes the page's last slot";
    slider.SetFilter("shield");
    EXPECT_EQ(slider.GetItemPageNumber("empty tag"), 0);
    // -1 stands for on no page. Neither item has the tag asked for, yet the one with the empty tag
    // passes the filter.
    EXPECT_EQ(slider.GetItemPageNumber("no tag"), -1);
}

TEST_F(PagedListTest, RemovingTheLastPageLeavesAValidPage) {
    GUI3DTextPageSlider& slider = MakeList(7);
    Swipe(slider, -200.0f);
    ASSERT_EQ(slider.CurrentPage(), 1);
    // The seventh item is alone on the second page, so its removal takes away the page in view.
    slider.RemoveItem("6");
    RunFrames(2);
    EXPECT_LT(slider.CurrentPage(), std::max(1, slider.PagesCount()));
    EXPECT_EQ(slider.GetItemPageNumber("0"), 0);
}

TEST_F(ControlsTest, APageSliderPacksItsTilesAndTurnsOnlyFarEnough) {
    SceneObject& root = Spawn(R"({"children": [
        {"name": "Slider", "components": {"GUI3DPageSlider": {"AutoAdjustScale": "None"}}}]})");
    auto& slider = Below<GUI3DPageSlider>(root, "Slider");
    std::vector<GUI3DObject*> tiles;
    for (int i = 0; i < 7; ++i) {
        SceneObject& tile = Spawn(R"({"components": {"GUI3DObject": {"ObjectSize": [200, 100]}}})");
        tiles.push_back(tile.GetComponent<GUI3DObject>());
        slider.AddItem(*tiles.back());
    }
    RunFrames();
    EXPECT_EQ(slider.PagesCount(), 2);
    // Positions count from the tile's own page, so the seventh has the place that the first tile
    // has on the first page.
    EXPECT_EQ(tiles[6]->GetTransform().LocalPosition(), Vec3(-205.0f, 50.0f, -1.0f)) << "top left of the second page";

    const auto swipe = [&](float dx) {
        for (int step = 0; step < 4; ++step) {
            slider.OnDrag({dx / 4.0f, 0.0f, 0.0f});
            RunFrames();
        }
        EXPECT_TRUE(slider.IsDragging()) << "with no one listening to its drags";
        slider.OnRelease();
        EXPECT_FALSE(slider.IsDragging());
        RunSeconds(3.0);
    };
    // A drag of 50 is too short to turn the page; 100 is enough.
    swipe(-50.0f);
    EXPECT_EQ(slider.CurrentPage(), 0);
    swipe(-100.0f);
    EXPECT_EQ(slider.CurrentPage(), 1);
    EXPECT_EQ(slider.GetTransform().LocalPosition().x, -slider.SpaceBetweenPages);

    // Taking the first tile away packs the rest forward and leaves one page, on which the strip stands.
    slider.RemoveItem(*tiles[0]);
    RunFrames(2);
    // Six tiles are left, which fit one page, so the page that was in view is gone and the strip
    // has to move back.
    EXPECT_EQ(slider.PagesCount(), 1);
    EXPECT_EQ(slider.CurrentPage(), 0);
    EXPECT_EQ(tiles[1]->GetTransform().LocalPosition(), Vec3(-205.0f, 50.0f, -1.0f));
}

TEST_F(ControlsTest, AListStaysWithinItsBoundsAndGlidesToAStop) {
    std::string children;
    for (int i = 0; i < 5; ++i) {
        children +=
            fmt::format(R"({}{{"name": "Item{}", "components": {{"GUI3DObject": {{"ObjectSize": [200, 100]}}}}}})",
                        i == 0 ? "" : ",", i);
    }
    SceneObject& root = Spawn(fmt::format(R"({{"position": [0, 50, 0], "components": {{"GUI3DListSlider": {{
        "IsVertical": true, "Draggeable": true, "VisibleSize": [0, 300, 0], "ObjectSize": [150, 0]}}}},
        "children": [{}]}})",
                                          children));
    auto& list = *root.GetComponent<GUI3DListSlider>();
    // Five items of 100 with 5 of space each make 525; run twice, since a length added on top of
    // the old one would come out at 1050.
    list.Refresh();
    list.Refresh();
    // The length is that of the items, counted once; the width set in the scene stays.
    EXPECT_EQ(list.ObjectSize, Vec2(150.0f, 525.0f));
    // The strip starts at its place in the scene and may go up by what does not fit: 525 - 300 =
    // 225, and 50 + 225 = 275.
    EXPECT_EQ(list.StartPos.y, 50.0f);
    EXPECT_EQ(list.EndPos.y, 275.0f);
    std::vector<float> ys;
    for (int i = 0; i < 5; ++i) {
        ys.push_back(root.GetTransform().Find(fmt::format("Item{}", i))->LocalPosition().y);
    }
    // Items are placed by their centres: the first half its height below the top, the next ones
    // 100 + 5 further down.
    EXPECT_EQ(ys, (std::vector<float>{-50, -155, -260, -365, -470}));

    list.OnDrag({0.0f, 1000.0f, 0.0f});
    EXPECT_EQ(root.GetTransform().LocalPosition().y, 275.0f) << "held at the upper bound";
    // From 275 the two drags lead to 215 and 195, where the strip is let go; gliding on downward
    // brings it below 195, but not past the start at 50.
    list.OnDrag({0.0f, -60.0f, 0.0f});
    RunFrames();
    list.OnDrag({0.0f, -20.0f, 0.0f});
    RunFrames();
    list.OnRelease();
    RunSeconds(3.0);
    const float resting = root.GetTransform().LocalPosition().y;
    EXPECT_GE(resting, 50.0f);
    EXPECT_LT(resting, 195.0f) << "glides on after the release";
    RunSeconds(1.0);
    EXPECT_EQ(root.GetTransform().LocalPosition().y, resting) << "and stops";
}

}  // namespace
}  // namespace vallundo
