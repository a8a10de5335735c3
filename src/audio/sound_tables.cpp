/*
 * Fills the three sound lists, one each for the run, the menu and the credits, by tying every id
 * to a clip name, a type and optional playback settings. SoundManager::GetSoundProp later finds
 * these entries by id, so game code names only ids and never clips. The type given here does not
 * choose the group inside SoundManager; calling PlayFx, PlayGui or PlayMusic does. Settings left
 * out of an entry keep the defaults of the options struct.
 */
#include "audio/sound_tables.h"

namespace vallundo {
namespace {

using enum SndType;
using enum SoundPriority;

// Shared by every SND_MUSIC entry in all three lists, so the music's level against the other
// sounds is changed in one place. It belongs to the single sound; the player's music and master
// volumes are applied on top, to the whole group, by SoundManager::ApplyVolumes.
constexpr int MUSIC_VOLUME = 35;

}  // namespace

// The class names matter at run time as well: SoundManager::IsSoundListActive compares them with
// the text its caller passes, so renaming one of these classes means finding those strings too.
REGISTER_COMPONENT(SoundListInGame);
REGISTER_COMPONENT(SoundListMenu);
REGISTER_COMPONENT(SoundListCredits);

// The ids are brought into scope inside each function, so the three enumerations cannot clash. In
// the braces, C++ demands the order in which the struct declares its members: priority, loop,
// volume, then duration or the two distances. An entry written in another order does not compile.
void SoundListInGame::InitSoundList() {
    using enum SndIdInGame;
    // The lettered sections are played once each and carry their length in seconds. The lengths
    // must match the clips, so replacing a clip means checking its number here.
    AddSoundProp(SND_MUSIC_NORMAL_INTRO_A, "M - Chiptune 3 - A", SND_MUSIC,
                 {.volume = MUSIC_VOLUME, .duration = 29.5f});
    AddSoundProp(SND_MUSIC_NORMAL_B1, "M - Chiptune 3 - B1", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 21.5f});
    // The C sections last 10.75 seconds, exactly half of the 21.5 of a B section, so two of them
    // fill the time of one B.
    AddSoundProp(SND_MUSIC_NORMAL_C1, "M - Chiptune 3 - C1", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 10.75f});
    AddSoundProp(SND_MUSIC_NORMAL_D, "M - Chiptune 3 - D", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 29.5f});
    AddSoundProp(SND_MUSIC_HELL_INTRO_A, "M - Chiptune 4 - A", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 29.5f});
    AddSoundProp(SND_MUSIC_HELL_B, "M - Chiptune 4 - B", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 21.5f});
    AddSoundProp(SND_MUSIC_HELL_C1, "M - Chiptune 4 - C1", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 10.75f});
    AddSoundProp(SND_MUSIC_HELL_C2, "M - Chiptune 4 - C2", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 10.75f});
    AddSoundProp(SND_MUSIC_HELL_D1, "M - Chiptune 4 - D1", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 29.5f});
    AddSoundProp(SND_MUSIC_HELL_D2, "M - Chiptune 4 - D2", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 29.5f});
    // The only music in this list that loops by itself. It has no end to wait for, and so no
    // duration; it plays until it is stopped or faded.
    AddSoundProp(SND_MUSIC_PAUSE, "M - Chiptune Pause", SND_MUSIC, {.loop = true, .volume = MUSIC_VOLUME});
    AddSoundProp(SND_MUSIC_ENDGAME, "M - Chiptune Endgame", SND_MUSIC, {.volume = MUSIC_VOLUME});

    // Click, Purchase and the two PopUp clips are listed again in SoundListMenu under that list's
    // own ids, and Click once more in SoundListCredits. Renaming such a clip means changing every
    // list that uses it.
    AddSoundProp(SND_CLICK, "Click", SND_GUI);
    AddSoundProp(SND_PURCHASE, "Purchase", SND_GUI);

    // Looped, as is SND_SPRINTING_LOOP below: neither ends with its clip, so whoever starts one
    // must also stop it, through StopFx or the channel that PlayFx returns.
    AddSoundProp(SND_SLIDING, "Action_SlidingLoop", SND_FX_OFTEN, {.loop = true, .volume = 50});
    AddSoundProp(SND_JUMP, "Action_Jump", SND_FX_OFTEN, {.volume = 50});
    AddSoundProp(SND_DOUBLE_JUMP, "Action_DoubleJump", SND_FX_OFTEN, {.volume = 50});
    AddSoundProp(SND_BRAKE, "Action_Brake", SND_FX_OFTEN, {.volume = 50});
    AddSoundProp(SND_ACCELERATE, "Action_Accelerate", SND_FX_OFTEN, {.volume = 25});
    AddSoundProp(SND_SPRINTING_LOOP, "Action_SlidingSprintLoop", SND_FX_OFTEN, {.loop = true, .volume = 50});
    AddSoundProp(SND_HIT_WALL, "Action_Obstacle bounce", SND_FX_OFTEN, {.volume = 50});
    AddSoundProp(SND_HIT_WALL_TRIP, "Action_TripStart", SND_FX_OFTEN, {.volume = 50});
    AddSoundProp(SND_HIT_WALL_LAND, "Action_LandHardest", SND_FX_OFTEN, {.volume = 50});
    AddSoundProp(SND_SIDE_IMPACT, "Action_SideImpact", SND_FX_OFTEN, {.volume = 50});
    AddSoundProp(SND_SMACK_1, "Action_Smack1", SND_FX_OFTEN, {.volume = 50});
    AddSoundProp(SND_SMACK_2, "Action_Smack2", SND_FX_OFTEN, {.volume = 50});
    // ActJumping, ActDoubleJumping and ActOnAir play this one on landing, while ActStomping plays
    // SND_LAND_HARD instead.
    AddSoundProp(SND_LAND_EASY, "Action_LandEasy", SND_FX_OFTEN);
    AddSoundProp(SND_LAND_HARD, "Action_LandHard", SND_FX_OFTEN);
    // The id and the clip name differ: this is what ActStomping plays as the dive begins, not when
    // it hits the floor.
    AddSoundProp(SND_STOMP, "Action_Dive", SND_FX_OFTEN);
    // Looped although it belongs to a single jump. ActGrindingJumping starts fading it as soon as
    // it plays, over 0.75 seconds, and over 0.25 once the jump is left, so the sound is bounded by
    // the fade and not by the length of the clip.
    AddSoundProp(SND_RAIL_JUMP, "Action_RailJump", SND_FX_OFTEN, {.loop = true});

    AddSoundProp(SND_PICKUP_SKULLY, "Bonuses_Skully", SND_FX_OFTEN);
    AddSoundProp(SND_PICKUP_TREASURE, "Bonuses_Treasure", SND_FX);
    AddSoundProp(SND_PICKUP_BUCK, "Bonuses_Buck", SND_FX);
    AddSoundProp(SND_PICKUP_LIFE, "Bonuses_Life", SND_FX);
    AddSoundProp(SND_PICKUP_MYSTERY_BOX, "Bonuses_MysteryBox", SND_FX);
    AddSoundProp(SND_PICKUP_SHIELD, "Bonuses_Shield", SND_FX);
    AddSoundProp(SND_ADRENALINE_UP, "Bonuses_AdrenalineUP", SND_FX_OFTEN);
    AddSoundProp(SND_ADRENALINE_DOWN, "Bonuses_AdrenalineDOWN", SND_FX_OFTEN);
    AddSoundProp(SND_ADRENALINE_NEAR_MISS, "Event_NearMiss", SND_FX_OFTEN);
    AddSoundProp(SND_ADRENALINE_BONUS, "Event_AdrenalineBonus", SND_FX_OFTEN);

    AddSoundProp(SND_DEAD_CUT, "Dismember", SND_FX);
    // The distances bear only on a sound played at a place or on a transform. PlayFx with an id
    // alone follows the listener and so stays at distance zero.
    AddSoundProp(SND_DEAD_BLUNT_IMPACT, "Impact_Blunt", SND_FX, {.minDistance = 50, .maxDistance = 150});
    AddSoundProp(SND_DEAD_IMPALE, "Impale", SND_FX);
    AddSoundProp(SND_DEAD_EXPLODE, "Explode", SND_FX);
    // These two deaths are silent.
    AddSoundProp(SND_DEAD_LAVA, "", SND_FX);
    AddSoundProp(SND_DEAD_ACID, "", SND_FX);
    AddSoundProp(SND_DEAD_FALL_INTO_ABYSS, "FallIntoAbyss", SND_FX);

    // Each of the four vehicles has a one-shot EQUIP sound and a looped LOOP sound. The loop has
    // to be stopped when the ride ends, since nothing in its entry limits it.
    AddSoundProp(SND_VEHICLE_JETPACK_EQUIP, "JetpackPickup", SND_FX);
    AddSoundProp(SND_VEHICLE_JETPACK_LOOP, "JetpackLoop", SND_FX_OFTEN, {.loop = true});
    AddSoundProp(SND_VEHICLE_JETPACK_NO_FUEL, "JetpackNoFuel", SND_FX);
    AddSoundProp(SND_VEHICLE_SNOWMOBILE_EQUIP, "SnowmobileStart", SND_FX, {.volume = 75});
    AddSoundProp(SND_VEHICLE_SNOWMOBILE_LOOP, "SnowmobileLoop", SND_FX_OFTEN, {.loop = true, .volume = 50});
    AddSoundProp(SND_VEHICLE_SNOWMOBILE_IMPACT, "SnowmobileImpact", SND_FX);
    AddSoundProp(SND_VEHICLE_SNOWBALL_EQUIP, "SnowballPickup", SND_FX, {.volume = 50});
    AddSoundProp(SND_VEHICLE_SNOWBALL_LOOP, "SnowballRoll", SND_FX_OFTEN, {.loop = true});
    AddSoundProp(SND_VEHICLE_BIRD_EQUIP, "BirdPickup", SND_FX, {.volume = 50});
    AddSoundProp(SND_VEHICLE_BIRD_LOOP, "BirdAirtime", SND_FX, {.loop = true, .volume = 30});
    AddSoundProp(SND_VEHICLE_BIRD_FLAP, "BirdFlap", SND_FX_OFTEN, {.volume = 75});
    // Added through AddSoundPropLazy, like the avatar voices further down and unlike the other
    // vehicle sounds.
    AddSoundPropLazy(SND_VEHICLE_BIRD_SQUAWK_EAGLE, "BirdSquawk_Eagle", SND_FX, {.priority = PRI_MED});
    AddSoundPropLazy(SND_VEHICLE_BIRD_SQUAWK_DINO, "BirdSquawk_Dino", SND_FX, {.priority = PRI_MED});

    AddSoundProp(SND_WEATHER_START, "WeatherWarning", SND_FX);
    // Every meteor sound has the same priority and volume, so the three explosions can stand in
    // for one another without a jump in loudness coming from this table.
    AddSoundProp(SND_WEATHER_METEOR_SPAWN, "MeteorSpawn", SND_FX_OFTEN, {.priority = PRI_MED, .volume = 50});
    AddSoundProp(SND_WEATHER_METEOR_EXPLOSION1, "MeteorExplosion1", SND_FX_OFTEN, {.priority = PRI_MED, .volume = 50});
    AddSoundProp(SND_WEATHER_METEOR_EXPLOSION2, "MeteorExplosion2", SND_FX_OFTEN, {.priority = PRI_MED, .volume = 50});
    AddSoundProp(SND_WEATHER_METEOR_EXPLOSION3, "MeteorExplosion3", SND_FX_OFTEN, {.priority = PRI_MED, .volume = 50});
    AddSoundProp(SND_WEATHER_METEOR_IMPACT, "MeteorImpact", SND_FX_OFTEN, {.priority = PRI_MED, .volume = 50});
    AddSoundProp(SND_WEATHER_LIGHTNING_START, "LightningStart", SND_FX);
    // Lightning has a one-shot start, this loop and a one-shot background sound; of the three only
    // the loop needs stopping. The blizzard has nothing but a loop.
    AddSoundProp(SND_WEATHER_LIGHTNING_LOOP, "LightningLoop", SND_FX_OFTEN, {.loop = true});
    AddSoundProp(SND_WEATHER_LIGHTNING_BACKGROUND, "LightningBackground", SND_FX);
    AddSoundProp(SND_WEATHER_BLIZZARD_LOOP, "BlizzardLoop", SND_FX_OFTEN, {.loop = true, .volume = 75});

    AddSoundProp(SND_LUCKY_BREAK, "LuckyBreak", SND_FX_OFTEN);
    AddSoundProp(SND_MISSION_COMPLETE, "MissionComplete", SND_FX);
    AddSoundProp(SND_RESURRECT_USE, "ResurrectUse", SND_FX);
    AddSoundProp(SND_SHIELD_USE, "ShieldUse", SND_FX);
    AddSoundProp(SND_SAFETY_SPRING_USE, "SafetySpringUse", SND_FX);
    AddSoundProp(SND_RESPAWN, "Respawn", SND_FX);
    AddSoundProp(SND_PORTAL_ENTER, "Portal_Start", SND_FX);
    AddSoundProp(SND_PORTAL_EXIT, "Portal_End", SND_FX);

    // The idle sounds and every penguin sound are PRI_LOW. The effects group has 16 channels, and
    // a new sound is dropped when all of them play something more important, so in a busy moment
    // these give way first. The two SND_ESKIMO_DIE sounds rank higher, at PRI_MED, and the spear
    // toss keeps the default priority.
    AddSoundProp(SND_ESKIMO_IDLE1, "Eskimo_Idle1", SND_FX_OFTEN,
                 {.priority = PRI_LOW, .minDistance = 100, .maxDistance = 200});
    AddSoundProp(SND_ESKIMO_IDLE2, "Eskimo_Idle2", SND_FX_OFTEN,
                 {.priority = PRI_LOW, .minDistance = 100, .maxDistance = 200});
    AddSoundProp(SND_ESKIMO_IDLE3, "Eskimo_Idle3", SND_FX_OFTEN,
                 {.priority = PRI_LOW, .minDistance = 100, .maxDistance = 200});
    AddSoundProp(SND_ESKIMO_SPEAR_TOSS, "Eskimo_SpearToss", SND_FX_OFTEN, {.minDistance = 100, .maxDistance = 200});
    AddSoundProp(SND_ESKIMO_DIE1, "Eskimo_Die1", SND_FX, {.priority = PRI_MED, .minDistance = 100, .maxDistance = 200});
    AddSoundProp(SND_ESKIMO_DIE2, "Eskimo_Die2", SND_FX, {.priority = PRI_MED, .minDistance = 100, .maxDistance = 200});
    AddSoundProp(SND_PENGUIN_IDLE1, "Penguin_Idle1", SND_FX_OFTEN,
                 {.priority = PRI_LOW, .minDistance = 100, .maxDistance = 200});
    AddSoundProp(SND_PENGUIN_IDLE2, "Penguin_Idle2", SND_FX_OFTEN,
                 {.priority = PRI_LOW, .minDistance = 100, .maxDistance = 200});
    AddSoundProp(SND_PENGUIN_FOLLOW, "Penguin_Follow", SND_FX_OFTEN,
                 {.priority = PRI_LOW, .minDistance = 100, .maxDistance = 200});
    AddSoundProp(SND_PENGUIN_DIE, "Penguin_Die", SND_FX, {.priority = PRI_LOW, .minDistance = 100, .maxDistance = 200});
    AddSoundProp(SND_REAPER_CLOSE, "ReaperClose", SND_FX_OFTEN, {.loop = true});
    AddSoundProp(SND_REAPER_SWING, "ReaperSwing", SND_FX);

    AddSoundProp(SND_GORE_CHUNK_BOUNCE, "FleshChunk", SND_FX_OFTEN, {.priority = PRI_MED});
    AddSoundProp(SND_GORE_BLOOD_SPURR, "BloodSpurr", SND_FX_OFTEN, {.priority = PRI_MED});
    AddSoundProp(SND_BOMB_TIC, "BombTic", SND_FX_OFTEN);
    AddSoundProp(SND_BOMB_EXPLODE, "Bomb_TooLate", SND_FX);
    AddSoundProp(SND_WARP_START, "Warp_Start", SND_FX);
    AddSoundProp(SND_WARP_END, "Warp_End", SND_FX);
    // Both distances are 2000, so there is no stretch between the near and the far limit, unlike
    // the other entries that set them.
    AddSoundProp(SND_WARP_LOOP, "Warp_Loop", SND_FX_OFTEN, {.loop = true, .minDistance = 2000, .maxDistance = 2000});

    // Destroying an obstacle or a trap is PRI_MED, while the activating, shooting and rearming
    // sounds after it are PRI_LOW: the result of a hit outranks the routine noise of the traps.
    AddSoundProp(SND_WOOD_DESTROYED, "TreeDestroyed", SND_FX, {.priority = PRI_MED});
    AddSoundProp(SND_TRAP_DESTROYED, "TrapDestroyed", SND_FX, {.priority = PRI_MED});
    AddSoundProp(SND_SPIKER_ACTIVATED, "SpikerActivated", SND_FX, {.priority = PRI_LOW});
    AddSoundProp(SND_BEAR_TRAP_ACTIVATED, "BearTrapActivated", SND_FX, {.priority = PRI_LOW});
    AddSoundProp(SND_IMPALER_MAT_ACTIVATED, "ImpalerMatActivated", SND_FX, {.priority = PRI_LOW});
    AddSoundProp(SND_SLICE_TOSSER_SHOOT, "SliceTosserShoot", SND_FX,
                 {.priority = PRI_LOW, .minDistance = 100, .maxDistance = 300});
    AddSoundProp(SND_GUILLOTINE_HIT_GROUND, "Guillotine_HitGround", SND_FX, {.priority = PRI_LOW});
    AddSoundProp(SND_TRAP_REARM, "TrapRearm", SND_FX, {.priority = PRI_LOW});
    AddSoundProp(SND_IMPALER_MAT_REARM, "ImpalerMatRearm", SND_FX, {.priority = PRI_LOW});
    // From here to SND_WRECKBALL_LOOP every entry is a PRI_LOW loop. Many such hazards can sound
    // at once, and the low priority keeps them from holding channels against more important
    // effects.
    AddSoundProp(SND_SAW_LOOP, "SawLoop", SND_FX_OFTEN, {.priority = PRI_LOW, .loop = true, .volume = 25});
    AddSoundProp(SND_ACID_LOOP, "AcidLoop", SND_FX,
                 {.priority = PRI_LOW, .loop = true, .volume = 75, .minDistance = 50, .maxDistance = 300});
    AddSoundProp(SND_LAVA_LOOP, "LavaLoop", SND_FX,
                 {.priority = PRI_LOW, .loop = true, .volume = 75, .minDistance = 50, .maxDistance = 300});
    AddSoundProp(SND_LASER_SKULL_LOOP, "LaserSkullLoop", SND_FX,
                 {.priority = PRI_LOW, .loop = true, .volume = 50, .minDistance = 100, .maxDistance = 200});
    AddSoundProp(SND_GRINDER_LOOP, "GrinderLoop", SND_FX, {.priority = PRI_LOW, .loop = true});
    AddSoundProp(SND_WRECKBALL_LOOP, "WreckballLoop", SND_FX, {.priority = PRI_LOW, .loop = true});

    AddSoundProp(SND_POP_IN, "PopUp-in", SND_GUI);
    AddSoundProp(SND_POP_OUT, "PopUp-Out", SND_GUI);
    AddSoundProp(SND_NEW_HIGHSCORE, "NewHighscore", SND_FX);
    AddSoundProp(SND_POINTS, "BonusPoints", SND_FX_OFTEN);

    // Every SND_AVATAR entry is added through AddSoundPropLazy, and a new avatar's voice should be
    // too. The OUCH sounds keep the default volume, and the EXCITED and YELL sounds are set to 30.
    // The number of variants differs: Pimo has two OUCH sounds where the others have three, and
    // only Pimo and Nuvia have a second EXCITED one. Code that picks a variant must therefore use
    // a list per avatar and not a fixed count.
    AddSoundPropLazy(SND_AVATAR_ALIEN_OUCH1, "Alien_Ouch1", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_ALIEN_OUCH2, "Alien_Ouch2", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_ALIEN_OUCH3, "Alien_Ouch3", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_ALIEN_EXCITED1, "Alien_Yahoo1", SND_AVATAR, {.volume = 30});
    AddSoundPropLazy(SND_AVATAR_ALIEN_YELL, "Alien_IntroYell", SND_AVATAR, {.volume = 30});
    AddSoundPropLazy(SND_AVATAR_PIMO_OUCH1, "Pimo_Ouch1", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_PIMO_OUCH2, "Pimo_Ouch2", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_PIMO_EXCITED1, "Pimo_Excited1", SND_AVATAR, {.volume = 30});
    AddSoundPropLazy(SND_AVATAR_PIMO_EXCITED2, "Pimo_Excited2", SND_AVATAR, {.volume = 30});
    AddSoundPropLazy(SND_AVATAR_PIMO_YELL, "Pimo_IntroYell", SND_AVATAR, {.volume = 30});
    AddSoundPropLazy(SND_AVATAR_NUVIA_OUCH1, "Nuvia_Ouch1", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_NUVIA_OUCH2, "Nuvia_Ouch2", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_NUVIA_OUCH3, "Nuvia_Ouch3", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_NUVIA_EXCITED1, "Nuvia_Yahoo2", SND_AVATAR, {.volume = 30});
    AddSoundPropLazy(SND_AVATAR_NUVIA_EXCITED2, "Nuvia_Yahoo1", SND_AVATAR, {.volume = 30});
    AddSoundPropLazy(SND_AVATAR_NUVIA_YELL, "Nuvia_IntroYell", SND_AVATAR, {.volume = 30});
    AddSoundPropLazy(SND_AVATAR_YETI_OUCH1, "Yeti_Ouch1", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_YETI_OUCH2, "Yeti_Ouch2", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_YETI_OUCH3, "Yeti_Ouch3", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_YETI_EXCITED1, "Yeti_Excited1", SND_AVATAR, {.volume = 30});
    AddSoundPropLazy(SND_AVATAR_YETI_YELL, "Yeti_IntroYell", SND_AVATAR, {.volume = 30});
    AddSoundPropLazy(SND_AVATAR_DUDE_OUCH1, "Dude_Ouch1", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_DUDE_OUCH2, "Dude_Ouch2", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_DUDE_OUCH3, "Dude_Ouch3", SND_AVATAR);
    AddSoundPropLazy(SND_AVATAR_DUDE_EXCITED1, "Dude_Excited1", SND_AVATAR, {.volume = 30});
    AddSoundPropLazy(SND_AVATAR_DUDE_YELL, "Dude_IntroYell", SND_AVATAR, {.volume = 30});

    AddSoundProp(SND_MISSION_ASSIGNED, "SlideLeft", SND_GUI);
    AddSoundProp(SND_STAR_ASSIGNED, "Mission-StarAssigned", SND_GUI);
    AddSoundProp(SND_LEVEL_UP, "LevelUp", SND_GUI);
    // The race sounds are typed SND_FX, unlike the three interface sounds just above.
    AddSoundProp(SND_RACE_COUNTDOWN, "RaceCountdown", SND_FX);
    AddSoundProp(SND_RACE_START, "RaceStart", SND_FX);
}

