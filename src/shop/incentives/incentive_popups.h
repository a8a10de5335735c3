#pragma once

#include "engine/scene/component.h"

namespace vallundo {

class GUI3DPopup;
class GUI3DText;

/// On the popup "InfoPopup": gives its icon the skin that the request's parameters name (group, name, and maybe a
/// scale), each time it shows.
class InfoPopup final : public Component {
private:
    void OnActivated() override;
};

/// On the popup "DailyReward": writes what today's visit paid and which day of the streak it is.
class DailyRewardPopup final : public Component {
public:
    Ref<GUI3DText> Amount;
    Ref<GUI3DText> Day;

    void Describe(Fields& fields) override;

private:
    void OnActivated() override;
};

}  // namespace vallundo
