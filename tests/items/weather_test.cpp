/*
 * Tests how weathers are chosen, started, timed and ended, and how strikes and meteors leave and
 * rejoin their pools. The fixture gives the manager a single weather that merely counts its starts
 * and can be forbidden to run, so the choice is tested without sound or effects. Later tests spawn
 * the real kinds and call their start, update and stop directly. Weather and meteor time is moved
 * by hand with explicit steps, while the strikes' lifetimes run on frames.
 */
#include <limits>

#include "character/effects/particle_system_manager.h"
#include "core/events/game_events.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "items/weather/lightning_pool.h"
#include "items/weather/weather_blizzard.h"
#include "items/weather/weather_lightning.h"
#include "items/weather/weather_manager.h"
#include "items/weather/weather_meteor_shower.h"
#include "run/level_start_preferences.h"
#include "support/engine_test.h"
#include "track/chunks/track_chunk.h"
#include "track/chunks/track_chunk_behavior.h"
#include "track/track_manager.h"
#include "track/track_path.h"

namespace vallundo {
namespace {

/// A weather whose place allows it or not, as the test says.
class TestWeather final : public Weather {
public:
    // Read anew each time the weather is asked, so a test can forbid it and allow it again between
    // two selections.
    bool allowed = true;
    int starts = 0;
    bool CanBeStarted() const override { return allowed; }

protected:
    void OnStartWeather() override { ++starts; }
};

class WeatherTest : public EngineTest {
protected:
    WeatherTest() {
        SceneObject& object = Spawn(R"({"name": "Weather", "components": {"WeatherManager": {}}})");
        // The type has to be Lightning, because that is the type the forced weather test asks the
        // manager for.
        weather = &object.AddComponent<TestWeather>([](TestWeather& w) { w.weatherType = WeatherType::Lightning; });
        manager = object.GetComponent<WeatherManager>();
        // Replaces the whole list, so whatever the manager selects can only be this weather.
        manager->weathers = {Ref<Weather>(weather)};
        GameEventDispatcher::AddListener(WeatherEvent::STARTED_WEATHER,
                                         [this](const Referable*, const GameEvent&) { ++startedEvents; });
    }

