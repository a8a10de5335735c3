#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "gui3d/gui3d_popup.h"
#include "gui3d/gui3d_skin.h"

namespace vallundo {

class GUI3DFrame;
class GUI3DPopup;
class GUI3DText;

/// On the popup "InfoPopup": gives its icon the skin that the request's parameters name (group, name, and maybe a
/// scale), each time it shows, and names its main button by where it leads.
class InfoPopup final : public Component {
public:
    std::string OkText = "OK!";
    std::string TransitionText = "Let's go!";  ///< When the hint leads somewhere, such as the shop.

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;

    std::optional<GUI3DSkinType> authoredSkin;  ///< The icon's own, for a request whose skin is unknown.
};

/// On the popup "DailyReward": writes what today's visit paid and lights the streak's frames: the past days' in one
/// skin, today's in another.
class DailyRewardPopup final : public Component {
public:
    std::string FrameOnSkinGroup;
    std::string FrameOnSkinName;
    std::string FrameOffSkinGroup;
    std::string FrameOffSkinName;
    std::vector<Ref<GUI3DFrame>> Days;  ///< One a streak day.
    Ref<GUI3DText> SkulliesEarned;

    void Describe(Fields& fields) override;

    /// Frames 0 to day - 2 take the past days' skin and frame day - 1 today's; later ones are left.
    void SetDay(int day);

private:
    void OnActivated() override;
};

/// On a popup that offers the cloud copy of the save: "Yes" switches it on, signs the player in to the platform's
/// game services when needed, and syncs. Offline it says that a connection is needed. Neither incentive table opens
/// such a popup, so no screen of the game carries one.
class EnableCloudPopup final : public Component {
private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnClose(GUI3DPopupResult result);
    void OnAuthenticated(bool success);

    Ref<GUI3DPopup> popup;
};

}  // namespace vallundo
