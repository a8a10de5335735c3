/*
 * Plays the music of a run, the menu and the credits on a simulated clock and checks which section
 * sounds when. The section's name comes from the playing music channel, and its position from
 * comparing the recorded mix with the clip. Tests that need a certain state of the run switch the
 * director off and give it the mode by hand.
 */
#include "audio/in_game_music_mgr.h"
#include "audio/main_menu_music_mgr.h"
#include "audio/sound_list.h"
#include "audio/sound_manager.h"
#include "engine/sound/sound.h"
#include "support/mix_fixture.h"

namespace vallundo {
namespace {

using enum InGameMusicMgr::MusicMode;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class MusicTest : public MixTest {
protected:
    // Start is read after the frame in which the new name was first seen, so it can be late by up
    // to a frame.
    struct Section {
        std::string Name;
        double Start;
    };

    static std::string Playing() {
        const SoundChannel* channel = SoundManager::GetPlayingChannelMusic();
        return channel != nullptr ? channel->PlayingSoundProp()->name : "";
    }

    std::vector<Section> NoteSections(double seconds) {
        std::vector<Section> sections;
        for (double time = 0.0; time < seconds; time += FRAME_SECONDS) {
            RunFrames(1);
            // An entry is added only when the name changes, so a section that starts over under
            // the same name would not show up as a new one.
            if (sections.empty() || sections.back().Name != Playing()) {
                sections.push_back({Playing(), Now()});
            }
        }
        return sections;
    }

    std::vector<std::string> SectionNames(double seconds) {
        std::vector<std::string> names;
        std::ranges::transform(NoteSections(seconds), std::back_inserter(names), &Section::Name);
        return names;
    }

    /// Stands in for the state of a run.
    void Direct(InGameMusicMgr::MusicMode mode, double seconds) {
        InGameMusicMgr* director = InGameMusicMgr::Instance();
        // With its own update switched off, the director cannot replace the given mode with one
        // taken from the run.
        director->SetEnabled(false);
        director->UpdateMusicLoop(mode);
        RunSeconds(seconds);
    }

    static double HeardLast(const char* name, double near) {
        // Finds where the last 0.1 seconds of the mix begin in the clip and adds their length,
        // which gives the position now. For a near of 7.0 it searches around 6.9.
        return FindInClip(Heard(Now() - 0.1, 0.1), std::string("Music/") + name, near - 0.1) + 0.1;
    }
};

TEST_F(MusicTest, ARunsSectionsJoinOnTheBeatWithNoGap) {
    Spawn(R"({"template": "Audio/RunSound"})");
    // The four lengths below add up to 91.25 seconds, so 92 just reach the start of the fifth
    // section.
    const std::vector<Section> sections = NoteSections(92.0);

    const std::pair<std::string, double> expected[] = {{"A", 29.5}, {"B1", 21.5}, {"C1", 10.75}, {"D", 29.5}};
    ASSERT_EQ(sections.size(), 5);
    EXPECT_EQ(sections[4].Name, sections[1].Name);
    for (int i = 0; i < 4; ++i) {
        const Section& next = sections[i + 1];
        SCOPED_TRACE(next.Name);
        EXPECT_EQ(sections[i].Name, "M - Chiptune 3 - " + expected[i].first);
        EXPECT_NEAR(next.Start - sections[i].Start, expected[i].second, 1.1 * FRAME_SECONDS);
        // A tenth of a second after the change, the clip must be a tenth in: it starts from its
        // beginning.
        EXPECT_NEAR(FindInClip(Heard(next.Start + 0.1, 0.1), "Music/" + next.Name, 0.1), 0.1, 0.001);
        for (double time = next.Start - 0.1; time < next.Start + 0.1; time += 0.005) {
            EXPECT_GT(Level(Heard(time, 0.005)), 0.005) << "a gap at " << time - next.Start;
        }
    }
}

TEST_F(MusicTest, WeatherTurnsTheMusicDarkAtTheSamePosition) {
    Spawn(R"({"template": "Audio/RunSound"})");
    // The second section starts at 29.5, so 34.5 is 5.0 into it. Two seconds of each mode then
    // lead to 7.0 and 9.0.
    RunSeconds(34.5);
    Direct(Hell, 2.0);
    EXPECT_NEAR(HeardLast("M - Chiptune 4 - B", 7.0), 7.0, 0.04);
    Direct(Normal, 2.0);
    EXPECT_NEAR(HeardLast("M - Chiptune 3 - B1", 9.0), 9.0, 0.06);
}

TEST_F(MusicTest, PauseAndTheEndHaveTheirTracksAndGoingOnRestartsTheSection) {
    Spawn(R"({"template": "Audio/RunSound"})");
    // This is 3.5 seconds into the second section. After the pause it is heard at 2.0, not 5.5, so
    // it began anew.
    RunSeconds(33.0);
    Direct(Pause, 2.0);
    EXPECT_NEAR(HeardLast("M - Chiptune Pause", 2.0), 2.0, 0.02);
    Direct(Normal, 2.0);
    EXPECT_NEAR(HeardLast("M - Chiptune 3 - B1", 2.0), 2.0, 0.02);
    Direct(EndGame, 2.0);
    EXPECT_THAT(SectionNames(35.0), ElementsAre(EndsWith("Endgame"), EndsWith("Pause")));

    InGameMusicMgr::Instance()->Reset();
    Direct(Hell, 0.1);
    EXPECT_EQ(Playing(), "M - Chiptune 4 - A");
    InGameMusicMgr::Instance()->FadeOut(0.35f);
    // Longer than the fade of 0.35 seconds. The mode given afterwards must not start the music
    // again.
    RunSeconds(0.4);
    Direct(Normal, 0.1);
    EXPECT_FALSE(SoundManager::IsPlayingMusic());
}

TEST_F(MusicTest, TheMenuCyclesWithoutADeviceUntilItIsFadedOut) {
    Sound::Reset();
    Spawn(R"({"template": "Audio/MenuSound"})");
    // After D the cycle goes back to B: A is an intro and is heard once.
    EXPECT_THAT(SectionNames(90.0),
                ElementsAre(EndsWith("- A"), EndsWith("- B"), HasSubstr("- C"), EndsWith("- D"), EndsWith("- B")));
    MainMenuMusicMgr::Instance()->FadeOut(0.35f);
    RunSeconds(0.5);
    EXPECT_FALSE(SoundManager::IsPlayingMusic());
}

TEST_F(MusicTest, AMenuResetStopsTheMusicAndStartsAgainFromTheIntro) {
    Spawn(R"({"template": "Audio/MenuSound"})");
    RunSeconds(20.0);
    // The intro has to be over, or the return to it after the reset would prove nothing.
    ASSERT_THAT(Playing(), EndsWith("- B"));

    MainMenuMusicMgr::Instance()->Reset();
    EXPECT_FALSE(SoundManager::IsPlayingMusic()) << "at once, not faded";
    RunFrames(1);
    EXPECT_THAT(Playing(), EndsWith("- A"));

    MainMenuMusicMgr::Instance()->FadeOut(0.35f);
    MainMenuMusicMgr::Instance()->Reset();
    RunSeconds(0.5);
    EXPECT_FALSE(SoundManager::IsPlayingMusic()) << "a faded-out director stays silent";
}

TEST_F(MusicTest, TheCreditsPlayTheirIntroAndThenLoop) {
    Sound::Reset();
    Spawn(R"({"template": "Audio/CreditsSound"})");
    EXPECT_THAT(SectionNames(60.0), ElementsAre(HasSubstr("Intro"), HasSubstr("Loop")));
}

}  // namespace
}  // namespace vallundo
