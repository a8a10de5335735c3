#pragma once

namespace vallundo {

class DataSerializer;

/// A class that can be stored in a segment or in an item's parameters.
class IDataSerializable {
public:
    virtual ~IDataSerializable() = default;

    /// Names each stored field once, in a fixed order; serves reading and writing alike.
    virtual void Serialize(DataSerializer& serializer) = 0;
};

/// The same for plain records, which need no base class.
template <class T>
concept SerializableRecord = requires(T record, DataSerializer& serializer) {
    record.Serialize(serializer);
};

}  // namespace vallundo
