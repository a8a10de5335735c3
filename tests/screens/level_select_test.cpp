/*
 * Plays through buying and choosing a place on the level selection, with real cards, popups, shop
 * and save data. Pressing a card for sale opens the buy popup, and the answer decides whether the
 * money, the start preferences and the look of the cards change. The single test is one long
 * story: each stage relies on the money, the chosen place and the closed popup that the stage
 * before it left behind.
 */
#include "screens/menu/level_select.h"
#include "core/save/player_account.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "run/level_start_preferences.h"
#include "screens/menu/play_buttons.h"
#include "shop/shop.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

class LevelSelectTest : public EngineTest {
protected:
    /// The menu's level selection as the scene makes it, with the popups that it opens.
    void Load() {
        root = &Spawn(R"({"name": "GUI", "tag": "GUI", "components": {
            "GUI3DManager": {}, "GUI3DTransitionManager": {"ActiveGUI": "SelectLevel"}, "MainMenuTransitions": {}},
            "children": [
                {"template": "Run/SelectLevel", "components": {"GUI3D": {"Visible": true}}},
                {"name": "Popups", "tag": "GUI", "components": {"GUI3DPopupManager": {"SetState": false}},
                 "children": [{"template": "Shop/Gui/Popups/BuyPopup", "name": "BuyPopup"},
                              {"template": "Run/SelectDifficulty"}]}]})");
        GUI3DManager::Instance();
        RunFrames(3);
    }

    // The name must be that of a child of SelectLevel/Card that carries a LocationCard, because
    // the result of the search is used at once.
    LocationCard& Card(std::string_view name) {
        return *root->GetTransform()
                    .Find(fmt::format("SelectLevel/Card/{}", name))
                    ->Object()
                    .GetComponent<LocationCard>();
    }

    // Calls the button's release handler directly, then lets a second pass so that a popup has
    // time to open before its name is read.
    void Press(std::string_view name) {
        Card(name).GetComponent<GUI3DButton>()->OnRelease();
        RunSeconds(1);
    }

    void Answer(GUI3DPopupResult result) {
        GUI3DPopupManager::Instance()->CloseCurrentPopup(result);
        RunSeconds(1);
    }

    static std::string Popup() { return GUI3DPopupManager::Instance()->CurrentPopupName(); }
    // An empty reference counts as not shown, so a card that lacks the element reads the same as
    // one that hides it.
    static bool Shows(const Ref<GUI3DObject>& element) { return element && element->IsVisible(); }
    std::string Choice() {
        return root->GetTransform().Find("SelectLevel/Card/Choice")->Object().GetComponent<GUI3DText>()->Text;
    }

    SceneObject* root = nullptr;
};

TEST_F(LevelSelectTest, APlaceForSaleIsBoughtBeforeItIsChosenAndThenAsksHowHard) {
    // The money is set before the menu loads. 6000 is enough for the caves at 5,000 and leaves
    // 1000, which must then be too little for the cliffs.
    PlayerAccount::GameData()->SetPlayerSoftCash(6000);
    Load();
    LocationCard& lane = Card("FrozenLane");
    LocationCard& caves = Card("IcyCaves");
    EXPECT_EQ(lane.Name->Text, "Frozen Lane");
    EXPECT_TRUE(Shows(lane.ChosenBackground));
    EXPECT_FALSE(Shows(lane.Lock));
    EXPECT_TRUE(Shows(caves.Lock));
    EXPECT_EQ(caves.Price->Text, "5,000");
    // While a place is for sale its SelectLevel component is disabled, so the card cannot choose
    // it. The purchase below enables it.
    EXPECT_FALSE(caves.GetComponent<SelectLevel>()->Enabled());
    EXPECT_EQ(Choice(), "Frozen Lane on Easy");

    // Declined, the place stays for sale and unchosen.
    Press("IcyCaves");
    ASSERT_EQ(Popup(), "BuyPopup");
    Answer(GUI3DPopupResult::No);
    EXPECT_EQ(LevelStartPreferences::Location(), LocationType::FrozenLane);
    // The number behind the location's enum value serves as the shop item's id.
    EXPECT_FALSE(Shop::Instance()->HasPurchasedItem(static_cast<int>(LocationType::IcyCaves)));

    // Bought, it is the next run's place, on Easy, and the difficulty is asked at once.
    Press("IcyCaves");
    ASSERT_EQ(Popup(), "BuyPopup");
    Answer(GUI3DPopupResult::Yes);
    EXPECT_EQ(PlayerAccount::GameData()->PlayerSoftCash(), 1000);
    EXPECT_EQ(LevelStartPreferences::Location(), LocationType::IcyCaves);
    EXPECT_EQ(LevelStartPreferences::Difficulty(), DifficultyType::Easy);
    EXPECT_EQ(Popup(), "SelectDifficulty");
    EXPECT_TRUE(caves.GetComponent<SelectLevel>()->Enabled());
    EXPECT_FALSE(Shows(caves.Lock));
    EXPECT_TRUE(Shows(caves.ChosenBackground));
    EXPECT_TRUE(Shows(lane.ChooseBackground));
    EXPECT_EQ(Choice(), "Icy Caves on Easy");
    // Closes the difficulty question, so that the next press is judged by the popup it opens
    // itself.
    Answer(GUI3DPopupResult::Cancel);

    // Too poor for the cliffs: the shop's answer, and the caves stay chosen.
    Press("DangerCliffs");
    ASSERT_EQ(Popup(), "BuyPopup");
    Answer(GUI3DPopupResult::Yes);
    // Which popup the shop answers with is left open. What matters is that a failed purchase does
    // not go on to the difficulty.
    EXPECT_NE(Popup(), "SelectDifficulty");
    EXPECT_EQ(LevelStartPreferences::Location(), LocationType::IcyCaves);
    TakeErrors();
}

}  // namespace
}  // namespace vallundo
