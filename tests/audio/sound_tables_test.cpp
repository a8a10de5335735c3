/*
 * Loads each sound table from its template and checks every clip it names by decoding it:
 * loudness, length, channel count, a clean loop and content no other clip has. The set of clips
 * seen is shared by all three tables, so at the end its size can be held against the number of
 * .ogg files. A second test looks sounds up by name in the menu table alone. Each test
 * instantiates a table and runs a frame before asking SoundManager about it.
 */
#include <set>

#include "audio/sound_list.h"
#include "audio/sound_manager.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "engine/sound/sound_clip.h"
#include "support/engine_test.h"

namespace vallundo {
namespace {

using Samples = std::vector<std::int16_t>;

/// The root mean square of the steps between neighbouring frames of the first channel.
double TypicalStep(std::span<const std::int16_t> samples, int channels) {
    double power = 0.0;
    // Samples are interleaved, so the stride is a whole frame; a stride of 1 on stereo would
    // measure the difference between left and right.
    for (std::size_t i = channels; i < samples.size(); i += channels) {
        power += Square(samples[i] - samples[i - channels]);
    }
    // size / channels is the frame count, one more than the steps summed: 500 stereo frames are
    // 1000 samples, 499 steps, and a divisor of 500. An empty span would give 0 / 0.
    return std::sqrt(power * channels / static_cast<double>(samples.size()));
}

/// On bare pointers, because tests are built without optimisation and there are minutes of music.
int Peak(const std::int16_t* sample, const std::int16_t* end) {
    int peak = 0;
    for (; sample != end; ++sample) {
        // The negation is done in int, so -32768 becomes 32768 instead of overflowing 16 bits.
        const int size = *sample < 0 ? -*sample : *sample;
        peak = size > peak ? size : peak;
    }
    return peak;
}

// Compares the jump from the last frame back to the first with the ordinary steps around it. With
// a typical step of 200, a jump of 599 passes and 600 fails. The clip must hold at least 500
// frames, or the spans reach outside it.
void ExpectSeamless(const Samples& samples, int channels) {
    const std::span head = std::span(samples).first(500 * channels);
    const std::span tail = std::span(samples).last(500 * channels);
    const double typical = std::max(TypicalStep(head, channels), TypicalStep(tail, channels));
    EXPECT_LT(std::abs(samples.front() - samples[samples.size() - channels]), 3.0 * typical);
}

void ExpectFitToPlay(const SoundProp& sound, const Samples& samples) {
    const SoundClip& clip = *sound.GetAudioClip();
    // A failed ASSERT leaves only this helper; the calling loop still goes on to the fingerprint.
    ASSERT_EQ(Count(samples), clip.Format().Frames * clip.Format().Channels);
    const int peak = Peak(samples.data(), samples.data() + samples.size());
    EXPECT_GT(peak, 3000) << "too quiet";
    EXPECT_LT(peak, 32000) << "clipped";
    // A sound cut at 2.5 s needs a clip longer than 2.6 s, while a duration of 0 asks only that
    // the clip isn't empty.
    EXPECT_GT(clip.Length(), sound.duration + (sound.duration > 0.0f ? 0.1f : 0.0f)) << "ends before its cut";
    EXPECT_EQ(clip.Format().Channels, sound.type == SndType::SND_MUSIC ? 2 : 1) << "only mono has a place";
    if (sound.loop) {
        ExpectSeamless(samples, clip.Format().Channels);
    }
}

using SoundTablesTest = EngineTest;

TEST_F(SoundTablesTest, EverySoundHasAClipOfItsOwnThatIsFitToPlay) {
    const std::pair<const char*, int> tables[] = {
        {"Audio/RunSound", 147}, {"Audio/MenuSound", 9}, {"Audio/CreditsSound", 3}};
    std::set<const SoundClip*> clips;
    std::set<std::size_t> fingerprints;

    for (const auto& [path, count] : tables) {
        SceneObject& object = Instantiate(*Templates::Find(path));
        RunFrames(1);
        // Together with the non-null checks below, this pins the table to exactly count entries,
        // with ids from 0 to count - 1.
        EXPECT_EQ(SoundManager::GetSoundProp(count), nullptr);
        for (int id = 0; id < count; ++id) {
            const SoundProp* sound = SoundManager::GetSoundProp(id);
            ASSERT_NE(sound, nullptr) << id;
            // Sounds may share a clip, within a table or across them. Only the first to name it is
            // checked, against its own duration, type and loop.
            if (!sound->GetAudioClip() || !clips.insert(sound->GetAudioClip().get()).second) {
                continue;
            }
            SCOPED_TRACE(sound->name);
            const Samples samples = sound->GetAudioClip()->Decode();
            ExpectFitToPlay(*sound, samples);
            const std::string_view bytes(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
            // Clips differ by pointer already; hashing the decoded bytes also catches two files
            // with the same content.
            EXPECT_TRUE(fingerprints.insert(std::hash<std::string_view>()(bytes)).second) << "a copy";
        }
        // All tables answer to the same static call with ids from 0, so one goes before the next
        // is made.
        DestroyImmediate(&object);
    }
    EXPECT_EQ(LoggedWarnings(), "");
    EXPECT_EQ(clips.size(), Resources::ListDeep("", ".ogg").size()) << "a file that no table names";
}

TEST_F(SoundTablesTest, ASoundIsFoundByItsAssetNameWhateverTheCase) {
    Instantiate(*Templates::Find("Audio/MenuSound"));
    RunFrames(1);
    const SoundList& table = *SoundManager::GetSoundList().front();

    EXPECT_EQ(table.GetSoundPropByName("m - chiptune menu - C2"), table.GetSoundProp(SndIdMenu::SND_MUSIC_MENU_C2));
    // A name must match in full: this one lacks only the "- C2" and finds nothing.
    EXPECT_EQ(table.GetSoundPropByName("M - Chiptune Menu"), nullptr);

    const std::pair<std::string_view, SoundId> ids[] = {
        {"m - chiptune menu - C2", SndIdMenu::SND_MUSIC_MENU_C2},
        {"CLICK", SndIdMenu::SND_MENU_CLICK},
        {"PopUp-Out", SndIdMenu::SND_MENU_POP_OUT},
        {"M - Chiptune Menu", SndIdMenu::SND_NONE},
        {"", SndIdMenu::SND_NONE},
    };
    for (const auto& [name, id] : ids) {
        EXPECT_EQ(table.GetByName(name).Value, id.Value) << name;
    }
    EXPECT_EQ(table.GetFirstIdNum().Value, 0);
}

}  // namespace
}  // namespace vallundo
