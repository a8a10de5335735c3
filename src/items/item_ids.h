/*
 * Gives code fixed names for the items that it asks for by id. ItemFactory and ItemPool look ids
 * up by exact comparison, so each text has to equal the itemId of its template, character for
 * character. The constants are string views, which those maps can search for without building a
 * string.
 */
#pragma once

#include <array>
#include <string_view>

namespace vallundo {

/// The item ids that code names. They are case-sensitive.
struct ItemIds {
    // If a template's id changes and its constant doesn't, the code still compiles, but the
    // factory finds no template and returns null.
    static constexpr std::string_view ITEM_ID_SKULLY = "skully";
    static constexpr std::string_view ITEM_ID_SKULLY_SPAWNER = "skullyspawner";
    static constexpr std::string_view ITEM_ID_POINTS_SPAWNER = "pointsspawner";
    static constexpr std::string_view ITEM_ID_FUEL = "fuel";
    static constexpr std::string_view ITEM_ID_TREASURE = "treasure";
    static constexpr std::string_view ITEM_ID_CAVE_ENTRANCE = "caveentrance";
    /// The lamps that a cave's decoration generator hangs on its walls.
    static constexpr std::string_view ITEM_ID_CAVE_LIGHT = "tree";
    static constexpr std::string_view ITEM_ID_METEOR_CRATER = "meteorcrater";
    // This id and the next differ only by the final digit, yet they name separate templates.
    static constexpr std::string_view ITEM_ID_METEOR_EXPLODE_TOUCHED = "meteor";
    static constexpr std::string_view ITEM_ID_METEOR_EXPLODE_PLAYER_NEAR = "meteor2";
    static constexpr std::string_view ITEM_ID_PENGUIN = "penguin";
    static constexpr std::string_view ITEM_ID_PENGUIN_BOMB = "penguinbomb";
    static constexpr std::string_view ITEM_ID_ESKIMO_SPEAR = "eskimospear";
    static constexpr std::string_view ITEM_ID_BUCK = "buck";
    static constexpr std::string_view ITEM_ID_MYSTERY_BOX = "mysterybox";
    static constexpr std::string_view ITEM_ID_SHIELD = "shield";
    // The capital letter counts: "life" would not find this item.
    static constexpr std::string_view ITEM_ID_LIFE = "Life";
    static constexpr std::string_view ITEM_ID_WARP = "warp";
    // Mixed case again, so the capital B has to stay.
    static constexpr std::string_view ITEM_ID_POWERUP_BIRD = "powerupBird";
    /// The points pickups, of which one is drawn at random.
    static constexpr std::array<std::string_view, 5> ITEM_IDS_POINTS{"strawberry", "banana", "pineapple", "cake",
                                                                     "chicken"};
};

}  // namespace vallundo
