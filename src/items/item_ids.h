#pragma once

#include <string_view>

namespace vallundo {

// TODO(items): the other ids that code names.
struct ItemIds {
    static constexpr std::string_view ITEM_ID_SKULLY = "skully";
    static constexpr std::string_view ITEM_ID_CAVE_ENTRANCE = "caveentrance";
    static constexpr std::string_view ITEM_ID_PENGUIN = "penguin";
    static constexpr std::string_view ITEM_ID_PENGUIN_BOMB = "penguinbomb";
    static constexpr std::string_view ITEM_ID_ESKIMO_SPEAR = "eskimospear";
};

}  // namespace vallundo
