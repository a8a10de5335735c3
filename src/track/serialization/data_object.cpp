#include "track/serialization/data_object.h"

#include <utility>

#include <bit>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/math/scalar.h"

namespace vallundo {
namespace {

enum class DataType {
    Int = 0,
    Float = 1,
    String = 2,
    Object = 3,
    IntArray = 4,
    FloatArray = 5,
    StringArray = 6,
    ObjectArray = 7,
    Int_Zero = 100,
    Int_One = 101,
    Int_MinusOne = 102,
    EndOfObject = 999,
};

constexpr int VERSION_USE_SHORT_DATA_TYPE = 4097;
constexpr int VERSION_USE_STRING_TABLE = 4097;
constexpr int MAX_TEXTS = 10000;
constexpr int MAX_DEPTH = 64;

// A text's length is stored in groups of seven bits, low group first.
constexpr int GROUP_BITS = 7;
constexpr std::uint32_t GROUP_MASK = 0x7F;
constexpr std::uint32_t MORE_GROUPS = 0x80;

/// After the first fault every read answers zero, and every loop ends.
class TreeReader {
public:
    explicit TreeReader(ByteView bytes) : rest(bytes) {}

    DataObject ReadStream() {
        currentVersion = ReadInt32();
        if (currentVersion > DataObject::VERSION) {
            Reject("its version is too new");
        }
        if (currentVersion >= VERSION_USE_STRING_TABLE) {
            readStringTable = ReadArray(&TreeReader::ReadInlineText);
        }
        return ReadObject();
    }

    /// Empty while all is well.
    std::string_view Fault() const { return fault; }

private:
    void Reject(std::string_view reason) {
        if (fault.empty()) {
            fault = reason;
        }
        rest = {};
    }

    ByteView Take(std::size_t size) {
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
        for (const std::uint32_t byte : Take(size)) {
            value |= byte << shift;
            shift += 8;
        }
        return value;
    }

    int ReadInt16() { return static_cast<std::int16_t>(ReadUnsigned(2)); }
    int ReadInt32() { return static_cast<std::int32_t>(ReadUnsigned(4)); }
    float ReadFloat() { return std::bit_cast<float>(ReadUnsigned(4)); }
    int ReadTag() { return currentVersion >= VERSION_USE_SHORT_DATA_TYPE ? ReadInt16() : ReadInt32(); }

    std::string ReadInlineText() {
        std::size_t length = 0;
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

    /// Inline in older streams, else an index into the table.
    std::string ReadStringFromBR() {
        if (currentVersion < VERSION_USE_STRING_TABLE) {
            return ReadInlineText();
        }
        const int index = ReadInt16();
        if (index < 0 || index >= Count(readStringTable)) {
            Reject("a text index lies outside the table");
            return {};
        }
        return readStringTable[index];
    }

    template <class T>
    std::vector<T> ReadArray(T (TreeReader::*readElement)()) {
        const int count = ReadInt32();
        if (count < 0) {
            Reject("a count is negative");
        }
        std::vector<T> elements;
        while (Count(elements) < count && fault.empty()) {
            elements.push_back((this->*readElement)());
        }
        return elements;
    }

    DataObject ReadObject() {
        if (++depth > MAX_DEPTH) {
            Reject("it is nested too deeply");
        }
        DataObject object;
        object.type = ReadTag();
        while (fault.empty()) {
            const auto tag = static_cast<DataType>(ReadTag());
            if (tag == DataType::EndOfObject) {
                break;
            }
            ReadEntry(tag, object);
        }
        --depth;
        return object;
    }

    void ReadEntry(DataType tag, DataObject& object) {
        const auto add = [&](auto readValue) {
            const std::string key = ReadStringFromBR();
            object.AddValue(key, readValue());
        };
        switch (tag) {
            case DataType::Int:
                return add([this] { return ReadInt32(); });
            case DataType::Int_Zero:
                return add([] { return 0; });
            case DataType::Int_One:
                return add([] { return 1; });
            case DataType::Int_MinusOne:
                return add([] { return -1; });
            case DataType::Float:
                return add([this] { return ReadFloat(); });
            case DataType::String:
                return add([this] { return ReadStringFromBR(); });
            case DataType::Object:
                return add([this] { return ReadObject(); });
            case DataType::IntArray:
                return add([this] { return ReadArray(&TreeReader::ReadInt32); });
            case DataType::FloatArray:
                return add([this] { return ReadArray(&TreeReader::ReadFloat); });
            case DataType::StringArray:
                return add([this] { return ReadArray(&TreeReader::ReadStringFromBR); });
            case DataType::ObjectArray:
                return add([this] { return ReadArray(&TreeReader::ReadObject); });
            default:
                return;  // An unknown tag has no key and no payload.
        }
    }

    ByteView rest;
    std::string_view fault;
    std::vector<std::string> readStringTable;
    int currentVersion = 0;
    int depth = 0;
};

/// Writes the tree first, numbering the texts as it meets them, and puts their table in front afterwards.
class TreeWriter {
public:
    Bytes WriteStream(const DataObject& root) {
        Write(root);
        if (Count(texts) > MAX_TEXTS) {
            Log::Error("TOO MANY KEYS!!!! {}", texts.size());
            return {};
        }
        const Bytes tree = std::exchange(bytes, {});
        Write(DataObject::VERSION);
        Write(Count(texts));
        for (const std::string_view text : texts) {
            WriteInlineText(text);
        }
        bytes.insert(bytes.end(), tree.begin(), tree.end());
        return std::move(bytes);
    }

private:
    void WriteUnsigned(std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }

