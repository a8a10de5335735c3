/*
 * Keeps a tree of typed key/value entries and converts it to and from bytes. FromBytes runs a
 * TreeReader, which reads the version first because it decides how tags and texts are stored, then
 * the text table if there is one, then the nodes recursively. ToBytes runs a TreeWriter, which
 * walks the tree twice: once to give each distinct text an index, once to write. The accessors
 * search a node's entries in order, and the setters append to them.
 */
#include "track/serialization/data_object.h"

#include <bit>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/math/scalar.h"
#include "track/serialization/data_serializer_pool.h"

namespace vallundo {
namespace {

using DataType = DataObject::DataType;

constexpr std::size_t INITIAL_CAPACITY = 8;
// Table indices are written as signed 16-bit numbers, so this limit has to stay within 32768
// texts.
constexpr int MAX_TEXTS = 10000;
// Bounds the recursion of ReadObject, so that nested input cannot use up the stack. The root
// counts as 1, and a node at depth 65 is refused.
constexpr int MAX_DEPTH = 64;

// A text's length is stored in groups of seven bits, low group first.
constexpr int GROUP_BITS = 7;
constexpr std::uint32_t GROUP_MASK = 0x7F;
constexpr std::uint32_t MORE_GROUPS = 0x80;

/// After the first fault every read answers zero, and every loop ends.
class TreeReader {
public:
    // The reader holds a view, not a copy, so the bytes must outlive it.
    explicit TreeReader(ByteView bytes) : rest(bytes) {}

    DataObject::Node ReadStream() {
        // With fewer than four bytes this gives version 0 and sets the fault. ReadObject then
        // returns a node without entries, which FromBytes discards.
        currentVersion = ReadInt32();
        if (currentVersion > DataObject::VERSION) {
            Reject("its version is too new");
            return nullptr;
        }
        if (currentVersion >= DataObject::VERSION_USE_STRING_TABLE) {
            ReadStringTable();
        }
        return ReadObject();
    }

    /// Empty while all is well.
    std::string_view Fault() const { return fault; }

private:
    // Only the first reason is kept, since later ones are mere consequences. It is stored as a
    // view, so pass a literal or other text that outlives the reader. Emptying the rest makes
    // every later read of one or more bytes fail as well.
    void Reject(std::string_view reason) {
        if (fault.empty()) {
            fault = reason;
        }
        rest = {};
    }

    ByteView Take(std::size_t size) {
        // A short read takes nothing, not even the bytes that are left.
        if (size > rest.size()) {
            Reject("it ends too soon");
            return {};
        }
        const ByteView taken = rest.first(size);
        rest = rest.subspan(size);
        return taken;
    }

    std::uint32_t ReadUnsigned(std::size_t size) {
        std::uint32_t value = 0;
        int shift = 0;
        // The low byte comes first: 01 10 00 00 gives 0x1001, which is 4097. A failed Take is
        // empty, so the loop does not run and the value stays 0.
        for (const std::uint32_t byte : Take(size)) {
            value |= byte << shift;
            shift += 8;
        }
        return value;
    }

    // The cast to a signed 16-bit number keeps the sign: FF FF gives -1, not 65535.
    int ReadInt16() { return static_cast<std::int16_t>(ReadUnsigned(2)); }
    int ReadInt32() { return static_cast<std::int32_t>(ReadUnsigned(4)); }
    float ReadFloat() { return std::bit_cast<float>(ReadUnsigned(4)); }
    int ReadTag() { return currentVersion >= DataObject::VERSION_USE_SHORT_DATA_TYPE ? ReadInt16() : ReadInt32(); }

    std::string ReadInlineText() {
        std::size_t length = 0;
        // At most five groups, at shifts 0, 7, 14, 21 and 28. The bytes AC 02 give 44, with more
        // to come, then 2 << 7 = 256, together 300.
        for (int shift = 0; shift < 32; shift += GROUP_BITS) {
            const std::uint32_t group = ReadUnsigned(1);
            length |= std::size_t{group & GROUP_MASK} << shift;
            if ((group & MORE_GROUPS) == 0) {
                return std::string(AsText(Take(length)));
            }
        }
        Reject("a text's length does not end");
        return {};
    }

