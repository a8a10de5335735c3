/*
 * Holds one optional sale in memory and mirrors its text, encrypted, in the stored preferences.
 * SetDailyOffer replaces and stores it, Initialize reads it back through LoadCurrentSale, and
 * DiscountOn answers from memory alone.
 */
#include "shop/offers/sales_manager.h"

#include "core/crypto/xor_encryption.h"
#include "core/stored_prefs_wrapper.h"
#include "engine/platform/settings.h"

namespace vallundo {
namespace {

constexpr std::string_view OFFER_PREFERENCE = "CurrentOffer";
constexpr std::string_view KEY_SETTING = "saleKey";

}  // namespace

REGISTER_COMPONENT(SalesManager);

int SalesManager::DiscountOn(int itemId) const {
    // Expiry is tested at each query, since a sale that runs out during play stays in currentSale.
    if (!currentSale || currentSale->HasExpired()) {
        return 0;
    }
    const bool covers = currentSale->itemId == DailyOfferInfo::ALL_ITEMS || currentSale->itemId == itemId;
    // The discount comes from the server: kept within 0 to 100 %, no sale can raise a price or make one negative.
    return covers ? Clamp(currentSale->discount, 0, 100) : 0;
}

void SalesManager::SetDailyOffer(DailyOfferInfo info) {
    currentSale = std::move(info);
    SaveCurrentSale();
}

bool SalesManager::LoadCurrentSale() {
    const Bytes stored = StoredPrefsWrapper::GetByteArray(OFFER_PREFERENCE);
    currentSale = DailyOfferInfo::Parse(AsText(XOREncryption::Decrypt(stored, Settings::Get(KEY_SETTING))));
    // An expired sale is dropped from memory only; its stored bytes are not touched here.
    if (currentSale && currentSale->HasExpired()) {
        currentSale.reset();
    }
    return currentSale.has_value();
}

void SalesManager::Initialize() {
    KeepAcrossLoads(Object());
    LoadCurrentSale();
}

void SalesManager::SaveCurrentSale() const {
    // currentSale must hold a value here, as SetDailyOffer ensures just before the call.
    const ByteView text = AsBytes(currentSale->dailyOfferString);
    StoredPrefsWrapper::SetByteArray(OFFER_PREFERENCE, XOREncryption::Encrypt(text, Settings::Get(KEY_SETTING)));
}

}  // namespace vallundo
