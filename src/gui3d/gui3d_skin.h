#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/result.h"

namespace vallundo {

/// The ids of the skins file. New skins take numbers from 148 on; a number without a name here is as good as one
/// with a name, since files may give either.
enum class GUI3DSkinType {
    None = -1,
    Flag = 0,
    Crown = 1,
    Hud = 2,
    PauseButton = 4,
    Frame = 5,
    Exclamation = 7,
    LetterP = 8,
    LetterI = 9,
    LetterM = 10,
    LetterO = 11,
    Button_Type1 = 12,
    Menu_Back = 13,
    SidePanel = 14,
    Splash_Logo = 15,
    Splash_Background = 16,
    Splash_Pimo = 17,
    Icon_Play = 18,
    Frame_Transparent = 19,
    Title = 20,
    Icon_Shop = 21,
    Icon_Replay = 22,
    Crater = 23,
    Back_Button = 24,
    Shop_Item_Upg_Bg = 25,
    Shop_Item_Upg_Cost_Bg = 26,
    Postmortem_Icon = 27,
    Skully_Icon_Small = 28,
    Item_Title_Bg = 29,
    Tab = 30,
    Frame_Dark = 31,
    Close_Button = 32,
    Frame_Shadow = 33,
    Health = 34,
    Meteor_Icon = 35,
    Shield_Icon = 36,
    Slow_Motion_Icon = 37,
    Upgrade_Meter = 38,
    Skullies_Icon_1 = 39,
    Skullies_Icon_2 = 40,
    Skullies_Icon_3 = 41,
    Skullies_Icon_4 = 42,
    Skullies_Icon_5 = 43,
    Skullies_Icon_6 = 44,
    Skullies_Icon_100 = 45,
    Drag_Icon = 46,
    HeadStart_Icon = 47,
    Portal_Icon = 48,
    Resurrect_Icon = 49,
    Treasure_Icon = 50,
    LuckyCharm_Icon = 51,
    Pimo_Icon = 52,
    Frame_Type2 = 53,
    Easy_Button = 54,
    Normal_Button = 55,
    Hard_Button = 56,
    Nightmare_Button = 57,
    Play_Button = 58,
    Zaruvi_Easy = 59,
    Zaruvi_Normal = 60,
    Zaruvi_Hard = 61,
    Zaruvi_Nightmare = 62,
    ToughGuy_Icon = 63,
    Pimo_Big_Picture = 64,
    ToughGuy_Big = 65,
    Vampire_Icon = 66,
    Vampire_Big = 67,
    Nuvia_Icon = 68,
    Nuvia_Big = 69,
    Yeti_Icon = 70,
    Yeti_Big = 71,
    Snowman_Icon = 72,
    Snowman_Big = 73,
    Demon_Icon = 74,
    Demon_Big = 75,
    Dummy_Icon = 76,
    Dummy_Big = 77,
    Alien_Icon = 78,
    Alien_Big = 79,
    Hobo_Icon = 80,
    Hobo_Big = 81,
    Zombie_Icon = 82,
    Zombie_Big = 83,
    MainMenu_Background = 84,
    Gore_Icon = 85,
    GameCenter_Icon = 86,
    iCloud_Icon = 87,
    Checbox = 88,
    Green_Button = 89,
    Stats_Icon = 91,
    Blurred_Paper = 92,
    Large_Newspaper = 93,
    News_Dummy = 94,
    News_Pimo = 95,
    News_ToughGuy = 96,
    News_Nuvia = 97,
    News_Yeti = 98,
    News_Snowman = 99,
    News_Metal = 100,
    News_Demon = 101,
    News_ZombiePimo = 102,
    News_Vampire = 103,
    News_Alien = 104,
    Loading1 = 105,
    Loading2 = 106,
    Loading3 = 107,
    Scroll_Container = 108,
    Scroll_Bar = 109,
    Stamp = 110,
    PowerBar = 111,
    PowerFrame = 112,
    Locked = 113,
    Icon_Skarnolt = 114,
    Icon_Velmirak = 115,
    Device_Horizontal_1 = 116,
    Device_Horizontal_2 = 117,
    Device_Vertical_1 = 118,
    Device_Vertical_2 = 119,
    Good = 120,
    Landing = 121,
    Twitter_Icon = 122,
    Facebook_Icon = 123,
    Frame_On = 124,
    Frame_Off = 125,
    Daily_Offer = 126,
    News_Hobo = 127,
    Background = 128,
    MG_Velmirak = 129,
    MG_Tumvoral = 130,
    MG_Tumvoral_Z = 131,
    MG_Skarnolt = 132,
    MoreGames = 133,
    Glow = 134,
    Shadow = 135,
    HalvoricLogo = 136,
    Empty_Button = 137,
    Prefs_Icon = 138,
    BackToMenu_Icon = 139,
    Restart_Icon = 140,
    Resume_Icon = 141,
    LongButton = 142,
    Settings_Icon = 143,
    Halvoric_Icon = 144,
    UseVehicleButton = 145,
    VehicleProgressBar = 146,
    Splash_Background_Demo = 147,
    Bucks_Icon = 148,
    Star_Icon = 149,
    Other_Page = 150,
};
// clang-format off
ENUM_NAMES(GUI3DSkinType, {None, "None"}, {Flag, "Flag"}, {Crown, "Crown"}, {Hud, "Hud"}, {PauseButton, "PauseButton"}, {Frame, "Frame"}, {Exclamation, "Exclamation"}, {LetterP, "LetterP"}, {LetterI, "LetterI"}, {LetterM, "LetterM"}, {LetterO, "LetterO"}, {Button_Type1, "Button_Type1"}, {Menu_Back, "Menu_Back"}, {SidePanel, "SidePanel"}, {Splash_Logo, "Splash_Logo"}, {Splash_Background, "Splash_Background"}, {Splash_Pimo, "Splash_Pimo"}, {Icon_Play, "Icon_Play"}, {Frame_Transparent, "Frame_Transparent"}, {Title, "Title"}, {Icon_Shop, "Icon_Shop"}, {Icon_Replay, "Icon_Replay"}, {Crater, "Crater"}, {Back_Button, "Back_Button"}, {Shop_Item_Upg_Bg, "Shop_Item_Upg_Bg"}, {Shop_Item_Upg_Cost_Bg, "Shop_Item_Upg_Cost_Bg"}, {Postmortem_Icon, "Postmortem_Icon"}, {Skully_Icon_Small, "Skully_Icon_Small"}, {Item_Title_Bg, "Item_Title_Bg"}, {Tab, "Tab"}, {Frame_Dark, "Frame_Dark"}, {Close_Button, "Close_Button"}, {Frame_Shadow, "Frame_Shadow"}, {Health, "Health"}, {Meteor_Icon, "Meteor_Icon"}, {Shield_Icon, "Shield_Icon"}, {Slow_Motion_Icon, "Slow_Motion_Icon"}, {Upgrade_Meter, "Upgrade_Meter"}, {Skullies_Icon_1, "Skullies_Icon_1"}, {Skullies_Icon_2, "Skullies_Icon_2"}, {Skullies_Icon_3, "Skullies_Icon_3"}, {Skullies_Icon_4, "Skullies_Icon_4"}, {Skullies_Icon_5, "Skullies_Icon_5"}, {Skullies_Icon_6, "Skullies_Icon_6"}, {Skullies_Icon_100, "Skullies_Icon_100"}, {Drag_Icon, "Drag_Icon"}, {HeadStart_Icon, "HeadStart_Icon"}, {Portal_Icon, "Portal_Icon"}, {Resurrect_Icon, "Resurrect_Icon"}, {Treasure_Icon, "Treasure_Icon"}, {LuckyCharm_Icon, "LuckyCharm_Icon"}, {Pimo_Icon, "Pimo_Icon"}, {Frame_Type2, "Frame_Type2"}, {Easy_Button, "Easy_Button"}, {Normal_Button, "Normal_Button"}, {Hard_Button, "Hard_Button"}, {Nightmare_Button, "Nightmare_Button"}, {Play_Button, "Play_Button"}, {Zaruvi_Easy, "Zaruvi_Easy"}, {Zaruvi_Normal, "Zaruvi_Normal"}, {Zaruvi_Hard, "Zaruvi_Hard"}, {Zaruvi_Nightmare, "Zaruvi_Nightmare"}, {ToughGuy_Icon, "ToughGuy_Icon"}, {Pimo_Big_Picture, "Pimo_Big_Picture"}, {ToughGuy_Big, "ToughGuy_Big"}, {Vampire_Icon, "Vampire_Icon"}, {Vampire_Big, "Vampire_Big"}, {Nuvia_Icon, "Nuvia_Icon"}, {Nuvia_Big, "Nuvia_Big"}, {Yeti_Icon, "Yeti_Icon"}, {Yeti_Big, "Yeti_Big"}, {Snowman_Icon, "Snowman_Icon"}, {Snowman_Big, "Snowman_Big"}, {Demon_Icon, "Demon_Icon"}, {Demon_Big, "Demon_Big"}, {Dummy_Icon, "Dummy_Icon"}, {Dummy_Big, "Dummy_Big"}, {Alien_Icon, "Alien_Icon"}, {Alien_Big, "Alien_Big"}, {Hobo_Icon, "Hobo_Icon"}, {Hobo_Big, "Hobo_Big"}, {Zombie_Icon, "Zombie_Icon"}, {Zombie_Big, "Zombie_Big"}, {MainMenu_Background, "MainMenu_Background"}, {Gore_Icon, "Gore_Icon"}, {GameCenter_Icon, "GameCenter_Icon"}, {iCloud_Icon, "iCloud_Icon"}, {Checbox, "Checbox"}, {Green_Button, "Green_Button"}, {Stats_Icon, "Stats_Icon"}, {Blurred_Paper, "Blurred_Paper"}, {Large_Newspaper, "Large_Newspaper"}, {News_Dummy, "News_Dummy"}, {News_Pimo, "News_Pimo"}, {News_ToughGuy, "News_ToughGuy"}, {News_Nuvia, "News_Nuvia"}, {News_Yeti, "News_Yeti"}, {News_Snowman, "News_Snowman"}, {News_Metal, "News_Metal"}, {News_Demon, "News_Demon"}, {News_ZombiePimo, "News_ZombiePimo"}, {News_Vampire, "News_Vampire"}, {News_Alien, "News_Alien"}, {Loading1, "Loading1"}, {Loading2, "Loading2"}, {Loading3, "Loading3"}, {Scroll_Container, "Scroll_Container"}, {Scroll_Bar, "Scroll_Bar"}, {Stamp, "Stamp"}, {PowerBar, "PowerBar"}, {PowerFrame, "PowerFrame"}, {Locked, "Locked"}, {Icon_Skarnolt, "Icon_Skarnolt"}, {Icon_Velmirak, "Icon_Velmirak"}, {Device_Horizontal_1, "Device_Horizontal_1"}, {Device_Horizontal_2, "Device_Horizontal_2"}, {Device_Vertical_1, "Device_Vertical_1"}, {Device_Vertical_2, "Device_Vertical_2"}, {Good, "Good"}, {Landing, "Landing"}, {Twitter_Icon, "Twitter_Icon"}, {Facebook_Icon, "Facebook_Icon"}, {Frame_On, "Frame_On"}, {Frame_Off, "Frame_Off"}, {Daily_Offer, "Daily_Offer"}, {News_Hobo, "News_Hobo"}, {Background, "Background"}, {MG_Velmirak, "MG_Velmirak"}, {MG_Tumvoral, "MG_Tumvoral"}, {MG_Tumvoral_Z, "MG_Tumvoral_Z"}, {MG_Skarnolt, "MG_Skarnolt"}, {MoreGames, "MoreGames"}, {Glow, "Glow"}, {Shadow, "Shadow"}, {HalvoricLogo, "HalvoricLogo"}, {Empty_Button, "Empty_Button"}, {Prefs_Icon, "Prefs_Icon"}, {BackToMenu_Icon, "BackToMenu_Icon"}, {Restart_Icon, "Restart_Icon"}, {Resume_Icon, "Resume_Icon"}, {LongButton, "LongButton"}, {Settings_Icon, "Settings_Icon"}, {Halvoric_Icon, "Halvoric_Icon"}, {UseVehicleButton, "UseVehicleButton"}, {VehicleProgressBar, "VehicleProgressBar"}, {Splash_Background_Demo, "Splash_Background_Demo"}, {Bucks_Icon, "Bucks_Icon"}, {Star_Icon, "Star_Icon"}, {Other_Page, "Other_Page"});
// clang-format on

/// Has only the one value; fonts are named by text.
enum class GUI3DFontType { None = 0 };

/// The pictures that one kind of element is drawn with, in every state of a control. A picture name is a picture of
/// an atlas or a loose texture under "GUI3D/"; empty means none.
class GUI3DSkin {
public:
    /// Where the reader stands in the file.
    enum class State { Group = 0, Ident = 1, Type = 2, Id = 3, Var = 4, Str = 5, Error = 6 };