    void ReadStringTable() {
        // Even an empty text takes one length byte, so the count is checked against the bytes left
        // before any memory is reserved for it.
        const int count = ReadCount(1);
        readStringTable.clear();
        readStringTable.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count && fault.empty(); ++i) {
            readStringTable.push_back(ReadInlineText());
        }
    }

    /// Inline in older streams, else an index into the table.
    std::string ReadStringFromBR() {
        if (currentVersion < DataObject::VERSION_USE_STRING_TABLE) {
            return ReadInlineText();
        }
        const int index = ReadInt16();
        // The index is signed and comes from the stream, so both ends are checked before it is
        // used.
        if (index < 0 || index >= Count(readStringTable)) {
            Reject("a text index lies outside the table");
            return {};
        }
        return readStringTable[static_cast<std::size_t>(index)];
    }

    /// A count of elements that each take at least `elementSize` bytes: never more than the stream can hold.
    int ReadCount(std::size_t elementSize) {
        const int count = ReadInt32();
        if (count < 0) {
            Reject("a count is negative");
            return 0;
        }
        // This check runs before the array is made: a count of 1000 with 4-byte elements and 20
        // bytes left is refused without allocating for it.
        if (static_cast<std::size_t>(count) * elementSize > rest.size()) {
            Reject("it ends too soon");
            return 0;
        }
        return count;
    }

    /// Fills an array of `count` elements, drawn from `make`.
    template <class Array, class MakeArray, class ReadElement>
    Array ReadArray(MakeArray make, ReadElement readElement, std::size_t elementSize) {
        const int count = ReadCount(elementSize);
        Array array = make(count);
        // A fault does not cut this loop short. The remaining elements get what failing reads
        // return, and the loop still ends because ReadCount has bounded the count.
        for (auto& element : *array) {
            element = (this->*readElement)();
        }
        return array;
    }

    DataObject::Node ReadObject() {
        if (++depth > MAX_DEPTH) {
            // The fault also keeps the loop below from starting, so the recursion goes no deeper
            // and the depth is still counted back down.
            Reject("it is nested too deeply");
        }
        DataObject::Node object = DataSerializerPool::GetDataObject();
        object->type = ReadTag();
        while (fault.empty()) {
            // A tag that cannot be read comes back as 0, which is Int. That adds one stray entry
            // before the fault ends the loop, and FromBytes discards the whole tree.
            const auto tag = static_cast<DataType>(ReadTag());
            if (tag == DataType::EndOfObject) {
                break;
            }
            ReadEntry(tag, *object);
        }
        --depth;
        return object;
    }

    void ReadEntry(DataType tag, DataObject& object) {
        switch (tag) {
            case DataType::Int_Zero:
                return object.SetInt(ReadStringFromBR(), 0);
            case DataType::Int_One:
                return object.SetInt(ReadStringFromBR(), 1);
            case DataType::Int_MinusOne:
                return object.SetInt(ReadStringFromBR(), -1);
            // The key is read in a statement of its own, here and in the cases below, because C++
            // leaves the order in which arguments are evaluated open and the key comes before the
            // payload in the stream.
            case DataType::Int: {
                const std::string key = ReadStringFromBR();
                return object.SetInt(key, ReadInt32());
            }
            case DataType::Float: {
                const std::string key = ReadStringFromBR();
                return object.SetFloat(key, ReadFloat());
            }
            case DataType::String: {
                const std::string key = ReadStringFromBR();
                return object.SetString(key, ReadStringFromBR());
            }
            case DataType::Object: {
                const std::string key = ReadStringFromBR();
                return object.SetDataObject(key, ReadObject());
            }
            case DataType::IntArray: {
                const std::string key = ReadStringFromBR();
                return object.SetIntArray(
                    key, ReadArray<DataObject::Ints>(&DataSerializerPool::GetIntArray, &TreeReader::ReadInt32, 4));
            }
            case DataType::FloatArray: {
                const std::string key = ReadStringFromBR();
                return object.SetFloatArray(
                    key, ReadArray<DataObject::Floats>(&DataSerializerPool::GetFloatArray, &TreeReader::ReadFloat, 4));
            }
            // An inline text takes at least 1 byte and a table index takes 2, so 1 is a lower
            // bound for both forms.
            case DataType::StringArray: {
                const std::string key = ReadStringFromBR();
                return object.SetStringArray(key, ReadArray<DataObject::Texts>(&DataSerializerPool::GetStringArray,
                                                                               &TreeReader::ReadStringFromBR, 1));
            }
            // The type id alone takes 2 bytes or more, which makes 2 a valid lower bound for a
            // node.
            case DataType::ObjectArray: {
                const std::string key = ReadStringFromBR();
                return object.SetDataObjectArray(
                    key,
                    ReadArray<DataObject::Nodes>(&DataSerializerPool::GetDataObjectArray, &TreeReader::ReadObject, 2));
            }
            default:
                return;  // An unknown tag, Null included, has no key and no payload.
        }
    }

