/*
 * Drives the developer forms for challenges: typed text becomes enumeration values and bounded
 * numbers, an editor fills its fields from a record and writes them back, and the main form talks
 * to a BackendStandIn. The first tests call static helpers or one editor directly; the later ones
 * spawn the backend object before the forms and run frames until the answers arrive. The developer
 * setting belongs to the whole application, so the tests that open the main form switch it off
 * again.
 */
#include "challenges/developer/pimo_mob_forms.h"

#include "challenges/developer/pimo_mob_config_utils.h"
#include "challenges/pimo_mob_manager.h"
#include "core/text/date_util.h"
#include "engine/input/raw_input.h"
#include "engine/platform/settings.h"
#include "engine/runtime/application.h"
#include "online/mirtel_config.h"
#include "run/missions/mission_in_game.h"
#include "support/backend_stand_in.h"
#include "support/engine_test.h"
#include "support/stand_in_challenges.h"

namespace vallundo {
namespace {

using Utils = PimoMobConfigUtils;

class MobFormsTest : public EngineTest {};

TEST_F(MobFormsTest, TypedNamesTakeTheClosestUnambiguousValue) {
    // A prefix is completed once it leaves a single name: sno comes back as typed, while snowm
    // becomes SNOWMOBILE. Text that fits nothing also comes back unchanged, so the user can go on
    // typing.
    EXPECT_EQ(Utils::GetClosestNonAmbiguousEnumName<PimoMobVehicleType>("sno"), "sno");
    EXPECT_EQ(Utils::GetClosestNonAmbiguousEnumName<PimoMobVehicleType>("snowm"), "SNOWMOBILE");
    EXPECT_EQ(Utils::GetClosestNonAmbiguousEnumName<PimoMobVehicleType>("xyz"), "xyz");
    // The match ignores case and, in the next line, the trailing space.
    EXPECT_EQ(Utils::GetClosestNonAmbiguousEnum("ja", PimoMobVehicleType::NONE), PimoMobVehicleType::JETPACK);
    EXPECT_EQ(Utils::GetClosestNonAmbiguousEnum("bird ", PimoMobVehicleType::NONE), PimoMobVehicleType::BIRD);
    EXPECT_EQ(Utils::GetClosestNonAmbiguousEnum("", PimoMobVehicleType::NONE), PimoMobVehicleType::NONE);
    // The exact name wins over longer ones that start the same.
    EXPECT_EQ(Utils::GetClosestNonAmbiguousEnum("CollectSkullies", MissionType::None), MissionType::CollectSkullies);
    EXPECT_EQ(Utils::GetEnumFromValue(4, PimoMobWeatherType::NONE), PimoMobWeatherType::BLIZZARD);
    // A number outside the enumeration gives the fallback here, unlike PimoMobData, which keeps it
    // as it came.
    EXPECT_EQ(Utils::GetEnumFromValue(9, PimoMobWeatherType::NONE), PimoMobWeatherType::NONE);
}

TEST_F(MobFormsTest, TheListWritesDatesWithTheWholeYear) {
    EXPECT_EQ(PimoMobConfigList::ShortDate(DateUtil::ConvertToInt32(*DateTime::Make(2026, 3, 7))), "07/03/2026");
}

TEST_F(MobFormsTest, NumberFieldsTakeWholeNumbersWithinTheirBounds) {
    // Numbers beyond the bounds are clamped, so 3605 gives 3600 and -4 gives 0. An empty field
    // counts as 0, and text that is no number, such as 12a, leaves the 10 that was passed in.
    EXPECT_EQ(PimoMobChallengeForm::NumberFromText("3605", 10, 0, 3600), 3600);
    EXPECT_EQ(PimoMobChallengeForm::NumberFromText("", 10, 0, 3600), 0);
    EXPECT_EQ(PimoMobChallengeForm::NumberFromText("12a", 10, 0, 3600), 10);
    EXPECT_EQ(PimoMobChallengeForm::NumberFromText("-4", 10, 0, 3600), 0);
}

TEST_F(MobFormsTest, TheEditorWritesAndReadsAChallenge) {
    BackendStandIn backend;
    const PimoMobData source(*Json::Parse(backend.Find<StandInChallenges>().ChallengeJson(StandInChallenges::BOMB)));
    PimoMobChallengeForm editor;
    editor.UpdateFormFromMobData(source);
    EXPECT_EQ(editor.form.vehicle, "JETPACK");
    EXPECT_EQ(editor.form.missionType, "HoldAdrenalineMultiplier");
    // The form shows an empty state as NONE, and the way back has to turn that into an empty text
    // again, or a record would change by being opened and saved.
    EXPECT_EQ(editor.form.missionAvatarState, "NONE");
    const std::shared_ptr<PimoMobData> written = editor.UpdateMobDataFromForm();
    // Serialize leaves the version out, so the comparison of texts below would not notice a wrong
    // one.
    EXPECT_EQ(written->Version, 0);
    EXPECT_EQ(written->Mission.MissionAvatarState, "");
    // Dates go through the form's day, so the start moves to its midnight.
    EXPECT_EQ(written->StartDate % 86400, 0);
    // Put back because the form keeps the day alone; the comparison then covers the remaining
    // fields.
    written->StartDate = source.StartDate;
    EXPECT_EQ(written->Serialize().ToText(), source.Serialize().ToText());

    // A value that the enumeration lacks shows as its number and reads back as the default.
    editor.form.missionItemType = "77";
    EXPECT_EQ(editor.UpdateMobDataFromForm()->Mission.MissionItemType, 0);
}

TEST_F(MobFormsTest, TheVersusMatchFormEditsTheTestPlayerOfTheManagersConfiguration) {
    Spawn(R"({"name": "Backend", "components": {"CorvaluneInfo": {}, "MirtelConfig": {},
        "VersusMatchDataManager": {}}})");
    Application::SetDeveloper(true);
    Spawn(R"({"name": "Forms", "components": {"VersusTestMatchForm": {}}})");
    RunFrames(2);
    // The first row's field, in pixels from the top left.
    RawInput::MoveMouse({250.0f, static_cast<float>(Screen::Height()) - 26.0f});
    // Up, down, up, with two frames for each, so that the interface sees the pointer arrive before
    // the press and then a whole click, which gives the field the focus.
    for (const bool down : {false, true, false}) {
        RawInput::SetMouseButton(MouseButton::Left, down);
        RunFrames(2);
    }
    RawInput::Type("zed");
    RunFrames(2);
    EXPECT_EQ(MirtelConfig::Instance()->editorTestPlayerName, "defaultzed");
}

