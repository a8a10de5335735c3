/*
 * Moves single fields between objects and tree nodes, in the direction set by which of source and
 * target is present. Plain numbers and text go straight to the node, while vectors, rotations and
 * colours pass through number arrays. Reading hands the field's present value along as the
 * fallback. A guard object marks the outermost call, and pooled nodes and arrays go back only when
 * that call ends.
 */
#include "track/serialization/data_serializer.h"

#include <array>
#include <optional>

#include "engine/base/log.h"
#include "engine/scene/transform.h"

namespace vallundo {

// Number is deduced from the deserialize pointer, so DeserializeColor32 picks the int array calls
// and the others the float calls. The branches need if constexpr because the one not taken would
// not compile for the other array type.
template <class Number, class T>
void DataSerializer::SerializeConverted(std::string_view id, T& field,
                                        T (*deserialize)(const std::vector<Number>*, T)) {
    constexpr bool FLOATS = std::is_same_v<Number, float>;
    if (WriteMode()) {
        auto numbers = std::make_shared<std::vector<Number>>(DataSerializerHelpers::Serialize(field));
        if constexpr (FLOATS) {
            target->SetFloatArray(id, std::move(numbers));
        } else {
            target->SetIntArray(id, std::move(numbers));
        }
        return;
    }
    std::shared_ptr<std::vector<Number>> stored;
    if constexpr (FLOATS) {
        stored = source->GetFloatArray(id, nullptr);
    } else {
        stored = source->GetIntArray(id, nullptr);
    }
    // The field is moved in as the default and comes back when there is no fitting array, so a
    // long point list is not copied just to be kept.
    field = deserialize(stored.get(), std::move(field));
}

DataSerializer::TopLevelCall::TopLevelCall(bool& inside, std::string_view nestedError)
    : inside(inside), nested(inside) {
    // A nested call of the same kind is logged but still runs.
    if (nested) {
        Log::Error("{}", nestedError);
    }
    inside = true;
}

// A nested call leaves the pools alone: the outer call may still be reading from them.
DataSerializer::TopLevelCall::~TopLevelCall() {
    if (nested) {
        return;
    }
    inside = false;
    // Both flags count, because reading and writing share the pools. When a Deserialize runs
    // inside a Serialize, insideSerialize still holds at its end, so the outer call's nodes
    // survive until that call ends too.
    if (!insideSerialize && !insideDeserialize) {
        DataSerializerPool::ReturnAllAllocatedObjects();
    }
}

namespace {

/// The array's numbers when it has exactly that many.
template <std::size_t N, class Number>
std::optional<std::array<Number, N>> PartsOf(const std::vector<Number>* array) {
    if (array == nullptr || array->size() != N) {
        return std::nullopt;
    }
    std::array<Number, N> parts;
    std::ranges::copy(*array, parts.begin());
    return parts;
}

}  // namespace

Vec2 DataSerializerHelpers::DeserializeVector2(const std::vector<float>* array, Vec2 defaultValue) {
    const auto parts = PartsOf<2>(array);
    return parts ? Vec2((*parts)[0], (*parts)[1]) : defaultValue;
}

Vec3 DataSerializerHelpers::DeserializeVector3(const std::vector<float>* array, Vec3 defaultValue) {
    const auto parts = PartsOf<3>(array);
    return parts ? Vec3((*parts)[0], (*parts)[1], (*parts)[2]) : defaultValue;
}

std::vector<float> DataSerializerHelpers::Serialize(std::span<const Vec3> values) {
    std::vector<float> numbers;
    for (const Vec3& point : values) {
        numbers.insert(numbers.end(), {point.x, point.y, point.z});
    }
    return numbers;
}

std::vector<Vec3> DataSerializerHelpers::DeserializeVector3Array(const std::vector<float>* array,
                                                                 std::vector<Vec3> defaultValue) {
    if (array == nullptr) {
        return defaultValue;
    }
    std::vector<Vec3> points;
    // Seven numbers give points from 0 and 3 and drop the seventh. An empty array gives an empty
    // list, not the default. Writing the test as size() - 2 would wrap around for arrays shorter
    // than two.
    for (std::size_t i = 0; i + 2 < array->size(); i += 3) {
        points.emplace_back((*array)[i], (*array)[i + 1], (*array)[i + 2]);
    }
    return points;
}

Quat DataSerializerHelpers::DeserializeQuaternion(const std::vector<float>* array, Quat defaultValue) {
    const auto parts = PartsOf<4>(array);
    if (!parts) {
        return defaultValue;
    }
    // Assigned by name, so the stored order x, y, z, w holds whatever order a constructor takes.
    Quat value;
    value.x = (*parts)[0];
    value.y = (*parts)[1];
    value.z = (*parts)[2];
    value.w = (*parts)[3];
    return value;
}

Color DataSerializerHelpers::DeserializeColor(const std::vector<float>* array, Color defaultValue) {
    const auto parts = PartsOf<4>(array);
    return parts ? Color{(*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]} : defaultValue;
}

Color32 DataSerializerHelpers::DeserializeColor32(const std::vector<int>* array, Color32 defaultValue) {
    const auto parts = PartsOf<4>(array);
    if (!parts) {
        return defaultValue;
    }
    // Numbers wrap and are not clamped: 300 becomes 44 and -1 becomes 255.
    const auto low = [](int number) { return static_cast<std::uint8_t>(number); };
    return {low((*parts)[0]), low((*parts)[1]), low((*parts)[2]), low((*parts)[3])};
}

std::vector<float> DataSerializerHelpers::Serialize(const Transform& node) {
    const Vec3 position = node.LocalPosition();
    const Vec3 scale = node.LocalScale();
    const Quat rotation = node.LocalRotation();
    return {position.x, position.y, position.z, scale.x,    scale.y,
            scale.z,    rotation.x, rotation.y, rotation.z, rotation.w};
}

void DataSerializer::Deserialize(IDataSerializable& data, ByteView bytes) {
    // Declared before the root so that it outlives it: the pools are taken back only after Read is
    // done. The root's type id is not looked at, since the caller has already chosen the object.
    const TopLevelCall call(insideDeserialize, "Nested Deserialize() not supported");
    if (const DataObject::Node root = DataObject::FromBytes(bytes)) {
        Read(data, *root);
    }
}

void DataSerializer::Serialize(std::string_view id, int& field) {
    if (WriteMode()) {
        target->SetInt(id, field);
    } else {
        field = source->GetInt(id, field);
    }
}

void DataSerializer::Serialize(std::string_view id, bool& field) {
    // When reading, the present value goes in as 1 or 0 and so survives a missing key; any stored
    // number but 0 reads as true.
    int number = field ? 1 : 0;
    Serialize(id, number);
    field = number != 0;
}

void DataSerializer::Serialize(std::string_view id, float& field) {
    if (WriteMode()) {
        target->SetFloat(id, field);
    } else {
        field = source->GetFloat(id, field);
    }
}

void DataSerializer::Serialize(std::string_view id, std::string& field) {
    if (WriteMode()) {
        target->SetString(id, field);
    } else {
        // The result can be empty even with a default passed, and then the field keeps its text.
        field = source->GetString(id, field).value_or(field);
    }
}

void DataSerializer::Serialize(std::string_view id, Vec2& field) {
    SerializeConverted(id, field, &DataSerializerHelpers::DeserializeVector2);
}

void DataSerializer::Serialize(std::string_view id, Vec3& field) {
    SerializeConverted(id, field, &DataSerializerHelpers::DeserializeVector3);
}

void DataSerializer::Serialize(std::string_view id, std::vector<Vec3>& field) {
    SerializeConverted(id, field, &DataSerializerHelpers::DeserializeVector3Array);
}

void DataSerializer::Serialize(std::string_view id, Quat& field) {
    SerializeConverted(id, field, &DataSerializerHelpers::DeserializeQuaternion);
}

void DataSerializer::Serialize(std::string_view id, Color& field) {
    SerializeConverted(id, field, &DataSerializerHelpers::DeserializeColor);
}

void DataSerializer::Serialize(std::string_view id, Color32& field) {
    SerializeConverted(id, field, &DataSerializerHelpers::DeserializeColor32);
}

void DataSerializer::Serialize(std::string_view id, Transform& field) {
    if (WriteMode()) {
        target->SetFloatArray(id, std::make_shared<std::vector<float>>(DataSerializerHelpers::Serialize(field)));
    }
}

void DataSerializer::LogUnknownType(int type) {
    Log::Error("Unable to build IDataSerializableObject of type {}", type);
}

}  // namespace vallundo
