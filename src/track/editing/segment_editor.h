#pragma once

#include <memory>

#include "track/serialization/data_serializable_behavior.h"

namespace vallundo {

class Segment;

/// Holds one segment in a designer's scene, as the bytes of a segment file in base64, to be looked at and tried.
class SegmentGeneratorEditorBehavior final : public DataSerializableBehavior {
public:
    std::shared_ptr<Segment> segmentGenerator;
    int testRandomSeed = 0;    ///< For trying the segment's choices by hand.
    float probability = 0.0f;  ///< Its weight, as a designer sees it.

    void Describe(Fields& fields) override;

protected:
    bool HasFactory() const override { return true; }
    bool HasDataSerializable() const override { return segmentGenerator != nullptr; }
    void SetDataSerializableFromBytes(ByteView bytes) override;
    void ClearDataSerializable() override { segmentGenerator = nullptr; }
};

/// Decodes each scene object's segment once: editing behaviours of the same name share one segment.
struct SegmentSerializationCache {
    static void InitSegmentGeneratorEditor(SegmentGeneratorEditorBehavior& behavior);
};

}  // namespace vallundo
