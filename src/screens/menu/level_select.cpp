/*
 * Leads the player from picking a location to starting a run. The pick lives in
 * LevelStartPreferences: the quick ride buttons write it, while the cards and the choice line read
 * it back on every tick, so they need no messages between them. Ownership and price come from the
 * shop's item for the location. A location still for sale goes to the buy popup instead, and its
 * close callback checks ownership again before it goes on.
 */
#include "screens/menu/level_select.h"

#include "core/text/string_util.h"
#include "engine/base/text.h"
#include "engine/scene/fields.h"
#include "gui3d/controls/gui3d_button.h"
#include "gui3d/controls/gui3d_checkbox.h"
#include "gui3d/gui3d.h"
#include "gui3d/gui3d_localization.h"
#include "gui3d/gui3d_manager.h"
#include "gui3d/gui3d_object.h"
#include "gui3d/gui3d_popup_manager.h"
#include "gui3d/gui3d_text.h"
#include "gui3d/gui3d_transition.h"
#include "gui3d/gui3d_transition_manager.h"
#include "run/game_logic.h"
#include "run/level_start_preferences.h"
#include "run/progression/level_up_manager.h"
#include "run/progression/rewards_manager.h"
#include "screens/menu/play_buttons.h"
#include "shop/gui/shop_item.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(NextButton);
REGISTER_COMPONENT(PlayHillsButton);
REGISTER_COMPONENT(PlayCavesButton);
REGISTER_COMPONENT(SelectDifficultyPopup);
REGISTER_COMPONENT(LevelButton);
REGISTER_COMPONENT(LocationCard);
REGISTER_COMPONENT(LevelChoiceText);

namespace {

template <class T>
void Show(const Ref<T>& element, bool show) {
    if (element) {
        element->SetVisible(show);
    }
}

std::shared_ptr<ItemInfo> WorldOf(LocationType location) {
    // The location's enum value doubles as the catalog id of its world, so renumbering
    // LocationType would make cards show and sell the wrong item.
    return Shop::Instance()->GetItem(static_cast<int>(location));
}

/// Free by the catalog, or bought.
bool IsOwned(const ItemInfo& world) {
    return world.Purchased || world.GetPrice() == 0.0f;
}

/// The shop's buy popup for a world, as its tile in the shop offers it.
void OfferForSale(const std::shared_ptr<ItemInfo>& world, const std::string& popupType,
                  GUI3DPopupManager::OnCloseCallback callback) {
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    if (popups == nullptr) {
        return;
    }
    GUI3DPopupManager::PopupQueue request;
    request.PopupType = popupType;
    request.Title = world->Name;
    request.Text = world->Description;
    request.Icon = ShopIconSkin(*world, true, true);
    request.Callback = std::move(callback);
    // The item travels as a std::shared_ptr<ItemInfo> inside std::any; a reader has to cast to
    // exactly that type, since any_cast does not convert.
    request.Params = {std::any(world)};
    popups->ShowPopup(request);
}

}  // namespace

// NextButton

void NextButton::OnRelease(const GUI3DOnReleaseEvent&) {
    if (GUI3DManager::SceneState() != "SelectLevel") {
        return;
    }
    GUI3DPopupManager* popups = GUI3DPopupManager::Instance();
    // A run counts as under way until it is paid, so leaving a paid one asks nothing. Without a
    // popup manager the question cannot be put, and the new run starts directly.
    const bool runUnderWay = GameLogic::IsAvailable() && !GameLogic::Instance()->RunPaid();
    if (runUnderWay && popups != nullptr && button) {
        // The button's own transition would otherwise follow this release and load the run behind
        // the question. OnLeaveRunClosed executes it by hand after a Yes.
        button->CancelActions = true;
        popups->ShowPopup("RestartGame", {this, &NextButton::OnLeaveRunClosed});
        return;
    }
    StartRun(false);
}

void NextButton::OnLeaveRunClosed(GUI3DPopupResult result) {
    if (result != GUI3DPopupResult::Yes || !button) {
        return;
    }
    // The set-up comes before the transition, the same order as on the path without a question,
    // where the button acts after its release handlers.
    StartRun(false);
    GUI3DManager::Instance()->ExecuteTransition(button->ExcuteTransition);
}

// PlayHillsButton, PlayCavesButton

bool PlayHillsButton::CheckIfEnabled() {
    // The check is also where the choice is written: it has to be stored before the true lets the
    // transitions go.
    LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
    return true;
}

void PlayCavesButton::Describe(Fields& fields) {
    GUI3DButtonActivateTransitions::Describe(fields);
    fields.Add("BuyPopup", BuyPopup);
}

