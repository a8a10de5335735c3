#pragma once

#include <memory>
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
///
/// A tree that `FromBytes` reads is made of pooled nodes and arrays, which `DataSerializerPool` takes back after
/// each call of the serializer: keep copies of the values, never the nodes or arrays themselves.
class DataObject {
public:
    struct DataValue;

    /// The kind of an entry, and its tag in the byte form.
    enum class DataType {
        Int = 0,
        Float = 1,
        String = 2,
        Object = 3,
        IntArray = 4,
        FloatArray = 5,
        StringArray = 6,
        ObjectArray = 7,
        Int_Zero = 100,      ///< Bytes only: an Int of 0 with no payload.
        Int_One = 101,       ///< Bytes only: an Int of 1 with no payload.
        Int_MinusOne = 102,  ///< Bytes only: an Int of -1 with no payload.
        Null = 998,          ///< Never written; the reader skips it.
        EndOfObject = 999,   ///< Bytes only: ends a node.
    };

    using Node = std::shared_ptr<DataObject>;
    using Ints = std::shared_ptr<std::vector<int>>;
    using Floats = std::shared_ptr<std::vector<float>>;
    using Texts = std::shared_ptr<std::vector<std::string>>;
    using Nodes = std::shared_ptr<std::vector<Node>>;
    /// What an entry of a kind other than Int and Float holds; std::monostate is null.
    using Reference = std::variant<std::monostate, std::string, Ints, Floats, Texts, Node, Nodes>;

    /// What the writer stamps, and the newest that the reader accepts.
    static constexpr int VERSION = 4097;
    /// From this version on, type ids and tags take two bytes instead of four.
    static constexpr int VERSION_USE_SHORT_DATA_TYPE = 4097;
    /// From this version on, keys and texts are indices into a table in front of the root.
    static constexpr int VERSION_USE_STRING_TABLE = 4097;

    int type = 0;                 ///< Tells a factory which class to make. Stored in two bytes.
    std::vector<DataValue> data;  ///< In the order added. A key may occur more than once.

    DataObject();

    /// The first entry with that key; false, and an all-zero value, when there is none.
    bool FindValue(std::string_view key, DataValue& value) const;
    /// Appends; an entry with the same key stays, and lookups keep finding that one.
    void AddValue(DataValue value);

    // The first entry with the key, when it is exactly of the kind asked for; else the default. Nothing is converted:
    // an Int read with GetFloat gives the default. A reference entry that holds null gives null.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue) const;
    Node GetDataObject(std::string_view key, Node defaultValue) const;
    Ints GetIntArray(std::string_view key, Ints defaultValue) const;
    Floats GetFloatArray(std::string_view key, Floats defaultValue) const;
    Texts GetStringArray(std::string_view key, Texts defaultValue) const;
    Nodes GetDataObjectArray(std::string_view key, Nodes defaultValue) const;

    // Each appends an entry of its kind and never replaces one. A null reference is kept in the tree and its key goes
    // into the byte form's table, but the entry itself leaves no bytes.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::optional<std::string> value);
    void SetDataObject(std::string_view key, Node value);
    void SetIntArray(std::string_view key, Ints value);
    void SetFloatArray(std::string_view key, Floats value);
    void SetStringArray(std::string_view key, Texts value);
    void SetDataObjectArray(std::string_view key, Nodes value);

    /// Type 0 and no entries, ready to be handed out again.
    void Clear();

    /// Null, and a logged error, for a stream that is damaged or of a newer version.
    static Node FromBytes(ByteView bytes);
    /// Empty, and the error "TOO MANY KEYS!!!! ", when the tree holds more than 10000 distinct keys and texts.
    static Bytes ToBytes(const DataObject& root);

private:
    const DataValue* FindEntry(std::string_view key) const;
    template <class T>
    T GetReference(std::string_view key, DataType kind, T defaultValue) const;
    void SetReference(std::string_view key, DataType kind, Reference value);
};

struct DataObject::DataValue {
    std::string key;
    DataType type = DataType::Int;  ///< Only Int to ObjectArray.
    float fValue = 0.0f;            ///< Of a Float.
    int iValue = 0;                 ///< Of an Int.
    Reference oValue;               ///< Of every other kind.
};

}  // namespace vallundo
