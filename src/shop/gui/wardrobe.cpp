#include "shop/gui/wardrobe.h"

#include "character/quality_manager.h"
#include "engine/scene/fields.h"
#include "gui3d/gui3d_global_parameters.h"
#include "gui3d/gui3d_object.h"
#include "shop/shop.h"

namespace vallundo {

REGISTER_COMPONENT(Preferences);
REGISTER_COMPONENT(AvatarBigPicture);
REGISTER_COMPONENT(SelectCharacterPanel);

void ShowItemIcon(GUI3DObject* icon, std::string_view hdGroup, std::string_view hdName, std::string_view group,
                  std::string_view name) {
    if (icon == nullptr || !GUI3DGlobalParameters::IsAvailable()) {
        return;
    }
    GUI3DGlobalParameters& globals = GUI3DGlobalParameters::Instance();
    const GUI3DSkinType low = globals.GetSkinType(group, name);
    const GUI3DSkinType high = globals.GetSkinType(hdGroup, hdName);
    GUI3DSkinType shown = low;
    if (QualityManager::HasHDIcons() && high != GUI3DSkinType::None) {
        globals.LoadHDMaterial(high, low, false);
        shown = high;
    }
    if (shown == GUI3DSkinType::None) {
        return;
    }
    icon->ObjectSize = Vec2();
    icon->RefreshMaterial(shown, true);
    icon->RefreshUV();
}

namespace {

void ShowItem(GUI3DObject* icon, const ItemInfo* item) {
    if (item != nullptr) {
        ShowItemIcon(icon, item->HdPictureGroup, item->HdPictureName, item->PictureGroup, item->PictureName);
    }
}

void ReleaseIcon(const Ref<GUI3DObject>& icon) {
    if (!icon || !GUI3DGlobalParameters::IsAvailable()) {
        return;
    }
    const GUI3DSkin* skin = GUI3DGlobalParameters::Instance().GetSkin(icon->Skin);
    if (skin != nullptr && skin->IsVolatile) {
        GUI3DGlobalParameters::Instance().ClearVolatileTexture(skin);
    }
    icon->Skin = GUI3DSkinType::None;
}

}  // namespace

void Preferences::Describe(Fields& fields) {
    fields.Add("AvatarIcon", AvatarIcon);
    fields.Add("SnowboardIcon", SnowboardIcon);
    fields.Add("HatIcon", HatIcon);
    fields.Add("ScarfIcon", ScarfIcon);
}

void Preferences::OnActivated() {
    Shop* shop = Shop::Instance();
    ShowItem(AvatarIcon.Get(), shop->GetCurrentCharacter().get());
    ShowItem(SnowboardIcon.Get(), shop->GetCurrentSnowboard().get());
    if (const auto hat = shop->GetCurrentHat()) {
        ShowItem(HatIcon.Get(), hat.get());
    } else {
        ShowItemIcon(HatIcon.Get(), "HatsHDIcons", "Nohats", "Hats", "NoHats");
    }
    if (const auto scarf = shop->GetCurrentScarf()) {
        ShowItem(ScarfIcon.Get(), scarf.get());
    } else {
        ShowItemIcon(ScarfIcon.Get(), "ScarfsHDIcons", "NoScarf", "Scarfs", "NoScarfs");
    }
}

void Preferences::OnDeactivated() {
    ReleaseIcon(ScarfIcon);
    ReleaseIcon(HatIcon);
    ReleaseIcon(SnowboardIcon);
    ReleaseIcon(AvatarIcon);
}

void AvatarBigPicture::Describe(Fields& fields) {
    fields.Add("obj", obj);
}

int AvatarBigPicture::SkinFor(const ItemInfo& character) {
    const GUI3DGlobalParameters& globals = GUI3DGlobalParameters::Instance();
    GUI3DSkinType skin = globals.GetSkinType(character.HdPictureGroup, character.HdPictureGroup);
    if (skin == GUI3DSkinType::None) {
        skin = globals.GetSkinType(character.HdPictureGroup, character.HdPictureName);
    }
    return static_cast<int>(skin);
}

void AvatarBigPicture::OnActivated() {
    if (!obj) {
        obj = GetComponent<GUI3DObject>();
    }
    const std::shared_ptr<AvatarInfo> character = Shop::Instance()->GetCurrentCharacter();
    if (!obj || !character) {
        return;
    }
    const auto skin = static_cast<GUI3DSkinType>(SkinFor(*character));
    if (skin == GUI3DSkinType::None) {
        return;
    }
    obj->ObjectSize = Vec2();
    obj->RefreshMaterial(skin, true);
    obj->RefreshUV();
}

void SelectCharacterPanel::Describe(Fields& fields) {
    fields.Add("Characters", Characters);
    fields.Add("SelectType", SelectType);
}

void SelectCharacterPanel::OnActivated() {
    if (Characters && SelectType && Characters->Object().ActiveSelf()) {
        Characters->Object().SetActive(false);
        SelectType->Object().SetActive(true);
    }
}

}  // namespace vallundo