bool PlayCavesButton::CheckIfEnabled() {
    const std::shared_ptr<ItemInfo> caves = WorldOf(LocationType::IcyCaves);
    if (caves && !IsOwned(*caves)) {
        OfferForSale(caves, BuyPopup, {this, &PlayCavesButton::OnCloseBuyPopup});
        // Holds the transitions back while the popup is open; OnCloseBuyPopup takes the ride up
        // again.
        return false;
    }
    LevelStartPreferences::SelectLocation(LocationType::IcyCaves, DifficultyType::Easy);
    return true;
}

void PlayCavesButton::OnCloseBuyPopup(GUI3DPopupResult result) {
    const std::shared_ptr<ItemInfo> caves = WorldOf(LocationType::IcyCaves);
    // A Yes alone is not enough: the item must count as owned by now, so a purchase that did not
    // go through starts no ride.
    if (result == GUI3DPopupResult::Yes && caves && IsOwned(*caves)) {
        LevelStartPreferences::SelectLocation(LocationType::IcyCaves, DifficultyType::Easy);
        Act();
    }
}

// SelectDifficultyPopup

void SelectDifficultyPopup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("LevelUnlockText", LevelUnlockText);
    fields.Add("LevelNum", LevelNum);
    fields.Add("LevelStar", LevelStar);
    fields.Add("unlockTransition", unlockTransition);
}

void SelectDifficultyPopup::OnCreated() {
    // ShowUnlock reads its lines from this sheet, so it is loaded before the first activation.
    GUI3DLocalization::Instance().Load("Popups");
}

void SelectDifficultyPopup::OnActivated() {
    // Blanked first, because ShowUnlock leaves the elements as they are when it finds no unlock,
    // and the popup would otherwise open with the line of an earlier showing.
    if (LevelUnlockText) {
        LevelUnlockText->SetText("");
    }
    if (LevelNum) {
        LevelNum->SetText("");
    }
    if (LevelStar) {
        LevelStar->SetVisible(false);
    }
    ShowUnlock(std::nullopt);
}

void SelectDifficultyPopup::ShowLocked(DifficultyType difficulty) {
    // ShowUnlock runs first and fills in the line; the transition then pops it only if a level was
    // found.
    if (ShowUnlock(difficulty) && unlockTransition) {
        unlockTransition->StartIntroTransition(true);
    }
}

bool SelectDifficultyPopup::ShowUnlock(std::optional<DifficultyType> difficulty) {
    if (!LevelUpManager::IsAvailable() || !RewardsManager::IsAvailable()) {
        return false;
    }
    const RewardsManager& rewards = *RewardsManager::Instance();
    // The search starts above the current level and stops at the first match, so the nearest
    // unlock wins. At level 7, with Hard opening at 12 and Nightmare at 20, no given difficulty
    // yields 12 and Nightmare yields 20. Level 49 is the last one looked at; a player already
    // there gets false.
    for (int level = LevelUpManager::Instance()->CurrentLevel() + 1; level < 50; ++level) {
        const std::shared_ptr<RewardsManager::Reward> reward = rewards.GetBonusReward(level);
        if (!reward || reward->Type != RewardsManager::RewardType::UnlockDiffLevel) {
            continue;
        }
        if (difficulty && reward->Difficulty != *difficulty) {
            continue;
        }
        std::string_view id;
        switch (reward->Difficulty) {
            case DifficultyType::Nightmare:
                id = "NightmareLevelUnlock";
                break;
            case DifficultyType::Hard:
                id = "HardLevelUnlock";
                break;
            case DifficultyType::Normal:
                id = "NormalLevelUnlock";
                break;
            default:
                break;
        }
        if (!id.empty() && LevelUnlockText) {
            LevelUnlockText->SetText(GUI3DLocalization::Instance().GetText("Popups", id, "!BAD_TEXT!"));
        }
        if (LevelStar) {
            LevelStar->SetVisible(true);
        }
        if (LevelNum) {
            LevelNum->Number = level;
            LevelNum->SetText(std::to_string(level));
        }
        return true;
    }
    return false;
}

// LevelButton

void LevelButton::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("Checkbox", Checkbox);
}

void LevelButton::OnActivated() {
    // A list set in the scene or filled by an earlier activation is kept, so the boxes are not
    // added twice.
    if (!Checkbox.empty()) {
        return;
    }
    // Inactive boxes count too; a box hidden at this moment would otherwise stay out of the row
    // for good.
    for (GUI3DCheckbox* box : GetComponentsInChildren<GUI3DCheckbox>(Search::IncludeInactive)) {
        Checkbox.emplace_back(box);
    }
}

// LocationCard

