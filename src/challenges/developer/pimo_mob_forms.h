#pragma once

#include <memory>
#include <string>
#include <vector>

#include "challenges/pimo_mob_caches.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace vallundo {

class TestMobsBehaviour;

/// What the list and the editor ask of the main form.
enum class PimoMobStateSwitch {
    NONE,
    SHOW_LIST,
    SHOW_CHALLENGE,
    ADD_NEW,
    ADD_NEW_AFTER_LAST,
    ADD_NEW_AFTER_LAST_CLONE_SELECTED,
    REMOVE_SELECTED,
    SAVE_SELECTED_TO_FILE,
    ADD_FROM_FILE
};

/// A message of a form: across the screen until cleared, or along the bottom for a time.
struct PimoMobNotificationMsg {
    std::string msg;
    bool showMsg = false;
    float msgTime = 0.0f;  ///< Seconds to show; 0 until cleared.
    float accumTime = 0.0f;
    Color color = Color::WHITE;

    void ShowMessage(std::string text, float seconds = 0.0f, Color tint = Color::WHITE);
    void ShowError(std::string text, float seconds) { ShowMessage(std::move(text), seconds, Color::RED); }
    void ClearMessage() { showMsg = false; }
    /// `modal` lets a message without a time cover the screen.
    void Draw(bool modal);
};

/// The challenges as rows: id, texts, counts, dates and state, and a button that picks one.
class PimoMobConfigList {
public:
    static constexpr float PANEL_WIDTH = 950.0f;

    std::vector<std::shared_ptr<PimoMobData>> mobDatas;
    std::vector<bool> mobDataChecked;
    std::shared_ptr<PimoMobData> selectedChallenge;

    void SetList(const std::shared_ptr<PimoMobDataList>& list);
    /// `editable` adds the check boxes and the buttons that change the list.
    PimoMobStateSwitch Draw(bool editable);
    std::vector<std::shared_ptr<PimoMobData>> Checked() const;
    /// "31/12/2026" for a date in seconds since 1970.
    static std::string ShortDate(int seconds);
};

/// The editor of one challenge: a field for each of its values.
class PimoMobChallengeForm {
public:
    static constexpr float PANEL_WIDTH = 950.0f;
    static constexpr float PANEL_WIDTH_INTERNAL1 = 940.0f;
    static constexpr float PANEL_WIDTH_INTERNAL2 = 930.0f;

    struct Fields {
        int id = 1;
        int objective = 1000;
        int current = 0;
        std::string rewardType = "NONE";
        std::string rewardItemId;
        int rewardItemCount = 1;
        std::string title, subtitle, description, iconGroup, iconId;
        std::string startDate;
        int durationDays = 7;
        std::string state = "OPEN";
        std::string trackType = "FLATLAND", trackLevel = "EASY", vehicle = "NORMAL", weather = "NORMAL";
        std::string vehicleShopItemId;
        int weatherLevel = 0, maxTime = 0, maxDistance = 0, maxDeaths = 0;
        std::string bombType = "NONE";
        int bombDuration = 0;
        bool noPenguin = false, noBombPenguin = false, noSpearEskimo = false, noNpcEskimo = false,
             noNpcEskimoDouble = false, noNpcEskimoCarrier = false, noNpcEskimoBombs = false, noTraps = false,
             noVehicleDamage = false;
        std::string missionType = "None";
        int missionAmount = 0, missionAmountProgress = 0;
        std::string missionIcon = "None";
        bool missionSingleEvent = false, missionSingleLife = false;
        std::string missionAvatarState = "NONE";
        std::string missionUsingVehicle, missionItemId, missionItemTag;
        std::string missionItemType = "None", missionNpcType = "None";
        int missionAdrenalineMultiplier = 0;
    };

    Fields form;
    bool newChallenge = false;
    PimoMobNotificationMsg* notMsg = nullptr;
    /// The form that holds this editor: the backend's answers to the editor are dropped once it is destroyed.
    const Component* owner = nullptr;

    /// The values as a record; its Version stays 0.
    std::shared_ptr<PimoMobData> UpdateMobDataFromForm() const;
    void UpdateFormFromMobData(const PimoMobData& mob);
    void ClearForm();
    void EditChallenge(int challengeId);
    void NewChallenge();
    void NewChallengeAfterLast(const std::vector<std::shared_ptr<PimoMobData>>& list,
                               const std::shared_ptr<PimoMobData>& clone);
    PimoMobStateSwitch Draw();
    /// The editor's buttons: "Add to Server", "Update on Server", "Read from Server".
    void AddToServer();
    void UpdateOnServer();
    void ReadFromServer();

    /// Taken when the text is a whole number, 0 when it is empty, kept otherwise; then held within the bounds.
    static int NumberFromText(const std::string& text, int current, int lowest, int highest);

private:
    bool Validated();
    void DrawDropDown();
    void DrawSkinPicker();

    std::string showingDropDownForLabel;
    std::vector<std::string> dropDownNames;
    std::string* dropDownSelection = nullptr;
    /// The name that the button showed when the list opened: the closest name to the text, which may be a prefix.
    std::string originalSelection;
    bool dropDownVisible = false;
    bool editingSkin = false;
};

/// The challenges of the backend: the list, and an editor for one. The backend refuses every write.
class PimoMobMainForm final : public Component {
public:
    static constexpr float PANEL_WIDTH = 950.0f;
    enum class State { SHOW_LIST = 0, SHOW_CHALLENGE = 1, ADD_NEW = 2, REMOVE_SELECTED = 3, ADD_NEW_BATCH = 4 };

    static inline PimoMobMainForm* Instance = nullptr;

    State state = State::SHOW_LIST;
    PimoMobConfigList configList;
    PimoMobChallengeForm challengeEdit;
    PimoMobNotificationMsg notMsg;

    void DrawDebugOverlay() override;
    void Refresh();
    /// The challenges chosen to be written to a file, as their JSON forms by id.
    Json SelectedAsJson() const;
    void Apply(PimoMobStateSwitch result);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void DrawTestButtons();

    bool firstFrame = true;
};

/// Starts the game with a chosen challenge: a read-only list whose rows go on to the start scene.
class PimoMobChallengeTestSelectorForm final : public Component {
public:
    static constexpr float PANEL_WIDTH = 950.0f;

    Ref<TestMobsBehaviour> testMobsBehavior;
    std::string levelToLoadAfterSelection = "Startup";
    std::vector<Ref<SceneObject>> sceneObjectsToDestroyAfterSelection;
    PimoMobConfigList configList;
    PimoMobNotificationMsg notMsg;

    void Describe(vallundo::Fields& fields) override;
    void DrawDebugOverlay() override;
    void Select(const std::shared_ptr<PimoMobData>& challenge);

private:
    void Refresh();

    bool firstFrame = true;
};

}  // namespace vallundo