    ByteView rest;
    std::string_view fault;
    std::vector<std::string> readStringTable;
    int currentVersion = 0;
    int depth = 0;
};

/// Gathers every key and text of the tree into the table first, then writes the table and the tree.
class TreeWriter {
public:
    Bytes WriteStream(const DataObject& root) {
        // The table must be complete before anything is written: it precedes the tree in the
        // stream, and each key and text in the tree is written as its index.
        UpdateKeys(root);
        if (Count(readStringTable) > MAX_TEXTS) {
            Log::Error("TOO MANY KEYS!!!! {}", readStringTable.size());
            return {};
        }
        Write(DataObject::VERSION);
        Write(Count(readStringTable));
        for (const std::string_view text : readStringTable) {
            WriteInlineText(text);
        }
        Write(root);
        return std::move(bytes);
    }

private:
    /// In the order in which the tree is written; also the keys of entries that leave no bytes.
    void UpdateKeys(const DataObject& object) {
        // The walk recurses into child nodes, so the tree must hold no cycle, and the elements of
        // a node array must not be null.
        for (const DataObject::DataValue& entry : object.data) {
            AddKey(entry.key);
            if (const auto* text = std::get_if<std::string>(&entry.oValue)) {
                AddKey(*text);
            } else if (const auto* texts = std::get_if<DataObject::Texts>(&entry.oValue); texts && *texts) {
                std::ranges::for_each(**texts, [this](const std::string& element) { AddKey(element); });
            } else if (const auto* node = std::get_if<DataObject::Node>(&entry.oValue); node && *node) {
                UpdateKeys(**node);
            } else if (const auto* nodes = std::get_if<DataObject::Nodes>(&entry.oValue); nodes && *nodes) {
                for (const DataObject::Node& element : **nodes) {
                    UpdateKeys(*element);
                }
            }
        }
    }

    /// A text met for the first time takes the next index.
    void AddKey(const std::string& text) {
        // The index is the table's size before the append, so it equals the text's position. For
        // the texts a, b, a the indices are 0 and 1, and the second a adds nothing.
        if (writeStringTrable.try_emplace(text, Count(readStringTable)).second) {
            readStringTable.push_back(text);
        }
    }

    void WriteUnsigned(std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            // Low byte first, and the cast drops the higher bits, so a size of 2 keeps the low 16
            // bits.
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }

    // Values from -32768 to 32767 come back unchanged through ReadInt16; -1 is written as FF FF.
    void WriteInt16(int value) { WriteUnsigned(static_cast<std::uint32_t>(value), 2); }

