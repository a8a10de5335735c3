#pragma once

#include "items/item_activable.h"

namespace vallundo {

class ClipPlayer;

/// Two walls across the track that close on a fixed rhythm and open again: open, closing, shut, opening. Only while
/// they close do their inner borders harm.
class ItemTrapJaw final : public ItemActivable {
public:
    enum class State { OPENED = 0, CLOSING = 1, CLOSED = 2, OPENING = 3 };

    bool initialStateIsOpened = true;
    float leftJawOpenedXPos = -8.0f;  ///< Local x of each wall when open.
    float rightJawOpenedXPos = 19.0f;
    Ref<Transform> leftJaw;
    Ref<Transform> rightJaw;
    std::string openingAnimName;
    std::string closingAnimName;
    float openedTime = 3.0f;  ///< Seconds.
    float closedTime = 1.0f;
    std::vector<Ref<Collider>> borderColliders;  ///< Harm while the walls close.
    Ref<ClipPlayer> clips;

    void Describe(Fields& fields) override;
    /// No authored parameters: the rhythm is the template's.
    void Serialize(DataSerializer&) override {}
    void LoadDefaultParameters() override {}

    State CurrentState() const { return state; }

protected:
    void OnCreated() override;
    void OnItemActivableReset() override;
    void OnItemActivableUpdate() override;

private:
    void SetBordersLayer(int layer);
    void StartPhase(State next);

    float accumTime = 0.0f;
    State state = State::OPENED;
    float openingAnimTime = 0.0f;
    float closingAnimTime = 0.0f;
};

/// Marks a jaw's harmful border; its contacts change nothing by themselves.
class JawBorderCollision final : public Component {
public:
    Ref<ItemTrapJaw> trapJaw;

    void Describe(Fields& fields) override;
};

/// Marks the front of a jaw's wall; its contacts change nothing by themselves.
class JawFrontCollision final : public Component {
public:
    Ref<ItemTrapJaw> trapJaw;

    void Describe(Fields& fields) override;
};

}  // namespace vallundo