    WeatherManager* manager = nullptr;
    TestWeather* weather = nullptr;
    int startedEvents = 0;
};

TEST_F(WeatherTest, TheLevelIsCappedAndANegativeOneIsCosmetic) {
    struct Case {
        int asked;
        int level;
        bool cosmetic;
    };
    // The sign only marks a weather as cosmetic and the level is the size of the number, capped at
    // 4: -9 becomes 9 and then 4. The smallest int has no positive counterpart, so negating it
    // would overflow; it has to give level 0 and still count as cosmetic.
    for (const Case c : {Case{-2, 2, true}, Case{7, 4, false}, Case{3, 3, false}, Case{-9, 4, true},
                         Case{std::numeric_limits<int>::min(), 0, true}}) {
        // Each case needs a fresh start. On the first pass nothing is running yet, so stopping an
        // idle weather must do no harm.
        weather->StopWeather();
        weather->StartWeather(manager, c.asked);
        EXPECT_EQ(weather->Level(), c.level) << c.asked;
        EXPECT_EQ(weather->Cosmetic(), c.cosmetic) << c.asked;
    }
}

TEST_F(WeatherTest, AForcedWeatherWaitsUntilItMayRun) {
    manager->ForceWeather(WeatherType::Lightning, 3);
    weather->allowed = false;
    // Several rounds, since a refused request must neither slip through later nor be counted on
    // each attempt.
    for (int frame = 0; frame < 4; ++frame) {
        manager->SelectWeather();
        manager->UpdateActiveWeather(0.02f);
    }
    EXPECT_EQ(manager->ActiveWeather(), nullptr);
    EXPECT_EQ(weather->starts, 0) << "no start sound, banner or event while it may not run";
    EXPECT_EQ(startedEvents, 0);

    // The request is not repeated here: the manager has kept both the type and the level 3 through
    // the refusals.
    weather->allowed = true;
    manager->SelectWeather();
    EXPECT_EQ(manager->ActiveWeather(), weather);
    EXPECT_EQ(manager->ActiveWeatherLevel(), 3);
    EXPECT_EQ(startedEvents, 1);
}

TEST_F(WeatherTest, AWeatherThatEndsGivesWayToAPauseOfTheProposedLength) {
    manager->minTimeBetweenWeathers = 40.0f;
    manager->maxTimeBetweenWeathers = 80.0f;
    manager->StartWeather(*weather, 1);
    // A single step longer than the whole duration must end the weather within this call. The
    // pause that follows is then drawn between the two limits set above.
    manager->UpdateActiveWeather(weather->Duration() + 1.0f);
    EXPECT_EQ(manager->ActiveWeather(), nullptr);
    EXPECT_GE(manager->NextWeatherTime(), 40.0f);
    EXPECT_LE(manager->NextWeatherTime(), 80.0f);
}

TEST(WeatherParametersTest, AnEmptyTableGivesTheDefaultsAndALevelPastItsEndTheLast) {
    std::vector<BlizzardParametersPerLevel> table;
    // With no rows at all the parameters come from the struct's own defaults, here a far distance
    // of 100.
    EXPECT_EQ(Weather::ParametersFor(table, 2).farDistance, 100.0f);
    table = {{220.0f, 20.0f}, {180.0f, 20.0f}, {80.0f, 10.0f}};
    // Levels count from 0, so level 0 reads the first row. Level 4 is past the third and last row,
    // which is used in its place.
    EXPECT_EQ(Weather::ParametersFor(table, 0).farDistance, 220.0f);
    EXPECT_EQ(Weather::ParametersFor(table, 4).farDistance, 80.0f);
}

TEST(BlizzardParticlesTest, ThePitchCountsBothWaysFromLevel) {
    struct Case {
        float eulerPitch;
        bool stops;
    };
    // Angles above 180 are turned back by a full circle: 351 counts as -9 and 349 as -11. The
    // limit lies between 9 and 11 degrees either way, and an angle already negative, such as -5,
    // is accepted too.
    for (const Case c : {Case{0, false}, Case{359, false}, Case{351, false}, Case{349, true}, Case{9, false},
                         Case{11, true}, Case{180, true}, Case{-5, false}}) {
        EXPECT_EQ(BlizzardParticles::PitchStopsSnow(c.eulerPitch), c.stops) << c.eulerPitch;
    }
}

TEST_F(WeatherTest, WeathersStopCleanlyWhenTheirSoundWasRefused) {
    // No sound manager in this scene: every play answers nothing.
    SceneObject& object = Spawn(R"({"name": "Kinds", "components": {"WeatherBlizzard": {}, "WeatherLightning": {},
                                                                   "WeatherMeteorShower": {}}})");
    for (Weather* kind : std::initializer_list<Weather*>{object.GetComponent<WeatherBlizzard>(),
                                                         object.GetComponent<WeatherLightning>(),
                                                         object.GetComponent<WeatherMeteorShower>()}) {
        kind->StartWeather(manager, 2);
        // The update between start and stop matters, as it is another place where a missing sound
        // could be used.
        kind->UpdateWeather(0.5f);
        kind->StopWeather();
        EXPECT_FALSE(kind->Running());
    }
}

