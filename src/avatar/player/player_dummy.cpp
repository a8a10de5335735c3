/*
 * Holds the parts of a display rider as references and lists each of them by name in Describe; it
 * does nothing with them itself.
 */
#include "avatar/player/player_dummy.h"

#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(PlayerDummy);

void PlayerDummy::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("snowboard", snowboard);
    fields.Add("body", body);
    fields.Add("head", head);
    fields.Add("scarf", scarf);
    fields.Add("hat", hat);
    fields.Add("hatConflicted", hatConflicted);
    fields.Add("scarfConflicted", scarfConflicted);
    fields.Add("playerNameSubtext", playerNameSubtext);
}

}  // namespace vallundo
