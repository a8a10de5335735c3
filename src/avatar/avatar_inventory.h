#pragma once

#include "engine/scene/component.h"

namespace vallundo {

/// The avatar's consumables. The base has none: no lives, shields, springs or clovers, and nothing to spend.
class AvatarInventory : public Component {
public:
    virtual int GetShields() { return 0; }
    virtual void ConsumeShield() {}
    virtual void AddShield() {}
    virtual int GetMaxLives() { return 0; }
    virtual int GetLives() { return 0; }
    virtual void ConsumeLife() {}
    virtual void AddLife() {}
    virtual void AddLifeNextSession() {}
    virtual int GetSafetySprings() { return 0; }
    virtual void ConsumeSafetySpring() {}
    virtual int GetLuckyBreakClovers() { return 0; }
    virtual void ConsumeLuckyBreakClover() {}
    /// At the start of a run.
    virtual void Reset() {}
    virtual int GetEarlyStarts() { return 0; }
    virtual void ConsumeEarlyStart() {}
    virtual int GetResurrectCost() { return 0; }
    virtual void ConsumeResurrect() {}
};

}  // namespace vallundo