TEST_F(MobFormsTest, TheMainFormListsTheBackendsChallengesAndClonesOne) {
    BackendStandIn backend;
    Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
    Spawn(R"({"name": "Backend", "components": {"CorvaluneInfo": {}, "PimoMobManager": {}}})");
    Application::SetDeveloper(true);
    PimoMobMainForm& form =
        *Spawn(R"({"name": "Forms", "components": {"PimoMobMainForm": {}}})").GetComponent<PimoMobMainForm>();
    // The list arrives some frames after the request, and the bound keeps a lost answer from
    // hanging the test.
    for (int frame = 0; frame < 300 && form.configList.mobDatas.empty(); ++frame) {
        RunFrames();
    }
    EXPECT_EQ(form.configList.mobDatas.size(), StandInChallenges::Ids().size());
    EXPECT_EQ(PimoMobMainForm::Instance, &form);

    form.configList.mobDataChecked[1] = true;
    EXPECT_TRUE(form.SelectedAsJson().Find("102") != nullptr);
    form.Apply(PimoMobStateSwitch::ADD_NEW_AFTER_LAST_CLONE_SELECTED);
    EXPECT_EQ(form.state, PimoMobMainForm::State::ADD_NEW);
    // The clone takes over the title but not the id; -1 means that it has none yet.
    EXPECT_EQ(form.challengeEdit.form.id, -1);
    EXPECT_EQ(form.challengeEdit.form.title, "Hop Along");
    RunFrames(3);
    Application::SetDeveloper(false);
    TakeErrors();
}