// The cloud lives in the world, high ahead of the camera, and is clearest at the middle of the storm.
TEST_F(WeatherTest, TheVortexFadesInAndOutHighAheadOfTheCamera) {
    Spawn(R"({"tag": "MainCamera", "position": [0, 10, 0], "components": {"Camera": {}}})");
    SceneObject& object = Spawn(R"({"name": "Storm", "components": {"WeatherLightning": {"vortexColor": "#39414F",
        "meteorStormVortex": "Vortex"}}, "children": [{"name": "Vortex", "template": "Items/Weather/vortex"}]})");
    auto& storm = *object.GetComponent<WeatherLightning>();
    SceneObject& vortex = *storm.meteorStormVortex;
    EXPECT_FALSE(vortex.ActiveSelf());
    // The cloud is detached from the storm's object, so moving or turning that object does not
    // carry it along.
    EXPECT_EQ(vortex.GetTransform().Parent(), nullptr);
    // Reads the renderer's own material afresh at each call, so it follows the fade as it goes on.
    const auto alpha = [&] {
        return vortex.GetComponentInChildren<Renderer>()->OwnMaterial()->GetColor("_TintColor").a;
    };
    storm.StartWeather(manager, 1);
    ASSERT_TRUE(vortex.ActiveSelf());
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    // The camera stands at a height of 10 and looks along +z, which puts the cloud 250 above it
    // and 600 ahead.
    const Vec3 ahead = Vec3(0.0f, 260.0f, 600.0f);
    EXPECT_LT(Distance(vortex.GetTransform().Position(), ahead), 0.01f);
    // Half the total duration is the middle of the storm, where the fade has to reach full
    // strength.
    storm.UpdateWeather(storm.TotalDuration() * 0.5f);
    EXPECT_NEAR(alpha(), 1.0f, 1e-4f);
    storm.StopWeather();
    EXPECT_FALSE(vortex.ActiveSelf());
}

TEST_F(WeatherTest, StrikesComeBackToTheirPoolAndTheRunResetRecallsThem) {
    WriteAsset("Items/Test/strike.json", R"({"components": {"Lightning": {}}})");
    Spawn(R"({"name": "Strikes", "components": {"LightningPool": {"lightningTemplate": "@Items/Test/strike"}}})");
    LightningPool& pool = *LightningPool::Instance();
    // This strike is given 1 s and the others 5 s, so after 1.2 s it alone has gone back.
    Lightning* first = pool.GetLightning(1.0f, 1.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->LoopPlaying()) << "a refused loop is none";
    // Counts from 1, because one strike is already out; the loop takes the rest and empties the
    // pool.
    for (int i = 1; i < LightningPool::POOL_SIZE; ++i) {
        ASSERT_NE(pool.GetLightning(5.0f, 5.0f), nullptr);
    }
    EXPECT_EQ(pool.GetLightning(5.0f, 5.0f), nullptr) << "all thirty are out";
    RunSeconds(1.2);
    EXPECT_EQ(pool.UsedCount(), LightningPool::POOL_SIZE - 1) << "the short-lived one went back";
    // The remaining strikes still have seconds to live, so only the reset can have brought them
    // back.
    pool.Reset();
    EXPECT_EQ(pool.UsedCount(), 0);
    EXPECT_NE(pool.GetLightning(1.0f, 1.0f), nullptr);
}

TEST_F(WeatherTest, AMeteorWhoseChunkWasDroppedLeavesNoItem) {
    SceneObject& object = Spawn(R"({"name": "Meteor", "components": {"Meteor": {}}})");
    Meteor& meteor = *object.GetComponent<Meteor>();
    auto chunk = std::make_shared<TrackChunk>();
    meteor.targetChunk = chunk;
    // Gives up the test's hold on the chunk. The meteor must not keep it alive, and has to notice
    // that it is gone before placing anything.
    chunk.reset();
    EXPECT_FALSE(meteor.CreateMeteorItem(ZERO, UP));
}