    void WriteInlineText(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // For 300 the first byte is 44 with the top bit set, AC, and the remaining 300 >> 7 = 2
        // ends the length. An empty text is a single zero byte.
        for (; length > GROUP_MASK; length >>= GROUP_BITS) {
            WriteUnsigned(length | MORE_GROUPS, 1);
        }
        WriteUnsigned(length, 1);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    void Write(int value) { WriteUnsigned(static_cast<std::uint32_t>(value), 4); }
    void Write(float value) { WriteUnsigned(std::bit_cast<std::uint32_t>(value), 4); }
    // The lookup result is used without a test, so UpdateKeys must have gathered every text that
    // is written.
    void Write(const std::string& text) { WriteInt16(writeStringTrable.find(text)->second); }
    void Write(const DataObject::Node& node) { Write(*node); }

    // The element type selects the overload: numbers take four bytes, texts become indices and
    // nodes are written whole. The count in front is what ReadCount expects.
    template <class Element>
    void Write(const std::vector<Element>& elements) {
        Write(Count(elements));
        for (const Element& element : elements) {
            Write(element);
        }
    }

    /// The tag, then the key; what follows is the caller's.
    void WriteHead(DataType tag, const std::string& key) {
        WriteInt16(static_cast<int>(tag));
        Write(key);
    }

    void Write(const DataObject& object) {
        WriteInt16(object.type);
        for (const DataObject::DataValue& entry : object.data) {
            WriteEntry(entry);
        }
        // No entry count is stored, so this tag is how the reader knows that the node is complete.
        WriteInt16(static_cast<int>(DataType::EndOfObject));
    }

    void WriteEntry(const DataObject::DataValue& entry) {
        switch (entry.type) {
            case DataType::Int:
                return WriteInt(entry);
            case DataType::Float:
                WriteHead(DataType::Float, entry.key);
                return Write(entry.fValue);
            default:
                return WriteReference(entry);
        }
    }

    /// The commonest integers need no payload.
    void WriteInt(const DataObject::DataValue& entry) {
        // The order must follow the values, as value + 1 is the index: -1 picks the first, 0 the
        // second, 1 the third. Such an entry takes 4 bytes instead of 8.
        constexpr DataType BARE_TAGS[] = {DataType::Int_MinusOne, DataType::Int_Zero, DataType::Int_One};
        if (entry.iValue >= -1 && entry.iValue <= 1) {
            return WriteHead(BARE_TAGS[entry.iValue + 1], entry.key);
        }
        WriteHead(DataType::Int, entry.key);
        Write(entry.iValue);
    }

    /// Null leaves no bytes.
    void WriteReference(const DataObject::DataValue& entry) {
        // The tag comes from the entry's type but the payload from what oValue holds, so an entry
        // passed to AddValue must have the two in agreement, or the reader will misread what
        // follows.
        std::visit(
            [&](const auto& value) {
                using Held = std::decay_t<decltype(value)>;
                // A text is held by value and has no null state, so an empty one is still written.
                // The other kinds are pointers and are tested first.
                if constexpr (std::is_same_v<Held, std::string>) {
                    WriteHead(entry.type, entry.key);
                    Write(value);
                } else if constexpr (!std::is_same_v<Held, std::monostate>) {
                    if (value) {
                        WriteHead(entry.type, entry.key);
                        Write(*value);
                    }
                }
            },
            entry.oValue);
    }

    Bytes bytes;
    std::vector<std::string> readStringTable;  ///< The texts in the order of their indices.
    // Maps each text to its position in readStringTable; AddKey keeps the two in step.
    TextMap<int> writeStringTrable;
};

}  // namespace

DataObject::DataObject() {
    data.reserve(INITIAL_CAPACITY);
}

const DataObject::DataValue* DataObject::FindEntry(std::string_view key) const {
    const auto found = std::ranges::find(data, key, &DataValue::key);
    // The pointer leads into the vector, so it must not be kept across a call that adds or clears
    // entries.
    return found != data.end() ? &*found : nullptr;
}

bool DataObject::FindValue(std::string_view key, DataValue& value) const {
    const DataValue* entry = FindEntry(key);
    // The caller's value is overwritten either way, so nothing from an earlier lookup remains in
    // it.
    value = entry != nullptr ? *entry : DataValue();
    return entry != nullptr;
}

void DataObject::AddValue(DataValue value) {
    data.push_back(std::move(value));
}

int DataObject::GetInt(std::string_view key, int defaultValue) const {
    const DataValue* entry = FindEntry(key);
    // One test covers the payload-free integers too, since the reader stores them through SetInt
    // as plain Int entries.
    return entry != nullptr && entry->type == DataType::Int ? entry->iValue : defaultValue;
}

float DataObject::GetFloat(std::string_view key, float defaultValue) const {
    const DataValue* entry = FindEntry(key);
    return entry != nullptr && entry->type == DataType::Float ? entry->fValue : defaultValue;
}

template <class T>
T DataObject::GetReference(std::string_view key, DataType kind, T defaultValue) const {
    const DataValue* entry = FindEntry(key);
    if (entry == nullptr || entry->type != kind) {
        return defaultValue;
    }
    // An entry of the right kind that holds null gives null here, not the default. Otherwise the
    // result shares the array or node with the tree, so a change made through it shows in both.
    const T* held = std::get_if<T>(&entry->oValue);
    return held != nullptr ? *held : T();
}

std::optional<std::string> DataObject::GetString(std::string_view key, std::optional<std::string> defaultValue) const {
    const DataValue* entry = FindEntry(key);
    if (entry == nullptr || entry->type != DataType::String) {
        return defaultValue;
    }
    // The entry holds a plain std::string while callers get an optional, so GetReference, which
    // looks for the very type it returns, cannot serve here.
    const std::string* held = std::get_if<std::string>(&entry->oValue);
    return held != nullptr ? std::optional(*held) : std::nullopt;
}

DataObject::Node DataObject::GetDataObject(std::string_view key, Node defaultValue) const {
    return GetReference(key, DataType::Object, std::move(defaultValue));
}

DataObject::Ints DataObject::GetIntArray(std::string_view key, Ints defaultValue) const {
    return GetReference(key, DataType::IntArray, std::move(defaultValue));
}

DataObject::Floats DataObject::GetFloatArray(std::string_view key, Floats defaultValue) const {
    return GetReference(key, DataType::FloatArray, std::move(defaultValue));
}

DataObject::Texts DataObject::GetStringArray(std::string_view key, Texts defaultValue) const {
    return GetReference(key, DataType::StringArray, std::move(defaultValue));
}

DataObject::Nodes DataObject::GetDataObjectArray(std::string_view key, Nodes defaultValue) const {
    return GetReference(key, DataType::ObjectArray, std::move(defaultValue));
}

void DataObject::SetInt(std::string_view key, int value) {
    DataValue entry;
    entry.key = key;
    entry.type = DataType::Int;
    entry.iValue = value;
    AddValue(std::move(entry));
}

void DataObject::SetFloat(std::string_view key, float value) {
    DataValue entry;
    entry.key = key;
    entry.type = DataType::Float;
    entry.fValue = value;
    AddValue(std::move(entry));
}

void DataObject::SetReference(std::string_view key, DataType kind, Reference value) {
    DataValue entry;
    entry.key = key;
    entry.type = kind;
    // A null pointer keeps its own alternative in the variant, so the entry exists and lookups
    // find it, and WriteReference later skips it.
    entry.oValue = std::move(value);
    AddValue(std::move(entry));
}

void DataObject::SetString(std::string_view key, std::optional<std::string> value) {
    // A missing text becomes std::monostate, because std::string cannot express null. An empty
    // text stays a text.
    SetReference(key, DataType::String, value ? Reference(std::move(*value)) : Reference());
}

void DataObject::SetDataObject(std::string_view key, Node value) {
    SetReference(key, DataType::Object, std::move(value));
}

void DataObject::SetIntArray(std::string_view key, Ints value) {
    SetReference(key, DataType::IntArray, std::move(value));
}

void DataObject::SetFloatArray(std::string_view key, Floats value) {
    SetReference(key, DataType::FloatArray, std::move(value));
}

void DataObject::SetStringArray(std::string_view key, Texts value) {
    SetReference(key, DataType::StringArray, std::move(value));
}

void DataObject::SetDataObjectArray(std::string_view key, Nodes value) {
    SetReference(key, DataType::ObjectArray, std::move(value));
}

void DataObject::Clear() {
    type = 0;
    // Clearing lets go of the child nodes and arrays but keeps the vector's capacity for the next
    // use.
    data.clear();
}

DataObject::Node DataObject::FromBytes(ByteView bytes) {
    TreeReader reader(bytes);
    Node root = reader.ReadStream();
    // A fault can leave a partly filled tree behind a non-null root, so the fault decides the
    // outcome, not the pointer.
    if (!reader.Fault().empty()) {
        Log::Error("Cannot read a data stream: {}", reader.Fault());
        return nullptr;
    }
    return root;
}

Bytes DataObject::ToBytes(const DataObject& root) {
    // Each call gets a new writer, as the text table and the bytes must start empty.
    return TreeWriter().WriteStream(root);
}

}  // namespace vallundo