/// The backend, and the main form once its first list has come.
class MobFormsOnlineTest : public MobFormsTest {
protected:
    PimoMobMainForm& OpenMainForm() {
        Settings::Set(Settings::BACKEND_ADDRESS, backend.Address());
        Spawn(R"({"name": "Backend", "components": {"CorvaluneInfo": {}, "PimoMobManager": {}}})");
        Application::SetDeveloper(true);
        PimoMobMainForm& form =
            *Spawn(R"({"name": "Forms", "components": {"PimoMobMainForm": {}}})").GetComponent<PimoMobMainForm>();
        RunUntilIdle();
        return form;
    }
    void RunUntilIdle() {
        // One frame runs before the first check, so that a request made by a newly spawned form
        // can begin; without it IsWaiting could still be false and the wait would end at once.
        RunFrames();
        for (int frame = 0; frame < 1200 && PimoMobManager::IsWaiting(); ++frame) {
            RunFrames();
        }
    }
    // Done here because a failed ASSERT leaves the test body early, while TearDown still runs.
    void TearDown() override {
        Application::SetDeveloper(false);
        MobFormsTest::TearDown();
    }

    BackendStandIn backend;
};

TEST_F(MobFormsOnlineTest, AnEditorAnswerThatComesAfterTheFormsAreGoneIsDropped) {
    // Reading a challenge, and adding one (whose first step asks for the list), each answered after the forms left.
    for (const bool adding : {false, true}) {
        PimoMobMainForm& form = OpenMainForm();
        ASSERT_FALSE(form.configList.mobDatas.empty());
        if (adding) {
            form.Apply(PimoMobStateSwitch::ADD_NEW);
            form.challengeEdit.UpdateFormFromMobData(*form.configList.mobDatas.front());
            form.challengeEdit.AddToServer();
        } else {
            form.configList.selectedChallenge = form.configList.mobDatas.front();
            form.Apply(PimoMobStateSwitch::SHOW_CHALLENGE);
        }
        // The request has to be under way at this point; otherwise destroying the forms would
        // prove nothing about a late answer.
        EXPECT_TRUE(PimoMobManager::IsWaiting());
        // The answer now finds no editor, so its callback must not touch the form, while the
        // manager still has to finish and become idle.
        Destroy(&form.Object());
        RunUntilIdle();
        EXPECT_FALSE(PimoMobManager::IsWaiting());
    }
    TakeErrors();
}

TEST_F(MobFormsOnlineTest, ANewChallengeAfterTheHighestPossibleIdGetsNone) {
    StandInChallenges& challenges = backend.Find<StandInChallenges>();
    Result<Json> record = Json::Parse(challenges.ChallengeJson(StandInChallenges::BOMB));
    // A new id follows the highest one in the list, and 2147483647 + 1 does not fit an int. The
    // record is in place before the form opens, because opening it fetches the list.
    record->Set("ChallengeId", std::numeric_limits<int>::max());
    challenges.SetRawChallenge(StandInChallenges::BOMB, record->ToText());
    PimoMobMainForm& form = OpenMainForm();
    form.Apply(PimoMobStateSwitch::ADD_NEW);
    form.challengeEdit.UpdateFormFromMobData(*form.configList.mobDatas.front());
    form.challengeEdit.AddToServer();
    RunUntilIdle();
    EXPECT_EQ(form.challengeEdit.form.id, -1);
    TakeErrors();
}

}  // namespace
}  // namespace vallundo