// The menu has ids of its own even for clips that the run also uses, so an entry changed here
// leaves the run's entry as it was, and the reverse.
void SoundListMenu::InitSoundList() {
    using enum SndIdMenu;
    AddSoundProp(SND_MUSIC_MENU_INTRO_A, "M - Chiptune Menu - A", SND_MUSIC,
                 {.volume = MUSIC_VOLUME, .duration = 16.16f});
    AddSoundProp(SND_MUSIC_MENU_B, "M - Chiptune Menu - B", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 48.5f});
    AddSoundProp(SND_MUSIC_MENU_C1, "M - Chiptune Menu - C1", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 10.75f});
    AddSoundProp(SND_MUSIC_MENU_C2, "M - Chiptune Menu - C2", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 10.75f});
    AddSoundProp(SND_MUSIC_MENU_D, "M - Chiptune Menu - D", SND_MUSIC, {.volume = MUSIC_VOLUME, .duration = 10.75f});
    AddSoundProp(SND_MENU_CLICK, "Click", SND_GUI);
    AddSoundProp(SND_MENU_PURCHASE, "Purchase", SND_GUI);
    AddSoundProp(SND_MENU_POP_IN, "PopUp-in", SND_GUI);
    AddSoundProp(SND_MENU_POP_OUT, "PopUp-Out", SND_GUI);
}

// The two pieces of music form a pair for the PlayMusic that takes an intro and a loop: the first
// plays once, and the second repeats on the same channel until it is stopped.
void SoundListCredits::InitSoundList() {
    using enum SndIdCredits;
    AddSoundProp(SND_CREDITS_MUSIC_INTRO, "Quembrot Intro Credits", SND_MUSIC, {.volume = MUSIC_VOLUME});
    AddSoundProp(SND_CREDITS_MUSIC_LOOP, "Quembrot Loop Credits", SND_MUSIC, {.loop = true, .volume = MUSIC_VOLUME});
    // The same clip as in the other two lists, but typed SND_FX here and SND_GUI there.
    AddSoundProp(SND_CREDITS_CLICK, "Click", SND_FX);
}

}  // namespace vallundo
