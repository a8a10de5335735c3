#pragma once

#include "engine/scene/component.h"
#include "gui3d/controls/gui3d_release_behaviour.h"
#include "gui3d/gui3d_events.h"
#include "gui3d/gui3d_popup.h"
#include "shop/ads/ads_platform.h"

namespace vallundo {

class GUI3DButton;
class GUI3DText;

/// Pays bucks for a rewarded video: shows "Processing" while the video plays, and "OfferWallReward" once it was
/// watched to the end. With no video ready it shows the "NoAdsAvailable" error and asks for one to load.
class RewardedVideo {
public:
    static void Watch();
    /// The end of the video: closes "Processing", and pays only for a finished one.
    static void OnShowRewarded(bool shown);
};

/// A button that offers free bucks for a video; where no video ever comes, it takes itself away.
class GetFreeBucksButton final : public ReleaseBehaviour<GUI3DButton> {
private:
    void OnActivated() override;
    void OnRelease(const GUI3DOnReleaseEvent& event) override;
};

/// The popup that tells what a video paid; its "Yes" plays another.
class OfferWallReward final : public Component {
public:
    Ref<GUI3DText> Reward;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnClose(GUI3DPopupResult result);

    Ref<GUI3DPopup> popup;
};

}  // namespace vallundo
