#pragma once

#include "engine/scene/component.h"

namespace vallundo {

/// Plays an intro once and then a loop, for as long as the scene lives.
class PlayMusic final : public Component {
public:
    /// Ids of the scene's sound table.
    int Intro = -1;
    int Loop = -1;

    void Describe(Fields& fields) override;

private:
    void Tick() override;

    bool musicStarted = false;
};

}  // namespace vallundo
