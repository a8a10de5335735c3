#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/game_event_dispatcher.h"
#include "engine/base/enum_names.h"
#include "engine/base/ref.h"

namespace vallundo {

class Fields;
class Mission;

/// What one mission difficulty asks for.
struct MissionAmount {
    int amount = 0;          ///< Needed at iteration 0; 0 or less makes the mission unavailable at this difficulty.
    int progressAmount = 0;  ///< Step between progress reports; 0 or less reports only completion.

    void Describe(Fields& fields);
};

/// Whoever a mission reports to: the missions manager, or a challenge that runs one mission.
class IMissionProgressReceiver {
public:
    /// `isSkip` is true when no event completed it: it was paid for, or found already met at run start.
    virtual void MissionCompleted(Mission& mission, bool isSkip) = 0;
    /// `reportProgress` is true when a multiple of the mission's step was passed.
    virtual void MissionProgress(Mission& mission, bool reportProgress) = 0;

protected:
    ~IMissionProgressReceiver() = default;
};

enum class MissionIconType {
    None,
    Adrenaline,
    Air,
    Bird,
    Blizzard,
    Buck,
    Crush,
    Danger,
    Distance,
    DoubleJump,
    Frosty,
    Grind,
    Jetpack,
    Jump,
    Lightning,
    Meteor,
    Mob,
    Mystery,
    NearMiss,
    Penguin,
    Virezure,
    Slalom,
    Smack,
    Snowball,
    Snowmobile,
    Spear,
    Speed,
    Treasure,
    Vehicle,
    Life,
    Shield,
    LuckyBreak,
    Resurrect,
    SafetySpring,
    Vault,
    Warp,
    Skip,
    Highscore,
    Fruit,
    Chicken,
    Cake,
    Shop,
    FieldKick,
    Sun,
    ENUM_SIZE
};
ENUM_NAMES(MissionIconType, {None, "None"}, {Adrenaline, "Adrenaline"}, {Air, "Air"}, {Bird, "Bird"},
           {Blizzard, "Blizzard"}, {Buck, "Buck"}, {Crush, "Crush"}, {Danger, "Danger"}, {Distance, "Distance"},
           {DoubleJump, "DoubleJump"}, {Frosty, "Frosty"}, {Grind, "Grind"}, {Jetpack, "Jetpack"}, {Jump, "Jump"},
           {Lightning, "Lightning"}, {Meteor, "Meteor"}, {Mob, "Mob"}, {Mystery, "Mystery"}, {NearMiss, "NearMiss"},
           {Penguin, "Penguin"}, {Virezure, "Virezure"}, {Slalom, "Slalom"}, {Smack, "Smack"}, {Snowball, "Snowball"},
           {Snowmobile, "Snowmobile"}, {Spear, "Spear"}, {Speed, "Speed"}, {Treasure, "Treasure"}, {Vehicle, "Vehicle"},
           {Life, "Life"}, {Shield, "Shield"}, {LuckyBreak, "LuckyBreak"}, {Resurrect, "Resurrect"},
           {SafetySpring, "SafetySpring"}, {Vault, "Vault"}, {Warp, "Warp"}, {Skip, "Skip"}, {Highscore, "Highscore"},
           {Fruit, "Fruit"}, {Chicken, "Chicken"}, {Cake, "Cake"}, {Shop, "Shop"}, {FieldKick, "FieldKick"},
           {Sun, "Sun"});

/// The skins of the mission icons, in the skin group "Mission_Icons".
class MissionIconFactory {
public:
    /// "Icon_" and the value's name; empty for None and for values past the table.
    static std::string GetSkinId(MissionIconType iconType);
};

/// One goal of the player's progression. Its configuration is data of the missions manager; while it is active and
/// short of its goal it listens to one kind of game event and reports to its receiver. Missions are records of the
/// manager rather than components of their own: the menu and the run read one shared set from one file, and the
/// missions name the ones they require and their families by id, which the manager resolves.
class Mission : public Referable {
public:
    Mission() = default;
    Mission(const Mission&) = default;
    Mission& operator=(const Mission&) = default;
    virtual ~Mission();

    int id = 0;                       ///< Unique; the save game stores missions by it.
    std::string identifier;           ///< Stem of the text ids "-name" and "-tag".
    int requiresMission = -1;         ///< Id of a mission that must be completed first at iteration 0; -1 for none.
    std::vector<int> familyMissions;  ///< Ids of missions that block this one while any of them is active.
    MissionIconType iconType = MissionIconType::None;
    bool singleSession = false;                      ///< Progress restarts at every run start.
    bool singleLife = false;                         ///< Progress restarts at every run start and every death.
    bool singleEvent = false;                        ///< Progress is the latest event's value, not a sum.
    bool dontReapeat = false;                        ///< Always iteration 0; never handed out again once completed.
    bool highPriority = false;                       ///< Chosen before other candidates.
    std::vector<MissionAmount> amountPerDifficulty;  ///< Easy, Normal, Hard, Nightmare.
    int amountCap = 0;                               ///< The largest required amount when 1 or more.

    int progress = 0;
    bool completed = false;
    bool missionActive = false;
    int difficulty = 0;  ///< 0 to 3.
    int iteration = 0;

    virtual void Describe(Fields& fields);

    /// The goal at that iteration and difficulty: 0 past the table.
    int GetParameterAmount(int atIteration, int atDifficulty) const;
    int ParameterAmount() const { return GetParameterAmount(iteration, difficulty); }
    int ParameterAmountProgress() const;

    void Init();
    void ValidateState();
    void Activated(IMissionProgressReceiver* receiver, int atIteration, int atDifficulty, bool resetProgress);
    void Deactivated();
    void Clear();
    void IncreaseProgress(int amount);
    void TryToShowProgress();
    void ResetProgress();
    void LifeLost();
    void SessionStarted();
    void SkipMission();
    bool AlreadyCompleted() { return OnAlreadyCompleted(); }
    bool ValidateRequirements() { return OnValidateRequirements(); }
    int GetProgressRealTime();
    bool CanBeActivated(int atIteration, int atDifficulty);
    /// The missions of `familyMissions`, resolved by the manager.
    std::vector<Mission*> families;
    Mission* required = nullptr;  ///< `requiresMission`, resolved by the manager.

    virtual std::string GetName() const;
    bool HasTag() const;
    std::string GetTagDescription() const;
    virtual std::string ReplaceWildcardsInName(std::string name) const;
    /// The name as the screens show it.
    std::string DisplayName() const { return ReplaceWildcardsInName(GetName()); }

    /// Whether the mission is counted where it runs now; set by Init.
    bool InsideInGame() const { return insideIngame; }
    void SetInsideInGame(bool inside) { insideIngame = inside; }

protected:
    virtual void OnInit() {}
    virtual void AddListeners() {}
    virtual void OnResetProgress() {}
    virtual int OnGetProgressRealTime() { return progress; }
    virtual bool OnCanBeActivated(int /*atIteration*/, int /*atDifficulty*/) { return true; }
    virtual bool OnValidateRequirements() { return true; }
    virtual bool OnAlreadyCompleted() { return false; }

    void AddListener(std::string_view evtName, OnGameEvent callback);
    void RemoveListeners();
    IMissionProgressReceiver* Receiver() const { return progressReceiver; }

private:
    struct RegisteredCallback {
        std::string_view eventId;
        OnGameEvent callback;
    };

    void CompleteAtOnce();

    int lastSingleEventProgress = 0;
    std::vector<RegisteredCallback> registeredCallbacks;
    IMissionProgressReceiver* progressReceiver = nullptr;
    bool insideIngame = false;
};

}  // namespace vallundo
