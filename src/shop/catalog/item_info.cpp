/*
 * Turns an XML record into a catalog item and works out its price and effect from the upgrades
 * owned. Read passes one AttributeReader through the virtual ReadAttributes, so that a derived
 * class adds its fields to the same pass and their faults come out in one check at the end.
 * GetPrice and GetUpgradeValue both go by Step, which keeps price and effect on the same step.
 */
#include "shop/catalog/item_info.h"

#include "core/save/game_data.h"
#include "engine/math/scalar.h"
#include "shop/catalog/items_loader.h"

namespace vallundo {
namespace {

// A multiplier outside this range is pulled to the nearer end: 0.2 counts as 0.75, and 8 as 5.
constexpr float LEAST_HARD_CASH_MULTIPLIER = 0.75f;
constexpr float GREATEST_HARD_CASH_MULTIPLIER = 5.0f;

}  // namespace

Status ItemInfo::Read(const XmlElement& element) {
    AttributeReader attributes(element);
    ReadAttributes(attributes);
    // Each member has a reader of its own, so it is checked here, and the first malformed one ends
    // the read. Entries are appended: a second Read on the same object would add to the first
    // list.
    for (const XmlElement* member : element.FindAll("value_pack_item")) {
        AttributeReader memberAttributes(*member);
        memberAttributes.Read("id", ValuePackItems.emplace_back().Id);
        memberAttributes.Read("count", ValuePackItems.back().Count);
        if (Status status = memberAttributes.Check(); !status) {
            return status;
        }
    }
    // The smallest of the five tells whether any is below zero. Zero itself passes, as it stands
    // for free.
    if (std::min({OrigPrice, OrigPrice1, OrigPrice2, OrigPrice3, OrigPrice4}) < 0) {
        return Fail("a price is negative");
    }
    // A missing tag or type is reported ahead of a malformed attribute, whose fault has waited in
    // the reader until here.
    return Tag.empty() || Type.empty() ? Fail("it lacks a tag or a type") : attributes.Check();
}

float ItemInfo::GetUpgradeValue() const {
    switch (Step()) {
        case 1:
            return UpgradeVal2;
        case 2:
            return UpgradeVal3;
        case 3:
            return UpgradeVal4;
        case 4:
            return UpgradeVal5;
        default:
            return UpgradeVal;
    }
}

// With Upgradeable 3 and Upgrades 2 the base is OrigPrice2. If that is 200, HardCash is set and
// Percent is 0.5, the multiplier is raised to 0.75 and the result is 150. An item without steps
// ignores Upgrades, and without a save even a price in bucks goes unmultiplied.
float ItemInfo::GetPrice() const {
    int price = OrigPrice;
    if (Upgradeable > 0) {
        const int prices[] = {OrigPrice, OrigPrice1, OrigPrice2, OrigPrice3, OrigPrice4};
        price = prices[Step()];
    }
    const GameData* save = GameData::Instance();
    if (!HardCash || save == nullptr) {
        return static_cast<float>(price);
    }
    return Clamp(save->Percent, LEAST_HARD_CASH_MULTIPLIER, GREATEST_HARD_CASH_MULTIPLIER) * static_cast<float>(price);
}

// Keeps GetPrice's index within its five prices whatever Upgrades holds: 4 gives 4, while 5 or -1
// gives 0.
int ItemInfo::Step() const {
    return Upgrades >= 1 && Upgrades <= MAX_STEPS ? Upgrades : 0;
}

void ItemInfo::ReadAttributes(AttributeReader& attributes) {
    attributes.Read("id", Id);
    attributes.Read("tag", Tag);
    attributes.Read("type", Type);
    attributes.Read("name", Name);
    attributes.Read("description", Description);
    attributes.Read("hard_cash", HardCash);
    attributes.Read("upgradeable", Upgradeable);
    attributes.Read("consumable", Consumable);
    attributes.Read("count", PackCount);
    attributes.Read("value_pack", IsValuePack);
    attributes.Read("equippable", Equippable);
    attributes.Read("unequippable", Unequippable);
    attributes.Read("equip_type", EquipType);
    attributes.Read("selectable", Selectable);
    attributes.Read("unselectable", Unselectable);
    attributes.Read("select_type", SelectType);
    attributes.Read("enabled", Enabled);
    attributes.Read("coming_soon", ComingSoon);
    attributes.Read("hidden", HiddenItem);
    attributes.Read("tegra", IsTegraItem);
    attributes.Read("blackberry", IsBlackberryItem);
    attributes.Read("show_count", ShowCounter);
    attributes.Read("disable_for", DisableFor);
    attributes.Read("picture_group", PictureGroup);
    attributes.Read("picture_name", PictureName);
    attributes.Read("hd_picture_group", HdPictureGroup);
    attributes.Read("hd_picture_name", HdPictureName);
    attributes.Read("offset_x", OffsetX);
    attributes.Read("offset_y", OffsetY);
    attributes.Read("invert_h", InvertH);
    attributes.Read("rotation", Rotation);
    attributes.Read("popup_rotation", PopupRotation);
    attributes.Read("scale", Scale);
    attributes.Read("popup_scale", PopupScale);
    attributes.Read("price", OrigPrice);
    attributes.Read("price1", OrigPrice1);
    attributes.Read("price2", OrigPrice2);
    attributes.Read("price3", OrigPrice3);
    attributes.Read("price4", OrigPrice4);
    attributes.Read("upgrade_val", UpgradeVal);
    attributes.Read("upgrade_val_2", UpgradeVal2);
    attributes.Read("upgrade_val_3", UpgradeVal3);
    attributes.Read("upgrade_val_4", UpgradeVal4);
    attributes.Read("upgrade_val_5", UpgradeVal5);
}

// The base call is needed in each override: without it tag and type would stay empty, and Read
// would refuse the record.
void MarketItemInfo::ReadAttributes(AttributeReader& attributes) {
    ItemInfo::ReadAttributes(attributes);
    attributes.Read("one_time", OneTime);
    attributes.Read("days", Days);
    attributes.Read("url", Url);
}

void AvatarInfo::ReadAttributes(AttributeReader& attributes) {
    ItemInfo::ReadAttributes(attributes);
    attributes.Read("template", Template);
    attributes.Read("head", Head);
    attributes.Read("skin", Skin);
}

void GearInfo::ReadAttributes(AttributeReader& attributes) {
    ItemInfo::ReadAttributes(attributes);
    attributes.Read("template", Template);
    attributes.Read("skin", Skin);
}

}  // namespace vallundo
