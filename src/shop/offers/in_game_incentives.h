#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vallundo {

// TODO(shop): the offers after a run; with none to make, the run goes straight on.
/// Runs the offers of the state "Incentives" after a run, then leads on with "GoNext".
class InGameIncentives final : public Component {
private:
    void OnCreated() override;
    void OnStateChanged(const std::string& state);
};

}  // namespace vallundo
