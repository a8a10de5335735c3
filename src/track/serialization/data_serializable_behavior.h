#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/scene/component.h"

namespace vallundo {

/// Keeps one stored object in a scene, as base64 of its bytes, and decodes it when it is made. A subclass names the
/// kind of object: this base can build none, so on its own it only holds the text.
class DataSerializableBehavior : public Component {
public:
    std::string encodedData;  ///< Base64 of the object's bytes; empty for none.

    void Describe(Fields& fields) override;

    /// Decodes `encodedData` unless the object is there already.
    void Init();
    /// Decodes `encodedData` again.
    void UpdateData();
    /// Builds the object from base64 text; empty text, or a behaviour that can build nothing, leaves none.
    void LoadEncodedData(std::string_view data);

protected:
    void OnCreated() override { Init(); }

    /// Whether this kind of behaviour can build its object at all.
    virtual bool HasFactory() const { return false; }
    virtual bool HasDataSerializable() const { return false; }
    /// Builds the object from its bytes and keeps it; none when they cannot be read.
    virtual void SetDataSerializableFromBytes(ByteView /*bytes*/) {}
    /// Keeps no object.
    virtual void ClearDataSerializable() {}
};

/// Holds stored text for a scene without building anything from it.
class DataSerializableProxyBehavior final : public DataSerializableBehavior {};

}  // namespace vallundo
