#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/bytes.h"

namespace vallundo {

/// A node of the typed key/value tree that segments and item parameters are stored as.
///
/// In bytes, little endian: the version, a table of every key and text, then the root. A node is its type id, its
/// entries (a tag, the key's index, the payload) and an end tag. Older streams have wider tags and no table.
class DataObject {
public:
    struct DataValue;

    /// What the writer stamps, and the newest that the reader accepts.
    static constexpr int VERSION = 4097;

    int type = 0;                 ///< Tells a factory which class to make.
    std::vector<DataValue> data;  ///< In the order added. A key may occur more than once.

    /// The first entry with that key.
    const DataValue* FindValue(std::string_view key) const;

    /// Null unless the first entry with that key is exactly a T: nothing is converted.
    template <class T>
    const T* Get(std::string_view key) const;

    /// Appends; never replaces.
    template <class T>
    void AddValue(std::string_view key, T value);

    /// Nothing, and a logged error, for a stream that is damaged or of a newer version.
    static std::optional<DataObject> FromBytes(ByteView bytes);
    /// Empty, and a logged error, when the tree holds too many distinct texts.
    static Bytes ToBytes(const DataObject& root);
};

struct DataObject::DataValue {
    std::string key;
    /// The index of the alternative is its tag in the byte form.
    std::variant<int, float, std::string, DataObject, std::vector<int>, std::vector<float>, std::vector<std::string>,
                 std::vector<DataObject>>
        value;
};

template <class T>
const T* DataObject::Get(std::string_view key) const {
    const DataValue* entry = FindValue(key);
    return entry != nullptr ? std::get_if<T>(&entry->value) : nullptr;
}

template <class T>
void DataObject::AddValue(std::string_view key, T value) {
    DataValue& entry = data.emplace_back();
    entry.key = key;
    entry.value.emplace<T>(std::move(value));
}

}  // namespace vallundo
