#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/base/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/rotation.h"
#include "track/serialization/data_object.h"
#include "track/serialization/data_serializable.h"
#include "track/serialization/data_serializer_pool.h"

namespace vallundo {

class Transform;

/// Turns an object of a family into its stored type id, and a type id back into a new object (null for none), and
/// names the family's type ids for the authoring tools.
///
/// A factory holds no state, so it is a type with static functions that the serializer takes as a template argument,
/// `serializer.Serialize<ItemGeneratorFactory>(...)`, and there is no factory object to reach through an instance.
template <class Factory>
concept IDataSerializableFactory = requires(int type) {
    Factory::GetInstance(type);
    { Factory::GetSerializableType(*Factory::GetInstance(type)) } -> std::convertible_to<int>;
    { Factory::GetTypes() } -> std::convertible_to<std::map<int, std::string>>;
};

/// The arrays that vectors, rotations and colours are stored as, and the way back. Reading answers the default for
/// no array, or one of another length.
struct DataSerializerHelpers {
    static std::vector<float> Serialize(Vec2 value) { return {value.x, value.y}; }
    static Vec2 DeserializeVector2(const std::vector<float>* array, Vec2 defaultValue);
    static std::vector<float> Serialize(Vec3 value) { return {value.x, value.y, value.z}; }
    static Vec3 DeserializeVector3(const std::vector<float>* array, Vec3 defaultValue);
    /// Three numbers a point.
    static std::vector<float> Serialize(std::span<const Vec3> values);
    /// Any length: numbers left over at the end are ignored.
    static std::vector<Vec3> DeserializeVector3Array(const std::vector<float>* array, std::vector<Vec3> defaultValue);
    static std::vector<float> Serialize(Quat value) { return {value.x, value.y, value.z, value.w}; }
    static Quat DeserializeQuaternion(const std::vector<float>* array, Quat defaultValue);
    static std::vector<float> Serialize(const Color& value) { return {value.r, value.g, value.b, value.a}; }
    static Color DeserializeColor(const std::vector<float>* array, Color defaultValue);
    static std::vector<int> Serialize(Color32 value) { return {value.r, value.g, value.b, value.a}; }
    /// Each part is the low eight bits of its number.
    static Color32 DeserializeColor32(const std::vector<int>* array, Color32 defaultValue);
    /// Local position, local scale, then local rotation as x, y, z, w.
    static std::vector<float> Serialize(const Transform& node);
    /// A scene node is only ever written: reading answers the default.
    static Transform* DeserializeTransform(const std::vector<float>* /*array*/, Transform* defaultValue) {
        return defaultValue;
    }
};

/// The factory of a stored class without subclasses. A family of classes has one of its own, with these functions.
///
/// The stored classes need nothing more to be read and written: no factory type of their own beside this one, no
/// marks on their fields (their `Serialize` names each field and its default lives in the constructor), and no scene
/// components that stand for them or for arrays of them.
template <class T>
struct DefaultDataSerializableFactory {
    static int GetSerializableType(const T&) { return 0; }
    static std::shared_ptr<T> GetInstance(int /*type*/) { return std::make_shared<T>(); }
    static std::map<int, std::string> GetTypes() { return {{0, "Default"}}; }
};

/// Maps objects onto DataObject trees and back. A class names each stored field once, in its `Serialize`, and that
/// one body both reads and writes. On reading, a field whose key is missing or of another kind or shape keeps its
/// value, so the defaults of the stored classes are part of the format.
class DataSerializer {
public:
    /// The object's bytes, with type id 0.
    static Bytes Serialize(IDataSerializable& data) { return WriteTopLevel(data, 0); }

    template <IDataSerializableFactory Factory, class T>
    static Bytes Serialize(T& data) {
        return WriteTopLevel(data, Factory::GetSerializableType(data));
    }

    /// Fills an existing object. A stream that cannot be read is logged and leaves it as it is.
    static void Deserialize(IDataSerializable& data, ByteView bytes);

    /// Makes the object that the stream's type id names. Null, and a logged error, when it cannot be read.
    template <IDataSerializableFactory Factory>
    static decltype(Factory::GetInstance(0)) Deserialize(ByteView bytes) {
        const TopLevelCall call(insideDeserialize, "Nested Deserialize() not supported");
        const DataObject::Node root = DataObject::FromBytes(bytes);
        return root ? Build<Factory>(*root) : nullptr;
    }

    bool WriteMode() const { return target != nullptr; }
    bool ReadMode() const { return !WriteMode(); }

    void Serialize(std::string_view id, int& field);
    void Serialize(std::string_view id, bool& field);
    void Serialize(std::string_view id, float& field);
    void Serialize(std::string_view id, std::string& field);
    void Serialize(std::string_view id, Vec2& field);
    void Serialize(std::string_view id, Vec3& field);
    void Serialize(std::string_view id, std::vector<Vec3>& field);
    void Serialize(std::string_view id, Quat& field);
    void Serialize(std::string_view id, Color& field);
    void Serialize(std::string_view id, Color32& field);
    /// For the authoring tools: the node's local placement is written, and reading leaves the node as it is.
    void Serialize(std::string_view id, Transform& field);

