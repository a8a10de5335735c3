#pragma once

#include "core/singleton.h"

namespace vallundo {

class GUI3DTransition;

/// Offers the early start at the beginning of a run to a player who owns one: at once, or after the tutorial when the
/// run begins with it. Taking the offer is the panel's business.
class EarlyStartManager final : public ComponentSingleton<EarlyStartManager> {
public:
    Ref<GUI3DTransition> EarlyStartTransition;  ///< Brings in the offer's panel. Without it nothing is offered.

    void Describe(Fields& fields) override;

    /// At every run reset.
    void Reset();
    void OnTutorialFinish();
};

}  // namespace vallundo