    void WriteInt16(int value) { WriteUnsigned(static_cast<std::uint32_t>(value), 2); }
    void WriteTag(DataType tag) { WriteInt16(static_cast<int>(tag)); }

    void WriteInlineText(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        for (; length > GROUP_MASK; length >>= GROUP_BITS) {
            WriteUnsigned(length | MORE_GROUPS, 1);
        }
        WriteUnsigned(length, 1);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    void Write(int value) { WriteUnsigned(static_cast<std::uint32_t>(value), 4); }
    void Write(float value) { WriteUnsigned(std::bit_cast<std::uint32_t>(value), 4); }

    void Write(const std::string& text) { WriteInt16(AddKey(text)); }

    /// The text's index in the table, which a text gets when it is first met.
    int AddKey(const std::string& text) {
        const auto [entry, isNew] = writeStringTrable.try_emplace(text, Count(texts));
        if (isNew) {
            texts.push_back(text);
        }
        return entry->second;
    }

    template <class T>
    void Write(const std::vector<T>& elements) {
        Write(Count(elements));
        for (const T& element : elements) {
            Write(element);
        }
    }

    void Write(const DataObject& object) {
        WriteInt16(object.type);
        for (const DataObject::DataValue& entry : object.data) {
            const std::optional<DataType> bareTag = BareTagOf(entry);
            WriteTag(bareTag.value_or(static_cast<DataType>(entry.value.index())));
            Write(entry.key);
            if (!bareTag) {
                std::visit([this](const auto& value) { Write(value); }, entry.value);
            }
        }
        WriteTag(DataType::EndOfObject);
    }

    /// The commonest integers need no payload.
    static std::optional<DataType> BareTagOf(const DataObject::DataValue& entry) {
        const int* number = std::get_if<int>(&entry.value);
        if (number == nullptr || *number < -1 || *number > 1) {
            return std::nullopt;
        }
        constexpr DataType TAGS[] = {DataType::Int_MinusOne, DataType::Int_Zero, DataType::Int_One};
        return TAGS[*number + 1];
    }

    Bytes bytes;
    std::vector<std::string_view> texts;  ///< In the order of their indices.
    TextMap<int> writeStringTrable;
};

}  // namespace

const DataObject::DataValue* DataObject::FindValue(std::string_view key) const {
    const auto found = std::ranges::find(data, key, &DataValue::key);
    return found != data.end() ? &*found : nullptr;
}

std::optional<DataObject> DataObject::FromBytes(ByteView bytes) {
    TreeReader reader(bytes);
    DataObject root = reader.ReadStream();
    if (!reader.Fault().empty()) {
        Log::Error("Cannot read a data stream: {}", reader.Fault());
        return std::nullopt;
    }
    return root;
}

Bytes DataObject::ToBytes(const DataObject& root) {
    return TreeWriter().WriteStream(root);
}

}  // namespace vallundo
