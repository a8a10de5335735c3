/*
 * Turns base64 text stored in a scene into an object, through hooks that subclasses override.
 * Creation and a later refresh share one decode step, which hands the bytes to the build hook or
 * else calls the clear hook, so text that is no base64 ends like empty text.
 */
#include "track/serialization/data_serializable_behavior.h"

#include "core/text/string_util.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"

namespace vallundo {

REGISTER_COMPONENT(DataSerializableBehavior);
REGISTER_COMPONENT(DataSerializableProxyBehavior);

void DataSerializableBehavior::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Add("encodedData", encodedData);
}

void DataSerializableBehavior::Init() {
    // An object already set is kept, even when the text differs; UpdateData skips this test.
    if (!HasDataSerializable()) {
        LoadEncodedData(encodedData);
    }
}

void DataSerializableBehavior::UpdateData() {
    LoadEncodedData(encodedData);
}

void DataSerializableBehavior::LoadEncodedData(std::string_view data) {
    if (data.empty() || !HasFactory()) {
        ClearDataSerializable();
        return;
    }
    const Result<Bytes> bytes = StringUtil::DecodeFrom64ToByteArray(data);
    if (!bytes) {
        Log::Warning("{}: its stored data is no base64: {}", ToString(), bytes.Error().Message);
        ClearDataSerializable();
        return;
    }
    SetDataSerializableFromBytes(*bytes);
}

}  // namespace vallundo