    bool IsVolatile = false;  ///< TextureName is a large loose picture, unloaded when nobody shows it.
    std::string Group = "Default";
    std::string SkinName;
    std::string Type;  ///< A free word after the name; kept, not read.
    int id = -1;
    std::string StartSegmentTexName;
    std::string TextureName;
    std::string EndSegmentTexName;
    std::string MiddleSegmentTexName;
    std::string TopCornerSegmentTexName;
    std::string TopSegmentTexName;
    std::string SideSegmentTexName;
    std::string BottomSegmentTexName;
    std::string BottomCornerSegmentTexName;
    std::string CenterTextureName;
    std::string StartSegRollOverTexture;
    std::string RollOverTexture;
    std::string EndSegRollOverTexture;
    std::string StartSegPressedTexture;
    std::string PressedTexture;
    std::string EndSegPressedTexture;
    std::string StartSegDisabledTexture;
    std::string DisabledTexture;
    std::string EndSegDisabledTexture;
    std::string TabActiveStartTexture;
    std::string TabActiveCenterTexture;
    std::string TabActiveEndTexture;
    std::string UncheckedRollOverStartSegTexture;
    std::string UncheckedRollOverTexture;
    std::string UncheckedRollOverEndSegTexture;
    std::string CheckedStartSegTexture;
    std::string CheckedTexture;
    std::string CheckedEndSegTexture;
    std::string CheckedRollOverStartSegTexture;
    std::string CheckedRollOverTexture;
    std::string CheckedRollOverEndSegTexture;

    /// The skins of a skins file in file order. Null, with the error logged, when it is malformed; an unknown key
    /// fails it too. A file cut short yields the skins completed before the cut.
    static std::shared_ptr<std::vector<GUI3DSkin>> ParseText(std::string_view text);
    /// Every character is a digit; true for the empty text.
    static bool IsNumeric(std::string_view text);
    static bool IsAlreadyUsed(const std::vector<GUI3DSkin>& skins, int id);
    /// The text of a skins file, grouped in order of first appearance.
    static std::string ToText(const std::vector<GUI3DSkin>& skins);

    // For the content tools, on the project's assets.

    /// Replaces the file at the path (without its ".txt") with ToText.
    static Status Save(const std::vector<GUI3DSkin>& skins, std::string_view path);
    /// The skins of the file of that name (without its ".txt") in "GUI3D/"; null when there is none. A file that
    /// cannot be read parses as the empty text.
    static std::shared_ptr<std::vector<GUI3DSkin>> LoadSkinFile(std::string_view fileName);
};

}  // namespace vallundo
