/*
 * Runs a jaw trap through a timed cycle: opened, closing, closed, opening and opened again. The
 * update adds up time and, once the current phase has run out, StartPhase restarts the timer,
 * plays the clip and sets the layer of the border colliders. The borders are on the damage layer
 * only while the jaws close. A reset puts state, timer, clip, layer and wall positions back
 * together, so that none of them is left over from an interrupted cycle.
 */
#include "items/traps/item_trap_jaw.h"

#include "engine/animation/clip_player.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "run/layer_constants.h"
#include "run/pause_manager.h"

namespace vallundo {

REGISTER_COMPONENT(ItemTrapJaw);
REGISTER_COMPONENT(JawBorderCollision);
REGISTER_COMPONENT(JawFrontCollision);

void ItemTrapJaw::Describe(Fields& fields) {
    ItemActivable::Describe(fields);
    fields.Add("initialStateIsOpened", initialStateIsOpened);
    fields.Add("leftJawOpenedXPos", leftJawOpenedXPos);
    fields.Add("rightJawOpenedXPos", rightJawOpenedXPos);
    fields.Add("leftJaw", leftJaw);
    fields.Add("rightJaw", rightJaw);
    fields.Add("openingAnimName", openingAnimName);
    fields.Add("closingAnimName", closingAnimName);
    fields.Add("openedTime", openedTime);
    fields.Add("closedTime", closedTime);
    fields.Add("borderColliders", borderColliders);
    fields.Add("clips", clips);
}

void ItemTrapJaw::OnCreated() {
    ItemActivable::OnCreated();
    // The moving phases last as long as their clips, so the lengths are read once here, before any
    // update compares against them.
    if (clips) {
        openingAnimTime = clips->ClipLength(openingAnimName);
        closingAnimTime = clips->ClipLength(closingAnimName);
    }
    OnItemActivableReset();
}

void ItemTrapJaw::OnItemActivableReset() {
    state = initialStateIsOpened ? State::OPENED : State::CLOSED;
    // A jaw taken back mid-phase starts its cycle afresh: its clip no longer moves the walls and its teeth are blunt.
    accumTime = 0.0f;
    if (clips) {
        clips->Stop();
    }
    SetBordersLayer(LayerConstants::LAYER_DEFAULT);
    for (auto [jaw, x] : {std::pair{leftJaw.Get(), leftJawOpenedXPos}, std::pair{rightJaw.Get(), rightJawOpenedXPos}}) {
        if (jaw != nullptr) {
            Vec3 position = jaw->LocalPosition();
            // Only x is reset; the height and depth set in the scene stay.
            position.x = x;
            jaw->SetLocalPosition(position);
        }
    }
}

void ItemTrapJaw::SetBordersLayer(int layer) {
    for (Collider* border : borderColliders) {
        if (border != nullptr) {
            border->Object().SetLayer(layer);
        }
    }
}

void ItemTrapJaw::StartPhase(State next) {
    // Time beyond the end of a phase is dropped: if a phase of 2 seconds ends at 2.03, the next
    // one still starts at 0.
    accumTime = 0.0f;
    state = next;
    switch (next) {
        case State::CLOSING:
            if (clips) {
                clips->Play(closingAnimName);
            }
            // The teeth hurt from the start of the closing clip until the CLOSED phase puts the
            // default layer back.
            SetBordersLayer(LayerConstants::LAYER_DAMAGE);
            break;
        case State::CLOSED:
            SetBordersLayer(LayerConstants::LAYER_DEFAULT);
            break;
        case State::OPENING:
            if (clips) {
                clips->Play(openingAnimName);
            }
            // The layer needs no change here or in OPENED, since CLOSED or a reset has already
            // made it the default.
            break;
        case State::OPENED:
            break;
    }
}

void ItemTrapJaw::OnItemActivableUpdate() {
    // The timer stands still during a pause, so the phase goes on afterwards with the time it had
    // left.
    if (PauseManager::Pause()) {
        return;
    }
    accumTime += Time::DeltaTime();
    // At most one phase ends per update, however long the frame was. A closing phase therefore
    // can't be skipped: its damage layer stays on until a later update at the earliest.
    switch (state) {
        case State::OPENED:
            if (accumTime > openedTime) {
                StartPhase(State::CLOSING);
            }
            break;
        case State::CLOSING:
            if (accumTime > closingAnimTime) {
                StartPhase(State::CLOSED);
            }
            break;
        case State::CLOSED:
            if (accumTime > closedTime) {
                StartPhase(State::OPENING);
            }
            break;
        case State::OPENING:
            if (accumTime > openingAnimTime) {
                StartPhase(State::OPENED);
            }
            break;
    }
}

void JawBorderCollision::Describe(Fields& fields) {
    fields.Add("trapJaw", trapJaw);
}

void JawFrontCollision::Describe(Fields& fields) {
    fields.Add("trapJaw", trapJaw);
}

}  // namespace vallundo
