#include "track/serialization/data_serializer.h"

#include <array>
#include <optional>

#include "engine/base/log.h"

namespace vallundo {

template <class T>
void DataSerializer::SerializePlain(std::string_view id, T& field) {
    if (WriteMode()) {
        target->AddValue(id, field);
    } else if (const T* stored = source->Get<T>(id)) {
        field = *stored;
    }
}

template <class Stored, class T>
void DataSerializer::SerializeConverted(std::string_view id, T& field, T (*deserialize)(const Stored*, T)) {
    if (WriteMode()) {
        target->AddValue(id, DataSerializerHelpers::Serialize(field));
    } else {
        field = deserialize(source->Get<Stored>(id), std::move(field));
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
    const auto low = [](int number) { return static_cast<std::uint8_t>(number); };
    return {low((*parts)[0]), low((*parts)[1]), low((*parts)[2]), low((*parts)[3])};
}

void DataSerializer::Deserialize(IDataSerializable& data, ByteView bytes) {
    if (const std::optional<DataObject> root = DataObject::FromBytes(bytes)) {
        Read(data, *root);
    }
}

void DataSerializer::Serialize(std::string_view id, int& field) {
    SerializePlain(id, field);
}

void DataSerializer::Serialize(std::string_view id, bool& field) {
    int number = field ? 1 : 0;
    SerializePlain(id, number);
    field = number != 0;
}

void DataSerializer::Serialize(std::string_view id, float& field) {
    SerializePlain(id, field);
}

void DataSerializer::Serialize(std::string_view id, std::string& field) {
    SerializePlain(id, field);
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

void DataSerializer::LogUnknownType(int type) {
    Log::Error("Unable to build IDataSerializableObject of type {}", type);
}

}  // namespace vallundo
