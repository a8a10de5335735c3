#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_popup.h"
#include "online/daily_offer_info.h"

namespace vallundo {

class GUI3DButton;
class GUI3DObject;
class GUI3DText;
class GUI3DTransition;
class ItemInfo;

/// Marks the menu's object that holds the day's offer, reward and pending popups. It does nothing itself.
class DailyEvents final : public Component {};

/// Opens the day's offer: the stored one while it runs or while offline, else a fresh one from the backend.
class DailyOfferButton final : public ReleaseBehaviour<GUI3DButton> {
public:
    Ref<GUI3DTransition> PanelTransition;  ///< The offer panel, which leaves once the item is bought.

    void Describe(Fields& fields) override;

    /// The popup "DailyOffer" with the sale's item and its large picture.
    void ShowDailyOffer();

private:
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
    void OnGetOffer(bool success, const DailyOfferInfo& offer);
    void OnCloseBuyPopup(GUI3DPopupResult result);
};

/// Brings the offer panel in while the day's sale runs and its item is not bought yet.
class DailyOfferPanelEnabler final : public Component {
protected:
    void OnActivated() override;

private:
    Ref<GUI3DTransition> transition;
};

/// On the popup "DailyOffer": the item, its discount and price, and how long the sale still runs.
class DailyOfferPopup final : public Component {
public:
    Ref<GUI3DText> DiscountPercent;
    Ref<GUI3DText> Price;
    Ref<GUI3DText> Expiration;

    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

private:
    Ref<GUI3DPopup> Popup;
    std::optional<DailyOfferInfo> sale;
    std::shared_ptr<ItemInfo> item;
    int lastDiff = 0;  ///< The seconds field last shown.
    std::string upgrade = "Upgrade!";
    std::string getItem = "Get Item!";
    std::string expiration = "Expires in: {time}";
    std::string offerExpired = "Expires in: {time}";
};

/// On the popup "PendingEarnings": pays the money owed when it shows, once.
class PendingEarningsPopup final : public Component {
public:
    Ref<GUI3DObject> Icon;
    Ref<GUI3DText> Text;

    void Describe(Fields& fields) override;

protected:
    void OnActivated() override;
};

/// Announces, once a process, a friend's match that waits for the player's reply.
class PendingMatchesPopupShower final : public Component {
protected:
    void Tick() override;

private:
    void OnClose(GUI3DPopupResult result);
};

}  // namespace vallundo
