#pragma once

#include "avatar/actions/action.h"

namespace vallundo {

class VehicleJetpack;

/// Puts a jetpack on, or fills the one worn; the transitions leave at once.
class ActEquipJetpack : public IAction {
public:
    explicit ActEquipJetpack(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override {}
    void Update(float) override {}
};

/// Drops the jetpack.
class ActUnequipJetpack : public IAction {
public:
    explicit ActUnequipJetpack(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override {}
    void Update(float) override {}
};

/// Flying on the jetpack; without one it only moves through the air.
class ActUsingJetpack : public IAction {
public:
    explicit ActUsingJetpack(Avatar& avatar);

    bool CanGetIn() override { return true; }
    void GetIn(const ActionArgs* list) override;
    void GetOut() override;
    void Update(float dt) override;

private:
    Ref<VehicleJetpack> jetpack;
};

}  // namespace vallundo