TEST_F(WeatherTest, AMeteorThatFindsNoGroundFliesItsRangeAndGoesBack) {
    WriteAsset("Items/Test/meteor.json", R"({"components": {"Meteor": {}}})");
    Spawn(R"({"name": "Meteors", "components": {"MeteorPool": {"meteorTemplates": ["@Items/Test/meteor"],
                                                               "poolSize": 2}}})");
    MeteorPool& pool = *MeteorPool::Instance();
    Meteor* meteor = pool.GetMeteor(0);
    ASSERT_NE(meteor, nullptr);
    // One template is registered, so 0 is the only type; a larger number is answered with null,
    // not with another meteor.
    EXPECT_EQ(pool.GetMeteor(3), nullptr) << "no such type";
    EXPECT_EQ(pool.FreeCount(0), 1);
    // Going back to the pool switches the object off, which ends the loop. The limit of 400 steps,
    // 8 s of flight, keeps a meteor that never returns from hanging the test.
    for (int step = 0; step < 400 && meteor->Object().ActiveSelf(); ++step) {
        meteor->Move(0.02f);
    }
    EXPECT_FALSE(meteor->Exploded());
    EXPECT_GE(meteor->DistanceFlown(), Meteor::MAX_DISTANCE);
    EXPECT_EQ(pool.FreeCount(0), 2);
}

TEST_F(WeatherTest, AMeteorLeavesItsCraterOnSnowAndASplashOnALakesWater) {
    // The location is chosen before the run and its track are spawned, so that the track is built
    // for it.
    LevelStartPreferences::SelectLocation(LocationType::FrozenLane, DifficultyType::Easy);
    Spawn(R"({"template": "Run/RunFlow"})");
    Spawn(R"({"components": {"ParticleSystemManager": {"waterSplashParticleSystem": "Splash"}},
              "children": [{"name": "Splash", "template": "Effects/SnowBurst"}]})");
    ParticleSystemManager& effects = *ParticleSystemManager::Instance();
    Spawn(R"({"template": "Run/Track"})");
    RunFrames();
    TakeErrors();  // The run has no game mode here, which the track reports.
    ASSERT_FALSE(TrackManager::Instance()->CurrentPath()->ChunksAlive().empty());
    TrackChunkBehavior& live = *TrackManager::Instance()->CurrentPath()->ChunksAlive().front();
    const std::shared_ptr<TrackChunk>& chunk = live.Chunk();
    const TrackChunkHitInfo middle = chunk->CalculateHitInfo(chunk->Length() / 2.0f);
    const Vec3 sideways = Normalized(middle.waypoint.PositionRight() - middle.waypoint.position);
    // One and a half half-widths from the middle: on a path with a half-width of 4 that is 6 to
    // the side, 2 beyond the lake's edge.
    const Vec3 beside = middle.hitPoint + sideways * (middle.waypoint.halfWidth * 1.5f);
    struct Case {
        TrackMaterialType Floor;
        Vec3 Point;
        bool Crater;
        const char* What;
    };
    for (const Case& fall : {Case{TrackMaterialType::Snow, middle.hitPoint, true, "on the snow"},
                             Case{TrackMaterialType::Water, middle.hitPoint, false, "on the water"},
                             Case{TrackMaterialType::Water, beside, true, "on the snow beside the lake"}}) {
        // The live chunk is changed in place, so the floor type and the point of the fall are what
        // differ between the cases.
        chunk->trackType = fall.Floor;
        Meteor& meteor = *Spawn(R"({"components": {"Meteor": {}}})").GetComponent<Meteor>();
        meteor.targetChunk = chunk;
        // Clears the splash of the case before. Otherwise it could still be playing when the fall
        // beside the lake is checked for having none.
        effects.Reset();
        EXPECT_EQ(meteor.CreateMeteorItem(fall.Point, UP), fall.Crater) << fall.What;
        EXPECT_EQ(effects.waterSplashParticleSystem->IsPlaying(), !fall.Crater) << fall.What;
    }
    // The last fall made no splash, so the effect must still be where the fall on the water put
    // it.
    EXPECT_EQ(effects.waterSplashParticleSystem->GetTransform().Position(), middle.hitPoint) << "where it fell";
}

}  // namespace
}  // namespace vallundo