    /// Stored by name. An unknown name keeps the field.
    template <NamedEnum E>
    void Serialize(std::string_view id, E& field) {
        std::string name(NameOf(field));
        Serialize(id, name);
        field = ParseEnum<E>(name).value_or(field);
    }

    /// A record held by value.
    template <SerializableRecord T>
    void Serialize(std::string_view id, T& field) {
        if (WriteMode()) {
            target->SetDataObject(id, Write(field, 0));
        } else if (const DataObject::Node node = source->GetDataObject(id, nullptr)) {
            field = T();
            Read(field, *node);
        }
    }

    template <SerializableRecord T>
    void Serialize(std::string_view id, std::vector<T>& field) {
        const auto write = [](T& record) { return Write(record, 0); };
        const auto build = [](const DataObject& node) {
            T record;
            Read(record, node);
            return record;
        };
        SerializeArray(id, field, write, build);
    }

    /// For a list whose absence means something else than an empty one.
    template <SerializableRecord T>
    void Serialize(std::string_view id, std::optional<std::vector<T>>& field) {
        if (ReadMode() && source->GetDataObjectArray(id, nullptr) != nullptr) {
            field.emplace();
        }
        if (field) {
            Serialize(id, *field);
        }
    }

    /// An object of a family: `serializer.Serialize<ItemGeneratorFactory>("itemGenerator", itemGenerator)`.
    /// Null leaves no bytes, and reading always makes a new object.
    template <IDataSerializableFactory Factory, class T>
    void Serialize(std::string_view id, std::shared_ptr<T>& field) {
        if (WriteMode()) {
            if (field) {
                target->SetDataObject(id, Write(*field, Factory::GetSerializableType(*field)));
            }
        } else if (const DataObject::Node node = source->GetDataObject(id, nullptr)) {
            field = Build<Factory>(*node);
        }
    }

    template <IDataSerializableFactory Factory, class T>
    void Serialize(std::string_view id, std::vector<std::shared_ptr<T>>& field) {
        const auto write = [](std::shared_ptr<T>& data) { return Write(*data, Factory::GetSerializableType(*data)); };
        SerializeArray(id, field, write, &Build<Factory>);
    }

private:
    /// Marks a top-level read or write. The outermost one hands the pools' nodes and arrays back as it ends.
    class TopLevelCall {
    public:
        TopLevelCall(bool& inside, std::string_view nestedError);
        ~TopLevelCall();
        TopLevelCall(const TopLevelCall&) = delete;
        TopLevelCall& operator=(const TopLevelCall&) = delete;

    private:
        bool& inside;
        bool nested;
    };

    DataSerializer(const DataObject* from, DataObject* to) : source(from), target(to) {}

    template <class T>
    static Bytes WriteTopLevel(T& data, int type) {
        const TopLevelCall call(insideSerialize, "Nested Serialize() not supported");
        return DataObject::ToBytes(*Write(data, type));
    }

    template <class T>
    static DataObject::Node Write(T& data, int type) {
        DataObject::Node node = DataSerializerPool::GetDataObject();
        node->type = type;
        DataSerializer writer(nullptr, node.get());
        data.Serialize(writer);
        return node;
    }

    template <class T>
    static void Read(T& data, const DataObject& node) {
        DataSerializer reader(&node, nullptr);
        data.Serialize(reader);
    }

    template <IDataSerializableFactory Factory>
    static decltype(Factory::GetInstance(0)) Build(const DataObject& node) {
        auto instance = Factory::GetInstance(node.type);
        if (instance) {
            Read(*instance, node);
        } else {
            LogUnknownType(node.type);
        }
        return instance;
    }

    template <class T, class WriteElement, class BuildElement>
    void SerializeArray(std::string_view id, std::vector<T>& field, WriteElement write, BuildElement build) {
        if (WriteMode()) {
            DataObject::Nodes nodes = DataSerializerPool::GetDataObjectArray(0);
            std::ranges::transform(field, std::back_inserter(*nodes), write);
            target->SetDataObjectArray(id, std::move(nodes));
        } else if (const DataObject::Nodes nodes = source->GetDataObjectArray(id, nullptr)) {
            field.clear();
            const auto buildFromNode = [&build](const DataObject::Node& node) { return build(*node); };
            std::ranges::transform(*nodes, std::back_inserter(field), buildFromNode);
        }
    }

    /// Stored as the array of numbers that DataSerializerHelpers makes of it.
    template <class Number, class T>
    void SerializeConverted(std::string_view id, T& field, T (*deserialize)(const std::vector<Number>*, T));
    static void LogUnknownType(int type);

    static inline bool insideSerialize = false;
    static inline bool insideDeserialize = false;

    const DataObject* source;  ///< Set while reading.
    DataObject* target;        ///< Set while writing.
};

}  // namespace vallundo
