/*
 * Decodes the segment held by a scene object and shares it, through a cache keyed by object name,
 * until a state reset empties the cache.
 */
#include "track/editing/segment_editor.h"

#include <map>
#include <string>

#include "engine/base/state_reset.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "track/segments/segment.h"
#include "track/serialization/data_serializer.h"

namespace vallundo {

REGISTER_COMPONENT(SegmentGeneratorEditorBehavior);

namespace {

std::map<std::string, std::shared_ptr<Segment>, std::less<>> cache;
const StateReset RESET([] { cache.clear(); });

}  // namespace

void SegmentGeneratorEditorBehavior::Describe(Fields& fields) {
    DataSerializableBehavior::Describe(fields);
    fields.Add("testRandomSeed", testRandomSeed);
    fields.Add("probability", probability);
}

void SegmentGeneratorEditorBehavior::SetDataSerializableFromBytes(ByteView bytes) {
    segmentGenerator = DataSerializer::Deserialize<SegmentFactory>(bytes);
}

void SegmentSerializationCache::InitSegmentGeneratorEditor(SegmentGeneratorEditorBehavior& behavior) {
    const std::string& name = behavior.Object().Name();
    // The name alone decides: a second object of the same name gets the first one's segment even
    // if its own bytes differ.
    if (const auto found = cache.find(name); found != cache.end()) {
        behavior.segmentGenerator = found->second;
        return;
    }
    behavior.Init();
    // Whatever Init left is stored, a null segment included, so a failed decoding is not tried
    // again for that name before the reset.
    cache.emplace(name, behavior.segmentGenerator);
}

}  // namespace vallundo
