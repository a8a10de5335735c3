#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "drive/arguments.h"
#include "engine/data/json.h"

namespace vallundo {

class Driver;

/// What a script line does when its turn comes.
using Action = std::function<Status(Driver&)>;

/// A word of the script language. `Parse` takes the line's words and touches nothing of the game, so that a whole
/// script is checked before any of it runs.
struct Command {
    std::string_view Name;
    std::string_view Usage;  ///< Its arguments and effect, for --help.
    Action (*Parse)(Arguments&);
};

/// A field of `state`, `until` and `expect`. It answers null where the game has no such thing at the moment.
struct StateField {
    std::string_view Name;
    Json (*Read)();
};

/// Each file of the tool adds its own commands and fields: `const bool ADDED = AddCommands({...});`
bool AddCommands(std::initializer_list<Command> commands);
bool AddStateFields(std::initializer_list<StateField> fields);

/// Sorted by name.
const std::vector<Command>& AllCommands();
const std::vector<StateField>& AllStateFields();

}  // namespace vallundo
