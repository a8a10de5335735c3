/*
 * Keeps one table per entry type, sorted again after each addition, which the Add functions fill
 * and the All functions hand out by reference.
 */
#include "drive/commands.h"

namespace vallundo {
namespace {

template <class Entry>
std::vector<Entry>& Table() {
    // Built on first use, so other files' static initialisers can add entries in whatever order
    // they run.
    static std::vector<Entry> table;
    return table;
}

template <class Entry>
bool AddSorted(std::initializer_list<Entry> entries) {
    Table<Entry>().insert(Table<Entry>().end(), entries);
    std::ranges::sort(Table<Entry>(), {}, &Entry::Name);
    return true;
}

}  // namespace

bool AddCommands(std::initializer_list<Command> commands) {
    return AddSorted(commands);
}

bool AddStateFields(std::initializer_list<StateField> fields) {
    return AddSorted(fields);
}

const std::vector<Command>& AllCommands() {
    return Table<Command>();
}

const std::vector<StateField>& AllStateFields() {
    return Table<StateField>();
}

}  // namespace vallundo