void LocationCard::Describe(Fields& fields) {
    ReleaseBehaviour::Describe(fields);
    fields.Add("level", level);
    fields.Add("Name", Name);
    fields.Add("Description", Description);
    fields.Add("Lock", Lock);
    fields.Add("PriceBackground", PriceBackground);
    fields.Add("Price", Price);
    fields.Add("CoinIcon", CoinIcon);
    fields.Add("HardCashIcon", HardCashIcon);
    fields.Add("ChooseBackground", ChooseBackground);
    fields.Add("ChosenBackground", ChosenBackground);
    fields.Add("BuyPopup", BuyPopup);
}

std::shared_ptr<ItemInfo> LocationCard::World() const {
    // Null without a SelectLevel; IsOwned then says false, and Refresh and OnRelease do nothing.
    return level ? WorldOf(level->Location) : nullptr;
}

bool LocationCard::IsOwned() const {
    const std::shared_ptr<ItemInfo> world = World();
    // The qualified name reaches the free function, which the member of the same name hides here.
    return world && vallundo::IsOwned(*world);
}

void LocationCard::OnActivated() {
    ReleaseBehaviour::OnActivated();
    // Comes before World(), which reads the location from this control.
    FindControl(*this, level);
    if (const std::shared_ptr<ItemInfo> world = World()) {
        if (Name) {
            Name->SetText(world->Name);
        }
        if (Description) {
            Description->SetText(world->Description);
        }
    }
    // Forced, so that the elements are set on each activation even if look and price match what
    // was last shown.
    Refresh(true);
}

// Looks again on every tick, since a choice made on another card or a purchase made elsewhere is
// not reported to this one.
void LocationCard::Tick() {
    Refresh(false);
}

void LocationCard::Refresh(bool force) {
    const std::shared_ptr<ItemInfo> world = World();
    if (!world) {
        return;
    }
    const bool owned = IsOwned();
    // Ownership is judged before the choice: a location that is stored as chosen but not owned
    // still shows as for sale.
    const Look look = !owned                                                 ? Look::ForSale
                      : LevelStartPreferences::Location() == level->Location ? Look::Chosen
                                                                             : Look::Owned;
    const int price = ShopBase::GetItemPrice(*world);
    // The price is compared as well as the look. A card for sale that goes from 500 to 400 is
    // redrawn; one that stays at 500 leaves its elements alone.
    if (!force && look == shown && price == shownPrice) {
        return;
    }
    shown = look;
    shownPrice = price;
    // Its choice is the card's own once the location is owned; before, a release offers it for sale.
    if (level->Enabled() != owned) {
        level->SetEnabled(owned);
    }
    const bool forSale = look == Look::ForSale;
    Show(Lock, forSale);
    Show(PriceBackground, forSale);
    Show(CoinIcon, forSale && !world->HardCash);
    Show(HardCashIcon, forSale && world->HardCash);
    if (Price) {
        Price->SetText(StringUtil::FormatNumbers(price));
    }
    Show(ChooseBackground, look == Look::Owned);
    Show(ChosenBackground, look == Look::Chosen);
}

void LocationCard::OnRelease(const GUI3DOnReleaseEvent&) {
    const std::shared_ptr<ItemInfo> world = World();
    if (!world) {
        return;
    }
    // An owned card whose SelectLevel is already on leaves the press to it; choosing here too
    // would handle one press twice.
    if (IsOwned()) {
        // Bought since this card last looked: its SelectLevel, switched on now, hears releases from the next on.
        if (!level->Enabled()) {
            Refresh(false);
            level->Choose();
        }
        return;
    }
    OfferForSale(world, BuyPopup, {this, &LocationCard::OnCloseBuyPopup});
}

void LocationCard::OnCloseBuyPopup(GUI3DPopupResult result) {
    // Runs whatever the answer was, and ahead of Choose, so that a location just bought has its
    // SelectLevel switched on before it is used.
    Refresh(false);
    // Bought: on to the difficulty, as a press on an owned card goes.
    if (result == GUI3DPopupResult::Yes && IsOwned() && level) {
        level->Choose();
    }
}

// LevelChoiceText

void LevelChoiceText::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("text", text);
    fields.Add("Format", Format);
}

void LevelChoiceText::OnActivated() {
    FindControl(*this, text);
    // Fills the line at once instead of leaving the scene's text up until the next tick.
    Tick();
}

void LevelChoiceText::Tick() {
    if (!text) {
        return;
    }
    const std::shared_ptr<ItemInfo> world = WorldOf(LevelStartPreferences::Location());
    // The placeholders are filled one after the other. With a world named Caves, the default
    // format first becomes "Caves on {difficulty}", then takes the difficulty's name. A location
    // without a catalog item leaves its place empty.
    std::string line = ReplaceAll(Format, "{location}", world ? world->Name : "");
    line = ReplaceAll(line, "{difficulty}", NameOf(LevelStartPreferences::Difficulty()));
    // This runs on every tick, so the text is set only when the line differs.
    if (line != text->Text) {
        text->SetText(line);
    }
}

}  // namespace vallundo
