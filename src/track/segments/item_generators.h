#pragma once

#include "track/segments/item_reference.h"

namespace vallundo {

class TrackChunk;

enum class ItemGeneratorType { None = 0, Simple = 1, Random = 2, Coins = 3, CaveDecoration = 4 };

/// Works out further items for a chunk once it is placed.
class ItemGenerator : public IDataSerializable {
public:
    float probability = 1.0f;  ///< Its weight among the children of an ItemGeneratorRandom.

    virtual ItemGeneratorType Type() const { return ItemGeneratorType::None; }
    void Serialize(DataSerializer& serializer) override;

    /// The same seed gives the same items.
    ItemReferences GenerateItems(const TrackChunk& chunk, int randomSeed) const;

private:
    virtual ItemReferences Generate(const TrackChunk&, RandomGenerator&) const { return {}; }
};

/// Scatters copies of one item.
class ItemGeneratorSimple final : public ItemGenerator {
public:
    std::string itemId;
    int amount = 1;
    float rangeLength = 0.9f;  ///< They stand between this fraction of the length and one minus it.
    float rangeWidth = 0.7f;   ///< Fractions of the half width, to either side.
    float minRangeWidth = 0.0f;
    float normalizedHeight = 0.0f;  ///< Above the floor, as a fraction of the ceiling's height.
    float heightOffset = 0.0f;      ///< Metres on top of that.
    Vec3 scaleFrom = ONE;
    Vec3 scaleTo = ONE;

    ItemGeneratorType Type() const override { return ItemGeneratorType::Simple; }
    void Serialize(DataSerializer& serializer) override;

private:
    ItemReferences Generate(const TrackChunk& chunk, RandomGenerator& rnd) const override;
};

/// Lets one of its children generate.
class ItemGeneratorRandom final : public ItemGenerator {
public:
    std::vector<std::shared_ptr<ItemGenerator>> generators;

    ItemGeneratorType Type() const override { return ItemGeneratorType::Random; }
    void Serialize(DataSerializer& serializer) override;

private:
    ItemReferences Generate(const TrackChunk& chunk, RandomGenerator& rnd) const override;
};

/// One row of skullies along the track, if the chunk is long enough for it.
class ItemGeneratorCoins final : public ItemGenerator {
public:
    int coinsSeparation = 2;  ///< In resampled waypoints.
    int coinsAmount = 8;

    ItemGeneratorType Type() const override { return ItemGeneratorType::Coins; }
    void Serialize(DataSerializer& serializer) override;

private:
    ItemReferences Generate(const TrackChunk& chunk, RandomGenerator& rnd) const override;
};

/// Pairs of lights half way up the walls of a cave.
class ItemGeneratorCaveDecoration final : public ItemGenerator {
public:
    bool addLights = false;        ///< Stored, but not consulted.
    float lightsDistance = 20.0f;  ///< Metres.
    bool addLightsAtWaypointsOnly = true;

    ItemGeneratorType Type() const override { return ItemGeneratorType::CaveDecoration; }
    void Serialize(DataSerializer& serializer) override;

private:
    ItemReferences Generate(const TrackChunk& chunk, RandomGenerator& rnd) const override;
};

struct ItemGeneratorFactory {
    static int GetSerializableType(const ItemGenerator& generator) { return static_cast<int>(generator.Type()); }
    static std::shared_ptr<ItemGenerator> GetInstance(int type);
    /// The display name of each type id.
    static std::map<int, std::string> GetTypes();
};

}  // namespace vallundo
