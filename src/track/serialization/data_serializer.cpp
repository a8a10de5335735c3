#include "track/serialization/data_serializer.h"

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

/// A value of a fixed number of parts, stored as an array of exactly that length.
template <class Stored, class Part>
void DataSerializer::SerializeParts(std::string_view id, std::initializer_list<Part*> parts) {
    if (WriteMode()) {
        std::vector<Stored> values;
        for (const Part* part : parts) {
            values.push_back(*part);
        }
        target->AddValue(id, std::move(values));
        return;
    }
    const auto* values = source->Get<std::vector<Stored>>(id);
    if (values == nullptr || values->size() != parts.size()) {
        return;
    }
    auto value = values->begin();
    for (Part* part : parts) {
        *part = static_cast<Part>(*value++);
    }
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
    SerializeParts<float>(id, {&field.x, &field.y});
}

void DataSerializer::Serialize(std::string_view id, Vec3& field) {
    SerializeParts<float>(id, {&field.x, &field.y, &field.z});
}

void DataSerializer::Serialize(std::string_view id, std::vector<Vec3>& field) {
    std::vector<float> numbers;
    for (const Vec3& point : field) {
        numbers.insert(numbers.end(), {point.x, point.y, point.z});
    }
    SerializePlain(id, numbers);
    field.clear();
    for (std::size_t i = 0; i + 2 < numbers.size(); i += 3) {
        field.emplace_back(numbers[i], numbers[i + 1], numbers[i + 2]);
    }
}

void DataSerializer::Serialize(std::string_view id, Quat& field) {
    SerializeParts<float>(id, {&field.x, &field.y, &field.z, &field.w});
}

void DataSerializer::Serialize(std::string_view id, Color& field) {
    SerializeParts<float>(id, {&field.r, &field.g, &field.b, &field.a});
}

void DataSerializer::Serialize(std::string_view id, Color32& field) {
    SerializeParts<int>(id, {&field.r, &field.g, &field.b, &field.a});
}

void DataSerializer::LogUnknownType(int type) {
    Log::Error("Unable to build IDataSerializableObject of type {}", type);
}

}  // namespace vallundo
